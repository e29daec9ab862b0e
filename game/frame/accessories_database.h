#pragma once
// The accessory database: accessories by name and by their position in the authored library,
// from the library at once or from content packages over frames.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/character/character_accessories.h"
#include "game/frame/content_libraries.h"

class IAccessoriesDatabase {
 public:
  using Map = std::map<std::string, engine::Ref<CharacterAccessories>>;
  using IntMap = std::map<int, engine::Ref<CharacterAccessories>>;
  virtual ~IAccessoriesDatabase() = default;
  virtual const Map* Dictionary() const = 0;        // null until loaded by name
  virtual const IntMap* DictionaryInt() const = 0;  // null until loaded by position
  virtual bool Loaded() const = 0;
  virtual CharacterAccessories* GetAccessory(const std::string& type) const = 0;
  virtual CharacterAccessories* GetAccessory(int index) const = 0;
  virtual engine::Routine LoadDatabase(std::vector<std::string> packageNames) = 0;
  virtual void LoadDatabase(const AccessoriesLibrary& library) = 0;
  virtual void LoadDatabaseInt(const AccessoriesLibrary& library) = 0;
};

class AccessoriesDatabase : public IAccessoriesDatabase {
 public:
  const Map* Dictionary() const override {
    return m_CharactersAccessoriesDict ? &*m_CharactersAccessoriesDict : nullptr;
  }
  const IntMap* DictionaryInt() const override {
    return m_CharactersAccessoriesDictInt ? &*m_CharactersAccessoriesDictInt : nullptr;
  }
  bool Loaded() const override { return m_Loaded; }
  CharacterAccessories* GetAccessory(const std::string& type) const override;
  CharacterAccessories* GetAccessory(int index) const override;
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;  // refused
  void LoadDatabase(const AccessoriesLibrary& library) override;
  // Keys 0 … n−1 in library order; the name map is not made by it.
  void LoadDatabaseInt(const AccessoriesLibrary& library) override;

 private:
  std::optional<Map> m_CharactersAccessoriesDict;
  std::optional<IntMap> m_CharactersAccessoriesDictInt;
  bool m_Loaded = false;
};

namespace Assets::Scripts_ZT::Characters {

// Accessories from packages, each holding one accessory template named like its package. Its
// position map lists them in package order (empty, never refused, while nothing is loaded), so
// that menus reading positions work as with the library.
class AccessoriesDatabaseBundles : public IAccessoriesDatabase {
 public:
  const Map* Dictionary() const override {
    return characterAccessoriesList ? &*characterAccessoriesList : nullptr;
  }
  const IntMap* DictionaryInt() const override { return &m_ByPosition; }
  bool Loaded() const override { return m_Loaded; }
  CharacterAccessories* GetAccessory(const std::string& type) const override;
  CharacterAccessories* GetAccessory(int index) const override;
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;
  void LoadDatabase(const AccessoriesLibrary& library) override;     // refused
  void LoadDatabaseInt(const AccessoriesLibrary& library) override;  // refused

 private:
  std::optional<Map> characterAccessoriesList;
  IntMap m_ByPosition;
  bool m_Loaded = false;
};

}  // namespace Assets::Scripts_ZT::Characters
