// Replays and the window: a game played in the window on the real clock replays exactly, headless
// and in the window, and a recording made headless plays the same game in the window, its session
// options included. The window is SDL's dummy driver, as on a machine with no screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/replay_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kWindow = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

// Keeps every core of the machine busy while it lives, so that the window's real clock gives
// frames of every length, as on a loaded phone.
class BusyMachine {
 public:
  BusyMachine() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
      m_threads.emplace_back([this] {
        while (!m_stop.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~BusyMachine() {
    m_stop = true;
    for (std::thread& thread : m_threads) thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_threads;
};

nlohmann::json WithoutTimings(nlohmann::json report) {
  report.erase("startupMs");
  report.erase("framesPerSecond");
  return report;
}

class WindowReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef NIMBORA_DESKTOP
    GTEST_SKIP() << "no window in this build";
#endif
    if (!std::filesystem::exists(test::ProgramPath())) GTEST_SKIP() << "no nimbora program";
  }
  test::ProgramResult Run(const std::string& arguments, const std::string& environment = kWindow) {
    return test::RunProgram("--data-dir " + dataDir.string() + " " + arguments, environment);
  }
  nlohmann::json ReadReport(const std::string& name) const {
    std::ifstream in(files.Path(name));
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Replays the file headless and in the window, each with its report; both must pass their check.
  void ReplayBothWays(const std::string& replay, nlohmann::json& headless, nlohmann::json& window) {
    const test::ProgramResult played = Run("replay " + replay + " --report " + files.Path("headless.json"));
    EXPECT_EQ(played.status, 0) << played.output;
    const test::ProgramResult shown =
        Run("replay " + replay + " --window --report " + files.Path("window.json"));
    EXPECT_EQ(shown.status, 0) << shown.output;
    headless = ReadReport("headless.json");
    window = ReadReport("window.json");
  }
  const test::TempFolder dataDir{"window-replay"};
  const test::TempFolder files{"window-replay-files"};
};

}  // namespace

TEST_F(WindowReplayTest, AGamePlayedInTheWindowOnABusyMachineReplaysExactlyHeadlessAndInTheWindow) {
  // The start screen's tap, then the loadout's run button at the same place; the run ends by the
  // session's time limit, which acts in the window as headless.
  const std::string replay = files.Path("window.replay");
  test::ProgramResult recorded;
  {
    const BusyMachine busy;
    recorded = Run("--frames 900 --tap 130:270,854 --tap 420:270,854 --run-seconds 1 --record " + replay);
  }
  ASSERT_EQ(recorded.status, 0) << recorded.output;

  nlohmann::json headless, window;
  ReplayBothWays(replay, headless, window);
  ASSERT_TRUE(headless.is_object());
  ASSERT_EQ(headless["runs"].size(), 1u) << headless.dump(2);
  EXPECT_EQ(headless["runs"][0]["endedBy"], "time");
  EXPECT_EQ(WithoutTimings(headless), WithoutTimings(window));
}

TEST_F(WindowReplayTest, AHeadlessRecordingPlaysTheSameGameInTheWindow) {
  // Invincible, a run lasts its whole time limit: in a window that ignored the options it would
  // die early or never end.
  const std::string replay = files.Path("headless.replay");
  const test::ProgramResult recorded =
      Run("--headless --autopilot --invincible --seed 7 --run-seconds 6 --record " + replay + " --report " +
              files.Path("recorded.json"),
          "");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  nlohmann::json headless, window;
  ReplayBothWays(replay, headless, window);
  const nlohmann::json original = ReadReport("recorded.json");
  ASSERT_EQ(original["runs"].size(), 1u);
  EXPECT_EQ(original["runs"][0]["hits"], 0);
  EXPECT_EQ(WithoutTimings(window), WithoutTimings(original));
  EXPECT_EQ(WithoutTimings(headless), WithoutTimings(original));
}

TEST_F(WindowReplayTest, AReplayInTheWindowThatComesToOtherResultsFails) {
  const std::string replay = files.Path("short.replay");
  ASSERT_EQ(Run("--headless --autopilot --seed 7 --run-seconds 2 --record " + replay, "").status, 0);
  std::ifstream in(replay);
  std::stringstream text;
  text << in.rdbuf();
  app::Replay changed = app::DecodeReplay(text.str(), replay);
  nlohmann::json results = nlohmann::json::parse(changed.results);
  results["runs"][0]["score"] = results["runs"][0]["score"].get<int>() + 1;
  changed.results = results.dump(2) + "\n";
  const std::string other = files.Path("other.replay");
  std::ofstream(other) << app::EncodeReplay(changed);

  const test::ProgramResult shown = Run("replay " + other + " --window");
  EXPECT_EQ(shown.status, 3) << shown.output;
  EXPECT_NE(shown.output.find("the replay's results differ from the recording's"), std::string::npos)
      << shown.output;
}
