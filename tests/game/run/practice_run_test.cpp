// Practice runs: one part of one theme at every stage, whatever the distance, and clear errors
// for a choice the content does not hold.

#include "game/run/practice_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/run/run_fixture.h"
#include "support/run_state.h"

namespace {

// AddPart numbers the parts in call order, so these four are part0 to part3 whatever their stage.
// Stages 1, 2 and 4 get none of their own, which shows how the stage counts run on.
class PracticeRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    AddPart(0, 30, {"Rock@0,-10"});
    AddPart(0, 30, {"Rock@2,-20"});
    AddPart(3, 40, {"Rock@-3,-5", "Rock@3,-30"});  // part2
    AddPart(5, 18);                                // part3: six of it are shorter than 110
  }
  void TearDown() override {
    // The choice is held by PracticeRun and not by the fixture, so without this the next test
    // would start in practice too.
    PracticeRun::Clear();
    RunFixture::TearDown();
  }

  // Gives the message of the refusal, or an empty text when the part is accepted, so a wrongly
  // accepted part fails the comparison as well.
  static std::string Error(const ThemeDataDive& theme, const std::string& part) {
    try {
      PracticeView(theme, part);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace

TEST_F(PracticeRunTest, EveryPartOfAPracticeRunIsTheChosenOneAtEveryStage) {
  Build();
  PracticeRun::Select({"Test", "part2"});
  StartRun();
  ASSERT_EQ(manager->savedCollection.size(), 1u);
  EXPECT_EQ(manager->savedCollection[0].partLength, 40);
  EXPECT_EQ(manager->CurrentTheme()->LevelParts.countStageParts, (std::vector<int>{1, 1, 1, 1, 1, 1}));

  // Far into the run, where the last stage draws from every part there is.
  test::RunState(*manager).m_TotalWorldDistance = 1600.0f;
  int placed = 1;
  for (int frame = 0, last = manager->currentLevelPart; frame < 1500; ++frame) {
    Frames(1);
    if (manager->currentLevelPart != last) ++placed, last = manager->currentLevelPart;
    for (size_t i = 0; i < manager->movedTrolleys.size(); ++i) {
      const TempStruct& moving = manager->movedTrolleys[i];
      ASSERT_EQ(moving.savedCollectionNumber, 0);
      ASSERT_EQ(moving.trolleyChildes.size(), 2u);
    }
  }
  // 1500 frames at 5 to 10 units a second pass well over six parts of 40: trolleys came round.
  EXPECT_GE(placed, 7);
  EXPECT_LE(manager->movedTrolleys.size(), 6u);
}

TEST_F(PracticeRunTest, WithoutPracticeTheRunKeepsThePlayersThemeWithAllItsParts) {
  Build();
  StartRun();
  EXPECT_EQ(manager->savedCollection.size(), 4u);
  // Running totals again: two parts in stage 0, nothing new in stages 1 and 2, a third part from
  // stage 3 and the fourth from stage 5.
  EXPECT_EQ(manager->CurrentTheme()->LevelParts.countStageParts, (std::vector<int>{2, 2, 2, 3, 3, 4}));
}

TEST_F(PracticeRunTest, APracticeThemeTheDatabaseLacksIsReportedAndNoRunStarts) {
  Build();
  PracticeRun::Select({"Nowhere", "part2"});
  manager->Begin();
  // Only Begin is called, as the start already fails there: no theme is set and no part is read.
  EXPECT_FALSE(manager->CurrentTheme());
  EXPECT_TRUE(manager->savedCollection.empty());
}

TEST_F(PracticeRunTest, ThePartIsFoundByItsFileOrItsNameAndAWrongOneListsWhatExists) {
  Build();
  const ThemeDataDive byPath = PracticeView(theme, "levels/test/part2.json");
  ASSERT_EQ(byPath.LevelParts.levelPartsAll.size(), 1u);
  EXPECT_EQ(byPath.LevelParts.levelPartsAll[0]->name, "levels/test/part2.json");
  // part2 belongs to stage 3 of the full theme, but the practice view puts it in stage 0, where a
  // run begins.
  EXPECT_EQ(byPath.LevelParts.levelPartsArraySt0.size(), 1u);
  EXPECT_EQ(byPath.themeName, "Test");
  // The object templates are kept whole, so whatever the chosen part names can still be found.
  EXPECT_EQ(byPath.LevelParts.levelPartObjects.size(), theme.LevelParts.levelPartObjects.size());
  EXPECT_EQ(PracticeView(theme, "part0").LevelParts.levelPartsAll[0]->name, "levels/test/part0.json");

  // "part" begins all four names and is still refused, so only a whole name matches. For part3,
  // six trolleys of 18 make 108, short of the 110 needed, while six of 19 make 114.
  const struct {
    const char* part;
    const char* message;
  } errors[] = {
      {"part9", "the theme 'Test' has no level part 'part9'; its parts are: part0, part1, part2, part3"},
      {"part", "the theme 'Test' has no level part 'part'; its parts are: part0, part1, part2, part3"},
      {"part3", "the level part 'part3' is 18 units long: to follow itself it must be at least 19"},
  };
  for (const auto& e : errors) EXPECT_EQ(Error(theme, e.part), e.message) << e.part;
}

TEST(PracticeChoice, ReadsThemeAndPartOnEitherSideOfTheFirstColon) {
  const PracticeChoice canyon = PracticeRun::Parse("The Great Canyon:stage0_slalom");
  EXPECT_EQ(canyon.theme, "The Great Canyon");
  EXPECT_EQ(canyon.part, "stage0_slalom");
  EXPECT_EQ(PracticeRun::Parse("Frozen Falls:levels/falls/a.json").part, "levels/falls/a.json");
  // In turn: no colon, no theme before it, no part after it, and nothing at all. Each must throw,
  // and a normal return is recorded as a failure.
  for (const char* wrong : {"The Great Canyon", ":stage0_slalom", "The Great Canyon:", ""}) {
    try {
      PracticeRun::Parse(wrong);
      ADD_FAILURE() << "accepted '" << wrong << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("expected THEME:PART"), std::string::npos) << e.what();
    }
  }
}
