#pragma once
// An authored theme: its name and prices, the icon the loadout shows, the sky, the coin templates
// and the level parts. Kept by the theme database under themeName. A theme lives in its own file,
// themes/<name>.json; a field of content names it there, or holds the record itself.

#include <memory>
#include <nlohmann/json.hpp>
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

// Reads themes/<name>.json of the content folder (or any theme file by its path); errors name
// that file and the field.
ThemeDataDive ReadThemeFile(const std::string& path);
std::string ThemeFileOf(const std::string& themeName);

// A theme in content: a name ("The Great Canyon") reads its theme file, an object is the record.
template <>
struct engine::FieldTraits<ThemeDataDive> {
  static constexpr bool kHasRefs = true;
  static void Load(ThemeDataDive& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Dump(const ThemeDataDive& v) {
    return field_detail::DumpRecord(RecordType<ThemeDataDive>(), &v);
  }
  static void Copy(ThemeDataDive& target, const ThemeDataDive& source) {
    field_detail::CopyRecord(RecordType<ThemeDataDive>(), &target, &source);
  }
  static void Remap(ThemeDataDive& v, const RefRemap& remap) {
    field_detail::RemapRecord(RecordType<ThemeDataDive>(), &v, remap);
  }
};
