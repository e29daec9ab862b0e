#include "app/desktop/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/cli/content_location.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Beside the program first (a build tree), then where an install puts it, seen from the program's
// own folder.
std::vector<fs::path> ModulePlaces() {
  std::vector<fs::path> places;
  const fs::path program = RunningExecutable();
  if (program.empty()) return places;
  places.push_back(program.parent_path() / kWindowModuleFile);
  places.push_back(
      (program.parent_path() / NIMBORA_WINDOW_MODULE_FROM_BIN / kWindowModuleFile).lexically_normal());
  return places;
}

// Why the module at `place` cannot be used, or empty when `*module` now holds its table.
std::string Open(const fs::path& place, const WindowModule** module) {
  std::error_code error;
  if (!fs::exists(place, error)) return "not there";
  // Every symbol bound now, so that a module which does not fit this program fails here with the
  // name of what it lacks, not in the middle of a game.
  void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader's message starts with the file's name, which the caller gives already.
    std::string reason = dlerror();
    const std::string named = place.string() + ": ";
    return reason.starts_with(named) ? reason.substr(named.size()) : reason;
  }
  using Entry = const WindowModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
  const WindowModule* table = entry ? entry() : nullptr;
  std::string reason;
  if (!table)
    reason = std::string("it has no ") + kWindowModuleEntry;
  else if (table->version != WindowModule::kVersion || !(table->layout == WindowModule::Layout{}))
    reason = "it was built for another build of the program";
  if (!reason.empty()) {
    dlclose(handle);
    return reason;
  }
  *module = table;  // kept loaded until the program ends
  return "";
}

const WindowModule& Load() {
  std::string tried;
  for (const fs::path& place : ModulePlaces()) {
    const WindowModule* module = nullptr;
    const std::string reason = Open(place, &module);
    if (module) return *module;
    tried += "\n  " + place.string() + ": " + reason;
  }
  throw WindowModuleError(
      std::string("cannot load the window front end (") + kWindowModuleFile +
      "); without it only --headless and the commands that need no window work. Tried:" +
      (tried.empty() ? std::string(" nowhere, the program's own file is unknown") : tried));
}

}  // namespace

const WindowModule& LoadWindowModule() {
  static std::once_flag once;
  static const WindowModule* module = nullptr;
  std::call_once(once, [] { module = &Load(); });
  return *module;
}

}  // namespace app
