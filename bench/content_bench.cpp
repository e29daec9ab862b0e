#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"

namespace {

// A content folder with one scene of `count` objects, each a placed template with a camera and
// a child, in a fresh temporary folder.
class BenchContent {
 public:
  explicit BenchContent(int count) : m_previous(engine::Application::StreamingContentPath()) {
    m_path = std::filesystem::temp_directory_path() / "nimbora-bench-content";
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path / "scenes");
    std::filesystem::create_directories(m_path / "templates");
    std::ofstream(m_path / "templates" / "Piece.json")
        << R"({"name": "Piece", "components": [{"type": "Camera", "fields": {"orthographicSize": 3}}],
               "children": [{"name": "Part", "position": [0, 1]}]})";
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
      objects.push_back({{"template", "Piece"}, {"name", "Piece" + std::to_string(i)}, {"position", {i, 0}}});
    std::ofstream(m_path / "scenes" / "Level.json") << nlohmann::json{{"objects", objects}}.dump();
    engine::Application::SetStreamingContentPath(m_path.string());
  }
  ~BenchContent() {
    engine::Application::SetStreamingContentPath(m_previous);
    std::filesystem::remove_all(m_path);
  }

 private:
  std::filesystem::path m_path;
  std::string m_previous;
};

// Reading, building and opening a scene of 500 placed templates (the template stays cached).
void BM_LoadScene(benchmark::State& state) {
  BenchContent content(500);
  engine::Engine engine;
  engine::TemplateLibrary::Get().Find("Piece");
  for (auto _ : state) {
    engine::SceneManager::Get().LoadScene("Level");
    engine::SceneManager::Get().UnloadScene("Level");
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
