#include "engine/services/games_service.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"
#include "support/temp_content.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

constexpr const char* kBest = "board.best";
constexpr const char* kDistance = "board.distance";

// A content folder with two configured boards, a fresh data folder and a fresh engine.
class GamesServiceTest : public ::testing::Test {
 protected:
  // The engine member already exists when this runs, so the settings have to be read on first use
  // of the service rather than when the engine starts.
  void SetUp() override {
    Application::SetPersistentDataPath(data);
    content.Write("services.json", R"({"leaderboards": {"leaderboard_highscores": "board.best",
                                                          "leaderboard_distance": "board.distance"}})");
  }
  // Both settings are static and would outlive the test. The hook is cleared here as well, in case
  // a failed ASSERT leaves a test while writes are still made to fail.
  void TearDown() override {
    AtomicFileWriter::SetStepHook({});
    Application::SetPersistentDataPath("");
  }

  GamesService& games() { return GamesService::Get(); }
  std::string BoardsFile() const { return data + "/leaderboards.json"; }
  // Call it before Activate, which is when the file is read.
  void WriteBoards(const std::string& text) const { std::ofstream(BoardsFile()) << text; }
  // Steps frames until every answer asked so far has arrived.
  void Settle() { engine.StepFrames(10, 0.1f); }
  // A failing ASSERT in here ends only this helper; the calling test carries on.
  void SignIn() {
    games().Activate();
    games().Authenticate({});
    Settle();
    ASSERT_TRUE(games().IsAuthenticated());
  }
  // The callback writes to a local variable, so the answer has to arrive within Settle, before the
  // function returns. An empty result means that no answer came, which differs from an answer
  // marked as not valid.
  std::optional<LeaderboardData> Load(const char* board, int rows = 1) {
    std::optional<LeaderboardData> got;
    games().LoadPlayerCenteredScores(board, rows, [&](const LeaderboardData& d) { got = d; });
    Settle();
    return got;
  }
  bool Report(int64_t score, const char* board) {
    std::optional<bool> got;
    games().ReportScore(score, board, [&](bool ok) { got = ok; });
    Settle();
    // Without this a lost answer would look the same as a refused score, since both return false.
    EXPECT_TRUE(got.has_value());
    return got.value_or(false);
  }

  // The order of these members matters. The path is taken from the folder declared before it, and
  // the engine comes last so that it is destroyed first, while both folders still exist.
  test::TempContent content;
  test::TempFolder dataFolder{"games"};
  std::string data = dataFolder.string();
  Engine engine;
};

}  // namespace

// Four steps make 0.4 seconds, still too early; the fifth reaches 0.5 and delivers the answer
// together with the signed-in state.
TEST_F(GamesServiceTest, SignInAnswersLaterAndOnlyThenSignsIn) {
  EXPECT_EQ(games().LeaderboardId("leaderboard_highscores"), kBest);  // known before activation
  EXPECT_EQ(games().LeaderboardId("leaderboard_distance"), kDistance);
  games().Activate();
  std::optional<bool> answer;
  games().Authenticate([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer.has_value());
  engine.StepFrames(4, 0.1f);
  EXPECT_FALSE(answer.has_value()) << "answers take half a second of real time";
  EXPECT_FALSE(games().IsAuthenticated());
  engine.Step(0.1f);
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(games().IsAuthenticated());
}

// A failed sign-in still gets its answer, namely false. Afterwards a score is refused with a
// warning, and asking for the leaderboard screen is ignored without being counted.
TEST_F(GamesServiceTest, ScriptedSignInFailureLeavesThePlayerSignedOut) {
  games().Activate();
  games().SetSignInSucceeds(false);
  std::optional<bool> answer;
  games().Authenticate([&](bool ok) { answer = ok; });
  Settle();
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(games().IsAuthenticated());
  LogCapture log;
  EXPECT_FALSE(Report(10, kBest));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Score not reported: the player is not signed in"));
  games().ShowLeaderboardUI();
  EXPECT_EQ(games().leaderboardScreenShows(), 0);
}

// The refusal is logged as an error, yet the callback is still called, so a caller waiting for an
// answer is not left hanging.
TEST_F(GamesServiceTest, SignInBeforeActivationFails) {
  LogCapture log;
  std::optional<bool> answer;
  games().Authenticate([&](bool ok) { answer = ok; });
  Settle();
  EXPECT_EQ(answer, false);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            std::vector<std::string>{"Sign-in refused: the games service is not activated"});
}

// A lower score is a success for the caller but leaves 120 in place, and the two boards are kept
// apart. The value 2^40 does not fit in 32 bits, so it would come back changed if it were narrowed
// anywhere on the way to the file and back.
TEST_F(GamesServiceTest, BoardKeepsTheBestScoreAndSurvivesARestart) {
  SignIn();
  EXPECT_TRUE(Report(120, kBest));
  EXPECT_TRUE(Report(80, kBest));  // lower: accepted, nothing changes
  EXPECT_TRUE(Report(300, kDistance));
  std::optional<LeaderboardData> best = Load(kBest);
  ASSERT_TRUE(best && best->valid && best->playerScore);
  EXPECT_EQ(best->playerScore->value, 120);
  EXPECT_EQ(best->playerScore->rank, 1);
  EXPECT_TRUE(Report(int64_t{1} << 40, kBest));  // 64-bit values are kept whole

  // A second engine on the same data folder stands in for a restart. The service fetched after
  // this belongs to the new engine, so it must be activated and signed in again, and only stepping
  // that engine delivers its answers.
  Engine restarted;
  GamesService& again = GamesService::Get();
  again.Activate();
  again.Authenticate({});
  restarted.StepFrames(10, 0.1f);
  std::optional<LeaderboardData> reloaded;
  again.LoadPlayerCenteredScores(kBest, 1, [&](const LeaderboardData& d) { reloaded = d; });
  // Reuses best, which still holds 120 from the other board, so finding 300 below proves that this
  // answer arrived.
  again.LoadPlayerCenteredScores(kDistance, 1, [&](const LeaderboardData& d) { best = d; });
  restarted.StepFrames(10, 0.1f);
  ASSERT_TRUE(reloaded && reloaded->playerScore);
  EXPECT_EQ(reloaded->playerScore->value, int64_t{1} << 40);
  ASSERT_TRUE(best && best->playerScore);
  EXPECT_EQ(best->playerScore->value, 300);
}

// A known board without scores is a valid answer that has no entry for the player; an unknown
// board is answered as not valid.
TEST_F(GamesServiceTest, EmptyBoardHasNoPlayerEntry) {
  SignIn();
  std::optional<LeaderboardData> got = Load(kBest);
  ASSERT_TRUE(got && got->valid);
  EXPECT_FALSE(got->playerScore.has_value());
  EXPECT_TRUE(got->scores.empty());
}

// Three rows centred on the player at rank 3 are ranks 2 to 4, so b, the player and c. The total
// still counts all five entries, and the tied c gets rank 4 rather than sharing rank 3.
TEST_F(GamesServiceTest, PlayerCentredRowsSurroundThePlayerByRank) {
  WriteBoards(R"({"format": 1, "boards": {"board.best": [
    {"player": "a", "name": "A", "score": 500}, {"player": "b", "name": "B", "score": 400},
    {"player": "local-player", "name": "Player", "score": 300}, {"player": "c", "name": "C", "score": 300},
    {"player": "d", "name": "D", "score": 100}]}})");
  SignIn();
  std::optional<LeaderboardData> got = Load(kBest, 3);
  ASSERT_TRUE(got && got->playerScore);
  EXPECT_EQ(got->playerScore->rank, 3);  // tied with c, but reached 300 first
  EXPECT_EQ(got->totalScores, 5);
  ASSERT_EQ(got->scores.size(), 3u);
  EXPECT_EQ(got->scores[0].playerId, "b");
  EXPECT_EQ(got->scores[2].playerId, "c");
  EXPECT_EQ(got->scores[2].rank, 4);
}

// Both requests are answered rather than dropped: the report with false, the load with data marked
// as not valid.
TEST_F(GamesServiceTest, UnknownBoardIdIsRefused) {
  SignIn();
  LogCapture log;
  EXPECT_FALSE(Report(5, "board.typo"));
  std::optional<LeaderboardData> got = Load("board.typo");
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->valid);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Score not reported: there is no leaderboard with the id 'board.typo'"));
}

TEST_F(GamesServiceTest, DamagedBoardsFileIsKeptAsideAndTheBoardsStartEmpty) {
  // In turn: broken syntax, a list in place of an object, a format number other than 1, a score
  // that is text, the same player twice on one board, and a score too large for 64 bits.
  const char* damaged[] = {
      "{not json",
      R"([1, 2])",
      R"({"format": 2, "boards": {}})",
      R"({"format": 1, "boards": {"board.best": [{"player": "x", "name": "X", "score": "many"}]}})",
      R"({"format": 1, "boards": {"board.best": [{"player": "x", "name": "X", "score": 1},
                                                 {"player": "x", "name": "X", "score": 2}]}})",
      R"({"format": 1, "boards": {"board.best": [{"player": "x", "name": "X", "score": 99999999999999999999}]}})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Empties the folder so that the listing below shows only what this round left behind.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    WriteBoards(text);
    Engine fresh;
    LogCapture log;
    GamesService::Get().Activate();
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(
        log.Messages(LogLevel::Warning)[0].find("The leaderboards file " + BoardsFile() + " is damaged"),
        std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      names.push_back(entry.path().filename());
    // Exactly one file means the damaged one was renamed, not copied, and that no empty
    // replacement was written during activation.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("leaderboards.json.damaged-", 0), 0u);
    std::ifstream kept(data + "/" + names[0]);
    // The content must be kept byte for byte, so that the scores in it can still be recovered by
    // hand.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), text);
    EXPECT_TRUE(GamesService::Get().store().usable());
    EXPECT_TRUE(GamesService::Get().store().Ranked(kBest).empty());
  }
}

// The hook makes the write step throw as a full disk would. The report then answers false, and the
// running service must go on showing 50: the new best may not count in memory when it could not be
// saved.
TEST_F(GamesServiceTest, FailedWriteReportsFailureAndKeepsTheOldBest) {
  SignIn();
  ASSERT_TRUE(Report(50, kBest));
  AtomicFileWriter::SetStepHook([](FileWriteStep step) {
    if (step == FileWriteStep::Write) throw FileError("disk full");
  });
  LogCapture log;
  EXPECT_FALSE(Report(90, kBest));
  AtomicFileWriter::SetStepHook({});
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Score not kept: disk full"});
  std::optional<LeaderboardData> got = Load(kBest);
  ASSERT_TRUE(got && got->playerScore);
  EXPECT_EQ(got->playerScore->value, 50);
}

TEST_F(GamesServiceTest, LeaderboardScreenIsRecordedWhenSignedIn) {
  SignIn();
  int drawn = 0;
  games().leaderboardScreenRequested.AddListener([&] { ++drawn; });
  games().ShowLeaderboardUI();
  EXPECT_EQ(games().leaderboardScreenShows(), 1);
  // No frame is stepped, so the listener has to be called from within ShowLeaderboardUI.
  EXPECT_EQ(drawn, 1);
}

// Each case must be rejected with the dotted path of the key at fault. A misspelt key is an error
// too, since ignoring it would leave the boards unconfigured without a word.
TEST(ServicesConfig, BrokenSettingsNameTheKeyAtFault) {
  test::TempContent content;
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {R"({"leaderboards": {"leaderboard_distance": ""}})", "leaderboards.leaderboard_distance"},
      {R"({"leaderboards": ["a"]})", "leaderboards"},
      {R"({"packagePlatform": "../up"})", "packagePlatform"},
      {R"({"leaderbords": {}})", "leaderbords"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    content.Write("services.json", c.text);
    try {
      ServicesConfig::Load(content.root());
      // Reached only when Load did not throw, that is, when a broken file was taken as good.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field);
    }
  }
  // Having no settings file is allowed and gives the defaults.
  std::filesystem::remove(content.Path("services.json"));
  const ServicesConfig defaults = ServicesConfig::Load(content.root());
  EXPECT_EQ(defaults.packagePlatform, "Linux");
  EXPECT_TRUE(defaults.leaderboards.empty());
}

// Both requests are pending together and the first callback throws. The exception is caught and
// logged once, the second answer still arrives, and the sign-in itself stands.
TEST_F(GamesServiceTest, AnAnswerCallbackThatThrowsLosesNoOtherAnswer) {
  LogCapture log;
  games().Activate();
  games().Authenticate([](bool) { throw std::runtime_error("no sign-in screen"); });
  std::optional<bool> second;
  games().Authenticate([&](bool ok) { second = ok; });
  Settle();
  EXPECT_EQ(second, true);
  EXPECT_TRUE(games().IsAuthenticated());
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Exception in the answer of a service: no sign-in screen"}));
}

namespace {

// A back end that answers board loads from a thread of its own once released, as one on the
// network does; it remembers what it was asked.
class ThreadedBackend : public GamesBackend {
 public:
  ~ThreadedBackend() override {
    Release();
    for (std::thread& t : threads) t.join();
  }
  void SignIn(std::function<void(bool)> done) override { done(true); }
  void ReportScore(const std::string& id, int64_t score, std::function<void(bool)> done) override {
    reported.emplace_back(id, score);
    done(true);
  }
  void LoadScores(const std::string& id, ScoreRows rows, int rowCount,
                  std::function<void(LeaderboardData)> done) override {
    asked.push_back({id, rows, rowCount});
    threads.emplace_back([this, id, done = std::move(done)] {
      std::unique_lock lock(mutex);
      released.wait(lock, [this] { return free; });
      LeaderboardData data;
      data.leaderboardId = id;
      data.valid = true;
      data.offline = true;
      data.scores.push_back({"far", "Far Away", 42, 7});
      done(std::move(data));
      answeredOn = std::this_thread::get_id();
    });
  }
  void Release() {
    {
      const std::lock_guard lock(mutex);
      free = true;
    }
    released.notify_all();
  }

  struct Ask {
    std::string id;
    ScoreRows rows;
    int rowCount;
  };
  std::vector<Ask> asked;
  std::vector<std::pair<std::string, int64_t>> reported;
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable released;
  bool free = false;
  std::thread::id answeredOn;
};

}  // namespace

TEST_F(GamesServiceTest, AnInstalledBackEndServesAndItsAnswersFromAnotherThreadArriveOnTheMainThreadWhenDue) {
  ThreadedBackend* backend = nullptr;
  UseGamesBackends([&](const GamesServiceConfig&) {
    auto made = std::make_unique<ThreadedBackend>();
    backend = made.get();
    return made;
  });
  SignIn();
  UseGamesBackends({});
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(games().store().path().empty()) << "the local boards file is not opened";
  EXPECT_TRUE(Report(5, kBest));
  EXPECT_EQ(backend->reported, (std::vector<std::pair<std::string, int64_t>>{{kBest, 5}}));

  std::optional<LeaderboardData> top;
  std::thread::id deliveredOn;
  games().LoadTopScores(kDistance, 3, [&](const LeaderboardData& d) {
    top = d;
    deliveredOn = std::this_thread::get_id();
  });
  ASSERT_EQ(backend->asked.size(), 1u);
  EXPECT_EQ(backend->asked[0].rows, ScoreRows::Top);
  EXPECT_EQ(backend->asked[0].rowCount, 3);
  Settle();
  EXPECT_FALSE(top) << "an answer that is due is not delivered before it is ready";
  backend->Release();
  backend->threads.back().join();
  backend->threads.pop_back();
  EXPECT_FALSE(top) << "a ready answer waits for the frame hook";
  engine.Step(0.1f);
  ASSERT_TRUE(top);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_NE(backend->answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(top->offline);
  ASSERT_EQ(top->scores.size(), 1u);
  EXPECT_EQ(top->scores[0].playerName, "Far Away");

  // Refused requests never reach the back end.
  games().SignOut();
  games().LoadPlayerCenteredScores(kBest, 3, {});
  EXPECT_EQ(backend->asked.size(), 1u);
}

TEST_F(GamesServiceTest, AnAnswerMadeReadyAfterItsQueueIsGoneIsDropped) {
  std::function<void()> ready;
  bool delivered = false;
  {
    PendingAnswers answers;
    ready = answers.AddAwaited(0.0f, [&] { delivered = true; });
    engine.Step(0.1f);
    answers.DeliverDue();
    EXPECT_EQ(answers.waiting(), 1u);
  }
  std::thread([&] { ready(); }).join();
  EXPECT_FALSE(delivered);
}
