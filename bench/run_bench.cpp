// The run: parsing and pooling a whole theme, and the run manager's frame at top speed with the
// six trolleys streaming parts, pickups placed and released and the level's physics underneath,
// and the character weaving through it by tilt: collecting halos and power-ups, struck by rocks,
// its power-ups ticking.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "engine/app/application.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_manager.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/frame/theme_data_dive.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/powerups/coin_magnet_2d.h"
#include "game/powerups/extra_life.h"
#include "game/powerups/invincibility.h"
#include "game/powerups/score2_multiplier.h"
#include "game/powerups/zoom.h"
#include "game/run/level_manager_dive.h"
#include "limit_ratio.h"
#include "tests/support/powerup_frames.h"
#include "tests/support/run_state.h"

namespace {

// The step passed to the engine throughout; frame counts in this file turn into time through it,
// so 90 frames are 1.5 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// A player weaving from side to side: a full tilt each way every two seconds.
class WeavingTilt : public engine::InputSource {
 public:
  void Poll(engine::InputFrame& frame) override {
    ++m_polls;
    // The count is raised before it is used, so polls 1 to 59 give 0.8, 60 to 119 give -0.8, and
    // 120 starts over. One poll per step of 1/60 second makes that a second a side.
    frame.acceleration = {(m_polls / 60) % 2 == 0 ? 0.8f : -0.8f, 0.0f, -1.0f};
  }

 private:
  int64_t m_polls = 0;
};

// Builds a consumable as a template root with a trigger circle, so that touching it reports
// contact without pushing the character. Returns the component, not the object, because the
// consumable list in RunScene is filled with components.
template <class T>
T* PowerUpTemplate(engine::Engine& engine, const char* name, float duration) {
  engine::SceneObject* root = engine.CreateTemplateRoot(name);
  root->SetLayer(10);
  root->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  T* powerUp = root->AddComponent<T>();
  powerUp->duration = duration;
  return powerUp;
}

// Shared shape for rocks and coins: a 2 by 2 box or a circle of radius 0.5, in both cases a
// trigger. A caller that wants a solid object must clear isTrigger afterwards, as BenchTheme does
// for the rock.
engine::SceneObject* ColliderTemplate(engine::Engine& engine, const char* name, int layer, bool box) {
  engine::SceneObject* root = engine.CreateTemplateRoot(name);
  root->SetLayer(layer);
  if (box) {
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->isTrigger = true;
    collider->size = {2.0f, 2.0f};
  } else {
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = 0.5f;
  }
  return root;
}

// A theme of 36 parts, six a stage, 20 to 40 units long, four to seven rocks and coins each.
ThemeDataDive BenchTheme(engine::Engine& engine) {
  ThemeDataDive theme;
  theme.themeName = "Bench";
  engine::SceneObject* rock = ColliderTemplate(engine, "Rock", 9, true);
  // Undoes the flag set by ColliderTemplate: the rock is solid, while the two coins below stay
  // triggers.
  rock->GetComponent<engine::BoxCollider2D>()->isTrigger = false;
  auto* stone = rock->AddComponent<ObstacleRock>();
  stone->spriteRenderer = rock->AddComponent<engine::SpriteRenderer>();
  stone->sprites = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
  engine::SceneObject* coin = ColliderTemplate(engine, "Coin", 8, false);
  coin->AddComponent<Coin>();
  engine::SceneObject* premium = ColliderTemplate(engine, "Coin_Premium", 8, false);
  premium->AddComponent<Coin>()->isPremium = true;
  // The part texts below use the template names Rock and Coin as instanceName, so a rename has to
  // be made in both places. No part names Coin_Premium; it enters the theme through this list
  // alone.
  theme.LevelParts.levelPartObjects = {{rock, 40}, {coin, 60}, {premium, 4}};
  // Index k selects the list of stage k, so one loop can fill six separately named members.
  std::vector<LevelPartFile>* stages[] = {
      &theme.LevelParts.levelPartsArraySt0, &theme.LevelParts.levelPartsArraySt1,
      &theme.LevelParts.levelPartsArraySt2, &theme.LevelParts.levelPartsArraySt3,
      &theme.LevelParts.levelPartsArraySt4, &theme.LevelParts.levelPartsArraySt5};
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < 6; ++i) {
      // Steps through 20, 24, 28, 32, 36 and 40, so a stage holds each length once, and the shift
      // by k starts each stage at a different one: for k = 2 and i = 5, 7 % 6 is 1 and the length
      // is 24.
      const int length = 20 + 4 * ((k + i) % 6);
      std::string objects;
      // For i from 0 to 5 this gives 4, 5, 6, 7, 4 and 5 objects. Even o is a rock and odd o a
      // coin, so a part of 7 has four rocks and three coins.
      for (int o = 0; o < 4 + (i % 4); ++o) {
        if (o) objects += ",";
        // Objects run diagonally: x goes from -9 in steps of 3, at most to 9, and y spreads them
        // down the part. The last one stays inside it: with length 20 and o = 6, the integer
        // division 6 * 18 / 7 is 15, so y is -16.
        objects += R"({"instanceName": ")" + std::string(o % 2 ? "Coin" : "Rock") +
                   R"(", "position": {"x": )" + std::to_string(-9 + 3 * o) + R"(, "y": )" +
                   std::to_string(-1 - o * (length - 2) / 7) +
                   R"(}, "scale": {"x": 1, "y": 1}, "rotation": )" + std::to_string(90 * (o % 4)) + "}";
      }
      // The pickup point sits halfway down the part, on the negative side like the object
      // positions: a length of 20 puts it at y = -10.
      const std::string text = R"({"listOfLevelParts": [)" + objects + R"(], "partLength": )" +
                               std::to_string(length) + R"(, "specialPickupPoint": {"x": 0, "y": )" +
                               std::to_string(-length / 2) + "}}";
      // k * 6 + i numbers the parts 0 to 35 across the stages, which gives each text asset its own
      // name.
      stages[k]->push_back(
          engine::TextAsset::FromText("bench/part" + std::to_string(k * 6 + i) + ".json", text));
    }
  theme.LevelParts.FillAllPartsToArray();
  return theme;
}

// A theme shipped with the game, read from the content folder as the game reads it.
ThemeDataDive ShippedTheme(const std::string& name) {
  engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  return ReadThemeFile(std::string(NIMBORA_CONTENT_DIR) + "/themes/" + name + ".json");
}

// The main scene of a run, built in code: data manager, save, character, anchor, run manager.
// With a theme name it runs that shipped theme, otherwise the benchmark's own.
struct RunScene {
  explicit RunScene(engine::Engine& engine, const std::string& shippedTheme = "") {
    engine::Log::SetEchoToStderr(false);
    engine::Random::InitState(5);
    char pattern[] = "/tmp/nimbora-bench-XXXXXX";
    folder = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath(folder);
    theme = shippedTheme.empty() ? BenchTheme(engine) : ShippedTheme(shippedTheme);

    engine::SceneObject* diver = engine.CreateTemplateRoot("Diver");
    diver->SetLayer(11);
    auto* character = diver->AddComponent<Character>();
    character->characterName = "Diver";
    auto* body = diver->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0.0f;
    character->rigidbodys = {body};
    for (float x : {-0.5f, 0.5f}) {
      engine::SceneObject* limb = engine::SceneObject::Create("Limb");
      limb->SetLayer(11);
      limb->transform().SetParent(&diver->transform(), false);
      limb->transform().SetLocalPosition({x, 0.0f, 0.0f});
      limb->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    }
    diver->AddComponent<engine::AudioSource>();

    // The shipped objects send their sound to the mixer's groups: without the sound manager's
    // mixer each would log that it found none as it wakes.
    engine::SceneObject* sound = engine::SceneObject::Create("Sound");
    sound->SetActive(false);
    auto mixer = std::make_shared<engine::AudioMixer>();
    mixer->AddGroup("Master", "");
    mixer->AddGroup("Music", "Master");
    mixer->AddGroup("SFX", "Master");
    mixer->AddGroup("Interface", "SFX");
    sound->AddComponent<SoundManager>()->mixer = std::move(mixer);
    sound->SetActive(true);

    engine::SceneObject* data = engine::SceneObject::Create("Data");
    data->SetActive(false);
    auto* dataManager = data->AddComponent<RuraDARizoravor::Data::DataManager>();
    dataManager->characterLibrary.characters = {diver->GetComponent<Character>()};
    dataManager->themeLibrary.themes = {theme};
    data->SetActive(true);
    PlayerDataDive::Create();
    PlayerDataDive& player = *PlayerDataDive::Instance();
    player.themes() = {theme.themeName};
    player.SetUsedTheme(0);
    player.SetRank(1000000);  // no rank save inside the measured frames
    player.challenges().clear();
    player.Save();  // the sound manager's start reads the save again

    engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
    playerObject->transform().SetPosition({0.0f, 36.0f, 0.0f});
    playerObject->AddComponent<engine::AudioSource>();
    controller = playerObject->AddComponent<CharacterControllerDive>();
    controller->boundary = {-12.0f, 12.0f};
    engine::SceneObject* slot = engine::SceneObject::Create("Slot");
    slot->transform().SetParent(&playerObject->transform(), false);
    controller->characterSlot = slot;
    playerObject->SetActive(false);
    engine::SceneObject* anchor = engine::SceneObject::Create("Anchor");
    anchor->transform().SetPosition({0.0f, 37.0f, 0.0f});
    anchor->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* spring = anchor->AddComponent<engine::SpringJoint2D>();
    spring->distance = 0.5f;
    spring->frequency = 2.0f;
    auto* colliderSetup = engine::SceneObject::Create("Collider Setup")->AddComponent<CharacterCollider>();
    colliderSetup->characterPivot = playerObject;
    engine::Input::SetSource(std::make_shared<WeavingTilt>());

    engine::SceneObject* run = engine::SceneObject::Create("Run");
    manager = run->AddComponent<LevelManagerDive>();
    manager->characterController = controller;
    manager->characterAnchor = spring;
    manager->characterColliderInstance = colliderSetup;
    manager->consumableDatabase.consumbales = {PowerUpTemplate<CoinMagnet2D>(engine, "Magnet", 5.0f),
                                               PowerUpTemplate<Score2Multiplier>(engine, "x2", 5.0f),
                                               PowerUpTemplate<Invincibility>(engine, "Shield", 2.0f),
                                               PowerUpTemplate<ExtraLife>(engine, "Life", 1.0f),
                                               PowerUpTemplate<Zoom>(engine, "Zoom", 3.0f)};
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject* trolley = engine::SceneObject::Create("Trolley");
      trolley->transform().SetParent(&run->transform(), false);
      trolley->SetActive(false);
      manager->trolleys.push_back(trolley);
    }
  }
  ~RunScene() {
    PlayerDataDive::DestroyInstance();
    std::filesystem::remove_all(folder);
  }

  // Alternates the certain pickup between power-ups and premium coins.
  void ForcePickups(int64_t frame) {
    test::RunState(*manager).m_TimeSincePowerup = (frame / 90) % 2 != 0 ? 500.0f : 0.0f;
    test::RunState(*manager).m_TimeSinceLastPremium = 1.0e6f;
  }

  // One frame of the run, with the power-ups ticked and ended as the in-run state does; the
  // character is given its lives back before it would die, and the run its top speed after a hit.
  void Frame(engine::Engine& engine) {
    engine.Step(kFrame);
    TickActivePowerups(*controller);
    if (controller->CurrentLife() < 2) controller->SetCurrentLife(3);
    test::RunState(*manager).m_Speed = test::RunState(*manager).m_ScoreSpeed = manager->maxSpeed;
  }

  std::string folder;
  ThemeDataDive theme;
  // Neither pointer is owned: the components live in the engine's scene, so the engine must be
  // declared before a RunScene and outlive it.
  LevelManagerDive* manager = nullptr;
  CharacterControllerDive* controller = nullptr;
};

// Times LoadTheme alone. Emptying the pool and stepping once happen with the clock paused, so an
// iteration does not pay for the teardown and the next one begins after it.
void BM_FillPool(benchmark::State& state, const char* shippedTheme) {
  engine::Engine engine;
  RunScene scene(engine, shippedTheme);
  for (auto _ : state) {
    scene.manager->LoadTheme(scene.theme);
    state.PauseTiming();
    scene.manager->ClearPoolDestroyObjects();
    engine.Step(kFrame);  // the spare copies are destroyed at the end of the frame
    state.ResumeTiming();
  }
  state.counters["parts"] = static_cast<double>(scene.theme.LevelParts.levelPartsAll.size());
}
// The second argument names the case in the report and the third is passed on as shippedTheme.
BENCHMARK_CAPTURE(BM_FillPool, Bench, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillPool, TheGreatCanyon, "The Great Canyon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillPool, FrozenFalls, "Frozen Falls")->Unit(benchmark::kMillisecond);

void BM_RunStep(benchmark::State& state, const char* shippedTheme) {
  engine::Engine engine;
  RunScene scene(engine, shippedTheme);
  LevelManagerDive& manager = *scene.manager;
  manager.Begin();
  manager.StartCountdown();
  while (!manager.IsMoving()) engine.Step(kFrame);
  // Warm: every trolley slot has carried parts, every pool has met its busiest moment.
  int64_t frame = 0;
  for (; frame < 20000; ++frame) {
    scene.ForcePickups(frame);
    scene.Frame(engine);
  }
  size_t parts = 0;
  const CharacterControllerDive& controller = *scene.controller;
  const int coins = controller.Coins();
  const bench::AllocationWindow allocations;
  for (auto _ : state) {
    scene.ForcePickups(frame++);
    scene.Frame(engine);
    parts += manager.movedTrolleys.size();
  }
  const uint64_t made = allocations.made();
  // A whole frame of the run (its logic, the character and one physics step or none) against
  // one step of plain Box2D.
  bench::HoldToLimit(state);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
  state.counters["trolleys_moving"] =
      benchmark::Counter(static_cast<double>(parts) / static_cast<double>(state.iterations()));
  state.counters["speed"] = manager.Speed();
  state.counters["halos_per_frame"] = benchmark::Counter(static_cast<double>(controller.Coins() - coins) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_RunStep, Bench, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunStep, TheGreatCanyon, "The Great Canyon")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RunStep, FrozenFalls, "Frozen Falls")->Unit(benchmark::kMicrosecond);

}  // namespace
