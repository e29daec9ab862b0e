/*
 * Finds the "content" subcommand by name or creates it, so repeated calls share one group
 * requiring exactly one subcommand.
 */
#include "app/cli/content_group.h"

#include <CLI/CLI.hpp>

namespace app {

CLI::App* ContentGroup(CLI::App& program) {
  for (CLI::App* sub : program.get_subcommands([](CLI::App* a) { return a->get_name() == "content"; }))
    return sub;
  CLI::App* group = program.add_subcommand("content", "Tools for the game's content");
  group->require_subcommand(1);
  return group;
}

}  // namespace app
