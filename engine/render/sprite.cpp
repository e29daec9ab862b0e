#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/key_check.h"

namespace engine {
namespace {

using asset_file::Read;
using asset_file::ReadOr;

SpriteShape ReadShape(const nlohmann::json& j, LoadContext& ctx) {
  SpriteShape shape;
  const std::string type = Read<std::string>(j, "type", ctx);
  shape.color = ReadOr<Color>(j, "color", Color::White(), ctx);
  if (j.contains("topColor")) shape.topColor = Read<Color>(j, "topColor", ctx);
  if (type == "polygon") {
    shape.kind = SpriteShape::Kind::Polygon;
    shape.points = Read<std::vector<Vec2>>(j, "points", ctx);
    if (shape.points.size() < 3) {
      FieldScope scope(ctx, "points");
      ctx.Fail("a polygon needs at least 3 points");
    }
  } else if (type == "circle") {
    shape.kind = SpriteShape::Kind::Circle;
    shape.center = ReadOr<Vec2>(j, "center", Vec2(0.0f), ctx);
    shape.radius = Read<float>(j, "radius", ctx);
    if (!(shape.radius > 0.0f)) {
      FieldScope scope(ctx, "radius");
      ctx.Fail("a circle needs a radius above 0");
    }
  } else if (type == "rectangle") {
    shape.kind = SpriteShape::Kind::Rectangle;
    shape.center = ReadOr<Vec2>(j, "center", Vec2(0.0f), ctx);
    shape.size = Read<Vec2>(j, "size", ctx);
    if (!(shape.size.x > 0.0f && shape.size.y > 0.0f)) {
      FieldScope scope(ctx, "size");
      ctx.Fail("a rectangle needs a width and height above 0");
    }
  } else {
    FieldScope scope(ctx, "type");
    ctx.Fail("unknown shape '" + type + "' (polygon, circle or rectangle)");
  }
  return shape;
}

void ExtendBounds(const SpriteShape& s, Vec2& lo, Vec2& hi) {
  // Grows the box to take in one point; callers start with lo and hi inverted, so the first point
  // sets both.
  auto add = [&](Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  switch (s.kind) {
    case SpriteShape::Kind::Polygon:
      for (const Vec2& p : s.points) add(p);
      break;
    case SpriteShape::Kind::Circle:
      // Two opposite corners of the enclosing square are enough to cover the circle.
      add(s.center - Vec2(s.radius));
      add(s.center + Vec2(s.radius));
      break;
    case SpriteShape::Kind::Rectangle:
      add(s.center - s.size * 0.5f);
      add(s.center + s.size * 0.5f);
      break;
  }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture,
                                            float pixelsPerUnit, Vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->pixelsPerUnit = pixelsPerUnit;
  // A 200x100 texture at 100 pixels per unit becomes 2x1 world units. The texture must not be null
  // and is read here before it is moved into the sprite below.
  sprite->size =
      Vec2(static_cast<float>(texture->width), static_cast<float>(texture->height)) / pixelsPerUnit;
  sprite->pivot = pivot;
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromDescription(std::string name, const nlohmann::json& d,
                                                const std::string& baseFolder, LoadContext& ctx) {
  if (!d.is_object()) ctx.Fail("expected a sprite description, found " + d.dump());
  CheckKeys(d, {"size", "pivot", "shapes", "image", "pixelsPerUnit"}, ctx);
  const bool hasImage = d.contains("image"), hasShapes = d.contains("shapes");
  // Equal flags mean both keys or neither, and both cases are refused.
  if (hasImage == hasShapes) ctx.Fail("a sprite has either \"shapes\" or an \"image\"");

  if (hasImage) {
    FieldScope scope(ctx, "image");
    const std::string file = asset_file::CheckName(d["image"], "an image file", ctx);
    const float ppu = ReadOr<float>(d, "pixelsPerUnit", 100.0f, ctx);
    if (!(ppu > 0.0f)) ctx.Fail("pixelsPerUnit must be above 0");
    // The name is copied, not moved, as it is needed for the texture and the sprite alike.
    auto sprite = FromTexture(name, Texture::FromPngFile(name, baseFolder + "/" + file, ctx), ppu);
    sprite->pivot = ReadOr<Vec2>(d, "pivot", sprite->pivot, ctx);
    // An explicit size replaces the one worked out from the pixels, while pixelsPerUnit keeps its
    // value.
    if (d.contains("size")) sprite->size = Read<Vec2>(d, "size", ctx);
    return sprite;
  }

  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  {
    FieldScope scope(ctx, "shapes");
    const nlohmann::json& shapes = d["shapes"];
    if (!shapes.is_array() || shapes.empty()) ctx.Fail("expected a list of shapes");
    for (size_t i = 0; i < shapes.size(); ++i) {
      FieldScope item(ctx, "[" + std::to_string(i) + "]");
      sprite->shapes.push_back(ReadShape(shapes[i], ctx));
    }
  }
  // Without an explicit frame the sprite spans its shapes, with the pivot where (0, 0) lies.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const SpriteShape& s : sprite->shapes) ExtendBounds(s, lo, hi);
  sprite->size = ReadOr<Vec2>(d, "size", hi - lo, ctx);
  // The floor avoids dividing by 0 when the shapes have no extent along an axis.
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  // Shapes from (-1, 0) to (3, 2) have a span of (4, 2), so the pivot is (0.25, 0). If (0, 0) lies
  // outside the shapes, the clamp moves the pivot to the nearest edge.
  sprite->pivot = ReadOr<Vec2>(d, "pivot", glm::clamp(-lo / span, Vec2(0.0f), Vec2(1.0f)), ctx);
  // Catches a bad explicit size as well as flat shapes, such as a polygon whose points share one
  // y, when no size is given.
  if (!(sprite->size.x > 0.0f && sprite->size.y > 0.0f)) ctx.Fail("a sprite's size must be above 0");
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a sprite", ctx);
  const std::string json = asset_file::PathOf("sprites", name, ".json");
  // The JSON file wins when both exist, so a description can sit beside a picture of the same
  // name.
  if (asset_file::Exists(json)) {
    return AssetCache<Sprite>::Get(json, [&] {
      // Problems inside the description are reported through a context for that file, not the
      // caller's.
      AssetFileContext file(json);
      // Cuts the path at its last slash, so an "image" is looked for next to the JSON file.
      const std::string folder = json.substr(0, json.rfind('/'));
      return FromDescription(name, asset_file::ReadJson(json, file), folder, file);
    });
  }
  const std::string png = asset_file::PathOf("sprites", name, ".png");
  if (asset_file::Exists(png))
    return AssetCache<Sprite>::Get(png,
                                   [&] { return FromTexture(name, Texture::FromPngFile(name, png, ctx)); });
  ctx.Fail("no sprite '" + name + "' (looked for " + json + " and " + png + ")");
}

}  // namespace engine
