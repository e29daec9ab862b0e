#include "game/obstacles/zt_spawner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/reflect/content_error.h"
#include "game/obstacles/obstacle_content.h"
#include "game/run/level_manager_dive.h"
#include "support/run_state.h"

using namespace engine;

namespace {

// A shaft with four start points (1 and 3 on the left, flying right), a hidden swan and a run
// manager whose speed and motion the tests set; its own frame is switched off.
class ZtSpawnerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  ZtSpawnerTest() {
    Random::InitState(7);
    ZtSpawner::firstFly = true;
    run = SceneObject::Create("LevelManager")->AddComponent<LevelManagerDive>();
    run->SetEnabled(false);
    test::RunState(*run).m_IsMoving = true;

    swan = SceneObject::Create("Swan");
    swan->SetActive(false);
    SceneObject* spawnerObject = SceneObject::Create("SwanSpawner");
    spawnerObject->SetActive(false);
    spawner = spawnerObject->AddComponent<ZtSpawner>();
    spawner->swan = swan;
    spawner->levelManager = run;
    for (int i = 0; i < ZtSpawner::kSpawnPoints; ++i) {
      SceneObject* point = SceneObject::Create("Start" + std::to_string(i));
      point->transform().SetPosition({i % 2 == 1 ? -16.0f : 16.0f, -4.0f - static_cast<float>(i), 0.0f});
      spawner->spawnPoint.push_back(point);
    }
    spawnerObject->SetActive(true);
  }

  void RunAt(float speed) {
    test::RunState(*run).m_IsMoving = true;
    test::RunState(*run).m_Speed = speed;
  }
  // The swan's own flight takes it to a side.
  void ReachASide() { swan->transform().SetPosition({20.5f, -4.0f, 0.0f}); }
  bool SwanAtAStartPoint() const {
    const Vec3 start =
        spawner->spawnPoint[static_cast<size_t>(spawner->randomNumber)]->transform().position();
    return swan->transform().position() == start;
  }
  // Frames until the swan flies again from a side; -1 when it does not within `limit`.
  int FramesToNextFlight(float frame, int limit) {
    ReachASide();
    for (int n = 1; n <= limit; ++n) {
      engine.Step(frame);
      if (swan->activeSelf()) return n;
    }
    return -1;
  }

  Engine engine;
  LevelManagerDive* run = nullptr;
  SceneObject* swan = nullptr;
  ZtSpawner* spawner = nullptr;
};

TEST_F(ZtSpawnerTest, TheFirstSwanFliesInTheFirstFrameAboveSpeed25) {
  // Exactly 25 is not enough, even over 30 frames, though speedLevel already follows the run. The
  // limit is strict.
  RunAt(25.0f);
  engine.StepFrames(30, kFrame);
  EXPECT_FALSE(swan->activeSelf());
  EXPECT_EQ(ZtSpawner::speedLevel, 25.0f);

  RunAt(25.5f);
  engine.Step(kFrame);
  EXPECT_TRUE(swan->activeSelf());
  EXPECT_TRUE(SwanAtAStartPoint());
  EXPECT_FALSE(ZtSpawner::firstFly);
  EXPECT_EQ(ZtSpawner::speedLevel, 25.5f);
}

TEST_F(ZtSpawnerTest, EachStartPointGivesItsDirection) {
  RunAt(30.0f);
  bool seen[ZtSpawner::kSpawnPoints] = {};
  // 40 draws over four points make it very unlikely that one is missed, which the seen array
  // checks at the end.
  for (int flight = 0; flight < 40; ++flight) {
    spawner->Fly();
    const int drawn = spawner->randomNumber;
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, ZtSpawner::kSpawnPoints);
    seen[drawn] = true;
    EXPECT_EQ(ZtSpawner::MoveDirection(), drawn == 1 || drawn == 3 ? 1 : -1) << drawn;
    EXPECT_TRUE(SwanAtAStartPoint());
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(ZtSpawnerTest, AfterTheWorldStopsTheNextRunWaitsForSpeedAgain) {
  RunAt(30.0f);
  engine.Step(kFrame);
  ASSERT_TRUE(swan->activeSelf());

  // One step after the stop hides the swan and sets firstFly. Without that, the slow run below
  // could draw a flight at speed 10.
  run->StopMove();
  engine.Step(kFrame);
  EXPECT_FALSE(swan->activeSelf());
  EXPECT_TRUE(ZtSpawner::firstFly);

  RunAt(10.0f);  // the next run starts slow
  engine.StepFrames(60, kFrame);
  EXPECT_FALSE(swan->activeSelf());
  RunAt(26.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(swan->activeSelf());
}

TEST_F(ZtSpawnerTest, ASwanAtASideStaysHiddenUntilADrawSucceeds) {
  RunAt(30.0f);
  engine.Step(kFrame);
  ReachASide();
  engine.Step(kFrame);
  int hiddenFrames = 0;
  // The cap ends the loop if no draw ever succeeds. 10000 frames are about 333 s, far beyond the
  // average wait of 4 s.
  while (!swan->activeSelf() && hiddenFrames < 10000) {
    EXPECT_EQ(swan->transform().position().x, 20.5f);
    engine.Step(kFrame);
    ++hiddenFrames;
  }
  EXPECT_GT(hiddenFrames, 0);
  EXPECT_TRUE(swan->activeSelf());
  EXPECT_TRUE(SwanAtAStartPoint());
}

TEST_F(ZtSpawnerTest, WithNoSpreadInTheDrawASwanFliesAgainAtTheNextFrame) {
  // The average wait is spawnMax - spawnMin, here 0 s, so no hidden frames are left between two
  // flights.
  spawner->spawnMin = spawner->spawnMax = 3.0f;
  RunAt(30.0f);
  engine.Step(kFrame);
  EXPECT_EQ(FramesToNextFlight(kFrame, 5), 1);
  EXPECT_EQ(FramesToNextFlight(kFrame, 5), 1);
}

// The wait at a side averages spawnMax - spawnMin seconds (4 s with the defaults), whatever the
// frame rate.
class ZtSpawnerWaitTest : public ZtSpawnerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ZtSpawnerWaitTest, TheWaitAtASideAveragesTheSpreadOfTheDraw) {
  const float frame = GetParam();
  RunAt(30.0f);
  // Uses up the first flight, which depends on speed alone, so that the loop measures drawn waits
  // only.
  engine.Step(frame);
  constexpr int kFlights = 300;
  double waited = 0.0;
  for (int flight = 0; flight < kFlights; ++flight) {
    const int frames = FramesToNextFlight(frame, 100000);
    // Stops at a -1 from FramesToNextFlight, which would otherwise be added as negative time.
    ASSERT_GT(frames, 0);
    // Turning frames into seconds makes the rates comparable: 4 s are 120 frames at 1/30 but 480
    // at 1/120.
    waited += frames * static_cast<double>(frame);
  }
  EXPECT_NEAR(waited / kFlights, 4.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ZtSpawnerWaitTest, ::testing::Values(1.0f / 30.0f, 1.0f / 120.0f));

TEST_F(ZtSpawnerTest, WithoutARunManagerTheWorldCountsAsStopped) {
  // The spawner's pointer is cleared before the manager is destroyed. The swan is then shown by
  // hand, so that hiding it is a visible effect.
  spawner->levelManager = nullptr;
  DestroyImmediate(run->sceneObject());
  swan->SetActive(true);
  engine.Step(kFrame);
  EXPECT_FALSE(swan->activeSelf());
  EXPECT_TRUE(ZtSpawner::firstFly);
}

// One way to spoil a valid spawner, with the field and the problem text that the check must report
// for it.
struct FaultCase {
  const char* name;
  void (*breakIt)(ZtSpawner&);
  const char* field;
  const char* problem;
};

class ZtSpawnerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ZtSpawnerFaultTest, TheContentCheckNamesTheField) {
  Engine engine;
  SceneObject* root = engine.CreateTemplateRoot("Scenery");
  auto* spawner = root->AddComponent<ZtSpawner>();
  // The root serves as swan and as all four start points, so the spawner is complete until breakIt
  // spoils one field.
  spawner->swan = root;
  for (int i = 0; i < ZtSpawner::kSpawnPoints; ++i) spawner->spawnPoint.push_back(root);
  GetParam().breakIt(*spawner);
  try {
    CheckObstacleContent(*root);
    ADD_FAILURE() << "no fault found";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.objectPath(), "Scenery");
    EXPECT_EQ(e.field(), GetParam().field);
    EXPECT_EQ(e.problem(), GetParam().problem);
  }
}

// Entries are counted from zero in the message, so spawnPoint[2] is "entry 2". The case names
// become part of the test names and therefore hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Spawner, ZtSpawnerFaultTest,
    ::testing::Values(
        FaultCase{"NoSwan", [](ZtSpawner& s) { s.swan = nullptr; }, "ZtSpawner.swan", "is not set"},
        FaultCase{"ThreeStartPoints", [](ZtSpawner& s) { s.spawnPoint.pop_back(); }, "ZtSpawner.spawnPoint",
                  "needs at least 4 entries (the start points of a flight), found 3"},
        FaultCase{"AnEmptyStartPoint", [](ZtSpawner& s) { s.spawnPoint[2] = nullptr; },
                  "ZtSpawner.spawnPoint", "entry 2 is not set"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
