#include "app/games_client/games_server_http.h"

#include <mutex>

#include "app/cli/program_module.h"

namespace app {

HttpAnswer SendToGamesServer(const HttpRequest& request) {
  static std::mutex loading;
  static const GamesHttpModule* module = nullptr;
  {
    // Requests come from the game's worker threads; a failed load is tried again by the next.
    const std::lock_guard<std::mutex> lock(loading);
    if (!module)
      module = static_cast<const GamesHttpModule*>(LoadProgramModule(
          {kGamesHttpModuleFile, kGamesHttpModuleEntry, "the games server's connection",
           "the game plays on its own boards and keeps its posts for later", [](const void* table) {
             return static_cast<const GamesHttpModule*>(table)->version == GamesHttpModule::kVersion
                        ? std::string()
                        : std::string("it was built for another build of the program");
           }}));
  }
  return module->send(request);
}

}  // namespace app
