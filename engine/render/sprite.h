#pragma once
// A sprite: a picture with a size in world units and a pivot, drawn from flat vector shapes
// authored as data or from a PNG file. Loaded by name from the content folder's "sprites".

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class LoadContext;

class Sprite {
 public:
  std::string name;
  Vec2 size{1.0f, 1.0f};   // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};  // normalised, from the lower left

  const std::string& AssetName() const { return name; }
  // A sprite named in content: "name" finds content/sprites/name.json (or .png).
  static std::shared_ptr<Sprite> FromContent(const nlohmann::json& reference, LoadContext& ctx);
};

}  // namespace engine
