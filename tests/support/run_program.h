#pragma once
// Runs the nimbora program built beside the tests, as a user would from a shell, and collects
// its exit status and everything it printed.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

inline std::string ProgramPath() {
  if (const char* dir = std::getenv("NIMBORA_TEST_BINARY_DIR")) return std::string(dir) + "/nimbora";
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nimbora").string();
}

struct ProgramResult {
  int status;          // the exit status, -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs a shell command line, collecting both of its outputs.
inline ProgramResult RunCommand(const std::string& commandLine) {
  const std::string command = commandLine + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string output;
  char buffer[4096];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// `environment` is put before the program ("SDL_VIDEODRIVER=dummy"), `arguments` after it.
inline ProgramResult RunProgram(const std::string& arguments, const std::string& environment = "") {
  return RunCommand(environment + " " + ProgramPath() + " " + arguments);
}

}  // namespace test
