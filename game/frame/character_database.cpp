#include "game/frame/character_database.h"

#include "engine/content/packages/package_manager.h"
#include "engine/core/log.h"
#include "game/frame/not_implemented_error.h"

Character* CharacterDatabaseBase::GetCharacter(const std::string& type) const {
  if (!m_CharactersDict) return nullptr;
  auto it = m_CharactersDict->find(type);
  return it == m_CharactersDict->end() ? nullptr : it->second.get();
}

void CharacterDatabaseBase::Add(Character& character) {
  if (!m_CharactersDict->emplace(character.characterName, &character).second)
    engine::Log::Error("The character database already holds a character named '" + character.characterName +
                       "'");
}

engine::Routine CharacterDatabaseDive::LoadDatabase(std::vector<std::string>) {
  throw NotImplementedError("Use Load method for this implemenation");
}

void CharacterDatabaseDive::LoadDatabase(const CharacterLibrary& library) {
  if (m_CharactersDict) return;
  m_CharactersDict.emplace();
  for (const engine::Ref<Character>& character : library.characters)
    if (character) Add(*character);
  m_library = library.characters;
  m_Loaded = true;
}

engine::Routine CharacterDatabaseBundles::LoadDatabase(std::vector<std::string> packageNames) {
  if (m_CharactersDict) co_return;
  m_CharactersDict.emplace();
  m_library.emplace();
  for (const std::string& name : packageNames) {
    std::shared_ptr<engine::AssetLoadOperation> load =
        engine::PackageManager::Get().LoadAssetAsync(name, name);
    auto done = [load] { return load->isDone(); };
    co_await engine::WaitUntil(done);
    const auto asset = load->asset();
    engine::SceneObject* root = asset ? asset->templateRoot() : nullptr;
    Character* character = root ? root->GetComponent<Character>() : nullptr;
    if (!character) {
      engine::Log::Warning("Package '" + name + "' holds no character; it is skipped");
      continue;
    }
    Add(*character);
    m_library->push_back(character);
  }
  m_Loaded = true;
}

void CharacterDatabaseBundles::LoadDatabase(const CharacterLibrary&) {
  throw NotImplementedError();
}
