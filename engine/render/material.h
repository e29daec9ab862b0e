#pragma once
// A material: how a renderer paints, here a main texture, a tint and the looks that global shader
// values turn on (tints, and a flat fill with an outline). Loaded by name from
// <content>/materials/name.json ({"mainTexture": "rock", "color": "#ffffff"}). Renderers hand out
// their own copy for changes (see Renderer::material), so changing one obstacle's look leaves
// the others that share the asset alone.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/texture.h"

namespace engine {

// A look that a global shader value turns on: at value v (0 to 1) the material's colour moves v of
// the way toward `color` (its alpha scales how far). A damage look, a blink, a freeze.
struct GlobalTint {
  std::string property;  // the global shader value's name
  Color color;

  static void Reflect(TypeBuilder<GlobalTint>& t) {
    t.Field("property", &GlobalTint::property).Field("color", &GlobalTint::color);
  }
};

// A look that a global shader value switches on (at 0.5 or more): the picture drawn in one flat
// colour inside a thick outline of another, so that it stands out from whatever is behind it.
struct ContrastLook {
  std::string property;  // the global shader value's name; empty: the material has no such look
  Color fill;
  Color outline;
  float outlineWidth = 0.25f;  // world units at scale 1

  static void Reflect(TypeBuilder<ContrastLook>& t) {
    t.Field("property", &ContrastLook::property)
        .Field("fill", &ContrastLook::fill)
        .Field("outline", &ContrastLook::outline)
        .Field("outlineWidth", &ContrastLook::outlineWidth);
  }
};

class Material {
 public:
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Color color;
  std::vector<GlobalTint> globalTints;  // applied in order, each on the result of the one before
  ContrastLook contrastLook;
  bool isInstance = false;  // a renderer's own copy, not the shared asset

  // The colour to paint with now: `color` with the global tints applied.
  Color CurrentColor() const;
  // The contrast look when its global value has switched it on, otherwise null.
  const ContrastLook* ActiveContrastLook() const;

  const std::string& AssetName() const { return name; }
  static std::shared_ptr<Material> FromContent(const nlohmann::json& reference, LoadContext& ctx);

  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("mainTexture", &Material::mainTexture)
        .Field("color", &Material::color)
        .Field("globalTints", &Material::globalTints)
        .Field("contrastLook", &Material::contrastLook);
  }
};

}  // namespace engine
