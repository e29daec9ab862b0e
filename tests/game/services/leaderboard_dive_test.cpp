#include "game/services/leaderboard_dive.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/text.h"
#include "game/services/services_fixture.h"

using namespace engine;

namespace {

// A board of `players` entries, best first, with the local player ("me") at `myRank`.
struct FakeBoard {
  int players = 0;
  int myRank = 0;
  bool offline = false;
  bool known = true;
};

// Serves boards as a server would: the top rows, or the rows around the player.
class FakeBackend : public GamesBackend {
 public:
  explicit FakeBackend(const std::map<std::string, FakeBoard>& boards) : m_boards(boards) {}
  void SignIn(std::function<void(bool)> done) override { done(true); }
  void ReportScore(const std::string&, int64_t, std::function<void(bool)> done) override { done(false); }
  void LoadScores(const std::string& id, ScoreRows rows, int rowCount,
                  std::function<void(LeaderboardData)> done) override {
    const FakeBoard& board = m_boards.at(id);
    LeaderboardData data;
    data.leaderboardId = id;
    data.valid = board.known;
    data.offline = board.offline;
    if (board.known) {
      auto entry = [&](int rank) {
        const bool mine = rank == board.myRank;
        return LeaderboardScore{mine ? "me" : "p" + std::to_string(rank),
                                mine ? "Me" : "P" + std::to_string(rank), int64_t{1000 - rank}, rank};
      };
      int first = 1;
      if (rows == ScoreRows::AroundPlayer) first = std::max(1, board.myRank - (rowCount - 1) / 2);
      for (int rank = first; rank < first + rowCount && rank <= board.players; ++rank)
        data.scores.push_back(entry(rank));
      if (board.myRank > 0) data.playerScore = entry(board.myRank);
    }
    done(std::move(data));
  }

 private:
  const std::map<std::string, FakeBoard>& m_boards;
};

// The shipped panel's shape: five rows, the best two of them kept for the top of the board, the
// player's own row, a title, a status line and the board switch.
class LeaderboardBoardsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    UseGamesBackends([this](const GamesServiceConfig&) { return std::make_unique<FakeBackend>(boards); });
    SignIn();
    UseGamesBackends({});
  }
  void Open(std::map<std::string, FakeBoard> shown) {
    boards = std::move(shown);
    rows.clear();
    SceneObject* root = SceneObject::Create("Leaderboard");
    panel = root->AddComponent<LeaderboardDive>();
    SceneObject* entries = SceneObject::Create("Entries");
    entries->transform().SetParent(&root->transform());
    panel->entriesRoot = entries;
    panel->entriesCount = 5;
    panel->topCount = 2;
    for (int i = 0; i < 5; ++i) rows.push_back(Row(entries));
    panel->playerEntry = Row(root);
    panel->title = SceneObject::Create("Title")->AddComponent<Text>();
    panel->status = SceneObject::Create("Status")->AddComponent<Text>();
    panel->switchLabel = SceneObject::Create("Switch")->AddComponent<Text>();
    panel->Open();
    panel->Populate();
    EXPECT_EQ(panel->status->text, LeaderboardDive::k_LoadingText);
    Settle();
  }
  static HighscoreUI* Row(SceneObject* parent) {
    SceneObject* object = SceneObject::Create("Row");
    object->transform().SetParent(&parent->transform());
    HighscoreUI* row = object->AddComponent<HighscoreUI>();
    row->number = object->AddComponent<Text>();
    row->playerName = SceneObject::Create("Name")->AddComponent<Text>();
    row->score = SceneObject::Create("Score")->AddComponent<Text>();
    return row;
  }
  // "place name value" of each row shown, the player's own row last when shown.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (HighscoreUI* row : rows)
      if (row->sceneObject().activeSelf())
        shown.push_back(row->number->text + " " + row->playerName->text + " " + row->score->text);
    if (panel->playerEntry->sceneObject().activeSelf())
      shown.push_back("you " + panel->playerEntry->number->text);
    return shown;
  }

  std::map<std::string, FakeBoard> boards;
  LeaderboardDive* panel = nullptr;
  std::vector<HighscoreUI*> rows;
};

}  // namespace

TEST_F(LeaderboardBoardsTest, TheBestRowsAndTheRowsAroundThePlayerAreShownEachOnceAndSaysWhenOffline) {
  struct Case {
    const char* what;
    FakeBoard board;
    std::vector<std::string> shown;
    std::string status;
  };
  const std::vector<Case> cases = {
      {"far down the board", {20, 12}, {"1 P1 999", "2 P2 998", "11 P11 989", "12 Me 988", "13 P13 987"}, ""},
      {"near the top", {20, 3}, {"1 P1 999", "2 P2 998", "3 Me 997", "4 P4 996", "5 P5 995"}, ""},
      {"last on a short board", {3, 3}, {"1 P1 999", "2 P2 998", "3 Me 997"}, ""},
      {"last, with fewer neighbours than rows",
       {7, 7},
       {"1 P1 999", "2 P2 998", "3 P3 997", "6 P6 994", "7 Me 993"},
       ""},
      {"not on the board", {4, 0}, {"1 P1 999", "2 P2 998", "3 P3 997", "4 P4 996"}, ""},
      {"an empty board", {0, 0}, {}, LeaderboardDive::k_EmptyText},
      {"offline, the last rows known",
       {20, 12, true},
       {"1 P1 999", "2 P2 998", "11 P11 989", "12 Me 988", "13 P13 987"},
       LeaderboardDive::k_OfflineText},
      {"offline, nothing known", {0, 0, true, false}, {}, LeaderboardDive::k_OfflineText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({{kBestBoard, c.board}, {kDistanceBoard, c.board}});
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(panel->status->text, c.status);
    EXPECT_EQ(panel->title->text, "Best scores");
  }
}

TEST_F(LeaderboardBoardsTest, TheSwitchShowsTheDistanceBoardInMetres) {
  Open({{kBestBoard, {20, 12}}, {kDistanceBoard, {2, 1}}});
  EXPECT_EQ(panel->switchLabel->text, "Distances");
  panel->SwitchBoard();
  Settle();
  EXPECT_EQ(panel->title->text, "Best distances");
  EXPECT_EQ(panel->switchLabel->text, "Scores");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Me 999 M", "2 P2 998 M"}));
}

TEST_F(LeaderboardBoardsTest, AnAnswerToAnEarlierOpeningIsNotShown) {
  Open({{kBestBoard, {20, 12}}, {kDistanceBoard, {2, 1}}});
  // The distance board is slow to answer; the player switches back before it does.
  games().SetAnswerSeconds(2.0f);
  panel->SwitchBoard();
  games().SetAnswerSeconds(0.1f);
  panel->SwitchBoard();
  Settle();
  EXPECT_EQ(panel->title->text, "Best scores");
  EXPECT_EQ(Shown().front(), "1 P1 999");
  EXPECT_EQ(Shown().size(), 5u);
}
