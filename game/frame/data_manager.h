#pragma once
// The data manager of the start scene: holds the character, accessory and theme databases that
// the loadout, the shop and the run read, filled from the authored libraries or, with
// useBundles, from packaged content. It lives for the whole process.

#include <memory>

#include "engine/reflect/type_registry.h"
#include "game/frame/accessories_database.h"
#include "game/frame/character_database.h"
#include "game/frame/content_libraries.h"
#include "game/frame/theme_database.h"
#include "game/framework/persistent_singleton.h"

namespace RuraDARizoravor::Data {

class DataManager : public Utilities::PersistentSingleton<DataManager> {
  NIMBORA_COMPONENT(DataManager)
 public:
  bool useBundles = false;
  CharacterLibrary characterLibrary;
  AccessoriesLibrary accessoriesLibrary;
  ThemeLibrary themeLibrary;

  bool UseBundles() const { return useBundles; }
  ICharacterDatabase* CharacterDatabase() const { return characterDatabase.get(); }
  IAccessoriesDatabase* AccessoriesDatabase() const { return accessoriesDatabase.get(); }
  IThemeDatabase* ThemeDatabase() const { return themeDatabase.get(); }

  // Makes the library-backed databases and fills them from the libraries.
  void InitDatabase();

  void Awake() override;
  static void Reflect(engine::TypeBuilder<DataManager>& t);

 private:
  std::unique_ptr<ICharacterDatabase> characterDatabase;
  std::unique_ptr<IAccessoriesDatabase> accessoriesDatabase;
  std::unique_ptr<IThemeDatabase> themeDatabase;
};

}  // namespace RuraDARizoravor::Data
