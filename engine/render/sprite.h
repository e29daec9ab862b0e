#pragma once
// A sprite: a picture with a size in world units and a pivot, drawn from flat vector shapes
// authored as data or from a PNG file. Loaded by name from the content folder's "sprites":
// "name.json" (shapes, or {"image": "file.png"}) or a plain "name.png". The format is described
// in content/SPRITES.md.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class LoadContext;

// One flat shape of a vector sprite, in world units at scale 1 with the pivot at (0, 0).
struct SpriteShape {
  enum class Kind { Polygon, Circle, Rectangle };
  Kind kind = Kind::Polygon;
  Color color;
  // When set, the colour runs evenly from `color` at the shape's lowest point to this at its top.
  std::optional<Color> topColor;
  std::vector<Vec2> points;  // polygon corners, in order
  Vec2 center{0.0f};         // circle and rectangle
  float radius = 0.0f;       // circle
  Vec2 size{0.0f};           // rectangle
};

class Sprite {
 public:
  std::string name;
  Vec2 size{1.0f, 1.0f};             // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};            // normalised, from the lower left
  std::vector<SpriteShape> shapes;   // vector sprites
  std::shared_ptr<Texture> texture;  // picture sprites
  float pixelsPerUnit = 100.0f;      // picture sprites: texture pixels per world unit
  // Moves on with every change to the shapes after loading: drawing keeps the triangles it built
  // from them until then.
  uint64_t revision = 0;

  const std::string& AssetName() const { return name; }
  // The sprite's rectangle in world units at scale 1, relative to the pivot: lower left, upper right.
  Vec2 BoundsMin() const { return -pivot * size; }
  Vec2 BoundsMax() const { return (Vec2(1.0f) - pivot) * size; }

  // A sprite named in content: "name" finds content/sprites/name.json (or .png).
  static std::shared_ptr<Sprite> FromContent(const nlohmann::json& reference, LoadContext& ctx);
  // Reads a sprite description; `baseFolder` resolves its "image".
  static std::shared_ptr<Sprite> FromDescription(std::string name, const nlohmann::json& description,
                                                 const std::string& baseFolder, LoadContext& ctx);
  static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture,
                                             float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
