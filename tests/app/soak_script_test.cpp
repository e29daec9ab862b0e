// The soak script's checks over reports of a program that stands in for the game: a session
// that holds up passes; objects kept alive, a pool that keeps growing or coins lost or made up
// fail with a message saying which.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// The status is the command's exit code, or -1 if the pipe could not be opened or the command did
// not exit normally, for example when a signal ended it.
struct CommandResult {
  int status;
  std::string output;
};

// Runs the command through the shell with its error stream joined to its output, so messages sent
// to either can be searched. The pipe is read to its end before pclose, which waits for the
// command and returns a wait status that still has to be decoded.
CommandResult RunCommand(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string output;
  char buffer[4096];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The figures that differ between the cases; Report fills in the rest of each run with constants.
struct RunLine {
  int coins, premium;
  const char* secondChance;
  int live, pooled;
};

// A report as the runner writes it with --soak-stats.
std::string Report(const std::vector<RunLine>& runs, int coinsBefore, int premiumBefore, int coinsAfter,
                   int premiumAfter) {
  // The text is put together by hand, with one field to a line and a comma after each run except
  // the last.
  std::string text = "{\n  \"seed\": 1,\n  \"runs\": [\n";
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunLine& r = runs[i];
    text += "    {\n      \"distance\": 10.5,\n      \"score\": 12,\n      \"coins\": " +
            std::to_string(r.coins) + ",\n      \"premium\": " + std::to_string(r.premium) +
            ",\n      \"maxMultiplier\": 2,\n      \"stage\": 0,\n      \"hits\": 3,\n      "
            "\"secondChance\": \"" +
            r.secondChance +
            "\",\n      \"seconds\": 6.0,\n      \"frames\": 600,\n      \"endedBy\": \"death\",\n      "
            "\"liveObjects\": " +
            std::to_string(r.live) + ",\n      \"pooledObjects\": " + std::to_string(r.pooled) + "\n    }" +
            (i + 1 < runs.size() ? "," : "") + "\n";
  }
  text += "  ],\n  \"purse\": {\n    \"before\": {\n      \"coins\": " + std::to_string(coinsBefore) +
          ",\n      \"premium\": " + std::to_string(premiumBefore) +
          "\n    },\n    \"after\": {\n      \"coins\": " + std::to_string(coinsAfter) +
          ",\n      \"premium\": " + std::to_string(premiumAfter) +
          "\n    }\n  },\n  \"startupMs\": 12.0,\n  \"framesPerSecond\": 50000.0\n}\n";
  return text;
}

}  // namespace

TEST(SoakScriptTest, ItPassesAHealthySessionAndNamesEachFault) {
  const test::TempFolder folder("soak");
  // Stands in for nimbora: writes the prepared report where --report asks.
  folder.Write("fake-nimbora", "#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = --report ] && cp \"" +
                                   folder.Path("prepared.json") + "\" \"$2\"; shift; done\n");
  std::filesystem::permissions(folder.Path("fake-nimbora"), std::filesystem::perms::owner_all);
  const std::string script = std::string(NIMBORA_SOURCE_DIR) + "/scripts/soak.sh";

  // The runs credit 5 + 3 + 4 + 6 = 18 coins and 1 premium, so a purse of 100 and 7 must end at
  // 118 and 8. Live objects rise from 200 to 210 after the first run and then hold, which a
  // healthy session may do.
  const std::vector<RunLine> steady = {
      {5, 0, "none", 200, 50}, {3, 1, "none", 210, 52}, {4, 0, "none", 210, 52}, {6, 0, "none", 210, 52}};
  std::vector<RunLine> leaking = steady;
  // One object above the 210 counted after the first run is enough to fail.
  leaking[3].live = 211;
  std::vector<RunLine> growing;
  // The pools go from 50 to 57, growing at 7 of the 8 starts, while live objects stay level so
  // that only the pool check can fail.
  for (int i = 0; i < 8; ++i) growing.push_back({1, 0, "none", 210, 50 + i});
  std::vector<RunLine> bought = steady;
  // A premium second chance is paid from the purse: 7 + 1 credited less a price of 5 leaves the 3
  // that passes below. An unchanged 8 fails.
  bought[1].secondChance = "premium";
  const struct {
    const char* why;
    std::string report;
    int runs;
    const char* message;  // empty: the soak passes
  } cases[] = {
      {"a healthy session", Report(steady, 100, 7, 118, 8), 4, "soak: 4 runs;"},
      {"the runs asked for", Report(steady, 100, 7, 118, 8), 5, "soak: 4 runs reported, 5 asked for"},
      {"an object kept alive", Report(leaking, 100, 7, 118, 8), 4,
       "soak: run 4 starts with 211 objects alive outside the pools, more than the 210 after the first run"},
      {"a pool that keeps growing", Report(growing, 0, 0, 8, 0), 8,
       "soak: the pools grew at the start of 7 of 8 runs"},
      {"coins lost", Report(steady, 100, 7, 117, 8), 4,
       "soak: the purse holds 117 coins, not the 100 before plus the 18 the runs credited"},
      {"a second chance paid for", Report(bought, 100, 7, 118, 3), 4, "soak: 4 runs;"},
      {"a second chance not paid for", Report(bought, 100, 7, 118, 8), 4,
       "soak: the purse holds 8 premium coins, not the 7 before plus the 1 credited less 1 second chances"},
  };
  for (const auto& c : cases) {
    folder.Write("prepared.json", c.report);
    const CommandResult run =
        RunCommand("NIMBORA=" + folder.Path("fake-nimbora") + " " + script + " " + std::to_string(c.runs));
    // Whether the script should succeed is worked out from the expected message. The semicolon
    // matters: "soak: 4 runs;" is the passing summary, while "soak: 4 runs reported, 5 asked for"
    // is a failure.
    const bool passes = std::string(c.message).starts_with("soak: " + std::to_string(c.runs) + " runs;");
    EXPECT_EQ(run.status == 0, passes) << c.why << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.why << "\n" << run.output;
  }
}
