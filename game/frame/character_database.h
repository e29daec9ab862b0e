#pragma once
// The character database: the game's characters by name. The library-backed one is filled at
// once from the authored library; the packaged-content one from content packages over frames.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/character/character.h"
#include "game/frame/content_libraries.h"

class ICharacterDatabase {
 public:
  using Map = std::map<std::string, engine::Ref<Character>>;
  virtual ~ICharacterDatabase() = default;
  // Null until the database is loaded.
  virtual const Map* Dictionary() const = 0;
  virtual bool Loaded() const = 0;
  virtual Character* GetCharacter(const std::string& type) const = 0;
  // The characters in library order (element usedCharacter is the character of a run).
  virtual const std::vector<engine::Ref<Character>>* GetCharacterFromLibraryDirect() const = 0;
  virtual engine::Routine LoadDatabase(std::vector<std::string> packageNames) = 0;
  virtual void LoadDatabase(const CharacterLibrary& library) = 0;
};

// The shared state and lookups of both kinds.
class CharacterDatabaseBase : public ICharacterDatabase {
 public:
  const Map* Dictionary() const override { return m_CharactersDict ? &*m_CharactersDict : nullptr; }
  bool Loaded() const override { return m_Loaded; }
  Character* GetCharacter(const std::string& type) const override;
  const std::vector<engine::Ref<Character>>* GetCharacterFromLibraryDirect() const override {
    return m_library ? &*m_library : nullptr;
  }

 protected:
  // Adds under the character's name; a name already held keeps its first character (logged).
  void Add(Character& character);

  std::optional<Map> m_CharactersDict;
  std::optional<std::vector<engine::Ref<Character>>> m_library;
  bool m_Loaded = false;
};

class CharacterDatabaseDive : public CharacterDatabaseBase {
 public:
  // Refused: this kind loads from the library.
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;
  void LoadDatabase(const CharacterLibrary& library) override;
};

// Characters from packages, each package holding one character template of its own name. Its
// array lists them in package order, so that runs and menus work as with the library.
class CharacterDatabaseBundles : public CharacterDatabaseBase {
 public:
  engine::Routine LoadDatabase(std::vector<std::string> packageNames) override;
  // Refused: this kind loads from packages.
  void LoadDatabase(const CharacterLibrary& library) override;
};
