#pragma once
// A material: how a renderer paints, here a main texture, a tint and the looks that global shader
// values turn on. Loaded by name from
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

class Material {
 public:
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Color color;
  std::vector<GlobalTint> globalTints;  // applied in order, each on the result of the one before
  bool isInstance = false;              // a renderer's own copy, not the shared asset

  // The colour to paint with now: `color` with the global tints applied.
  Color CurrentColor() const;

  const std::string& AssetName() const { return name; }
  static std::shared_ptr<Material> FromContent(const nlohmann::json& reference, LoadContext& ctx);

  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("mainTexture", &Material::mainTexture)
        .Field("color", &Material::color)
        .Field("globalTints", &Material::globalTints);
  }
};

}  // namespace engine
