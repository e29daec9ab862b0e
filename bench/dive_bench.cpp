// A whole frame of a running dive at top speed in the shipped main scene: booted from the start
// scene with the real content, the run, the character, the obstacles, the heads-up display and the
// sound, played by the autopilot through its input. The run is invincible so that it stays at top
// speed for as long as the benchmark wants.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/autopilot/game_player.h"
#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/files/background_file_write_queue.h"
#include "engine/files/file_write_queue.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "game/data/player_data_dive.h"
#include "game/frame/game_manager.h"
#include "game/frame/pool_manager.h"
#include "game/run/level_manager_dive.h"
#include "limit_ratio.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Once at top speed: a minute of diving, so that every pool has met its busiest moment.
constexpr int kWarmFrames = 60 * 60;
constexpr int kMaxFramesToTopSpeed = 60 * 120;

struct DiveSession {
  DiveSession() {
    engine::Log::SetEchoToStderr(false);
    char pattern[] = "/tmp/nimbora-dive-bench-XXXXXX";
    folder = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath(folder);
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    engine::Application::SetScreenSize(540, 960);
    engine::Random::InitState(5);
    // Saves are written on a thread of their own, as in the programs.
    engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>());
    engine.GetSystem<engine::InputSystem>().SetSource(input);
    engine::BootGame();
  }
  ~DiveSession() {
    // The process-wide holders go too, so that the next session starts as a process does.
    PlayerDataDive::DestroyInstance();
    PoolManager::ResetForTests();
    engine::UseFileWriteQueue(std::make_unique<engine::SynchronousFileWriteQueue>());
    std::filesystem::remove_all(folder);
  }

  void Frame() {
    player.Update(kFrame);
    engine.Step(kFrame);
    if (LevelManagerDive* run = LevelManagerDive::Instance()) run->invincible = true;
  }

  // Plays from the start scene to a dive at top speed; false when it never gets there.
  bool ToTopSpeed() {
    for (int i = 0; i < kMaxFramesToTopSpeed; ++i) {
      Frame();
      const LevelManagerDive* run = LevelManagerDive::Instance();
      if (run && run->IsMoving() && run->Speed() >= run->maxSpeed) {
        for (int k = 0; k < kWarmFrames; ++k) Frame();
        return run->IsMoving();
      }
    }
    return false;
  }

  // Steps the start scene to the loadout and chooses the theme of the next run; false when the
  // loadout never came.
  bool ChooseTheme(int theme) {
    for (int i = 0; i < 600; ++i) {
      engine.Step(kFrame);
      const GameManager* game = GameManager::Instance();
      if (game && game->topState() && game->topState()->GetName() == GameStateName::LOADOUT) {
        PlayerDataDive::Instance()->themes() = {"The Great Canyon", "Frozen Falls"};
        PlayerDataDive::Instance()->SetUsedTheme(theme);
        return true;
      }
    }
    return false;
  }

  std::string folder;
  engine::Engine engine;
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  autopilot::GamePlayer player{*input, 5, autopilot::SecondChance::None};
};

void BM_DiveFrame(benchmark::State& state) {
  DiveSession session;
  if (!session.ToTopSpeed()) {
    state.SkipWithError("the autopilot's run never reached top speed");
    return;
  }
  const LevelManagerDive& run = *LevelManagerDive::Instance();
  const float distance = run.WorldDistance();
  const bench::AllocationWindow allocations;
  for (auto _ : state) session.Frame();
  const double frames = static_cast<double>(state.iterations());
  // The whole frame of the game (logic, interface, sound, autopilot, one physics step or none)
  // against one step of plain Box2D.
  bench::HoldToLimit(state);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.made()) / frames;
  state.counters["speed"] = run.Speed();
  state.counters["metres_per_frame"] = (run.WorldDistance() - distance) / frames;
  if (!run.IsMoving()) state.SkipWithError("the run stopped during the measure");
}
BENCHMARK(BM_DiveFrame)->Unit(benchmark::kMicrosecond);

// A whole invincible run in a shipped theme, from the first moving frame to well into the last
// stage, for the allocations made on the way: every pool meets its busiest moment here.
constexpr float kWholeRunMetres = 1700.0f;  // the last stage begins at 1500 m

void BM_DiveWholeRun(benchmark::State& state) {
  for (auto _ : state) {
    DiveSession session;
    if (!session.ChooseTheme(static_cast<int>(state.range(0)))) {
      state.SkipWithError("no loadout");
      return;
    }
    LevelManagerDive* run = nullptr;
    for (int i = 0; i < kMaxFramesToTopSpeed && !(run && run->IsMoving()); ++i) {
      session.Frame();
      run = LevelManagerDive::Instance();
    }
    if (!run || !run->IsMoving()) {
      state.SkipWithError("the autopilot's run never started");
      return;
    }
    int64_t frames = 0;
    const bench::AllocationWindow allocations;
    while (run->IsMoving() && run->WorldDistance() < kWholeRunMetres) {
      session.Frame();
      ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.made()) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocations.made());
    // The save writer's thread: the file system's own (paths, the stream of the temporary file).
    state.counters["writer_allocations"] = static_cast<double>(allocations.madeByOtherThreads());
    state.counters["frames"] = static_cast<double>(frames);
    if (!run->IsMoving()) state.SkipWithError("the run stopped before the last stage");
  }
}
BENCHMARK(BM_DiveWholeRun)->Arg(0)->Arg(1)->ArgName("theme")->Iterations(1)->Unit(benchmark::kMillisecond);

// From an empty engine to the first frame of the loadout: booting, the start scene, loading the
// main scene with its content and entering the loadout.
void BM_BootToLoadout(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  char pattern[] = "/tmp/nimbora-boot-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  engine::Application::SetPersistentDataPath(folder);
  engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  engine::Application::SetScreenSize(540, 960);
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Engine engine;
    engine::BootGame();
    bool loadout = false;
    for (int i = 0; i < 600 && !loadout; ++i, ++frames) {
      engine.Step(kFrame);
      const GameManager* game = GameManager::Instance();
      loadout = game && game->topState() && game->topState()->GetName() == GameStateName::LOADOUT;
    }
    if (!loadout) state.SkipWithError("no loadout within 600 frames");
    state.PauseTiming();
    // The process-wide holders go too, so that every boot starts as a process does.
    PlayerDataDive::DestroyInstance();
    PoolManager::ResetForTests();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BootToLoadout)->Unit(benchmark::kMillisecond);

}  // namespace
