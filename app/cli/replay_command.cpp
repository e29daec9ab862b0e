// "nimbora replay FILE" plays a recorded game again without a window, or in it with --window,
// checks it against the recording and gives its report.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/cli/command.h"
#include "app/cli/replay_command.h"
#include "app/frame_loop.h"
#include "app/replay_file.h"
#include "app/replay_input.h"
#include "app/runner.h"
#include "app/runner_report.h"
#ifdef NIMBORA_DESKTOP
#include "app/desktop/desktop_runner.h"
#endif

namespace {

struct ReplayCommand {
  std::string file;
  std::string report;
  bool window = false;
#ifdef NIMBORA_DESKTOP
  app::DesktopOptions windowOptions;
#endif
};

ReplayCommand& State() {
  static ReplayCommand state;
  return state;
}

#ifdef NIMBORA_DESKTOP
int ShowInWindow(const app::AppOptions& options, const app::Replay& replay) {
  app::DesktopOptions desktop = State().windowOptions;
  // Taps of the program's own would come on top of the recorded input.
  desktop.taps.clear();
  if (!replay.frames.empty() && replay.frames.front().screenWidth > 0) {
    desktop.width = replay.frames.front().screenWidth;
    desktop.height = replay.frames.front().screenHeight;
    desktop.sizeGiven = true;
  }
  app::AppOptions shown = options;
  shown.frames = 0;
  shown.seed = replay.seed;
  shown.frameSeconds = replay.options.frameSeconds;
  app::ReplayPlayer player(replay);
  app::WindowSession session{replay.options, &player, replay.resultsFrames};
  app::SessionOutcome outcome;
  if (const int status = app::RunDesktop(shown, desktop, session, &outcome); status != 0) return status;
  const std::string& report = State().report;
  if (!report.empty() && !app::WriteText(report, app::ReportJson(outcome.report, true, false))) {
    std::fprintf(stderr, "nimbora: cannot write the report to %s\n", report.c_str());
    return 1;
  }
  return app::CheckReplay(replay, outcome);
}
#endif

int Run(const app::AppOptions& options) {
  try {
    const app::Replay replay = app::ReadReplay(State().file);
    if (!State().window) return app::ReplayHeadless(options, replay, State().report);
#ifdef NIMBORA_DESKTOP
    const app::ReplayStart start(replay);
    return ShowInWindow(options, replay);
#else
    std::fprintf(stderr, "nimbora: this build has no window to show the replay in\n");
    return 1;
#endif
  } catch (const app::ReplayError& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return 1;
  }
}

}  // namespace

#ifdef NIMBORA_DESKTOP
void app::SetReplayWindowOptions(const DesktopOptions& options) {
  State().windowOptions = options;
}
#endif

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
