#include "engine/render/sprite.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "engine/content/asset_file.h"
#include "engine/render/material.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

// Expects w * h * 4 bytes, rows from the top with no padding, which is what the row stride of 0
// tells libpng.
std::string EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  png_image image;
  // libpng wants the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer given, this call only works out how many bytes are needed; the second one
  // writes them.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// Returns an empty text when loading succeeds, so a case that expects a message fails instead of
// passing unnoticed. Exceptions other than ContentError escape and fail the test.
std::string LoadError(const nlohmann::json& reference) {
  AssetFileContext ctx("scene.json");
  try {
    Sprite::FromContent(reference, ctx);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(SpriteTest, VectorShapesSpanTheirBoundsWithThePivotAtTheOrigin) {
  test::TempContent content;
  content.Write("sprites/rock.json", R"({"shapes": [
      {"type": "rectangle", "center": [0, 0.5], "size": [2, 1], "color": "#808080"},
      {"type": "circle", "center": [0, 1], "radius": 0.5},
      {"type": "polygon", "points": [[-1, 0], [1, 0], [0, -1]], "color": [1, 0, 0], "topColor": "#0000ff"}]})");
  AssetFileContext ctx("scene.json");
  auto sprite = Sprite::FromContent("rock", ctx);
  ASSERT_EQ(sprite->shapes.size(), 3u);
  EXPECT_EQ(sprite->AssetName(), "rock");
  EXPECT_EQ(sprite->size, Vec2(2.0f, 2.5f));  // x -1..1, y -1..1.5
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->pivot.y, 0.4f);
  EXPECT_EQ(sprite->shapes[0].kind, SpriteShape::Kind::Rectangle);
  EXPECT_EQ(sprite->shapes[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(sprite->shapes[2].topColor, (Color{0, 0, 1, 1}));
  EXPECT_FALSE(sprite->shapes[0].topColor.has_value()) << "flat unless a top colour is given";
  EXPECT_EQ(Sprite::FromContent("rock", ctx), sprite) << "one shared asset per file";
}

// At 2 pixels per unit the 4 by 2 picture measures 2 by 1 units. A PNG without a JSON file loads
// directly at 100 pixels per unit, so 4 pixels become 0.04. The image path is relative to the
// sprites folder.
TEST(SpriteTest, PngSpritesTakeTheirSizeFromPixelsPerUnit) {
  test::TempContent content;
  std::vector<uint8_t> pixels(4 * 2 * 4, 255);
  pixels[0] = 10;  // top-left red
  content.Write("sprites/pics/bird.png", EncodePng(4, 2, pixels));
  content.Write("sprites/bird.json", R"({"image": "pics/bird.png", "pixelsPerUnit": 2, "pivot": [0.5, 0]})");
  content.Write("sprites/plain.png", EncodePng(4, 2, pixels));
  AssetFileContext ctx("scene.json");
  auto bird = Sprite::FromContent("bird", ctx);
  ASSERT_TRUE(bird->texture);
  EXPECT_EQ(bird->size, Vec2(2.0f, 1.0f));
  EXPECT_EQ(bird->pivot, Vec2(0.5f, 0.0f));
  EXPECT_NEAR(bird->texture->GetPixel(0, 0).r, 10 / 255.0f, 1e-6);
  EXPECT_EQ(Sprite::FromContent("plain", ctx)->size, Vec2(0.04f, 0.02f));
}

TEST(SpriteTest, BadSpritesFailNamingFileAndProblem) {
  test::TempContent content;
  content.Write("sprites/unknown.json", R"({"shapes": [{"type": "star"}]})");
  content.Write("sprites/thin.json", R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})");
  content.Write("sprites/both.json", R"({"image": "x.png", "shapes": []})");
  content.Write("sprites/broken.json", R"({"shapes": [)");
  content.Write("sprites/shaded.json",
                R"({"shapes": [{"type": "circle", "radius": 1, "topColor": "sky blue"}]})");
  content.Write("sprites/damaged.png", "\x89PNG\r\n\x1a\n garbage");
  const struct {
    nlohmann::json reference;
    std::string expected;
  } cases[] = {
      {"unknown", "field 'shapes[0].type': unknown shape 'star'"},
      {"thin", "field 'shapes[0].points': a polygon needs at least 3 points"},
      {"both", "a sprite has either \"shapes\" or an \"image\""},
      {"broken", "not valid JSON"},
      {"shaded", "field 'shapes[0].topColor'"},
      {"damaged", "damaged.png: not a PNG picture"},
      {"missing", "no sprite 'missing'"},
      {"../secret", "'../secret' is not a valid name for a sprite"},
      {42, "expected the name of a sprite, found 42"},
  };
  for (const auto& c : cases) {
    const std::string error = LoadError(c.reference);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.reference << " gave: " << error;
  }
  EXPECT_NE(LoadError("unknown").find("sprites/unknown.json"), std::string::npos);
}

// The material names its texture, which is loaded in turn from the textures folder as a plain 2 by
// 3 picture. Pixel (1, 2) is its last one, so the colour is shown to reach the far corner.
TEST(MaterialTest, LoadsTextureAndTintFromContent) {
  test::TempContent content;
  content.Write("textures/red.json", R"({"color": "#ff0000", "width": 2, "height": 3})");
  content.Write("materials/line.json", R"({"mainTexture": "red", "color": [1, 1, 1, 0.5]})");
  AssetFileContext ctx("scene.json");
  auto material = Material::FromContent("line", ctx);
  ASSERT_TRUE(material->mainTexture);
  EXPECT_EQ(material->mainTexture->width, 2);
  EXPECT_EQ(material->mainTexture->GetPixel(1, 2), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(material->color.a, 0.5f);
}
