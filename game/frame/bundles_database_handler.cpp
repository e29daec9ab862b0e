/*
 * Prepares the package manager, sorts the package names by prefix and hands them to the data
 * manager's databases, characters first and themes once those are done. It all runs as one
 * routine, and assetLoadingIsDone is set as its last step.
 */
#include "game/frame/bundles_database_handler.h"

#include <string>
#include <vector>

#include "engine/content/packages/package_manager.h"
#include "engine/content/routine_host.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/frame/data_manager.h"

void BundlesDatabaseHandler::Load() {
  engine::RoutineHost::Instance().StartRoutine("AsyncLoad", AsyncLoad());
}

engine::Routine BundlesDatabaseHandler::AsyncLoad() {
  engine::PackageManager& packages = engine::PackageManager::Get();
  std::string base;
  try {
    base = engine::PackageManager::DefaultBaseLocation();
  } catch (const engine::ContentError& e) {
    // base stays empty, so initialisation is skipped, but the routine goes on to set the flag that
    // the start scene waits for.
    engine::Log::Error(std::string("Packaged content can't be located: ") + e.what());
  }
  if (!base.empty()) {
    packages.SetBaseLocation(base);
    std::shared_ptr<engine::PackageOperation> init = packages.Initialize();
    auto initialised = [init] { return init->isDone(); };
    co_await engine::WaitUntil(initialised);
  }
  std::vector<std::string> characters, themes;
  for (const std::string& name : packages.GetAllPackageNames()) {
    // Names keep their prefix in the lists, and a name with neither prefix is ignored.
    if (name.starts_with("characters/"))
      characters.push_back(name);
    else if (name.starts_with("themes/"))
      themes.push_back(name);
  }
  using RuraDARizoravor::Data::DataManager;
  // With no data manager, or a null database, the load is passed over and the flag is still set.
  if (DataManager* data = DataManager::Instance()) {
    if (data->CharacterDatabase()) co_await data->CharacterDatabase()->LoadDatabase(characters);
    if (data->ThemeDatabase()) co_await data->ThemeDatabase()->LoadDatabase(themes);
  }
  assetLoadingIsDone = true;
}
