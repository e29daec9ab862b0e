/*
 * Creates the character, accessory and theme databases on waking, with useBundles choosing their
 * kind. The library-backed ones are loaded within Awake. With packages, the character and theme
 * databases are filled later by a routine, so code that needs them must wait for it.
 */
#include "game/frame/data_manager.h"

#include "game/frame/bundles_database_handler.h"

namespace RuraDARizoravor::Data {

void DataManager::Awake() {
  PersistentSingleton<DataManager>::Awake();
  if (!useBundles) {
    InitDatabase();
    return;
  }
  characterDatabase = std::make_unique<CharacterDatabaseBundles>();
  accessoriesDatabase = std::make_unique<Assets::Scripts_ZT::Characters::AccessoriesDatabaseBundles>();
  themeDatabase = std::make_unique<ThemeDatabaseBundles>();
  // Must come after the databases are made, because the routine fetches them from this object and
  // passes over one that is null.
  BundlesDatabaseHandler::Load();
}

void DataManager::InitDatabase() {
  characterDatabase = std::make_unique<CharacterDatabaseDive>();
  accessoriesDatabase = std::make_unique<::AccessoriesDatabase>();
  themeDatabase = std::make_unique<ThemeDataStoreDive>();
  characterDatabase->LoadDatabase(characterLibrary);
  // Fills the position map only, so these accessories are reached by index and Dictionary() stays
  // null.
  accessoriesDatabase->LoadDatabaseInt(accessoriesLibrary);
  themeDatabase->LoadDatabase(themeLibrary);
}

void DataManager::Reflect(engine::TypeBuilder<DataManager>& t) {
  t.Field("useBundles", &DataManager::useBundles)
      .Field("characterLibrary", &DataManager::characterLibrary)
      .Field("accessoriesLibrary", &DataManager::accessoriesLibrary)
      .Field("themeLibrary", &DataManager::themeLibrary);
}

}  // namespace RuraDARizoravor::Data

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::Data::DataManager, "DataManager", engine::Component)
