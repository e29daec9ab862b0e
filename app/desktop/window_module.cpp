#include "app/desktop/window_module.h"

#include <mutex>
#include <string>

#include "app/cli/program_module.h"

namespace app {

const WindowModule& LoadWindowModule() {
  static std::once_flag once;
  static const WindowModule* module = nullptr;
  std::call_once(once, [] {
    module = static_cast<const WindowModule*>(LoadProgramModule(
        {kWindowModuleFile, kWindowModuleEntry, "the window front end",
         "only --headless and the commands that need no window work", [](const void* table) {
           const auto* found = static_cast<const WindowModule*>(table);
           return found->version == WindowModule::kVersion && found->layout == WindowModule::Layout{}
                      ? std::string()
                      : std::string("it was built for another build of the program");
         }}));
  });
  return *module;
}

}  // namespace app
