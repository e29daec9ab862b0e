// The window's sprite geometry: what a frame costs when every vector sprite of the content is cut
// into triangles anew, against reading the cached triangles and placing their corners.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/desktop/sprite_geometry.h"
#include "app/desktop/view_mapping.h"
#include "engine/app/application.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"

namespace {

// Every vector sprite of the shipped content, loaded once.
std::vector<std::shared_ptr<engine::Sprite>> ContentSprites() {
  engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(NIMBORA_CONTENT_DIR) + "/sprites")) {
    if (entry.path().extension() != ".json") continue;
    engine::AssetFileContext ctx("bench");
    auto sprite = engine::Sprite::FromContent(entry.path().stem().string(), ctx);
    if (!sprite->shapes.empty()) sprites.push_back(sprite);
  }
  return sprites;
}

// Places a mesh's corners as a frame does, into a buffer kept between frames.
void Place(const app::SpriteMesh& mesh, const app::PixelAffine& toPixel, std::vector<engine::Vec2>& out) {
  for (const engine::Vec2& p : mesh.points) out.push_back(toPixel(p));
}

void BM_SpriteMeshesBuiltEachFrame(benchmark::State& state) {
  engine::Engine engine;
  const auto sprites = ContentSprites();
  const app::PixelAffine toPixel{{270.0f, 480.0f}, {19.2f, 0.0f}, {0.0f, -19.2f}};
  std::vector<engine::Vec2> corners;
  for (auto _ : state) {
    app::SpriteGeometryCache fresh;  // nothing kept: every sprite is cut again
    corners.clear();
    for (const auto& sprite : sprites) Place(fresh.Shapes(sprite), toPixel, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_SpriteMeshesBuiltEachFrame)->Unit(benchmark::kMicrosecond);

void BM_SpriteMeshesCached(benchmark::State& state) {
  engine::Engine engine;
  const auto sprites = ContentSprites();
  const app::PixelAffine toPixel{{270.0f, 480.0f}, {19.2f, 0.0f}, {0.0f, -19.2f}};
  app::SpriteGeometryCache cache;
  std::vector<engine::Vec2> corners;
  for (auto _ : state) {
    corners.clear();
    for (const auto& sprite : sprites) Place(cache.Shapes(sprite), toPixel, corners);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
  state.counters["builds"] = static_cast<double>(cache.builds());
}
BENCHMARK(BM_SpriteMeshesCached)->Unit(benchmark::kMicrosecond);

}  // namespace
