#pragma once
// A texture: RGBA pixels with a name, put on materials (a line's look, an effect's picture).
// Loaded by name from <content>/textures: "name.png", or "name.json" describing a flat colour
// ({"color": "#ff8800", "width": 4, "height": 4}) for placeholder art.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class LoadContext;

class Texture {
 public:
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  const std::string& AssetName() const { return name; }
  // The colour of one pixel; (0, 0) is the top-left.
  Color GetPixel(int x, int y) const;

  static std::shared_ptr<Texture> Solid(std::string name, Color color, int width = 1, int height = 1);
  // Reads a PNG file; failures go through ctx naming the file.
  static std::shared_ptr<Texture> FromPngFile(std::string name, const std::string& path,
                                              const LoadContext& ctx);
  static std::shared_ptr<Texture> FromContent(const nlohmann::json& reference, LoadContext& ctx);
};

}  // namespace engine
