/*
 * Turns a texture reference from content into pixels in memory. FromContent checks the name, picks
 * a PNG or a JSON description and asks AssetCache for it by file path, giving it a loader for that
 * file. The PNG loader takes over the decoded pixels, while the JSON loader validates a colour and
 * size and has Solid fill the buffer. Both use the layout that GetPixel indexes.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/png_decoder.h"

namespace engine {
namespace {

// Clamping comes first so that a channel outside 0..1 cannot wrap in the cast. The result is
// rounded, not cut off: 0.5 gives 127.5 and becomes 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::shared_ptr<Texture> LoadSolidDescription(const std::string& name, const std::string& path) {
  AssetFileContext ctx(path);
  const nlohmann::json j = asset_file::ReadJson(path, ctx);
  Color color;
  {
    FieldScope scope(ctx, "color");
    FieldTraits<Color>::Load(color, asset_file::Member(j, "color", ctx), ctx);
  }
  // Both sides are optional, so a description with only a colour makes a single pixel.
  int width = 1, height = 1;
  if (j.contains("width")) {
    FieldScope scope(ctx, "width");
    FieldTraits<int>::Load(width, j["width"], ctx);
  }
  if (j.contains("height")) {
    FieldScope scope(ctx, "height");
    FieldTraits<int>::Load(height, j["height"], ctx);
  }
  // Checked before Solid multiplies the sides as size_t, where a negative side would turn into a
  // huge number.
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
    ctx.Fail("texture size must be 1.." + std::to_string(kMaxImageSide) + " pixels a side");
  return Texture::Solid(name, color, width, height);
}

}  // namespace

Color Texture::GetPixel(int x, int y) const {
  // Outside the picture the answer is the clear colour, which also keeps the index below within
  // rgba.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // In a texture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

std::shared_ptr<Texture> Texture::Solid(std::string name, Color color, int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < texture->rgba.size(); i += 4) {
    texture->rgba[i] = ToByte(color.r);
    texture->rgba[i + 1] = ToByte(color.g);
    texture->rgba[i + 2] = ToByte(color.b);
    texture->rgba[i + 3] = ToByte(color.a);
  }
  return texture;
}

std::shared_ptr<Texture> Texture::FromPngFile(std::string name, const std::string& path,
                                              const LoadContext& ctx) {
  DecodedImage image;
  std::string error;
  if (!DecodePng(asset_file::ReadBytes(path, ctx), image, error)) ctx.Fail(path + ": " + error);
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = image.width;
  texture->height = image.height;
  texture->rgba = std::move(image.rgba);
  return texture;
}

std::shared_ptr<Texture> Texture::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a texture", ctx);
  const std::string png = asset_file::PathOf("textures", name, ".png");
  // The PNG wins when both files exist. The loader borrows name, path and ctx by reference, so it
  // must run before this function returns.
  if (asset_file::Exists(png))
    return AssetCache<Texture>::Get(png, [&] { return FromPngFile(name, png, ctx); });
  const std::string json = asset_file::PathOf("textures", name, ".json");
  if (asset_file::Exists(json))
    return AssetCache<Texture>::Get(json, [&] { return LoadSolidDescription(name, json); });
  ctx.Fail("no texture '" + name + "' (looked for " + png + " and " + json + ")");
}

}  // namespace engine
