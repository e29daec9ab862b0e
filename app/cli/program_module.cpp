#include "app/cli/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "app/cli/content_location.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ModulePlaces(const char* file) {
  std::vector<fs::path> places;
  const fs::path program = RunningExecutable();
  if (program.empty()) return places;
  places.push_back(program.parent_path() / file);
  places.push_back((program.parent_path() / NIMBORA_MODULES_FROM_BIN / file).lexically_normal());
  return places;
}

// Why the module at `place` cannot be used, or empty when `*table` now holds its table.
std::string Open(const fs::path& place, const ProgramModule& module, const void** table) {
  std::error_code error;
  if (!fs::exists(place, error)) return "not there";
  // Every symbol bound now, so that a module which does not fit this program fails here with the
  // name of what it lacks, not in the middle of a game.
  void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader's message starts with the file's name, which the caller gives already.
    const std::string reason = dlerror();
    const std::string named = place.string() + ": ";
    return reason.starts_with(named) ? reason.substr(named.size()) : reason;
  }
  using Entry = const void* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, module.entry));
  const void* found = entry ? entry() : nullptr;
  const std::string reason = !found ? std::string("it has no ") + module.entry : module.check(found);
  if (!reason.empty()) {
    dlclose(handle);
    return reason;
  }
  *table = found;
  return "";
}

}  // namespace

const void* LoadProgramModule(const ProgramModule& module) {
  std::string tried;
  for (const fs::path& place : ModulePlaces(module.file)) {
    const void* table = nullptr;
    const std::string reason = Open(place, module, &table);
    if (table) return table;
    tried += "\n  " + place.string() + ": " + reason;
  }
  throw ProgramModuleError(
      "cannot load " + std::string(module.what) + " (" + module.file + "); without it " + module.without +
      ". Tried:" + (tried.empty() ? std::string(" nowhere, the program's own file is unknown") : tried));
}

}  // namespace app
