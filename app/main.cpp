// The nimbora program: plays the game and hosts the maintenance commands. It knows only the
// headless runner; the commands (NIMBORA_CLI_COMMAND, app/cli/) and the other parts, the window
// among them (NIMBORA_PROGRAM_PART), add themselves to its command line as it starts.

#include <CLI/CLI.hpp>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/command.h"
#include "app/cli/number_checks.h"
#include "app/cli/program_main.h"
#include "app/cli/program_part.h"
#include "app/runner.h"
#include "app/session_limits.h"
#include "engine/files/background_file_write_queue.h"
#include "game/game_types.h"

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int>::max();

// What the command line asks of the program.
struct Request {
  app::AppOptions options;
  app::HeadlessOptions session;
  std::string secondChance = "none";
};

using Subcommands = std::vector<std::pair<CLI::App*, const app::CliCommand*>>;

// The options of every session, and those of one without a window; gives the --headless flag.
CLI::Option* AddSessionOptions(CLI::App& program, Request& request) {
  app::AppOptions& options = request.options;
  app::HeadlessOptions& headless = request.session;
  CLI::Option* headlessFlag = program.add_flag(
      "--headless", options.headless, "Run without a window or sound, stepping frames at a fixed frame time");
  program.add_option("--frames", options.frames, "Stop after this many frames")
      ->transform(app::WholeNumber("frames", 0, kMaxInt));
  program.add_option("--seed", options.seed, "Seed of the random generator, for a repeatable run")
      ->transform(app::WholeNumber("", 0, std::numeric_limits<uint32_t>::max()))
      ->each([&options](const std::string&) { options.seedGiven = true; });
  program.add_option("--data-dir", options.dataDir,
                     "Folder of the save file (default: $XDG_DATA_HOME/nimbora)");
  program.add_option("--content", options.contentDir, "Folder of the game content")
      ->check(CLI::ExistingDirectory);
  program.add_option("--device-id", options.deviceId, "Act as the device with this identifier");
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
      .add_option("--second-chance", request.secondChance,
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
  return headlessFlag;
}

Subcommands AddCommands(CLI::App& program) {
  program.require_subcommand(0, 1);
  Subcommands subcommands;
  for (const app::CliCommand& command : app::Commands())
    subcommands.emplace_back(command.setup(program), &command);
  return subcommands;
}

// The defaults that depend on the machine, then the options set on the engine.
void FinishOptions(Request& request) {
  request.options.contentDir = app::ContentFolder(request.options.contentDir);
  autopilot::ParseSecondChance(request.secondChance, request.session.session.secondChance);
  // A seed drawn here is known to the report and to a recording, which must play it again.
  if (!request.options.seedGiven) {
    request.options.seed = std::random_device{}();
    request.options.seedGiven = true;
  }
  app::ApplyOptions(request.options);
}

const app::CliCommand* ParsedCommand(const Subcommands& subcommands) {
  for (const auto& [sub, command] : subcommands)
    if (sub && sub->parsed()) return command;
  return nullptr;
}

// Whatever way a game ends, what was saved is written first.
struct FinishFileWrites {
  ~FinishFileWrites() { engine::FileWrites().Finish(); }
};

int PlayGame(const Request& request) {
  // A game's saves are written on their own thread, away from its frames, and finished at quit;
  // the commands save synchronously, as they report each save's outcome.
  engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>());
  const FinishFileWrites finishWrites;
  return app::PlayOnFrontEnd(request.options, request.session);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  Request request;
  CLI::App program{"Nimbora: dive down an endless shaft."};
  program.set_version_flag("--version", std::string("nimbora ") + NIMBORA_VERSION);
  CLI::Option* headlessFlag = AddSessionOptions(program, request);
  app::AddProgramPartOptions(program, headlessFlag);
  const Subcommands subcommands = AddCommands(program);
  return app::RunParsed("nimbora", program, argc, argv, [&] {
    FinishOptions(request);
    if (const app::CliCommand* command = ParsedCommand(subcommands)) return command->run(request.options);
    return PlayGame(request);
  });
}
