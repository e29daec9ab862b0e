#pragma once
// An authored theme: its name and prices, the icon the loadout shows, the sky, the coin templates
// and the level parts. Kept by the theme database under themeName.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "game/run/level_part_data.h"

struct ThemeDataDive {
  std::string themeName;
  int cost = 0;         // coins
  int premiumCost = 0;  // premium coins
  std::shared_ptr<engine::Sprite> themeIcon;
  engine::Ref<engine::SceneObject> sky;                 // template
  engine::Ref<engine::SceneObject> collectible;         // template of the theme's coin
  engine::Ref<engine::SceneObject> premiumCollectible;  // template
  LevelPartData LevelParts;

  static void Reflect(engine::TypeBuilder<ThemeDataDive>& t) {
    t.Field("themeName", &ThemeDataDive::themeName)
        .Field("cost", &ThemeDataDive::cost)
        .Field("premiumCost", &ThemeDataDive::premiumCost)
        .Field("themeIcon", &ThemeDataDive::themeIcon)
        .Field("sky", &ThemeDataDive::sky)
        .Field("collectible", &ThemeDataDive::collectible)
        .Field("premiumCollectible", &ThemeDataDive::premiumCollectible)
        .Field("LevelParts", &ThemeDataDive::LevelParts);
  }
};
