// The window's drawing of the shipped game at 1080x1920 through SDL's software renderer: the
// desktop renderer draws each frame into an offscreen surface, and the time of its draw alone
// (not the game's step) is reported as the mean and the 95th percentile over the frames.

#ifdef NIMBORA_BENCH_WINDOW

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/autopilot/game_player.h"
#include "app/sdl/sdl_render_backend.h"
#include "app/sdl/sdl_text_cache.h"
#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/render_system.h"
#include "game/frame/game_manager.h"
#include "game/run/level_manager_dive.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxFramesToGetThere = 60 * 60;

// A software renderer over a surface of the window's size, and the desktop renderer on it.
struct OffscreenWindow {
  OffscreenWindow() {
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
      text = std::make_unique<app::SdlTextCache>(renderer, kFont, kBoldFont);
      drawing = std::make_unique<app::SdlRenderBackend>(renderer, *text);
    }
  }
  ~OffscreenWindow() {
    drawing.reset();
    text.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
  }
  bool Ready(std::string& error) {
    if (!renderer) {
      error = std::string("no software renderer: ") + SDL_GetError();
      return false;
    }
    return text->Check(error);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<app::SdlTextCache> text;
  std::unique_ptr<app::SdlRenderBackend> drawing;
};

// The shipped game from its start scene, drawn into the offscreen window, the autopilot at the
// controls once asked to play.
struct DrawnGame {
  DrawnGame() {
    engine::Log::SetEchoToStderr(false);
    char pattern[] = "/tmp/nimbora-draw-bench-XXXXXX";
    folder = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath(folder);
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    engine::Application::SetScreenSize(kWidth, kHeight);
    engine::Random::InitState(5);
    engine.GetSystem<engine::InputSystem>().SetSource(input);
    engine::BootGame();
  }
  ~DrawnGame() {
    engine.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
    std::filesystem::remove_all(folder);
  }

  void Frame(bool autopilot) {
    if (autopilot) player.Update(kFrame);
    engine.Step(kFrame);
    if (LevelManagerDive* run = LevelManagerDive::Instance()) run->invincible = true;
  }
  bool InLoadout() const {
    const GameManager* game = GameManager::Instance();
    return game && game->topState() && game->topState()->GetName() == GameStateName::LOADOUT;
  }
  static bool Diving() {
    const LevelManagerDive* run = LevelManagerDive::Instance();
    return run && run->IsMoving() && run->Speed() >= run->maxSpeed;
  }

  std::string folder;
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  autopilot::GamePlayer player{*input, 5, autopilot::SecondChance::None};
};

void ReportDrawTimes(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["draw_mean_ms"] =
      std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["draw_p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["draw_max_ms"] = ms.back();
}

// dive: false draws the loadout as it waits for a tap; true plays into a dive at top speed.
void MeasureDrawing(benchmark::State& state, bool dive) {
  OffscreenWindow window;
  if (std::string error; !window.Ready(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  DrawnGame game;
  // Played undrawn up to the moment measured, which takes a minute of frames for a dive.
  bool there = false;
  for (int i = 0; i < kMaxFramesToGetThere && !there; ++i) {
    game.Frame(dive);
    there = dive ? DrawnGame::Diving() : game.InLoadout();
  }
  if (!there) {
    state.SkipWithError(dive ? "the autopilot's run never reached top speed" : "no loadout");
    return;
  }
  game.engine.GetSystem<engine::RenderSystem>().SetBackend(window.drawing.get());
  // The labels and textures of the moment are made before the measure.
  for (int i = 0; i < 30; ++i) game.Frame(dive);
  std::vector<double> ms;
  ms.reserve(4096);
  for (auto _ : state) {
    game.Frame(dive);
    ms.push_back(window.drawing->lastDrawMs());
  }
  ReportDrawTimes(state, ms);
  if (dive && !DrawnGame::Diving()) state.SkipWithError("the run stopped during the measure");
}

void BM_WindowDrawLoadout(benchmark::State& state) {
  MeasureDrawing(state, false);
}
BENCHMARK(BM_WindowDrawLoadout)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WindowDrawDive(benchmark::State& state) {
  MeasureDrawing(state, true);
}
BENCHMARK(BM_WindowDrawDive)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

#endif  // NIMBORA_BENCH_WINDOW
