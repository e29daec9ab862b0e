/*
 * Keeps characters in two forms that are filled together: a map for lookup by name and a list for
 * access by index. The lookup and the adding are shared, and each kind supplies only its own way
 * of loading.
 */
#include "game/frame/character_database.h"

#include "engine/core/log.h"
#include "game/frame/not_implemented_error.h"
#include "game/frame/package_loading.h"

Character* CharacterDatabaseBase::GetCharacter(const std::string& type) const {
  if (!m_CharactersDict) return nullptr;
  auto it = m_CharactersDict->find(type);
  return it == m_CharactersDict->end() ? nullptr : it->second.get();
}

void CharacterDatabaseBase::Add(Character& character) {
  // The map must already be emplaced, so both loads do that before their first Add.
  AddUnique(*m_CharactersDict, character.characterName, &character, "character", "a character");
}

engine::Routine CharacterDatabaseDive::LoadDatabase(std::vector<std::string>) {
  throw NotImplementedError("Use Load method for this implemenation");
}

void CharacterDatabaseDive::LoadDatabase(const CharacterLibrary& library) {
  if (m_CharactersDict) return;
  m_CharactersDict.emplace();
  for (const engine::Ref<Character>& character : library.characters)
    if (character) Add(*character);
  // Copies the whole list, null entries included, so that an index means the same here as in the
  // authored library.
  m_library = library.characters;
  m_Loaded = true;
}

engine::Routine CharacterDatabaseBundles::LoadDatabase(std::vector<std::string> packageNames) {
  // Tests the map, not m_Loaded, so that a second call during a running load does nothing.
  if (m_CharactersDict) co_return;
  m_CharactersDict.emplace();
  m_library.emplace();
  co_await LoadEachPackage(
      std::move(packageNames), [this](const std::string& name, const engine::PackageAsset* asset) {
        Character* character = TemplateComponent<Character>(asset);
        if (!character) {
          engine::Log::Warning("Package '" + name + "' holds no character; it is skipped");
          return;
        }
        Add(*character);
        // Skipped packages take no index; the characters after them move up.
        m_library->push_back(character);
      });
  m_Loaded = true;
}

void CharacterDatabaseBundles::LoadDatabase(const CharacterLibrary&) {
  throw NotImplementedError();
}
