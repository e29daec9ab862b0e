// "nimbora replay FILE" plays a recorded game again without a window, or in it with --window,
// checks it against the recording and gives its report.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "app/cli/command.h"
#include "app/cli/program_part.h"
#include "app/replay_file.h"
#include "app/runner.h"

namespace {

struct ReplayCommand {
  std::string file;
  std::string report;
  bool window = false;
};

ReplayCommand& State() {
  static ReplayCommand state;
  return state;
}

int Run(const app::AppOptions& options) {
  try {
    const app::Replay replay = app::ReadReplay(State().file);
    if (!State().window) return app::ReplayHeadless(options, replay, State().report);
    if (const std::optional<int> status = app::ShowReplayInWindow(options, replay, State().report))
      return *status;
    std::fprintf(stderr, "nimbora: this build has no window to show the replay in\n");
    return 1;
  } catch (const app::ReplayError& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return 1;
  }
}

}  // namespace

NIMBORA_CLI_COMMAND(app::CliCommand{
    [](CLI::App& program) {
      CLI::App* replay =
          program.add_subcommand("replay", "Play a recorded game again, headless or in the window")
              ->fallthrough();
      replay->add_option("file", State().file, "The replay file (written with --record)")->required();
      replay->add_option("--report", State().report,
                         "Write the JSON report of its runs here ('-': standard output)");
      replay->add_flag("--window", State().window, "Show it in the window");
      return replay;
    },
    [](const app::AppOptions& options) { return Run(options); }});
