/*
 * Loads materials by name and works out their present look from global shader values. The values
 * are read anew on each call, so a change shows without touching the material.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/render/shader.h"

namespace engine {

Color Material::CurrentColor() const {
  Color result = color;
  for (const GlobalTint& tint : globalTints) {
    const float v = Shader::GetGlobalFloat(tint.property);
    // NaN and values outside 0..1 must not paint colours outside the range.
    const float t =
        std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) * std::clamp(tint.color.a, 0.0f, 1.0f) : 0.0f;
    // With red 1, tint red 0, tint alpha 0.5 and v 0.5, t is 0.25 and red becomes 0.75. Alpha is
    // left as it was.
    result.r += (tint.color.r - result.r) * t;
    result.g += (tint.color.g - result.g) * t;
    result.b += (tint.color.b - result.b) * t;
  }
  return result;
}

const ContrastLook* Material::ActiveContrastLook() const {
  if (contrastLook.property.empty()) return nullptr;
  const float v = Shader::GetGlobalFloat(contrastLook.property);
  // The pointer leads into this material, so it must not outlive it.
  return std::isfinite(v) && v >= 0.5f ? &contrastLook : nullptr;
}

std::shared_ptr<Material> Material::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a material", ctx);
  const std::string path = asset_file::PathOf("materials", name, ".json");
  if (!asset_file::Exists(path)) ctx.Fail("no material '" + name + "' (looked for " + path + ")");
  return AssetCache<Material>::Get(path, [&] {
    // The material's file gets its own context, so errors inside it are not reported against the
    // file that refers to it.
    AssetFileContext file(path);
    auto material = std::make_shared<Material>();
    field_detail::LoadRecord(RecordType<Material>(), material.get(), asset_file::ReadJson(path, file), file);
    // Set by hand because name is not a reflected field; a "name" key in the JSON fails as
    // unknown.
    material->name = name;
    return material;
  });
}

}  // namespace engine
