/*
 * Fills and searches two maps of accessories, one by name and one by position. The library-backed
 * kind fills each map through a separate call, while the package-backed kind fills both in one
 * routine that can span frames. Each kind throws NotImplementedError from the loads that belong to
 * the other.
 */
#include "game/frame/accessories_database.h"

#include "engine/core/log.h"
#include "game/frame/not_implemented_error.h"
#include "game/frame/package_loading.h"

namespace {

// Serves both key types. A map that is not loaded yet and an unknown key both give null, so
// callers cannot tell the two cases apart.
template <class M, class K>
CharacterAccessories* Lookup(const M* map, const K& key) {
  if (!map) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : it->second.get();
}

void AddByName(IAccessoriesDatabase::Map& map, CharacterAccessories& accessory) {
  AddUnique(map, accessory.accessoryName, &accessory, "accessory", "an accessory");
}

}  // namespace

CharacterAccessories* AccessoriesDatabase::GetAccessory(const std::string& type) const {
  return Lookup(Dictionary(), type);
}

CharacterAccessories* AccessoriesDatabase::GetAccessory(int index) const {
  return Lookup(DictionaryInt(), index);
}

engine::Routine AccessoriesDatabase::LoadDatabase(std::vector<std::string>) {
  // Without a co_ keyword this is an ordinary function, so the exception leaves at the call
  // itself, not when the routine is awaited.
  throw NotImplementedError("Use Load method for this implemenation");
}

void AccessoriesDatabase::LoadDatabase(const AccessoriesLibrary& library) {
  if (m_CharactersAccessoriesDict) return;
  m_CharactersAccessoriesDict.emplace();
  for (const engine::Ref<CharacterAccessories>& accessory : library.characterAccessories)
    if (accessory) AddByName(*m_CharactersAccessoriesDict, *accessory);
  m_Loaded = true;
}

void AccessoriesDatabase::LoadDatabaseInt(const AccessoriesLibrary& library) {
  if (m_CharactersAccessoriesDictInt) return;
  m_CharactersAccessoriesDictInt.emplace();
  // A null entry keeps its place here, though the name map drops it: in a library of A, null, B,
  // accessory B is at 2 and looking up 1 gives null.
  for (size_t i = 0; i < library.characterAccessories.size(); ++i)
    m_CharactersAccessoriesDictInt->emplace(static_cast<int>(i), library.characterAccessories[i]);
  m_Loaded = true;
}

namespace Assets::Scripts_ZT::Characters {

CharacterAccessories* AccessoriesDatabaseBundles::GetAccessory(const std::string& type) const {
  return Lookup(Dictionary(), type);
}

CharacterAccessories* AccessoriesDatabaseBundles::GetAccessory(int index) const {
  return Lookup(DictionaryInt(), index);
}

engine::Routine AccessoriesDatabaseBundles::LoadDatabase(std::vector<std::string> packageNames) {
  // The emplaced map marks the load as begun, so a second call returns at once even while the
  // first still waits for packages; only m_Loaded tells that it has finished.
  if (characterAccessoriesList) co_return;
  characterAccessoriesList.emplace();
  // The callback holds this, so the database must outlive the load.
  co_await LoadEachPackage(
      std::move(packageNames), [this](const std::string& name, const engine::PackageAsset* asset) {
        CharacterAccessories* accessory = TemplateComponent<CharacterAccessories>(asset);
        if (!accessory) {
          engine::Log::Warning("Package '" + name + "' holds no accessory; it is skipped");
          return;
        }
        AddByName(*characterAccessoriesList, *accessory);
        // The size before insertion is the next free position, so skipped packages leave no gap:
        // if the second of three holds no accessory, the third gets position 1.
        m_ByPosition.emplace(static_cast<int>(m_ByPosition.size()), accessory);
      });
  m_Loaded = true;
}

void AccessoriesDatabaseBundles::LoadDatabase(const AccessoriesLibrary&) {
  throw NotImplementedError();
}

void AccessoriesDatabaseBundles::LoadDatabaseInt(const AccessoriesLibrary&) {
  throw NotImplementedError();
}

}  // namespace Assets::Scripts_ZT::Characters
