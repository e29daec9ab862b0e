// The nimbora program: plays the game (in a window, or headless) and hosts the maintenance
// commands registered under app/cli/.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "app/cli/command.h"
#include "app/cli/content_location.h"
#include "app/cli/number_checks.h"
#include "app/runner.h"
#include "app/session_limits.h"
#include "engine/files/background_file_write_queue.h"
#include "game/game_types.h"
#ifdef NIMBORA_GAMES_CLIENT
#include <filesystem>

#include "app/games_client/online_window.h"
#include "app/games_client/session_post.h"
#include "engine/app/application.h"
#endif
#ifdef NIMBORA_DESKTOP
#include "app/cli/replay_command.h"
#include "app/desktop/desktop_runner.h"
#include "app/replay_input.h"
#include "app/runner_report.h"
#include "engine/app/application.h"
#include "engine/app/device.h"
#endif

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int>::max();

#ifdef NIMBORA_DESKTOP
// A script put around the window's own (or around none), such as the games server's recorder.
using AroundScript = std::function<app::FrameScript*(const app::SessionOptions&, app::FrameScript* inner)>;

// The window's game, kept in a replay file when --record asks for it.
int PlayInWindow(const app::AppOptions& options, const app::DesktopOptions& desktop,
                 const app::SessionOptions& sessionOptions, const std::string& record,
                 const AroundScript& around) {
  app::WindowSession session{sessionOptions};
  session.options.frameSeconds = options.frameSeconds;
  if (record.empty()) {
    if (around) session.script = around(session.options, nullptr);
    return app::RunDesktop(options, desktop, session);
  }
  app::Replay start;
  start.seed = options.seed;
  start.options = session.options;
  start.deviceId = engine::Device::UniqueIdentifier();
  start.files = app::ReadDataFolder(engine::Application::PersistentDataPath());
  app::ReplayRecorder recorder(std::move(start));
  session.script = around ? around(session.options, &recorder) : &recorder;
  app::SessionOutcome outcome;
  const int status = app::RunDesktop(options, desktop, session, &outcome);
  recorder.SetResults(app::ReportJson(outcome.report, false, false), outcome.trace, outcome.frames);
  try {
    app::WriteReplay(record, recorder.replay());
  } catch (const app::ReplayError& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return status == 0 ? 1 : status;
  }
  return status;
}
#endif

#ifdef NIMBORA_GAMES_CLIENT
// A session without a window whose last run goes to a games server, with the recording made for it.
int RunAndPost(const app::AppOptions& options, app::HeadlessOptions headless, const app::SessionPost& post) {
  std::string scratch;
  if (headless.record.empty()) {
    scratch = (std::filesystem::temp_directory_path() /
               ("nimbora-session-" + std::to_string(::getpid()) + ".replay"))
                  .string();
    headless.record = scratch;
  }
  int status = app::RunHeadless(options, headless);
  if (status == 0) status = app::PostSessionRun(post, headless.record);
  if (!scratch.empty()) std::remove(scratch.c_str());
  return status;
}
#endif

// Whatever way main returns, what was saved is written first.
struct FinishFileWrites {
  ~FinishFileWrites() { engine::FileWrites().Finish(); }
};

}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  app::AppOptions options;
  CLI::App program{"Nimbora: dive down an endless shaft."};
  program.set_version_flag("--version", std::string("nimbora ") + NIMBORA_VERSION);
  CLI::Option* headlessFlag = program.add_flag(
      "--headless", options.headless, "Run without a window or sound, stepping frames at a fixed frame time");
  program.add_option("--frames", options.frames, "Stop after this many frames")
      ->transform(app::WholeNumber("frames", 0, kMaxInt));
  program.add_option("--seed", options.seed, "Seed of the random generator, for a repeatable run")
      ->transform(app::WholeNumber("", 0, std::numeric_limits<uint32_t>::max()))
      ->each([&](const std::string&) { options.seedGiven = true; });
  program.add_option("--data-dir", options.dataDir,
                     "Folder of the save file (default: $XDG_DATA_HOME/nimbora)");
  program.add_option("--content", options.contentDir, "Folder of the game content")
      ->check(CLI::ExistingDirectory);
  program.add_option("--device-id", options.deviceId, "Act as the device with this identifier");
  app::HeadlessOptions headless;
  program
      .add_option("--pause-at", headless.pauseAt,
                  "With --headless: after frame N (counted from 1) tell the game it is paused, as when the "
                  "player leaves it; may be given several times")
      ->transform(app::WholeNumber("frames", 1, kMaxInt))
      ->needs(headlessFlag);
  program
      .add_option("--resume-at", headless.resumeAt,
                  "With --headless: after frame N tell the game it is resumed (after a pause at the same "
                  "frame); may be given several times")
      ->transform(app::WholeNumber("frames", 1, kMaxInt))
      ->needs(headlessFlag);
  std::string secondChance = "none";
  CLI::Option* autopilotFlag =
      program
          .add_flag("--autopilot", headless.session.autopilot,
                    "With --headless: the autopilot plays the game through its input")
          ->needs(headlessFlag);
  program
      .add_option("--runs", headless.session.runs, "With --autopilot: stop after this many runs (default 1)")
      ->transform(app::WholeNumber("runs", 1, kMaxInt))
      ->needs(autopilotFlag);
  program
      .add_option("--second-chance", secondChance,
                  "With --autopilot: after the first death of a run take the second chance for premium coins "
                  "(premium), for an advert (advert) or not at all (none, the default)")
      ->check(CLI::IsMember({"none", "premium", "advert"}))
      ->needs(autopilotFlag);
  program
      .add_option("--pilot-skill", headless.session.pilotSkill,
                  "With --autopilot: how well it plays, from 0 (a beginner: looks a little ahead, reacts "
                  "slowly) to 1 (the default)")
      ->check(app::DecimalNumber("", 0.0, 1.0))
      ->needs(autopilotFlag);
  program
      .add_option("--pilot-hold", headless.session.pilotHold,
                  "With --autopilot: steer to this horizontal position (world units, 0 the centre line, -12 "
                  "and 12 the walls) and hold it whatever comes, as a player who never tilts")
      ->check(app::DecimalNumber("", -12.0, 12.0))
      ->needs(autopilotFlag);
  program.add_flag("--invincible", headless.session.invincible, "Runs cannot be hurt");
  program
      .add_option("--run-seconds", headless.session.runSeconds,
                  "End each run after this many seconds of moving game time, as if its last life had been "
                  "lost then, without a second chance")
      ->check(app::DecimalNumber("seconds", 0.0, app::kMaxRunSeconds, true));
  program
      .add_option("--report", headless.report,
                  "With --headless: write a JSON report of the runs to this file ('-': standard output)")
      ->needs(headlessFlag);
  program
      .add_flag("--soak-stats", headless.soakStats,
                "With --report: each run also counts, as it starts, the objects alive outside the pools and "
                "the copies in the pools")
      ->needs(headlessFlag);
  program.add_option("--record", headless.record,
                     "Keep the game in this replay file: seed, options and every frame's input");
#ifdef NIMBORA_GAMES_CLIENT
  std::string gamesServer;
  std::string playerName = "Player";
  CLI::Option* gamesServerOption = program.add_option(
      "--games-server", gamesServer,
      "Use this games server's leaderboards (http://host:port; default: the settings' gamesServer.url): "
      "in the window each game over posts its run with its replay; with --headless the session's last run "
      "is posted at the end. A post that cannot reach the server waits beside the save for the next");
  CLI::Option* playerNameOption =
      program
          .add_option("--player-name", playerName,
                      "With --games-server: the name to sign in with the first time")
          ->needs(gamesServerOption);
#endif
#ifdef NIMBORA_DESKTOP
  app::DesktopOptions desktop;
  app::AddDesktopOptions(program, desktop);
#endif
  program.require_subcommand(0, 1);

  std::vector<std::pair<CLI::App*, const app::CliCommand*>> subcommands;
  for (const app::CliCommand& command : app::Commands())
    subcommands.emplace_back(command.setup(program), &command);

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return program.exit(e);
  }
  // What a reader or a command throws ends the program with its message, never with an abort.
  try {
    if (options.contentDir.empty())
      options.contentDir = app::FindContent(app::RunningExecutable(), NIMBORA_DEFAULT_CONTENT).string();
    autopilot::ParseSecondChance(secondChance, headless.session.secondChance);
    // A seed drawn here is known to the report and to a recording, which must play it again.
    if (!options.seedGiven) {
      options.seed = std::random_device{}();
      options.seedGiven = true;
    }
    app::ApplyOptions(options);
#ifdef NIMBORA_DESKTOP
    app::SetReplayWindowOptions(desktop);
#endif
    for (const auto& [sub, command] : subcommands)
      if (sub && sub->parsed()) return command->run(options);
    // A game's saves are written on their own thread, away from its frames, and finished at quit;
    // the commands above save synchronously, as they report each save's outcome.
    engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>());
    const FinishFileWrites finishWrites;
#ifdef NIMBORA_DESKTOP
    if (!options.headless) {
      AroundScript around;
#ifdef NIMBORA_GAMES_CLIENT
      const std::unique_ptr<app::OnlineWindow> online =
          app::OnlineWindow::Configure(gamesServer, playerNameOption->count() ? playerName : "");
      if (online)
        around = [&](const app::SessionOptions& session, app::FrameScript* inner) {
          return online->Record(options.seed, session, inner);
        };
#endif
      return PlayInWindow(options, desktop, headless.session, headless.record, around);
    }
#endif
#ifdef NIMBORA_GAMES_CLIENT
    if (!gamesServer.empty())
      return RunAndPost(options, headless,
                        {gamesServer, playerName, engine::Application::PersistentDataPath()});
#endif
    return app::RunHeadless(options, headless);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nimbora: %s\n", e.what());
    return 1;
  }
}
