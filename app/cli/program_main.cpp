#include "app/cli/program_main.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "app/cli/content_location.h"

namespace app {

int RunParsed(const char* name, CLI::App& program, int argc, char** argv, const std::function<int()>& body) {
  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return program.exit(e);
  }
  try {
    return body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
}

std::string ContentFolder(const std::string& given) {
  if (!given.empty()) return given;
  return FindContent(RunningExecutable(), NIMBORA_DEFAULT_CONTENT).string();
}

}  // namespace app
