/*
 * Drives the character's collision handler through real physics contacts and checks what a touch
 * does to coins, lives, run speed, time scale, camera, effects and shader values. A test puts
 * objects over the character, advances the engine in steps of 0.02 s, and reads the outcome from
 * the controller, the run, the time manager and the handler itself. Delays and durations are
 * therefore counted in steps, and slow motion left on by a hit stretches them, so timing tests
 * stop it first. Invincibility spans several steps and blocks further harm, so tests that need a
 * second hit clear it by hand.
 */
#include "game/character/character_collider.h"

#include <gtest/gtest.h>

#include "game/services/player_settings.h"

#include "character_fixture.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/obstacles/obstacle_rock_snake.h"

using namespace character_test;

namespace {

// The object is inactive while the component is set up, so the effect can't start on its own when
// activated. A later isPlaying() then shows that the collision handler started it.
engine::ParticleSystem* AddEffect(const std::string& name) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  object->SetActive(false);
  auto* effect = object->AddComponent<engine::ParticleSystem>();
  effect->main.playOnAwake = false;
  effect->main.loop = false;
  object->SetActive(true);
  return effect;
}

class CharacterColliderTest : public CharacterTest {
 protected:
  // The base constructor has already run the character through one step, so these fields are
  // filled on a live handler. The camera size is stored before any hit and serves as the resting
  // value for CameraPulsed().
  CharacterColliderTest() {
    collider->lootFX = AddEffect("Loot");
    collider->pickupFX = AddEffect("Pickup");
    collider->kickFX = AddEffect("Kick");
    collider->crackFX = AddEffect("Crack");
    collider->contactMaterial = std::make_shared<engine::Material>();
    collider->contactTexture2Ds = {std::make_shared<engine::Texture>(), std::make_shared<engine::Texture>()};
    music =
        engine::SceneObject::Create(TimeManager::k_SoundManagerObject)->AddComponent<engine::AudioSource>();
    baseCameraSize = engine::Camera::Main()->orthographicSize;
  }

  bool CameraPulsed() const { return engine::Camera::Main()->orthographicSize > baseCameraSize; }

  // A rock with a snake whose bite zone lies over the character.
  engine::SceneObject* PutRockSnake() {
    // The rock's origin sits 4 units below the character, while the bite zone is created at the
    // character and keeps its world position when parented. Only the zone therefore has to overlap
    // the limbs. The rock stays inactive until its references are set, so the snake doesn't go
    // live half wired.
    engine::SceneObject* rock = engine::SceneObject::Create("RockSnake");
    rock->SetActive(false);
    rock->transform().SetPosition(CharacterPosition() + engine::Vec3(0.0f, -4.0f, 0.0f));
    auto* snake = rock->AddComponent<ObstacleRockSnake>();
    snake->spriteRenderer = rock->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* head = engine::SceneObject::Create("Snake");
    head->transform().SetParent(&rock->transform(), false);
    snake->snakeSpriteRenderer = head->AddComponent<engine::SpriteRenderer>();
    snake->snakeBite = head->AddComponent<engine::Animator>();
    snake->sprites = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
    engine::SceneObject* zone = Put("BiteZone", ENEMY);
    zone->transform().SetParent(&rock->transform(), true);
    snake->collider = zone->GetComponent<engine::Collider2D>();
    rock->SetActive(true);
    return zone;
  }

  engine::AudioSource* music = nullptr;
  float baseCameraSize = 0.0f;
};

// The coin's box is 3 units wide and covers both limbs, so one step brings two contacts with the
// same halo. The first hides it and pays; the second must add nothing.
TEST_F(CharacterColliderTest, AHaloTouchedByBothLimbsPaysOneHalo) {
  engine::SceneObject* halo = PutCoin();
  Steps(1);
  EXPECT_EQ(controller->Coins(), 1);
  EXPECT_EQ(controller->Premium(), 0);
  EXPECT_FALSE(halo->activeSelf());
  EXPECT_TRUE(audio->isPlaying());  // the coin sound
}

TEST_F(CharacterColliderTest, APremiumCoinCountsAsPremiumWithItsEffect) {
  engine::SceneObject* coin = PutCoin(true);
  Steps(1);
  EXPECT_EQ(controller->Premium(), 1);
  EXPECT_EQ(controller->Coins(), 0);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(collider->pickupFX->isPlaying());
}

// The Loot tag picks the look and the effect, while the isPremium flag picks the purse. One pass
// with each flag therefore ends with one coin and one premium.
TEST_F(CharacterColliderTest, ALootCoinShowsTheLootLookAndCountsByItsFlag) {
  for (bool premium : {false, true}) {
    PutCoin(premium, "Loot");
    Steps(1);
    EXPECT_EQ(collider->contactMaterial->mainTexture, collider->contactTexture2Ds[1]);
    EXPECT_TRUE(collider->lootFX->isPlaying());
  }
  EXPECT_EQ(controller->Coins(), 1);
  EXPECT_EQ(controller->Premium(), 1);
}

// Both limbs touch the pickup, yet it must start once and be listed once. The duration of 5 s
// keeps it active well past the single step, so it is still in the list when checked.
TEST_F(CharacterColliderTest, APowerUpPickupStartsOnceAndIsHidden) {
  engine::SceneObject* pickup = Put("Magnet", POWERUP);
  auto* powerUp = pickup->AddComponent<CountedPowerUp>();
  powerUp->duration = 5.0f;
  Steps(1);
  EXPECT_EQ(powerUp->started, 1);
  ASSERT_EQ(controller->GetConsumables().size(), 1u);
  EXPECT_EQ(controller->GetConsumables()[0].get(), powerUp);
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_TRUE(collider->pickupFX->isPlaying());
}

// One kind of harmful contact. An empty effect means that none of the three effects may play.
struct HitCase {
  const char* name;
  const char* tag;
  bool trigger;
  const char* effect;  // the effect the contact plays
};

class CharacterHitTest : public CharacterColliderTest, public ::testing::WithParamInterface<HitCase> {};

// Starts from the fixture's 3 lives and a speed of 8, so one hit leaves 2 lives and a speed of 6.
// Both limbs touch the obstacle in the same step, and the single impact shows that the second
// contact is ignored.
TEST_P(CharacterHitTest, AHitCostsOneLifeWithSlowMotionPulsePenaltyAndInvincibility) {
  const HitCase& hit = GetParam();
  CountedObstacle* obstacle = PutObstacle(hit.name, OBSTACLE, hit.tag, hit.trigger);
  Steps(1);
  EXPECT_EQ(controller->CurrentLife(), 2);
  EXPECT_EQ(obstacle->impacts, 1);
  EXPECT_EQ(obstacle->sceneObject().layer(), INVINSIBLE);
  EXPECT_FLOAT_EQ(run->Speed(), 6.0f);  // the speed penalty
  EXPECT_FLOAT_EQ(controller->Bleeding(), 0.4f);
  EXPECT_FLOAT_EQ(Damage(), 0.4f);
  EXPECT_TRUE(time->isSlowMo);
  EXPECT_FLOAT_EQ(time->duration, 0.25f);
  EXPECT_FLOAT_EQ(time->timeScale, 0.5f);
  EXPECT_TRUE(collider->IsInvincible());
  EXPECT_FALSE(ObstaclesTouch());
  EXPECT_TRUE(audio->isPlaying());  // the hit sound
  // The effect names are compared with the case's own. For the crate the name is empty and matches
  // no key, so all three effects must be silent.
  const std::map<std::string, engine::ParticleSystem*> effects = {
      {"loot", collider->lootFX.get()}, {"kick", collider->kickFX.get()}, {"crack", collider->crackFX.get()}};
  for (const auto& [name, effect] : effects) EXPECT_EQ(effect->isPlaying(), name == hit.effect) << name;
  // The camera is read one frame later, when the pulse has had time to climb its curve from 0.
  Steps(1);
  EXPECT_TRUE(CameraPulsed());
}

// Bird and Cactus hurt as triggers because of their tag. Rock and Crate hurt as solid bodies, the
// crate even without a tag of its own. The last argument names each case after its object.
INSTANTIATE_TEST_SUITE_P(Kinds, CharacterHitTest,
                         ::testing::Values(HitCase{"Bird", "Bird", true, "loot"},
                                           HitCase{"Cactus", "Cactus", true, "kick"},
                                           HitCase{"Rock", "Enemy", false, "crack"},
                                           HitCase{"Crate", "Untagged", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Slot 0 of the contact textures is the bird look; the loot look is slot 1.
TEST_F(CharacterColliderTest, ABirdHitShowsTheBirdLook) {
  PutObstacle("Bird", OBSTACLE, "Bird");
  Steps(1);
  EXPECT_EQ(collider->contactMaterial->mainTexture, collider->contactTexture2Ds[0]);
}

// Two obstacles over two limbs can give four contacts in one step. The impacts are summed because
// the order of contacts isn't fixed: either obstacle may take the hit, but not both.
TEST_F(CharacterColliderTest, AnObstacleTouchingBothLimbsCostsOneLife) {
  CountedObstacle* bird = PutObstacle("Bird", OBSTACLE, "Bird");
  CountedObstacle* rock = PutObstacle("Rock", OBSTACLE, "Untagged", false);
  Steps(1);
  EXPECT_EQ(bird->impacts + rock->impacts, 1);
  EXPECT_EQ(controller->CurrentLife(), 2);
}

TEST_F(CharacterColliderTest, AHarmfulObjectWithoutObstacleIsDestroyed) {
  // Held through a Ref because the object is destroyed during the steps. The Ref then tests false,
  // where a raw pointer would dangle. The life is lost even though there is no obstacle to notify.
  engine::Ref<engine::SceneObject> cactus = Put("Cactus", OBSTACLE, "Cactus");
  Steps(2);
  EXPECT_FALSE(cactus);
  EXPECT_EQ(controller->CurrentLife(), 2);
}

// The counterpart of the untagged crate: as a trigger instead of a solid body, the obstacle costs
// no life, gets no impact and keeps its layer.
TEST_F(CharacterColliderTest, AnObstacleTriggerOnlyPlaysAgony) {
  CountedObstacle* zone = PutObstacle("Overhang", OBSTACLE, "Untagged");
  Steps(1);
  EXPECT_TRUE(character->animator->IsTriggerSet("Agony"));
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_EQ(zone->impacts, 0);
  EXPECT_EQ(zone->sceneObject().layer(), OBSTACLE);
}

// The line overlaps both limbs for two steps and still opens once. The bare object has no obstacle
// component to open, so it is destroyed, and neither costs a life.
TEST_F(CharacterColliderTest, AFoldedLineOpensOnceOrIsDestroyedWithoutObstacle) {
  CountedObstacle* line = PutObstacle("CoinLine", COINFOLDED, "Untagged");
  engine::Ref<engine::SceneObject> bare = Put("Bare", COINFOLDED);
  Steps(2);
  EXPECT_EQ(line->impacts, 1);
  EXPECT_FALSE(bare);
  EXPECT_EQ(controller->CurrentLife(), 3);
}

TEST_F(CharacterColliderTest, TheInvincibilityAfterAHitBlinksForThreeSecondsThenRestoresObstacles) {
  PutObstacle("Bird", OBSTACLE, "Bird");
  Steps(1);
  // At the hit's time scale of 0.5 a step would count as only 0.01 s, and the step counts below
  // would be wrong.
  time->ForceStopSlowMo();  // real steps of 0.02 s from here
  std::vector<float> blinks;
  // Each value is read before its step, so the 30 samples cover 0.6 s: about ten at 0.6, ten at 0
  // and ten at 0.6 again. The check asks for nine zeros to allow for a switch that falls one step
  // off.
  for (int i = 0; i < 30; ++i) {
    blinks.push_back(Blinking());
    Steps(1);
  }
  EXPECT_FLOAT_EQ(blinks[0], 0.6f);
  EXPECT_TRUE(std::count(blinks.begin(), blinks.end(), 0.0f) >= 9) << "0.6 and 0 alternate every 0.2 s";
  EXPECT_TRUE(std::all_of(blinks.begin(), blinks.end(), [](float b) { return b == 0.0f || b == 0.6f; }));
  EXPECT_TRUE(collider->IsInvincible());
  // 30 + 130 steps make 3.2 s, just past the three seconds of invincibility.
  Steps(130);
  EXPECT_FALSE(collider->IsInvincible());
  EXPECT_FLOAT_EQ(Blinking(), 0.0f);
  EXPECT_TRUE(ObstaclesTouch());
}

// The first pass uses timed invincibility and the second the cheat alone. Harmful objects must be
// left untouched in both, while the coin and the folded line still work.
TEST_F(CharacterColliderTest, WhileInvincibleNothingHurtsButEverythingElseWorks) {
  for (bool cheat : {false, true}) {
    SCOPED_TRACE(cheat ? "cheat" : "invincible");
    controller->CheatInvincible(cheat);
    if (!cheat) collider->SetInvincible(10.0f);
    // Coins carry over from the first pass, so the gain is measured against this value.
    const int coins = controller->Coins();
    CountedObstacle* bird = PutObstacle("Bird", OBSTACLE, "Bird");
    CountedObstacle* cactus = PutObstacle("Cactus", OBSTACLE, "Cactus");
    CountedObstacle* rock = PutObstacle("Rock", OBSTACLE, "Enemy", false);
    engine::SceneObject* zone = PutRockSnake();
    CountedObstacle* line = PutObstacle("CoinLine", COINFOLDED, "Untagged");
    PutCoin();
    // 20 steps are 0.4 s, longer than the 0.2 s by which a bite's damage is delayed, so a bite
    // that got through would show in the lives.
    Steps(20);
    EXPECT_EQ(controller->CurrentLife(), 3);
    EXPECT_EQ(bird->impacts + cactus->impacts + rock->impacts, 0);
    EXPECT_EQ(zone->layer(), ENEMY);
    EXPECT_EQ(line->impacts, 1);
    EXPECT_EQ(controller->Coins(), coins + 1);
    EXPECT_FLOAT_EQ(run->Speed(), 8.0f);
    // The bite zone is a child of the rock, so its parent is destroyed to take the whole snake
    // away. The others have no parent and go themselves. Leftovers would add contacts to the next
    // pass.
    for (engine::SceneObject* o :
         {&bird->sceneObject(), &cactus->sceneObject(), &rock->sceneObject(), zone, &line->sceneObject()})
      engine::Destroy(o->transform().parent() ? o->transform().parent()->sceneObject() : *o);
    // Ends the 10 s granted in the first pass, so that the second rests on the cheat.
    collider->SetInvincibleExplicit(false);
    Steps(1);
  }
}

// Both obstacles are of the same type, so the recorded type doesn't depend on which one touches
// first. Score and distance are the values the fixture gave the run. Unlike an ordinary hit, the
// last one grants no invincibility.
TEST_F(CharacterColliderTest, TheLastLifeLostIsADeathRecordedOnce) {
  controller->SetCurrentLife(1);
  CountedObstacle* rock = PutObstacle("Rock", OBSTACLE, "Untagged", false);
  PutObstacle("Bird", OBSTACLE, "Bird");
  Steps(1);
  EXPECT_EQ(controller->CurrentLife(), 0);
  EXPECT_TRUE(time->isSlowMo);
  EXPECT_FLOAT_EQ(time->duration, 1.0f);
  EXPECT_FLOAT_EQ(time->timeScale, 0.5f);
  EXPECT_FLOAT_EQ(music->pitch, 0.5f);
  EXPECT_FALSE(collider->IsInvincible());
  const DeathEvent death = collider->deathData();
  EXPECT_EQ(death.character, "Diver");
  EXPECT_TRUE(death.obstacleType == "test.CountedObstacle") << death.obstacleType;
  EXPECT_EQ(death.score, 120);
  EXPECT_FLOAT_EQ(death.worldDistance, 64.0f);

  // Coins change after the death. Recording it again at the second obstacle would store 7 instead
  // of the 0 held at the first.
  controller->SetCoins(7);
  PutObstacle("Second", OBSTACLE, "Cactus");
  Steps(1);
  EXPECT_EQ(controller->CurrentLife(), 0) << "lives never go below 0";
  EXPECT_EQ(collider->deathData().coins, 0) << "the death is recorded once";
  EXPECT_EQ(rock->impacts, 1);
}

// The bite itself only disables the zone; the life goes 0.2 s later. After the first step 12 more
// add 0.24 s, enough to pass that delay.
TEST_F(CharacterColliderTest, ABiteHurtsAFifthOfASecondLaterAndKillsAtOneLife) {
  engine::SceneObject* zone = PutRockSnake();
  Steps(1);
  EXPECT_EQ(zone->layer(), INVINSIBLE);
  EXPECT_FALSE(zone->GetComponent<engine::Collider2D>()->enabled());  // the snake bit
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_FLOAT_EQ(run->Speed(), 8.0f);  // a bite is no speed penalty
  Steps(12);
  EXPECT_EQ(controller->CurrentLife(), 2);

  // The first bite left invincibility and slow motion behind. Both are cleared so that the second
  // bite counts and its 15 steps are a full 0.3 s.
  controller->SetCurrentLife(1);
  collider->SetInvincibleExplicit(false);
  time->ForceStopSlowMo();
  Steps(1);
  PutRockSnake();
  Steps(15);
  EXPECT_EQ(controller->CurrentLife(), 0);
  EXPECT_EQ(collider->deathData().obstacleType, "ObstacleRockSnake");
}

// The halo is pulled at 50 units a second, so one step of 0.02 s lifts it by 1 unit, from 10 below
// the character to 9 below. The 15 further steps are more than enough for the rest of the way.
TEST_F(CharacterColliderTest, TheMagnetPullsItsHalosButNotOnesBackInTheirPool) {
  engine::SceneObject* near = PutCoin();
  engine::SceneObject* pooled = PutCoin();
  for (engine::SceneObject* coin : {near, pooled}) {
    coin->SetActive(false);
    coin->transform().SetPosition(CharacterPosition() + engine::Vec3(0.0f, -10.0f, 0.0f));
    coin->SetActive(true);
    collider->AddMagnetCoin(*coin);
    collider->AddMagnetCoin(*coin);  // caught once
  }
  EXPECT_EQ(collider->magnetCoins.size(), 2u);
  // The coin is active again by the time the handler next runs, so its active flag alone can't
  // tell that it was recycled. It must drop out of the magnet's list and stay where it was placed.
  pooled->SetActive(false);  // back to its pool, and placed again elsewhere
  pooled->transform().SetPosition(CharacterPosition() + engine::Vec3(8.0f, -30.0f, 0.0f));
  pooled->SetActive(true);
  Steps(1);
  EXPECT_NEAR(near->transform().position().y, CharacterPosition().y - 10.0f + 50.0f * kStep, 1e-3f);
  EXPECT_FLOAT_EQ(pooled->transform().position().y, CharacterPosition().y - 30.0f);
  EXPECT_FALSE(collider->IsMagnetCoin(*pooled));
  Steps(15);
  EXPECT_FALSE(near->activeSelf());  // reached the character and collected
  EXPECT_EQ(controller->Coins(), 1);
  EXPECT_TRUE(collider->magnetCoins.empty());
}

// The bird hit leaves all three states set: invincibility, the damage value and the ignored
// obstacle layer. The last two live in the shader globals and the physics layer table, outside the
// handler, so Init has to write them back.
TEST_F(CharacterColliderTest, InitClearsInvincibilityDamageAndRestoresObstacles) {
  PutObstacle("Bird", OBSTACLE, "Bird");
  Steps(1);
  ASSERT_FALSE(ObstaclesTouch());
  collider->Init();
  EXPECT_FALSE(collider->IsInvincible());
  EXPECT_FLOAT_EQ(Damage(), 0.0f);
  EXPECT_TRUE(ObstaclesTouch());
}

}  // namespace

// Covers the same 3.2 s as the blinking test, but the shader value must stay at one constant on
// every sampled step and return to 0 only when the invincibility ends.
TEST_F(CharacterColliderTest, WithReducedFlashingTheInvincibleLookHoldsStill) {
  PlayerSettings::Current().reducedFlashing = true;
  PutObstacle("Bird", OBSTACLE, "Bird");
  Steps(1);
  time->ForceStopSlowMo();
  for (int i = 0; i < 30; ++i) {
    EXPECT_FLOAT_EQ(Blinking(), CharacterCollider::k_SteadyInvincibleValue) << "step " << i;
    Steps(1);
  }
  EXPECT_TRUE(collider->IsInvincible());
  Steps(130);
  EXPECT_FLOAT_EQ(Blinking(), 0.0f);
  // The settings are shared by the whole process, so they are put back for the tests that run
  // after this one.
  PlayerSettings::Reset();
}
