#pragma once
// The authored libraries the data manager's library-backed databases are filled from: every
// character, every accessory and every theme of the game.

#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/frame/theme_data_dive.h"

struct CharacterLibrary {
  std::vector<engine::Ref<Character>> characters;
  static void Reflect(engine::TypeBuilder<CharacterLibrary>& t) {
    t.Field("characters", &CharacterLibrary::characters);
  }
};

struct AccessoriesLibrary {
  std::vector<engine::Ref<CharacterAccessories>> characterAccessories;
  static void Reflect(engine::TypeBuilder<AccessoriesLibrary>& t) {
    t.Field("characterAccessories", &AccessoriesLibrary::characterAccessories);
  }
};

// In content each theme is its file's name ("The Great Canyon" is themes/The Great Canyon.json)
// or the theme's record itself.
struct ThemeLibrary {
  std::vector<ThemeDataDive> themes;
  static void Reflect(engine::TypeBuilder<ThemeLibrary>& t) { t.Field("themes", &ThemeLibrary::themes); }
};
