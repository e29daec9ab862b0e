/*
 * Checks that a leaderboard request made to the games service opens the game's own panel, filled
 * from the stored board, for as long as the screen component is enabled. SetUp writes the board
 * and ties two rows to the panel; the test then signs in, asks for the leaderboard, lets the
 * services settle and reads the rows' texts.
 */
#include "game/menu/leaderboard_screen.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/services/services_fixture.h"

using namespace engine;

namespace {

// The screen with a panel of two rows over a board of two players.
class LeaderboardScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    WriteBoards(R"({"format": 1, "boards": {"test.best_score": [
        {"player": "a", "name": "Ann", "score": 900}, {"player": "local-player", "name": "Me", "score": 600}]}})");
    SceneObject* panelObject = SceneObject::Create("Leaderboard");
    // The panel starts hidden, so finding it active later shows that the request opened it.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<LeaderboardDive>();
    panel->entriesRoot = panelObject;
    // This matches the two rows made below and the two players on the board, who are expected in
    // order of score: 900 first, then 600.
    panel->entriesCount = 2;
    for (int i = 0; i < 2; ++i) {
      SceneObject* object = SceneObject::Create("Row");
      object->transform().SetParent(&panelObject->transform());
      HighscoreUI* row = object->AddComponent<HighscoreUI>();
      row->number = object->AddComponent<Text>();
      row->playerName = SceneObject::Create("Name")->AddComponent<Text>();
      row->score = SceneObject::Create("Score")->AddComponent<Text>();
      rows.push_back(row);
    }
    screen = SceneObject::Create("Screen")->AddComponent<LeaderboardScreen>();
    screen->panel = panel;
  }

  LeaderboardDive* panel = nullptr;
  LeaderboardScreen* screen = nullptr;
  std::vector<HighscoreUI*> rows;
};

}  // namespace

TEST_F(LeaderboardScreenTest, TheServicesScreenOpensThePanelWithTheBoardWhileTheScreenIsEnabled) {
  SignIn();
  games().ShowLeaderboardUI();
  Settle();
  ASSERT_TRUE(panel->sceneObject().activeSelf());
  EXPECT_EQ(rows[0]->playerName->text, "Ann");
  EXPECT_EQ(rows[1]->playerName->text, "Me");
  EXPECT_EQ(rows[1]->score->text, "600");

  // The panel is closed before the second request, so its state at the end tells whether that
  // request opened it again.
  panel->Close();
  screen->SetEnabled(false);
  games().ShowLeaderboardUI();
  Settle();
  EXPECT_FALSE(panel->sceneObject().activeSelf()) << "a disabled screen no longer answers";
}
