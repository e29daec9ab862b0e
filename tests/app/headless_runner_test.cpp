// The headless game as a user runs it: its script of application pauses, the autopilot's
// sessions and their report, and replays recorded headless.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  }
  test::ProgramResult Run(const std::string& arguments, const std::string& environment = "") {
    return test::RunProgram("--data-dir " + dataDir.string() + " " + arguments, environment);
  }
  // Plays a session that writes its report to a file, and reads the report back.
  nlohmann::json Report(const std::string& arguments, const std::string& name = "report.json") {
    const std::string file = files.Path(name);
    const test::ProgramResult run = Run(arguments + " --report " + file);
    EXPECT_EQ(run.status, 0) << arguments << "\n" << run.output;
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  const test::TempFolder dataDir{"headless"};
  const test::TempFolder files{"headless-files"};
};

// A report without the figures that belong to the session rather than to the game it played.
nlohmann::json WithoutTimings(nlohmann::json report) {
  report.erase("startupMs");
  report.erase("framesPerSecond");
  report.erase("progressSaved");
  return report;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Short autopilot sessions: two runs that each end after a few seconds of moving game time.
constexpr const char* kShortSession = "--headless --autopilot --seed 7 --runs 2 --run-seconds 4";

}  // namespace

TEST_F(HeadlessRunnerTest, PausesAndResumesAfterTheFramesTheScriptNames) {
  const test::ProgramResult run = Run("--headless --frames 8 --resume-at 6 --pause-at 3 --pause-at 6");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string expected =
      "nimbora: application paused after frame 3\n"
      "nimbora: application paused after frame 6\n"
      "nimbora: application resumed after frame 6\n"
      "nimbora: 8 frames,";
  EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

TEST_F(HeadlessRunnerTest, AScriptNeedsTheHeadlessGameAndFramesFromOne) {
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {
      {"--headless --frames 2 --pause-at 0", "--pause-at: '0' is not a whole number of frames from 1 to"},
      {"--headless --frames 2 --resume-at -4", "--resume-at: '-4' is not a whole number of frames from 1 to"},
      {"--frames 2 --pause-at 1", "--pause-at requires --headless"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult run = Run(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST_F(HeadlessRunnerTest, TheAutopilotPlaysItsRunsAndReportsEachOne) {
  const nlohmann::json report = Report(kShortSession);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["seed"], 7);
  ASSERT_EQ(report["runs"].size(), 2u);
  int coins = 0, premium = 0;
  for (const nlohmann::json& run : report["runs"]) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : run.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "distance", "endedBy", "firstHitSeconds", "frames",
                                              "hits", "maxMultiplier", "premium", "score", "secondChance",
                                              "seconds", "stage"}));
    EXPECT_EQ(run["endedBy"], "time");
    EXPECT_EQ(run["secondChance"], "none");
    // Ended at the first frame past the limit.
    EXPECT_GE(run["seconds"].get<double>(), 4.0);
    EXPECT_LT(run["seconds"].get<double>(), 4.1);
    EXPECT_GT(run["distance"].get<double>(), 4.0 * 5.0 / 3.0 * 0.9) << "at least the start speed";
    EXPECT_GE(run["score"].get<int>(), static_cast<int>(run["distance"].get<double>()));
    EXPECT_GE(run["maxMultiplier"].get<int>(), 1);
    EXPECT_EQ(run["stage"], 0);
    // The countdown and the death pause are frames of the run but not moving time.
    EXPECT_GT(run["frames"].get<int>(), 60 * 4 + 60 * 3);
    coins += run["coins"].get<int>();
    premium += run["premium"].get<int>();
  }
  const nlohmann::json& purse = report["purse"];
  EXPECT_EQ(purse["after"]["coins"], purse["before"]["coins"].get<int>() + coins);
  EXPECT_EQ(purse["after"]["premium"], purse["before"]["premium"].get<int>() + premium);
  EXPECT_GT(report["startupMs"].get<double>(), 0.0);
  EXPECT_GT(report["framesPerSecond"].get<double>(), 0.0);
  ASSERT_TRUE(report.contains("progressSaved"));
  EXPECT_EQ(report["progressSaved"], true);

  // The next session starts from the purse this one left.
  const nlohmann::json next = Report(kShortSession, "next.json");
  EXPECT_EQ(next["purse"]["before"], purse["after"]);
}

TEST_F(HeadlessRunnerTest, ASessionThatCannotSaveItsProgressPlaysOnAndSaysSoInTheReport) {
  // A data folder below a plain file cannot be made, not even by root.
  const std::string blocker = files.Path("plain");
  std::ofstream(blocker) << "not a folder";
  const std::string file = files.Path("unsaved.json");
  const test::ProgramResult run =
      test::RunProgram("--data-dir " + blocker + "/data " + kShortSession + " --report " + file);
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(file);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["runs"].size(), 2u);
  ASSERT_TRUE(report.contains("progressSaved"));
  EXPECT_EQ(report["progressSaved"], false);
}

TEST_F(HeadlessRunnerTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
  // Invincible runs of a fixed length: what differs between seeds is where the pilot went.
  const std::string session = "--headless --autopilot --invincible --run-seconds 30 --seed ";
  const nlohmann::json first = Report(session + "11", "first.json");
  std::filesystem::remove_all(dataDir.path() / "Nimbora.sav");
  const nlohmann::json second = Report(session + "11", "second.json");
  std::filesystem::remove_all(dataDir.path() / "Nimbora.sav");
  const nlohmann::json other = Report(session + "12", "other.json");
  ASSERT_EQ(first["runs"].size(), 1u);
  EXPECT_EQ(first["runs"][0]["hits"], 0) << "invincible";
  EXPECT_EQ(WithoutTimings(first), WithoutTimings(second));
  EXPECT_NE(first["runs"], other["runs"]);
}

TEST_F(HeadlessRunnerTest, ARecordedSessionReplaysToTheSameReport) {
  const std::string replay = files.Path("session.replay");
  const nlohmann::json recorded = Report(std::string(kShortSession) + " --record " + replay, "recorded.json");
  const nlohmann::json replayed = Report("replay " + replay, "replayed.json");
  ASSERT_TRUE(replayed.is_object());
  EXPECT_EQ(WithoutTimings(recorded), WithoutTimings(replayed));
  // The replay plays in a folder of its own: the player's save is the recording's end.
  const nlohmann::json again = Report("replay " + replay, "again.json");
  EXPECT_EQ(WithoutTimings(again), WithoutTimings(recorded));
}

TEST_F(HeadlessRunnerTest, ASessionPausedAtAnyFrameReplaysToTheSameReport) {
  // On the start screen, in the countdown and during the dive: the game hears of the pause
  // between the same two frames when it is recorded and when it is replayed.
  const std::string session = "--headless --autopilot --seed 7 --run-seconds 4";
  const nlohmann::json plain = Report(session, "plain.json");
  for (const int pauseAt : {2, 100, 420}) {
    SCOPED_TRACE(pauseAt);
    std::filesystem::remove_all(dataDir.path() / "Nimbora.sav");
    const std::string replay = files.Path("paused.replay");
    const std::string pause =
        " --pause-at " + std::to_string(pauseAt) + " --resume-at " + std::to_string(pauseAt + 60);
    const nlohmann::json recorded = Report(session + pause + " --record " + replay, "rec.json");
    const test::ProgramResult replayed = Run("replay " + replay + " --report " + files.Path("rep.json"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    std::ifstream in(files.Path("rep.json"));
    EXPECT_EQ(WithoutTimings(recorded), WithoutTimings(nlohmann::json::parse(in, nullptr, false)));
    if (pauseAt == 420) {
      EXPECT_NE(recorded["runs"], plain["runs"]) << "a pause in the dive holds the run up";
    }
  }
}

TEST_F(HeadlessRunnerTest, ADamagedOrForeignReplayIsRefusedWithAClearError) {
  const std::string replay = files.Path("good.replay");
  ASSERT_EQ(Run("--headless --autopilot --seed 7 --run-seconds 2 --record " + replay).status, 0);
  const std::string good = ReadFile(replay);
  std::string flipped = good;
  // A digit of the last frame entry's data changed.
  const size_t digit = flipped.find_last_of("123456789");
  flipped[digit] = flipped[digit] == '1' ? '2' : '1';
  std::string version = good;
  version.replace(version.find("\"version\": 1"), 12, "\"version\": 9");
  const struct {
    const char* why;
    std::string text;
    const char* error;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "is not valid JSON (cut short or damaged)"},
      {"a changed digit", flipped, "does not match its checksum: the file is damaged"},
      {"another version", version, "has format version 9; this build reads version 1"},
      {"not a replay", "{\"seed\": 3}", "is not a nimbora replay"},
      // Half a kilobyte asking for 100 million frames once ended the program in an abort.
      {"more frames than a replay holds",
       ReadFile(std::string(NIMBORA_SOURCE_DIR) + "/fuzz/corpus/replay_file_fuzz/huge_repeat.replay"),
       "\"frameCount\" of 100000000 is more than a replay holds"},
  };
  for (const auto& c : cases) {
    files.Write("bad.replay", c.text);
    const test::ProgramResult run = Run("replay " + files.Path("bad.replay"));
    EXPECT_EQ(run.status, 1) << c.why;
    EXPECT_NE(run.output.find("nimbora: replay " + files.Path("bad.replay") + ": " + c.error),
              std::string::npos)
        << c.why << "\n"
        << run.output;
  }
  // A named pipe in its place is refused at once rather than waited on (the bound ends a hang).
  ASSERT_EQ(::mkfifo(files.Path("pipe.replay").c_str(), 0600), 0);
  const test::ProgramResult pipe = Run("replay " + files.Path("pipe.replay"), "timeout 60");
  EXPECT_EQ(pipe.status, 1) << pipe.output;
  EXPECT_NE(pipe.output.find("pipe.replay: it is a named pipe (FIFO), not a regular file"), std::string::npos)
      << pipe.output;
  const test::ProgramResult missing = Run("replay " + files.Path("none.replay"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("none.replay: cannot be opened"), std::string::npos) << missing.output;
}

TEST_F(HeadlessRunnerTest, TheAutopilotsOptionsAreChecked) {
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {
      {"--headless --runs 2", "--runs requires --autopilot"},
      {"--autopilot", "--autopilot requires --headless"},
      {"--headless --autopilot --runs 0", "--runs: '0' is not a whole number of runs from 1 to"},
      {"--headless --autopilot --second-chance always",
       "--second-chance: always not in {none,premium,advert}"},
      {"--headless --run-seconds 0", "--run-seconds: '0' is not a number of seconds above 0"},
      {"--report -", "--report requires --headless"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult run = Run(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST_F(HeadlessRunnerTest, ADiverHeldStillAnywhereInTheShaftLosesALifeWithinHalfAMinute) {
  // The walls, between them and the centre line: stage 0 leaves no column to sit out the dive in.
  for (const char* x : {"-12", "-7", "0", "4.5", "12"}) {
    const nlohmann::json report =
        Report(std::string("--headless --autopilot --seed 3 --run-seconds 30 --pilot-hold ") + x,
               std::string("hold") + x + ".json");
    ASSERT_TRUE(report.is_object()) << x;
    const nlohmann::json& run = report["runs"][0];
    ASSERT_TRUE(run["firstHitSeconds"].is_number()) << "held at " << x << ", never hit in 30 s";
    EXPECT_LE(run["firstHitSeconds"].get<double>(), 30.0) << x;
    EXPECT_GE(run["hits"].get<int>(), 1) << x;
  }
}

TEST_F(HeadlessRunnerTest, TheHeldPilotRefusesAPlaceOutsideTheCorridor) {
  for (const char* wrong : {"--pilot-hold 12.5", "--pilot-hold -13", "--pilot-hold left"}) {
    const test::ProgramResult run = Run(std::string("--headless --autopilot ") + wrong);
    EXPECT_NE(run.status, 0) << wrong;
    EXPECT_NE(run.output.find("--pilot-hold"), std::string::npos) << wrong << "\n" << run.output;
  }
}
