#pragma once
// Subcommands of the nimbora program ("save inspect", "content validate", ...). Each lives in
// its own file under app/cli/ and registers itself with a static NIMBORA_CLI_COMMAND.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/options.h"

namespace CLI {
class App;
}

namespace app {

struct CliCommand {
  // Adds the subcommand (and its own options) to the program's parser.
  std::function<CLI::App*(CLI::App& program)> setup;
  // Runs it after parsing; returns the exit status.
  std::function<int(const AppOptions& options)> run;
};

// What the program's files register as it starts (commands, program parts), kind by kind, in the
// order they did.
template <class Entry>
std::vector<Entry>& Registered() {
  static std::vector<Entry> entries;
  return entries;
}

template <class Entry>
bool Register(Entry entry) {
  Registered<Entry>().push_back(std::move(entry));
  return true;
}

inline std::vector<CliCommand>& Commands() {
  return Registered<CliCommand>();
}

}  // namespace app

#define NIMBORA_CLI_CONCAT_INNER(a, b) a##b
#define NIMBORA_CLI_CONCAT(a, b) NIMBORA_CLI_CONCAT_INNER(a, b)
#define NIMBORA_CLI_COMMAND(...)                                              \
  [[maybe_unused]] static const bool NIMBORA_CLI_CONCAT(kCommand, __LINE__) = \
      ::app::Register<::app::CliCommand>(__VA_ARGS__)
