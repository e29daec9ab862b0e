#pragma once
// Parts of the nimbora program that live in their own folders and register themselves as the
// program starts (NIMBORA_PROGRAM_PART), so that main knows none of them: a front end that plays
// the game (the window), or what goes with a session (posting its last run to a games server).
// The headless runner is the program's own and plays whatever no part takes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "app/cli/options.h"
#include "app/replay_file.h"
#include "app/runner.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace app {

// Plays the session as asked; the exit status.
using PlaySession = std::function<int(const HeadlessOptions& session)>;

struct ProgramPart {
  // Adds the part's options to the program's command line; `headless` is --headless, for options
  // that go with it or against it.
  std::function<void(CLI::App& program, CLI::Option* headless)> addOptions;
  // Plays the session when this part is the front end the command line asked for; nullopt leaves
  // it to the next, and at last to the headless runner.
  std::function<std::optional<int>(const AppOptions& options, const HeadlessOptions& session)> play;
  // Set up and follow up whichever front end plays: calls `play` in between, perhaps with the
  // session changed (a recording asked for), and gives its status or its own.
  std::function<int(const AppOptions& options, const HeadlessOptions& session, const PlaySession& play)>
      around;
  // Shows a recorded game in a window (`nimbora replay --window`); nullopt when it has none.
  std::function<std::optional<int>(const AppOptions& options, const Replay& replay,
                                   const std::string& report)>
      showReplay;
};

inline std::vector<ProgramPart>& ProgramParts() {
  return Registered<ProgramPart>();
}

// Adds every part's options to the program's command line.
void AddProgramPartOptions(CLI::App& program, CLI::Option* headless);

// Plays the session on the front end asked for (the headless runner when no part takes it), set
// up and followed up by every part that goes with a session.
int PlayOnFrontEnd(const AppOptions& options, const HeadlessOptions& session);

// Shows a replay in the first part that has a window; nullopt when none has.
std::optional<int> ShowReplayInWindow(const AppOptions& options, const Replay& replay,
                                      const std::string& report);

}  // namespace app

#define NIMBORA_PROGRAM_PART(...)                                          \
  [[maybe_unused]] static const bool NIMBORA_CLI_CONCAT(kPart, __LINE__) = \
      ::app::Register<::app::ProgramPart>(__VA_ARGS__)
