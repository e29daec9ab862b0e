// The level stream: stage choice, the draw, placement, advance and recycle, and clearing up.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/run/run_fixture.h"
#include "support/run_state.h"

namespace {

// Adds nothing to the run fixture beyond a suite name. The tests add parts first, then call Build,
// then StartRun, and read the manager's own fields to see what the stream did.
class LevelStreamTest : public RunFixture {};

}  // namespace

TEST_F(LevelStreamTest, StageFollowsTheDistanceAndCountsAreCumulative) {
  AddPart(0, 30);
  AddPart(0, 30);
  Build();
  const std::vector<int> counts = {2, 20, 200, 2000, 20000, 200000};
  const struct {
    float distance;
    int below;    // every draw is below this
    int reaches;  // some draw reaches at least this
  } cases[] = {{0.0f, 2, 1},      {400.0f, 2, 1},       {400.01f, 20, 2},       {600.0f, 20, 2},
               {900.0f, 200, 20}, {1200.0f, 2000, 200}, {1500.0f, 20000, 2000}, {1500.01f, 200000, 20000}};
  for (const auto& c : cases) {
    test::RunState(*manager).m_TotalWorldDistance = c.distance;
    int highest = 0;
    for (int i = 0; i < 300; ++i) {
      const int drawn = manager->RandomStageGenerator(counts);
      EXPECT_LT(drawn, c.below) << c.distance;
      highest = std::max(highest, drawn);
    }
    EXPECT_GE(highest, c.reaches) << c.distance;
  }
}

TEST_F(LevelStreamTest, TheDrawNeverRepeatsThePreviousPart) {
  Build();
  // With the same count for all six stages, the distance has no influence on the range.
  const std::vector<int> counts = {3, 3, 3, 3, 3, 3};
  // tempRandom holds the last drawn number, so setting it decides which number the next draw must
  // avoid.
  manager->tempRandom = 1;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int previous = manager->tempRandom;
    const int drawn = manager->RandomStageGenerator(counts);
    EXPECT_NE(drawn, previous);
    EXPECT_EQ(manager->tempRandom, drawn);
    seen.insert(drawn);
  }
  // Avoiding the previous number must not shut out a candidate for good: all three still turn up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // With one candidate the draw would never end: that part comes again.
  manager->tempRandom = 0;
  EXPECT_EQ(manager->RandomStageGenerator({1, 1, 1, 1, 1, 1}), 0);
}

TEST_F(LevelStreamTest, APartIsPlacedFromThePoolsInsideItsTrolley) {
  AddPart(0, 30, {"Rock@3,-4", "Rock@-2,-20"});
  AddPart(0, 30, {"Rock@1,-1"});
  Build();
  StartRun();
  ASSERT_EQ(manager->movedTrolleys.size(), 1u);
  const TempStruct& first = manager->movedTrolleys.front();
  EXPECT_EQ(first.trolley.get(), Trolley(0));
  EXPECT_TRUE(Trolley(0)->activeSelf());
  // The draw may pick either part, so the expected placements are looked up through the number
  // stored with the trolley, not assumed to be those of the first part added.
  const StLevelPartCollection& part =
      manager->savedCollection[static_cast<size_t>(first.savedCollectionNumber)];
  ASSERT_EQ(first.trolleyChildes.size(), part.listOfLevelParts.size());
  for (size_t i = 0; i < part.listOfLevelParts.size(); ++i) {
    // Placed objects stand in the same order as the part's list, so one index serves both.
    engine::SceneObject* placed = first.trolleyChildes[i].get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &Trolley(0)->transform());
    EXPECT_TRUE(placed->activeSelf());
    // Positions in a part are relative to its trolley, so the local position is compared; it stays
    // the same while the trolley moves.
    const engine::Vec3 local = placed->transform().localPosition();
    EXPECT_NEAR(local.x, part.listOfLevelParts[i].position.x, 1e-4f);
    EXPECT_NEAR(local.y, part.listOfLevelParts[i].position.y, 1e-4f);
  }
  EXPECT_EQ(manager->poolDictionary.count("Rock"), 1u);
  // Neither part names a premium coin or a power-up, yet their pools must exist once the run has
  // started.
  EXPECT_EQ(manager->poolDictionary.count("Coin_Premium"), 1u);
  EXPECT_EQ(manager->powerUpsPoolDictionary.count(ConsumableType::COIN_MAG), 1u);
}

TEST_F(LevelStreamTest, AdvancesOnlyOnceTheTrolleyIsAbovePartLengthPlusAHundredth) {
  // Both parts are 30 long, so the threshold is 30.01 whichever is drawn first.
  AddPart(0, 30);
  AddPart(0, 30);
  Build();
  StartRun();
  ASSERT_EQ(manager->movedTrolleys.size(), 1u);
  // The trolley is put exactly on the threshold, with the sum written as float arithmetic.
  // Advancing on equality would already show in the first frame's checks.
  Trolley(0)->transform().SetPosition({0.0f, 30.0f + 0.01f, 0.0f});
  Frames(1);  // checked before this frame's motion: equal is not above
  EXPECT_EQ(manager->movedTrolleys.size(), 1u);
  EXPECT_EQ(manager->currentLevelPart, 0);
  // The first frame's motion has carried the trolley past 30.01, so this frame's check brings in
  // the next one.
  Frames(1);
  EXPECT_EQ(manager->movedTrolleys.size(), 2u);
  EXPECT_EQ(manager->currentLevelPart, 1);
  EXPECT_EQ(manager->movedTrolleys.back().trolley.get(), Trolley(1));
}

TEST_F(LevelStreamTest, TrolleysCycleFiveToZeroAndAreRecycledAbove110) {
  // Parts of 20 let trolleys follow closely: several are on the move at once before the first has
  // passed 110 and can be used again.
  AddPart(0, 20, {"Rock@0,-10"});
  AddPart(0, 20, {"Rock@5,-5", "Rock@-5,-15"});
  Build();
  StartRun();
  std::vector<engine::SceneObject*> order = {manager->movedTrolleys.back().trolley.get()};
  int recycled = 0;
  // Eight starts are enough to see the cycle wrap round; the frame limit ends the loop if the
  // stream stalls.
  for (int frame = 0; frame < 3000 && order.size() < 8; ++frame) {
    // The oldest trolley and its height are taken before the frame, because recycling resets the
    // position to zero and the height would be lost.
    engine::SceneObject* oldest = manager->movedTrolleys.front().trolley.get();
    const float height = oldest->transform().position().y;
    Frames(1);
    if (manager->movedTrolleys.back().trolley.get() != order.back())
      order.push_back(manager->movedTrolleys.back().trolley.get());
    if (!oldest->activeSelf()) {
      ++recycled;
      // This is the height before the frame's motion, so it also requires that recycling is
      // decided before the trolley moves.
      EXPECT_GT(height, 110.0f);
      EXPECT_EQ(oldest->transform().position(), engine::Vec3(0.0f));
    }
    EXPECT_LE(manager->movedTrolleys.size(), 6u);
  }
  ASSERT_EQ(order.size(), 8u);
  // The seventh start, i = 6, must be trolley 0 again, and the eighth trolley 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], Trolley(i % 6)) << i;
  EXPECT_GE(recycled, 1);
  // Twelve is six trolleys holding two rocks each, the most that either part contains.
  EXPECT_LE(CopiesOf("Rock"), 12);  // recycled copies come back: never a new copy per part
}

TEST_F(LevelStreamTest, AnEmptyPartOccupiesATrolleyMovesAndIsRecycled) {
  AddPart(0, 40);
  AddPart(0, 40);
  Build();
  StartRun();
  engine::SceneObject* first = Trolley(0);
  // A part without objects still gets an entry and a trolley, otherwise its length would not pass
  // by as empty space.
  EXPECT_TRUE(manager->movedTrolleys.front().trolleyChildes.empty());
  Frames(30);
  EXPECT_GT(first->transform().position().y, 0.0f);
  for (int i = 0; i < 3000 && first->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), engine::Vec3(0.0f));

  // By now later trolleys are under way; clearing must hide them too and put all six back at the
  // origin.
  manager->ClearPoolDestroyObjects();
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(Trolley(i)->activeSelf()) << i;
    EXPECT_EQ(Trolley(i)->transform().position(), engine::Vec3(0.0f)) << i;
  }
}

TEST_F(LevelStreamTest, RunAgainKeepsThePoolsAndBackToTheMenuDestroysThem) {
  AddPart(0, 30, {"Rock@0,-10", "Rock@2,-12"});
  AddPart(0, 30, {"Rock@1,-3"});
  Build();
  StartRun();
  Frames(300);
  // The stream is stopped before the copies are counted, and that count is the baseline for the
  // second run.
  manager->StopMove();
  const int copies = CopiesOf("Rock");

  // Run again from the game-over screen.
  manager->SetIsRerun(false);
  manager->SetIsRerunAfterGameOver(true);
  // Clearing for a rerun empties the list and hides the trolleys but leaves the pools filled, so
  // the next start needs no new copies.
  manager->ClearsMovingTrolleys();
  EXPECT_TRUE(manager->movedTrolleys.empty());
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Trolley(i)->activeSelf()) << i;
  EXPECT_FALSE(manager->poolDictionary.empty());
  manager->End();
  StartRun();
  Frames(300);
  EXPECT_EQ(CopiesOf("Rock"), copies);  // the second run took every copy from the pools

  // Back to the menu.
  manager->StopMove();
  manager->SetIsRerun(false);
  // The first-run flag makes the next StartRun fill the pools again, which it must, since the call
  // below destroys them.
  manager->SetIsFirstRun(true);
  manager->ClearPoolDestroyObjects();
  manager->End();
  Frames(1);  // destruction happens at the end of the frame
  EXPECT_TRUE(manager->poolDictionary.empty());
  EXPECT_TRUE(manager->powerUpsPoolDictionary.empty());
  EXPECT_EQ(CopiesOf("Rock"), 0);  // every copy was spare, and spares are destroyed

  StartRun();  // a first run again parses and pools everything
  EXPECT_EQ(manager->poolDictionary.count("Rock"), 1u);
  EXPECT_GE(CopiesOf("Rock"), 4);
}

TEST_F(LevelStreamTest, APartTheRunCannotReadIsAContentErrorAtFillPoolNamingTheFile) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {{"not json", ""},
               {R"({"partLength": 30})", "listOfLevelParts"},
               {R"({"listOfLevelParts": [{"instanceName": "Boulder"}], "partLength": 30})",
                "listOfLevelParts[0].instanceName"}};
  // Two readable parts are set up first; each case then replaces the second one, so the fault is
  // not in the first part read.
  AddPart(0, 30);
  AddPart(0, 30);
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* data = RuraDARizoravor::Data::DataManager::Instance();
    // The change is made on a copy, so each case starts again from the intact theme.
    ThemeDataDive broken = theme;
    broken.themeName = std::string("Broken ") + c.field;
    broken.LevelParts.levelPartsAll[1] = engine::TextAsset::FromText("levels/test/broken.json", c.text);
    // The library is replaced before InitDatabase, and the player's theme is then set to the new
    // name, so that Begin picks the broken theme.
    data->themeLibrary.themes = {broken};
    data->InitDatabase();
    player->themes() = {broken.themeName};
    manager->SetIsFirstRun(true);
    try {
      manager->Begin();
      FAIL() << "the part was read";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "levels/test/broken.json");
      // The last text is well-formed JSON and is refused for the name it holds, so the error
      // points to that object's instanceName.
      EXPECT_EQ(e.field(), c.field);
    }
    EXPECT_TRUE(manager->poolDictionary.empty());  // nothing pooled from a theme that cannot be read
    manager->End();
  }
}
