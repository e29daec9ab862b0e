// The window's part of the nimbora program: its options, the game played in it unless --headless
// (kept in a replay file when --record asks for it), and `nimbora replay --window`. The window
// itself is the window module's, loaded only when one is wanted.

#include <cstdio>
#include <optional>
#include <string>

#include "app/cli/program_part.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_runner.h"
#include "app/desktop/window_module.h"
#include "app/frame_loop.h"
#include "app/replay_input.h"
#include "app/runner_report.h"
#include "engine/app/application.h"
#include "engine/app/device.h"

namespace app {
namespace {

DesktopOptions& WindowOptions() {
  static DesktopOptions options;
  return options;
}

int PlayInWindow(const AppOptions& options, const HeadlessOptions& asked) {
  const WindowModule& window = LoadWindowModule();
  WindowSession session{asked.session};
  session.options.frameSeconds = options.frameSeconds;
  if (asked.record.empty()) {
    if (asked.aroundWindowScript) session.script = asked.aroundWindowScript(session.options, nullptr);
    return window.runDesktop(options, WindowOptions(), session, nullptr);
  }
  Replay start;
  start.seed = options.seed;
  start.options = session.options;
  start.deviceId = engine::Device::UniqueIdentifier();
  start.files = ReadDataFolder(engine::Application::PersistentDataPath());
  ReplayRecorder recorder(std::move(start));
  session.script =
      asked.aroundWindowScript ? asked.aroundWindowScript(session.options, &recorder) : &recorder;
  SessionOutcome outcome;
  const int status = window.runDesktop(options, WindowOptions(), session, &outcome);
  recorder.SetResults(ReportJson(outcome.report, false, false), outcome.trace, outcome.frames);
  try {
    WriteReplay(asked.record, recorder.replay());
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return status == 0 ? 1 : status;
  }
  return status;
}

// The replay plays on the recording's screen, with the program's window options (pictures,
// fullscreen) but none of its taps, which would come on top of the recorded input.
int ShowReplay(const AppOptions& options, const Replay& replay, const std::string& report) {
  const WindowModule& window = LoadWindowModule();
  const ReplayStart start(replay);
  DesktopOptions desktop = WindowOptions();
  desktop.taps.clear();
  if (!replay.frames.empty() && replay.frames.front().screenWidth > 0) {
    desktop.width = replay.frames.front().screenWidth;
    desktop.height = replay.frames.front().screenHeight;
    desktop.sizeGiven = true;
  }
  AppOptions shown = options;
  shown.frames = 0;
  shown.seed = replay.seed;
  shown.frameSeconds = replay.options.frameSeconds;
  ReplayPlayer player(replay);
  WindowSession session{replay.options, &player, replay.resultsFrames};
  SessionOutcome outcome;
  if (const int status = window.runDesktop(shown, desktop, session, &outcome); status != 0) return status;
  if (!report.empty() && !WriteText(report, ReportJson(outcome.report, true, false))) {
    std::fprintf(stderr, "nimbora: cannot write the report to %s\n", report.c_str());
    return 1;
  }
  return CheckReplay(replay, outcome);
}

}  // namespace
}  // namespace app

NIMBORA_PROGRAM_PART(app::ProgramPart{
    .addOptions = [](CLI::App& program,
                     CLI::Option*) { app::AddDesktopOptions(program, app::WindowOptions()); },
    .play = [](const app::AppOptions& options, const app::HeadlessOptions& session) -> std::optional<int> {
      if (options.headless) return std::nullopt;
      return app::PlayInWindow(options, session);
    },
    .showReplay = app::ShowReplay});
