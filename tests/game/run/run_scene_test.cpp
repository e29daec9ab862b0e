// A whole run of the test theme's scene, headless: the stream goes through every stage while
// the character hangs from its anchor, and leaving for the menu leaves nothing behind.

#include <gtest/gtest.h>

#include <set>

#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/run/level_manager_dive.h"

namespace {

class RunSceneTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    previousContent = engine::Application::StreamingContentPath();
    engine::Application::SetStreamingContentPath(std::string(NIMBORA_SOURCE_DIR) + "/tests/content");
  }
  void TearDown() override {
    engine::Application::SetStreamingContentPath(previousContent);
    SaveFolderTest::TearDown();
  }
  std::string previousContent;
};

int StageOf(int part, const std::vector<int>& counts) {
  int stage = 0;
  while (part >= counts[static_cast<size_t>(stage)]) ++stage;
  return stage;
}

}  // namespace

TEST_F(RunSceneTest, ARunStreamsThroughEveryStageAndLeavesNothingBehind) {
  engine::Engine engine;
  engine::Random::InitState(3);
  engine::LogCapture log;
  engine::SceneManager::Get().LoadScene("Run");
  PlayerDataDive::Create();
  PlayerDataDive::Instance()->themes() = {"Test Shaft"};
  LevelManagerDive* manager = LevelManagerDive::Instance();
  ASSERT_NE(manager, nullptr);
  // A quick run, so that 1500 m come within a few thousand frames.
  manager->minSpeed = 30.0f;
  manager->maxSpeed = 40.0f;

  manager->Begin();
  CharacterControllerDive* controller = manager->characterController.get();
  ASSERT_TRUE(controller->character);
  EXPECT_EQ(controller->character->sceneObject().transform().parent(),
            &controller->characterSlot->transform());
  EXPECT_TRUE(manager->characterAnchor->connectedBody);
  EXPECT_TRUE(controller->characterCollider);
  EXPECT_EQ(controller->CurrentLife(), controller->maxLife);
  ASSERT_NE(manager->CurrentTheme(), nullptr);
  EXPECT_EQ(manager->CurrentTheme()->themeName, "Test Shaft");

  manager->StartCountdown();
  const std::vector<int>& counts = manager->CurrentTheme()->LevelParts.countStageParts;
  std::set<int> stages;
  int previousPart = -1, parts = 0;
  int rocksWarm = -1;
  for (int frame = 0; frame < 8000 && manager->WorldDistance() < 1600.0f; ++frame) {
    engine.Step(1.0f / 30.0f);
    if (manager->movedTrolleys.empty()) continue;
    // The draw never repeats a part, so a new index is a new part.
    if (manager->random != previousPart) {
      ++parts;
      stages.insert(StageOf(manager->random, counts));
      EXPECT_LE(StageOf(manager->random, counts), manager->WorldDistance() <= 400   ? 0
                                                  : manager->WorldDistance() <= 600 ? 1
                                                                                    : 5);
      previousPart = manager->random;
    }
    ASSERT_LE(manager->movedTrolleys.size(), 6u);
    if (frame == 1500) rocksWarm = static_cast<int>(manager->poolDictionary.at("Rock").FreeCount());
  }
  EXPECT_GE(manager->WorldDistance(), 1600.0f);
  EXPECT_EQ(stages, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_GT(parts, 100);
  EXPECT_GE(rocksWarm, 0);
  // The character stays near its height: it hangs from the anchor while the level rises past it.
  const float height = controller->character->sceneObject().transform().position().y;
  EXPECT_NEAR(height, 37.0f, 3.0f);
  EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());

  // Back to the menu.
  manager->StopMove();
  manager->End();
  manager->ClearPoolDestroyObjects();
  manager->SetIsFirstRun(true);
  engine.Step(1.0f / 30.0f);
  EXPECT_FALSE(controller->character);
  EXPECT_FALSE(controller->sceneObject().activeSelf());
  EXPECT_FALSE(manager->sceneObject().activeSelf());
  EXPECT_EQ(engine::SceneObject::Find("Rock"), nullptr);
  EXPECT_EQ(engine::SceneObject::Find("Coin"), nullptr);
  EXPECT_EQ(engine::SceneObject::Find("Diver(Clone)"), nullptr);
}
