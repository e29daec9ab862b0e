/*
 * Tests three uses of the boards: posting the local bests, opening the service's leaderboard
 * screen, and filling an in-game panel with the rows around the player. The first fixture supplies
 * bests of 1200 and 340, the second a written board and a panel wired by hand. Answers do not have
 * to come within the call, so the tests run Settle before they look at boards, counters or rows.
 */
#include "game/services/leaderboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/services/leaderboard_dive.h"
#include "game/services/services_fixture.h"

using namespace engine;

namespace {

class LeaderboardsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    PlayerDataDive& data = PlayerData();
    data.SetBestScoreValue(1200);
    data.SetBestDistanceValue(340);
  }
};

}  // namespace

TEST_F(LeaderboardsTest, BestValuesArePostedOnlyWhenSignedIn) {
  // The service is active but nobody is signed in, so the first report may only log its message.
  // The same call posts both values after SignIn.
  games().Activate();
  {
    // The inner scope ends this capture before the second begins, so each half is judged by its
    // own messages. The text is matched exactly as it is logged.
    LogCapture log;
    Leaderboards::ReportBestValues();
    Settle();
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"Authentification filed"});
    EXPECT_EQ(BoardValue(kBestBoard), -1);
    EXPECT_EQ(BoardValue(kDistanceBoard), -1);
  }
  SignIn();
  LogCapture log;
  Leaderboards::ReportBestValues();
  Settle();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Authentification filed"));
  EXPECT_EQ(BoardValue(kBestBoard), 1200);
  EXPECT_EQ(BoardValue(kDistanceBoard), 340);
}

TEST_F(LeaderboardsTest, OpeningSignsInWhenNeededAndReportsAFailedConnection) {
  struct Case {
    const char* name;
    bool signedIn;
    bool signInSucceeds;
    int screens;
    // Expected number of calls to the callback given to Open.
    int noConnection;
  };
  const Case cases[] = {{"signed in", true, true, 1, 0},
                        {"signs in", false, true, 1, 0},
                        {"cannot sign in", false, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third case needs a signed-out player after two cases that end signed in, so each case
    // gets an engine of its own.
    Engine fresh;
    if (c.signedIn) SignIn();
    games().SetSignInSucceeds(c.signInSucceeds);
    int noConnection = 0;
    // The callback holds a reference to the counter of this pass, so it has to run before the pass
    // ends; Settle sees to that.
    Leaderboards::Open([&] { ++noConnection; });
    Settle();
    EXPECT_EQ(games().leaderboardScreenShows(), c.screens);
    EXPECT_EQ(noConnection, c.noConnection);
  }
}

namespace {

// A panel of three rows and the player's own row, over a board of five players where the local
// player is fourth.
class LeaderboardPanelTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    WriteBoards(R"({"format": 1, "boards": {"test.best_score": [
        {"player": "a", "name": "Ann", "score": 900}, {"player": "b", "name": "Bo", "score": 800},
        {"player": "c", "name": "Cy", "score": 700}, {"player": "local-player", "name": "Me", "score": 600},
        {"player": "e", "name": "Eve", "score": 500}]}})");
    panel = SceneObject::Create("Leaderboard")->AddComponent<LeaderboardDive>();
    SceneObject* root = SceneObject::Create("Entries");
    root->transform().SetParent(&panel->transform());
    panel->entriesRoot = root;
    panel->entriesCount = 3;
    for (int i = 0; i < 3; ++i) rows.push_back(MakeRow("Row" + std::to_string(i), root));
    panel->playerEntry = MakeRow("PlayerRow", &panel->sceneObject());
  }
  HighscoreUI* MakeRow(const std::string& name, SceneObject* parent) {
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetParent(&parent->transform());
    auto* row = object->AddComponent<HighscoreUI>();
    // The place label sits on the row's own object, while name and score get separate objects.
    row->number = object->AddComponent<Text>();
    row->playerName = SceneObject::Create("Name")->AddComponent<Text>();
    row->score = SceneObject::Create("Score")->AddComponent<Text>();
    return row;
  }
  // place, name and score as the row shows them, or "hidden".
  static std::string Shown(const HighscoreUI& row) {
    // The row's own switch decides, whatever the state of its parents.
    if (!row.sceneObject().activeSelf()) return "hidden";
    return row.number->text + " " + row.playerName->text + " " + row.score->text;
  }

  LeaderboardDive* panel = nullptr;
  std::vector<HighscoreUI*> rows;
};

}  // namespace

TEST_F(LeaderboardPanelTest, ShowsTheRowsAroundThePlayerAndThePlayersRowOnlyWhenAsked) {
  SignIn();
  panel->Close();
  EXPECT_FALSE(panel->sceneObject().activeSelf());
  panel->Open();
  EXPECT_TRUE(panel->sceneObject().activeSelf());

  panel->Populate();
  Settle();
  // With three rows and the player fourth of five, the window covers places 3 to 5 and the player
  // lands in the middle.
  EXPECT_EQ(Shown(*rows[0]), "3 Cy 700");
  EXPECT_EQ(Shown(*rows[1]), "4 Me 600");
  EXPECT_EQ(Shown(*rows[2]), "5 Eve 500");
  EXPECT_EQ(Shown(*panel->playerEntry), "hidden") << "the player is among the rows";

  // Forces the separate row to appear although the player is already among the three.
  panel->forcePlayerDisplay = true;
  panel->Populate();
  Settle();
  EXPECT_EQ(Shown(*panel->playerEntry), "4 Me 600");

  // forcePlayerDisplay is still true here, so this shows that displayPlayer set to false outranks
  // it.
  panel->displayPlayer = false;
  panel->Populate();
  Settle();
  EXPECT_EQ(Shown(*panel->playerEntry), "hidden");
}

TEST_F(LeaderboardPanelTest, WithoutSignInThePanelStaysEmpty) {
  // The board does hold five entries; an active service without a sign-in must still leave the
  // rows hidden.
  games().Activate();
  panel->Populate();
  Settle();
  for (const HighscoreUI* row : rows) EXPECT_EQ(Shown(*row), "hidden");
  EXPECT_EQ(Shown(*panel->playerEntry), "hidden");
}
