#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"

namespace engine {

std::shared_ptr<Material> Material::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a material", ctx);
  const std::string path = asset_file::PathOf("materials", name, ".json");
  if (!asset_file::Exists(path)) ctx.Fail("no material '" + name + "' (looked for " + path + ")");
  return AssetCache<Material>::Get(path, [&] {
    AssetFileContext file(path);
    auto material = std::make_shared<Material>();
    field_detail::LoadRecord(RecordType<Material>(), material.get(), asset_file::ReadJson(path, file), file);
    material->name = name;
    return material;
  });
}

}  // namespace engine
