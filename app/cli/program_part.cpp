#include "app/cli/program_part.h"

namespace app {

void AddProgramPartOptions(CLI::App& program, CLI::Option* headless) {
  for (const ProgramPart& part : ProgramParts())
    if (part.addOptions) part.addOptions(program, headless);
}

int PlayOnFrontEnd(const AppOptions& options, const HeadlessOptions& session) {
  PlaySession play = [&options](const HeadlessOptions& asked) {
    for (const ProgramPart& part : ProgramParts())
      if (part.play)
        if (const std::optional<int> status = part.play(options, asked)) return *status;
    return RunHeadless(options, asked);
  };
  for (const ProgramPart& part : ProgramParts())
    if (part.around)
      play = [&options, &part, next = std::move(play)](const HeadlessOptions& asked) {
        return part.around(options, asked, next);
      };
  return play(session);
}

std::optional<int> ShowReplayInWindow(const AppOptions& options, const Replay& replay,
                                      const std::string& report) {
  for (const ProgramPart& part : ProgramParts())
    if (part.showReplay) return part.showReplay(options, replay, report);
  return std::nullopt;
}

}  // namespace app
