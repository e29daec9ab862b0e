// The nimbora program: plays the game (in a window, or headless) and hosts the maintenance
// commands registered under app/cli/.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

#include "app/cli/command.h"
#include "app/cli/content_location.h"
#include "app/runner.h"
#include "game/game_types.h"
#ifdef NIMBORA_DESKTOP
#include "app/desktop/desktop_runner.h"
#endif

int main(int argc, char** argv) {
  RegisterGameTypes();
  app::AppOptions options;
  CLI::App program{"Nimbora: dive down an endless shaft."};
  program.set_version_flag("--version", std::string("nimbora ") + NIMBORA_VERSION);
  CLI::Option* headlessFlag = program.add_flag(
      "--headless", options.headless, "Run without a window or sound, stepping frames at a fixed frame time");
  program.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(CLI::NonNegativeNumber);
  program.add_option("--seed", options.seed, "Seed of the random generator, for a repeatable run")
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
      ->check(CLI::Range(1, std::numeric_limits<int>::max()))
      ->needs(headlessFlag);
  program
      .add_option("--resume-at", headless.resumeAt,
                  "With --headless: after frame N tell the game it is resumed (after a pause at the same "
                  "frame); may be given several times")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()))
      ->needs(headlessFlag);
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
  if (options.contentDir.empty())
    options.contentDir = app::FindContent(app::RunningExecutable(), NIMBORA_DEFAULT_CONTENT).string();
  app::ApplyOptions(options);
  for (const auto& [sub, command] : subcommands)
    if (sub && sub->parsed()) return command->run(options);
#ifdef NIMBORA_DESKTOP
  if (!options.headless) return app::RunDesktop(options, desktop);
#endif
  return app::RunHeadless(options, headless);
}
