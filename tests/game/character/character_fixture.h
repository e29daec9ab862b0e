#pragma once
// A character ready for contacts, built in code: the controller at the device height with its
// slot, a model of one body and two limbs (left and right) on layer 11 with its collision
// handler, a still run manager for the speed penalty, the time manager, a main camera with its
// pulse, and a scripted tilt. Tests put objects onto the character and step the physics.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "game/character/camera_animator.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/time_manager.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle.h"
#include "game/powerups/consumable.h"
#include "game/run/level_manager_dive.h"
#include "support/run_state.h"

namespace character_test {

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr int kCharacterLayer = 11;

// A scripted device: the tilt in g and the keys tapped since the last poll.
class TiltSource : public engine::InputSource {
 public:
  engine::Vec3 acceleration{0.0f, 0.0f, -1.0f};
  std::vector<engine::KeyCode> taps;
  int polls = 0;

  // The tilt persists from poll to poll, while taps are handed over once and then cleared, so one
  // assignment is a tap in a single frame.
  void Poll(engine::InputFrame& frame) override {
    ++polls;
    frame.acceleration = acceleration;
    frame.keysTapped = taps;
    taps.clear();
  }
};

// An obstacle that counts its impacts.
class CountedObstacle : public Obstacle {
  NIMBORA_COMPONENT(CountedObstacle)
 public:
  int impacts = 0;
  void Spawn(TrackSegment*, float) override { RefuseLanePlacement(); }
  void Impacted() override { ++impacts; }
  static void Reflect(engine::TypeBuilder<CountedObstacle>&) {}
};

// A power-up that counts its starts, ticks and ends.
class CountedPowerUp : public Consumable {
  NIMBORA_COMPONENT(CountedPowerUp)
 public:
  int started = 0, ticks = 0, ended = 0;
  // Every instance reports the same type, so the controller treats a second one as a repeat of the
  // first while that is active.
  ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
  std::string GetConsumableName() const override { return "Counted"; }
  int GetCost() const override { return 0; }
  int GetPremiumCost() const override { return 0; }
  // This and the two overrides below count first and then call the base class, so timing and
  // ending work as for an ordinary power-up.
  void Started(ICharacterControllerInput& c) override {
    ++started;
    Consumable::Started(c);
  }
  void Tick(ICharacterControllerInput& c) override {
    ++ticks;
    Consumable::Tick(c);
  }
  void Ended(ICharacterControllerInput& c) override {
    ++ended;
    Consumable::Ended(c);
  }
  static void Reflect(engine::TypeBuilder<CountedPowerUp>&) {}
};

// Makes a clip in memory at a constant level, so the tests need no sound files.
inline std::shared_ptr<engine::AudioClip> MakeSound(const std::string& name) {
  return engine::AudioClip::Create(name, 1000, 1, std::vector<float>(500, 0.25f));
}

class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    engine::Input::SetSource(tilt);
    for (int layer : {kCharacterLayer, 12}) engine::Physics2D::IgnoreLayerCollision(OBSTACLE, layer, false);
    engine::Shader::SetGlobalFloat("_DamageValue", 0.0f);
    engine::Shader::SetGlobalFloat("_BlinkingValue", 0.0f);

    engine::SceneObject* timeObject = engine::SceneObject::Create("Time");
    time = timeObject->AddComponent<TimeManager>();

    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    pulse = cameraObject->AddComponent<RuraDARizoravor::CameraAnimator>();
    pulse->animCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);

    // The run manager stays inactive: only its counters are read and written here.
    engine::SceneObject* runObject = engine::SceneObject::Create("Run");
    runObject->SetActive(false);
    run = runObject->AddComponent<LevelManagerDive>();
    test::RunState(*run).m_Speed = 8.0f;
    test::RunState(*run).m_IsMoving = true;
    test::RunState(*run).m_Score = 120;
    test::RunState(*run).m_TotalWorldDistance = 64.0f;

    engine::SceneObject* player = engine::SceneObject::Create("Player");
    player->AddComponent<engine::AudioSource>();
    controller = player->AddComponent<CharacterControllerDive>();
    controller->boundary = {-10.0f, 10.0f};
    controller->powerupSource = player->AddComponent<engine::AudioSource>();
    controller->powerUpUseSound = MakeSound("use");
    engine::SceneObject* slot = engine::SceneObject::Create("Slot");
    slot->transform().SetParent(&player->transform(), false);
    controller->characterSlot = slot;

    model = engine::SceneObject::Create("Diver");
    model->transform().SetParent(&slot->transform(), false);
    model->SetLayer(kCharacterLayer);
    character = model->AddComponent<Character>();
    character->characterName = "Diver";
    character->hitSound = MakeSound("hit");
    character->deathSound = MakeSound("death");
    body = model->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0.0f;
    character->rigidbodys = {body};
    for (float x : {-0.6f, 0.6f}) {
      engine::SceneObject* limb = engine::SceneObject::Create(x < 0 ? "Left" : "Right");
      limb->SetLayer(kCharacterLayer);
      limb->transform().SetParent(&model->transform(), false);
      limb->transform().SetLocalPosition({x, 0.0f, 0.0f});
      limb->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    }
    audio = model->AddComponent<engine::AudioSource>();
    auto* animator = model->AddComponent<engine::Animator>();
    engine::AssetFileContext ctx("diver.json");
    animator->SetController(engine::AnimatorController::FromDescription(
        "diver", nlohmann::json::parse(R"({"parameters": [{"name": "Agony", "type": "trigger"}],
                                           "states": [{"name": "Dive"}]})"),
        ctx));
    character->animator = animator;

    collider = model->AddComponent<CharacterCollider>();
    collider->characterPivot = player;
    collider->shakeCamera = true;
    collider->coinSound = MakeSound("coin");
    collider->premiumSound = MakeSound("premium");

    controller->character = character;
    controller->characterCollider = collider;
    controller->levelManager = run;
    controller->Init();
    controller->Begin();
    engine.Step(kStep);
  }

  // A test may end while the character is still invincible, with obstacles ignored. This restores
  // the layer table for whatever runs next in the process.
  ~CharacterTest() override {
    for (int layer : {kCharacterLayer, 12}) engine::Physics2D::IgnoreLayerCollision(OBSTACLE, layer, false);
  }

  engine::Vec3 CharacterPosition() const { return model->transform().position(); }

  // A trigger (or solid) box over both limbs, on a layer and with a tag.
  engine::SceneObject* Put(const std::string& name, int layer, const std::string& tag = "Untagged",
                           bool trigger = true) {
    // The box is 3 units wide and centred on the character, so it spans -1.5 to 1.5 and covers
    // both limbs, which end at 1.1 either side.
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetLayer(layer);
    o->SetTag(tag);
    o->transform().SetPosition(CharacterPosition());
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {3.0f, 1.0f};
    box->isTrigger = trigger;
    return o;
  }
  engine::SceneObject* PutCoin(bool premium = false, const std::string& tag = "Untagged") {
    engine::SceneObject* o = Put(premium ? "Premium" : "Halo", COIN, tag);
    o->AddComponent<Coin>()->isPremium = premium;
    return o;
  }
  CountedObstacle* PutObstacle(const std::string& name, int layer, const std::string& tag,
                               bool trigger = true) {
    return Put(name, layer, tag, trigger)->AddComponent<CountedObstacle>();
  }

  void Steps(int n) { engine.StepFrames(n, kStep); }
  // Looks at layer 11 only, the one the model and its limbs are on.
  bool ObstaclesTouch() const {
    return !engine::Physics2D::GetIgnoreLayerCollision(OBSTACLE, kCharacterLayer);
  }
  float Damage() const { return engine::Shader::GetGlobalFloat("_DamageValue"); }
  float Blinking() const { return engine::Shader::GetGlobalFloat("_BlinkingValue"); }

  // Declared first, so the engine exists before the constructor body creates objects in it and is
  // destroyed after the other members. The raw pointers below refer to components and objects of
  // its scene and own nothing.
  engine::Engine engine;
  std::shared_ptr<TiltSource> tilt = std::make_shared<TiltSource>();
  TimeManager* time = nullptr;
  RuraDARizoravor::CameraAnimator* pulse = nullptr;
  LevelManagerDive* run = nullptr;
  CharacterControllerDive* controller = nullptr;
  engine::SceneObject* model = nullptr;
  Character* character = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::AudioSource* audio = nullptr;
  CharacterCollider* collider = nullptr;
};

}  // namespace character_test
