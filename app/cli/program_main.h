#pragma once
// What every program of the game does around its own work: reads its command line and ends the
// same way whatever goes wrong.

#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace app {

// Parses the command line, then runs `body` and gives its status. --help, --version and a bad
// command line end the program as the parser says; whatever `body` throws ends it with
// "NAME: message" on the error stream and status 1, never with an abort.
int RunParsed(const char* name, CLI::App& program, int argc, char** argv, const std::function<int()>& body);

// The content folder: `given` when it is not empty, else the one installed beside the running
// program, else the source tree's.
std::string ContentFolder(const std::string& given);

}  // namespace app
