#pragma once
// Parts of the program that bring heavy libraries with them (the window's SDL, the games server's
// HTTP, TLS and compression) are modules of their own, loaded when they are first needed, so a
// start that needs none of them loads and initialises none of their libraries.

#include <functional>
#include <stdexcept>
#include <string>

namespace app {

class ProgramModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProgramModule {
  const char* file;     // libnimbora_window.so
  const char* entry;    // the function it exports, which gives its table
  const char* what;     // "the window front end", for the message when it cannot be loaded
  const char* without;  // what still works without it
  // Why the table the entry gave cannot be used (made for another build), or empty when it can.
  std::function<std::string(const void* table)> check;
};

// Loads the module from beside the program (a build tree) or from the folder an install puts
// modules in, and gives the table its entry returns; the module stays loaded until the program
// ends. Throws ProgramModuleError naming each file it tried and why it could not use it.
const void* LoadProgramModule(const ProgramModule& module);

}  // namespace app
