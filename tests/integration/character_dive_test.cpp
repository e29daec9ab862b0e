// A character dives with the real run manager through a level part that holds every obstacle
// kind, halos, a premium coin and an extra life, steered by a scripted tilt; it loses and gains
// what each contact says, and dies to the rock snake's bite.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/data/save_folder_fixture.h"
#include "game/frame/data_manager.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_dynamic.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "game/powerups/extra_life.h"
#include "game/run/level_manager_dive.h"
#include "support/powerup_frames.h"

namespace {

// At 0.02 seconds a frame, 50 frames make one second of play, so the 6000-frame limit of the dive
// below is 120 seconds.
constexpr float kFrame = 0.02f;

// The tilt of a player who aims for a column of the shaft.
class AimingTilt : public engine::InputSource {
 public:
  float aim = 0.0f;
  const engine::Transform* controller = nullptr;

  // Steers in proportion to the distance left and reaches full tilt from 2 units away. Aiming for
  // -6 from x = 0 gives -3, clamped to -1, while from x = -5 it gives -0.5, so the pull eases off
  // near the column. Without a controller the position counts as 0.
  void Poll(engine::InputFrame& frame) override {
    const float x = controller ? controller->position().x : 0.0f;
    frame.acceleration = {std::clamp((aim - x) * 0.5f, -1.0f, 1.0f), 0.0f, -1.0f};
  }
};

class CharacterDiveTest : public SaveFolderTest {
 protected:
  engine::SceneObject* Template(const std::string& name, int layer, const std::string& tag = "Untagged") {
    engine::SceneObject* root = engine.CreateTemplateRoot(name);
    root->SetLayer(layer);
    root->SetTag(tag);
    return root;
  }
  static engine::BoxCollider2D* Box(engine::SceneObject& o, engine::Vec2 size, bool trigger) {
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  static std::vector<std::shared_ptr<engine::Sprite>> Looks() {
    return {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
  }

  void Build() {
    engine::Random::InitState(3);
    engine::Physics2D::IgnoreLayerCollision(OBSTACLE, 11, false);
    engine::Physics2D::IgnoreLayerCollision(OBSTACLE, 12, false);
    // The scene's matrix: what has struck the character touches it no more.
    engine::Physics2D::IgnoreLayerCollision(INVINSIBLE, 11, true);

    engine::SceneObject* bird = Template("Bird", OBSTACLE, "Bird");
    Box(*bird, {2.0f, 1.0f}, true);
    bird->AddComponent<ObstacleBird>()->birdSpriteRenderer = bird->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* cactus = Template("Cactus", OBSTACLE, "Cactus");
    Box(*cactus, {2.0f, 1.0f}, true);
    auto* swing = cactus->AddComponent<ObstacleDynamic>();
    swing->spriteRenderer = cactus->AddComponent<engine::SpriteRenderer>();
    swing->sprites = Looks();
    engine::SceneObject* rock = Template("Rock", OBSTACLE, "Enemy");
    Box(*rock, {2.0f, 1.0f}, false);
    auto* stone = rock->AddComponent<ObstacleRock>();
    stone->spriteRenderer = rock->AddComponent<engine::SpriteRenderer>();
    stone->sprites = Looks();
    engine::SceneObject* snakeRock = Template("RockSnake", OBSTACLE);
    Box(*snakeRock, {2.0f, 1.0f}, false);
    auto* snake = snakeRock->AddComponent<ObstacleRockSnake>();
    snake->spriteRenderer = snakeRock->AddComponent<engine::SpriteRenderer>();
    snake->sprites = Looks();
    engine::SceneObject* head = engine::SceneObject::Create("Snake");
    head->transform().SetParent(&snakeRock->transform(), false);
    snake->snakeSpriteRenderer = head->AddComponent<engine::SpriteRenderer>();
    snake->snakeBite = head->AddComponent<engine::Animator>();
    engine::SceneObject* zone = engine::SceneObject::Create("BiteZone");
    zone->SetLayer(ENEMY);
    zone->transform().SetParent(&snakeRock->transform(), false);
    zone->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    snake->collider = Box(*zone, {3.0f, 2.0f}, true);
    engine::SceneObject* halo = Template("Halo", COIN);
    halo->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    halo->AddComponent<Coin>();
    engine::SceneObject* premium = Template(LevelManagerDive::k_PremiumCoinPool, COIN);
    premium->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    premium->AddComponent<Coin>()->isPremium = true;
    engine::SceneObject* life = Template("Life", POWERUP);
    life->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    life->AddComponent<ExtraLife>()->duration = 0.5f;

    engine::SceneObject* diver = engine.CreateTemplateRoot("Diver");
    diver->SetLayer(11);
    auto* character = diver->AddComponent<Character>();
    character->characterName = "Diver";
    auto* body = diver->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0.0f;
    body->freezeRotation = true;
    character->rigidbodys = {body};
    for (float x : {-0.5f, 0.5f}) {
      engine::SceneObject* limb = engine::SceneObject::Create("Limb");
      limb->SetLayer(11);
      limb->transform().SetParent(&diver->transform(), false);
      limb->transform().SetLocalPosition({x, 0.0f, 0.0f});
      limb->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
    }
    diver->AddComponent<engine::AudioSource>();

    // A part of every kind, top to bottom, each far enough below the last that the short
    // invincibility of a hit is over; two halos lie off to the left. The bird flies across from
    // the moment its part is placed, so it sits near the character's height.
    const std::string part = R"({"listOfLevelParts": [
        {"instanceName": "Bird", "position": {"x": 0, "y": 32}},
        {"instanceName": "Cactus", "position": {"x": 0, "y": -4}},
        {"instanceName": "Halo", "position": {"x": -6, "y": -12}},
        {"instanceName": "Halo", "position": {"x": -6, "y": -14}},
        {"instanceName": "Life", "position": {"x": 0, "y": -26}},
        {"instanceName": "Halo", "position": {"x": 0, "y": -30}},
        {"instanceName": "Rock", "position": {"x": 0, "y": -38}},
        {"instanceName": "Coin_Premium", "position": {"x": 0, "y": -44}},
        {"instanceName": "RockSnake", "position": {"x": 0, "y": -58}}],
      "partLength": 100, "specialPickupPoint": {"x": 9, "y": -90}})";
    theme.themeName = "Test";
    std::vector<LevelPartFile>* stages[] = {
        &theme.LevelParts.levelPartsArraySt0, &theme.LevelParts.levelPartsArraySt1,
        &theme.LevelParts.levelPartsArraySt2, &theme.LevelParts.levelPartsArraySt3,
        &theme.LevelParts.levelPartsArraySt4, &theme.LevelParts.levelPartsArraySt5};
    int n = 0;
    for (std::vector<LevelPartFile>* stage : stages)
      for (int k = 0; k < 2; ++k)
        stage->push_back(
            engine::TextAsset::FromText("levels/test/all" + std::to_string(n++) + ".json", part));
    theme.LevelParts.levelPartObjects = {{bird, 2}, {cactus, 2},  {rock, 2}, {snakeRock, 2},
                                         {halo, 6}, {premium, 2}, {life, 2}};
    theme.LevelParts.FillAllPartsToArray();

    engine::SceneObject* data = engine::SceneObject::Create("Data");
    data->SetActive(false);
    auto* dataManager = data->AddComponent<RuraDARizoravor::Data::DataManager>();
    dataManager->characterLibrary.characters = {character};
    dataManager->themeLibrary.themes = {theme};
    data->SetActive(true);
    PlayerDataDive::Create();
    PlayerDataDive::Instance()->themes() = {"Test"};

    engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
    playerObject->AddComponent<engine::AudioSource>();
    controller = playerObject->AddComponent<CharacterControllerDive>();
    controller->boundary = {-20.0f, 20.0f};
    engine::SceneObject* slot = engine::SceneObject::Create("Slot");
    slot->transform().SetParent(&playerObject->transform(), false);
    controller->characterSlot = slot;
    engine::SceneObject* anchor = engine::SceneObject::Create("Anchor");
    anchor->transform().SetParent(&playerObject->transform(), false);
    anchor->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* spring = anchor->AddComponent<engine::SpringJoint2D>();
    spring->autoConfigureDistance = false;
    spring->distance = 0.0f;
    spring->frequency = 8.0f;
    spring->dampingRatio = 1.0f;
    playerObject->SetActive(false);

    engine::SceneObject* setup = engine::SceneObject::Create("Collider Setup");
    auto* colliderSetup = setup->AddComponent<CharacterCollider>();
    colliderSetup->characterPivot = playerObject;

    engine::SceneObject* runObject = engine::SceneObject::Create("Run");
    manager = runObject->AddComponent<LevelManagerDive>();
    manager->characterController = controller;
    manager->characterColliderInstance = colliderSetup;
    manager->characterAnchor = spring;
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject* trolley = engine::SceneObject::Create("Trolley " + std::to_string(i));
      trolley->transform().SetParent(&runObject->transform(), false);
      trolley->SetActive(false);
      manager->trolleys.push_back(trolley);
    }
    tilt->controller = &playerObject->transform();
    engine::Input::SetSource(tilt);
  }

  // One frame, with the power-ups ticked and ended the way the in-run state does it.
  void Frame() {
    // The step comes first, so a power-up picked up in this frame is already ticked in it.
    // Stepping the engine directly would leave power-ups running, as no state machine ticks them
    // in this test.
    engine.Step(kFrame);
    TickActivePowerups(*controller);
  }

  // A copy of a template in a trolley near the character's height, if one is there.
  const engine::SceneObject* Near(const std::string& name, float y) const {
    for (const engine::Ref<engine::SceneObject>& t : manager->trolleys)
      for (int i = 0; i < t->transform().childCount(); ++i) {
        const engine::SceneObject& o = t->transform().GetChild(i)->sceneObject();
        // Only the height is compared, so a bird far off to the side still counts. Inactive copies
        // are skipped, and the first match in trolley order wins.
        if (o.name() == name && o.activeInHierarchy() && std::abs(y - o.transform().position().y) < 5.0f)
          return &o;
      }
    return nullptr;
  }

  // Declared before the other members, so it is constructed first and destroyed after them. The
  // two raw pointers below own nothing and refer to components on scene objects.
  engine::Engine engine;
  ThemeDataDive theme;
  std::shared_ptr<AimingTilt> tilt = std::make_shared<AimingTilt>();
  CharacterControllerDive* controller = nullptr;
  LevelManagerDive* manager = nullptr;
};

TEST_F(CharacterDiveTest, TheDiverLosesAndGainsWhatEachContactSays) {
  Build();
  manager->Begin();
  manager->StartCountdown();
  // The countdown gets at most 300 frames, or 6 seconds, to set the world moving.
  for (int i = 0; i < 300 && !manager->IsMoving(); ++i) Frame();
  ASSERT_TRUE(manager->IsMoving());
  CharacterCollider* collider = controller->characterCollider.get();
  ASSERT_NE(collider, nullptr);
  const engine::Transform& diver = controller->character->transform();

  // Holds a value only when it differs from the last one, so the list reads as the sequence of
  // hits and gains, not as a value for each frame.
  std::vector<int> lives;
  float leftmost = 0.0f;
  for (int frame = 0; frame < 6000 && controller->CurrentLife() > 0; ++frame) {
    // The halos lie at x = -6 while the world has risen from 12 to 14 above the character's
    // height; the bird is met where it flies.
    const float risen = manager->trolleys[0]->transform().position().y - diver.position().y;
    // The window opens 6 units before the first halo at -12 and closes 4 after the second at -14,
    // which leaves 8 units to get back to the centre for the extra life at -26.
    tilt->aim = risen > 6.0f && risen < 18.0f ? -6.0f : 0.0f;
    // Comes after the halo choice and overrides it while a bird is near. The clamp keeps the aim
    // within the controller's boundary.
    if (const engine::SceneObject* bird = Near("Bird", diver.position().y))
      tilt->aim = std::clamp(bird->transform().position().x, -20.0f, 20.0f);
    Frame();
    leftmost = std::min(leftmost, diver.position().x);
    if (lives.empty() || lives.back() != controller->CurrentLife())
      lives.push_back(controller->CurrentLife());
  }
  EXPECT_LT(leftmost, -5.0f) << "the tilt steered the diver to the halos";
  // The bird (chased while it crosses), the cactus, the extra life, the rock, the snake's bite.
  EXPECT_EQ(lives, (std::vector<int>{3, 2, 1, 2, 1, 0}));
  // The two halos on the left and the one at y = -30 make 3. The premium coin is counted apart, so
  // a missed detour would leave only 1 here.
  EXPECT_EQ(controller->Coins(), 3);
  EXPECT_EQ(controller->Premium(), 1);
  const DeathEvent death = collider->deathData();
  // The event carries the obstacle's class name, not the template name RockSnake used in the level
  // part.
  EXPECT_EQ(death.obstacleType, "ObstacleRockSnake");
  EXPECT_EQ(death.character, "Diver");
  EXPECT_EQ(death.themeUsed, "Test");
  EXPECT_EQ(death.coins, 3);
  EXPECT_GT(death.worldDistance, 0.0f);
}

}  // namespace
