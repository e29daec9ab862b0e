#pragma once
// A material: how a renderer paints, here a main texture and a tint. Loaded by name from
// <content>/materials/name.json ({"mainTexture": "rock", "color": "#ffffff"}). Renderers hand out
// their own copy for changes (see Renderer::material), so changing one obstacle's look leaves
// the others that share the asset alone.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Color color;
  bool isInstance = false;  // a renderer's own copy, not the shared asset

  const std::string& AssetName() const { return name; }
  static std::shared_ptr<Material> FromContent(const nlohmann::json& reference, LoadContext& ctx);

  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("mainTexture", &Material::mainTexture).Field("color", &Material::color);
  }
};

}  // namespace engine
