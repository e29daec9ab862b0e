/*
 * Checks the power-ups on a running character, then their names and prices, and last the database
 * and effect container that serve them. In the character tests a power-up goes in through
 * UseConsumable, is ticked by Run, and leaves the controller's list when its duration is over or
 * CleanConsumable is called. The database keeps one static map from type to power-up, filled by
 * the first successful Load. The effect container copies the effect of each listed power-up when
 * its object is activated, and the character's collider points to that container.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "engine/render/particle_system.h"
#include "game/character/character_fixture.h"
#include "game/character/character_fx_container.h"
#include "game/powerups/coin_magnet_2d.h"
#include "game/powerups/consumable_database.h"
#include "game/powerups/extra_life.h"
#include "game/powerups/invincibility.h"
#include "game/powerups/score2_multiplier.h"
#include "game/powerups/zoom.h"
#include "support/powerup_frames.h"

using namespace character_test;

namespace {

// The power-ups on a character, ticked each frame the way the in-run state ticks them.
class ConsumablesTest : public CharacterTest {
 protected:
  template <class T>
  T* Make(float duration) {
    // A temporary T supplies the name before the component exists. The object is not activated
    // here; the power-up lives on the ticks that Run passes to it.
    engine::SceneObject* o = engine::SceneObject::Create(T().GetConsumableName());
    o->SetActive(false);
    T* p = o->template AddComponent<T>();
    p->duration = duration;
    return p;
  }

  // Frames in which every active power-up ticks and the finished ones end and leave.
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) {
      // The world moves first and the power-ups tick after it, so an effect of a tick on moving
      // objects shows in the following frame.
      Steps(1);
      TickActivePowerups(*controller);
    }
  }

  engine::ParticleSystem* MakeEffect(const std::string& name, bool loop) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetActive(false);
    auto* effect = o->AddComponent<engine::ParticleSystem>();
    effect->main.loop = loop;
    return effect;
  }

  // The effect container of the scene, holding a copy of each power-up's effect.
  CharacterFxContainer* MakeContainer(const std::vector<Consumable*>& catalogue) {
    engine::SceneObject* o = engine::SceneObject::Create("Fx");
    // The copies are made on activation, so the database has to be filled while the object is
    // still inactive.
    o->SetActive(false);
    auto* container = o->AddComponent<CharacterFxContainer>();
    for (Consumable* c : catalogue) container->consumableDatabase.consumbales.push_back(c);
    o->SetActive(true);
    collider->characterFxContainer = container;
    return container;
  }

  // All power-ups share this one source, so its clip is the one set last.
  engine::AudioSource& Channel() const { return *controller->powerupSource; }
};

TEST_F(ConsumablesTest, ThePowerUpShowsItsEffectAndSoundThenEndsWithTheWave) {
  auto* magnet = Make<CoinMagnet2D>(0.2f);
  magnet->activatedParticle = MakeEffect("MagnetFx", true);
  magnet->activatedSound = MakeSound("magnet on");
  magnet->deactivatedSound = MakeSound("magnet off");
  auto* zoom = Make<Zoom>(10.0f);
  zoom->activatedParticle = MakeEffect("ZoomFx", false);
  zoom->activatedSound = MakeSound("zoom on");
  CharacterFxContainer* container = MakeContainer({magnet, zoom});
  collider->WaveFX = MakeEffect("Wave", false);
  // With playOnAwake off, activating the wave does not start it. If it plays later, the end of the
  // magnet started it.
  collider->WaveFX->main.playOnAwake = false;
  collider->WaveFX->sceneObject().SetActive(true);
  engine::SceneObject* magnetFx = container->PowerUpsFxConteiner().at(ConsumableType::COIN_MAG).get();
  ASSERT_NE(magnetFx, nullptr);
  EXPECT_FALSE(magnetFx->activeSelf());

  // The zoom goes first so that the magnet's clip is the one left on the shared channel. Its 10 s
  // also keep it in the list after the magnet has ended.
  controller->UseConsumable(zoom, false);
  controller->UseConsumable(magnet, false);
  EXPECT_TRUE(magnetFx->activeSelf());
  EXPECT_EQ(Channel().clip, magnet->activatedSound);
  EXPECT_TRUE(Channel().isPlaying());
  Run(5);
  EXPECT_TRUE(magnet->active());
  Run(6);
  EXPECT_EQ(controller->GetConsumables().size(), 1u) << "the magnet ended after 0.2 s";
  EXPECT_FALSE(magnetFx->activeSelf()) << "a looping effect is hidden";
  EXPECT_TRUE(collider->WaveFX->isPlaying());
  EXPECT_EQ(Channel().clip, magnet->deactivatedSound);

  // Ends the zoom early. Its effect does not loop, so it stays active to play out, whereas the
  // looping magnet effect was hidden at once.
  controller->CleanConsumable();
  EXPECT_TRUE(container->PowerUpsFxConteiner().at(ConsumableType::ZOOM)->activeSelf())
      << "a non-looping effect is left to finish";
}

TEST_F(ConsumablesTest, TheMagnetCatchesHalosAroundButNeverPremiumCoins) {
  auto* magnet = Make<CoinMagnet2D>(0.1f);
  const engine::Vec3 at = CharacterPosition();
  std::vector<engine::SceneObject*> halos;
  // Both halos lie well out to the sides, one below and one above the character. The far coin sits
  // straight below by 15 and must be missed, so the reach is wider than it is deep.
  for (const engine::Vec3& offset : {engine::Vec3(25.0f, -8.0f, 0.0f), engine::Vec3(-20.0f, 9.0f, 0.0f)}) {
    halos.push_back(PutCoin());
    halos.back()->transform().SetPosition(at + offset);
  }
  engine::SceneObject* far = PutCoin();
  far->transform().SetPosition(at + engine::Vec3(0.0f, -15.0f, 0.0f));
  engine::SceneObject* premium = PutCoin(true);
  // Nearer than either halo, so distance cannot be the reason why it is not caught.
  premium->transform().SetPosition(at + engine::Vec3(5.0f, -5.0f, 0.0f));
  Steps(1);
  controller->UseConsumable(magnet, false);
  Run(1);
  for (engine::SceneObject* halo : halos) EXPECT_TRUE(collider->IsMagnetCoin(*halo));
  EXPECT_FALSE(collider->IsMagnetCoin(*far));
  EXPECT_FALSE(collider->IsMagnetCoin(*premium));
  Run(10);
  EXPECT_TRUE(controller->GetConsumables().empty());
  Run(40);  // the caught halos go on moving after the magnet ended
  // Two halos caught give two coins; the far one and the premium one add nothing.
  EXPECT_EQ(controller->Coins(), 2);
  EXPECT_EQ(controller->Premium(), 0);
}

TEST_F(ConsumablesTest, TheDoublerDoublesTheMultiplierUntilItEnds) {
  auto* doubler = Make<Score2Multiplier>(0.1f);
  controller->UseConsumable(doubler, false);
  EXPECT_EQ(run->modifyMultiply.Apply(3), 6);
  // The second doubler asks for 1 s, yet the doubling is gone ten frames later: the running one
  // starts over with its own 0.1 s. If the two stacked, 3 would become 12.
  controller->UseConsumable(Make<Score2Multiplier>(1.0f), false);  // restarts, no second doubling
  EXPECT_EQ(run->modifyMultiply.Apply(3), 6);
  Run(10);
  EXPECT_EQ(run->modifyMultiply.Apply(3), 3);
  // The modifier must be removed from the list, not merely return its input unchanged.
  EXPECT_TRUE(run->modifyMultiply.empty());
}

TEST_F(ConsumablesTest, InvincibilityOutlastsTheHitsAndItsEndRestoresObstacles) {
  // Two sources overlap here, 0.1 s from a hit and 0.4 s from the power-up. When the shorter one
  // runs out it must not take the protection away.
  collider->SetInvincible(0.1f);  // as after a hit
  auto* shield = Make<Invincibility>(0.4f);
  controller->UseConsumable(shield, false);
  Run(15);
  EXPECT_TRUE(collider->IsInvincible()) << "the short invincibility ended, the power-up holds";
  EXPECT_FALSE(ObstaclesTouch());
  CountedObstacle* bird = PutObstacle("Bird", OBSTACLE, "Bird");
  Run(1);
  EXPECT_EQ(bird->impacts, 0);
  // Removed before the shield ends, since the bird could hit the character as soon as obstacles
  // touch again.
  engine::Destroy(&bird->sceneObject());
  Run(10);
  EXPECT_TRUE(controller->GetConsumables().empty());
  // The power-up has already left the list; the invincible state and the obstacle contacts are
  // checked one frame later.
  Run(1);
  EXPECT_FALSE(collider->IsInvincible());
  EXPECT_TRUE(ObstaclesTouch());
  EXPECT_FLOAT_EQ(Blinking(), 0.0f);
}

TEST_F(ConsumablesTest, TheExtraLifeHealsBelowFullLivesAndPaysTenHalosAtFull) {
  auto* life = Make<ExtraLife>(0.1f);
  // Lives are full at 3, so the question is answered with no. UseConsumable does not ask it and
  // pays 10 halos instead of a life.
  EXPECT_FALSE(life->CanBeUsed(*controller));
  controller->UseConsumable(life, false);  // a pickup is used without asking
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_EQ(controller->Coins(), 10);
  // Takes the used power-up out of the list so that the same instance can be used a second time.
  controller->CleanConsumable();

  controller->SetCurrentLife(2);
  controller->SetBleeding(0.4f);
  EXPECT_TRUE(life->CanBeUsed(*controller));
  controller->UseConsumable(life, false);
  EXPECT_EQ(controller->CurrentLife(), 3);
  EXPECT_FLOAT_EQ(controller->Bleeding(), 0.0f);
  // Still 10: healing from 2 to 3 lives pays no halos, so a use gives one or the other.
  EXPECT_EQ(controller->Coins(), 10);
}

TEST_F(ConsumablesTest, ZoomShrinksTheCharacterAndGivesItsScaleBackExactly) {
  // An uneven scale shows that the original is restored and not a plain 1. The zoomed scale is
  // (0.88, 0.72, 0.8).
  model->transform().SetLocalScale({1.1f, 0.9f, 1.0f});
  auto* zoom = Make<Zoom>(0.5f);
  controller->UseConsumable(zoom, false);
  EXPECT_EQ(model->transform().localScale(), engine::Vec3(1.1f, 0.9f, 1.0f) / 1.25f);
  // Each change of scale switches the body's simulation off for a moment, at the start and again
  // at the end, so both changes are checked for off and then on.
  EXPECT_FALSE(body->simulated);
  Run(6);
  EXPECT_FALSE(body->simulated);
  Run(3);
  EXPECT_TRUE(body->simulated) << "0.15 s after the change";
  Run(20);
  EXPECT_TRUE(controller->GetConsumables().empty());
  // Compared exactly, so the old scale has to be kept and given back. Multiplying by 1.25 again
  // could leave a rounding error.
  EXPECT_EQ(model->transform().localScale(), engine::Vec3(1.1f, 0.9f, 1.0f));
  EXPECT_FALSE(body->simulated);
  Run(9);
  EXPECT_TRUE(body->simulated);
}

// The kinds are built without a scene object, so these values must not depend on one.
TEST(ConsumableKindsTest, NamesPricesAndTypes) {
  struct Kind {
    std::unique_ptr<Consumable> consumable;
    ConsumableType type;
    const char* name;
    int cost;
  };
  Kind kinds[] = {{std::make_unique<CoinMagnet2D>(), ConsumableType::COIN_MAG, "Magnet", 450},
                  {std::make_unique<Score2Multiplier>(), ConsumableType::SCORE_MULTIPLAYER, "x2 Score", 500},
                  {std::make_unique<Invincibility>(), ConsumableType::INVINCIBILITY, "Invincible", 350},
                  {std::make_unique<ExtraLife>(), ConsumableType::EXTRALIFE, "Life", 750},
                  {std::make_unique<Zoom>(), ConsumableType::ZOOM, "Zoom", 450}};
  for (const Kind& k : kinds) {
    EXPECT_EQ(k.consumable->GetConsumableType(), k.type);
    EXPECT_EQ(k.consumable->GetConsumableName(), k.name);
    EXPECT_EQ(k.consumable->GetCost(), k.cost);
    EXPECT_EQ(k.consumable->GetPremiumCost(), 0);
  }
}

class ConsumableDatabaseTest : public ::testing::Test {
 protected:
  // The map is static and a loaded one makes Load do nothing, so it is cleared before a test and
  // again after it.
  ConsumableDatabaseTest() { ConsumableDatabase::ResetForTests(); }
  ~ConsumableDatabaseTest() override { ConsumableDatabase::ResetForTests(); }

  template <class T>
  T* Make(const std::string& name) {
    return engine::SceneObject::Create(name)->AddComponent<T>();
  }

  engine::Engine engine;
};

TEST_F(ConsumableDatabaseTest, LoadBuildsTheMapOnce) {
  ConsumableDatabase first;
  auto* magnet = Make<CoinMagnet2D>("Magnet");
  first.consumbales = {magnet, Make<ExtraLife>("Life")};
  first.Load();
  ConsumableDatabase second;
  // Loading again is harmless: the lookup still returns the first magnet and ignores this one.
  second.consumbales = {Make<CoinMagnet2D>("Other Magnet")};
  second.Load();
  EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::COIN_MAG), magnet);
  EXPECT_NE(ConsumableDatabase::GetConsumbale(ConsumableType::EXTRALIFE), nullptr);
  EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::ZOOM), nullptr);
}

TEST_F(ConsumableDatabaseTest, ARepeatedTypeOrAnEmptyEntryFailsTheLoadNamingTheEntry) {
  ConsumableDatabase repeated;
  repeated.consumbales = {Make<Zoom>("Zoom"), Make<ExtraLife>("Life"), Make<Zoom>("Zoom Again")};
  try {
    repeated.Load();
    FAIL() << "a repeated type must fail";
  } catch (const engine::ContentError& e) {
    // The error names the later of the two zooms, at index 2 counted from zero, not the one it
    // collides with.
    EXPECT_EQ(e.objectPath(), "Zoom Again");
    EXPECT_EQ(e.field(), "consumbales[2]");
  }
  // A failed load leaves nothing behind, not even the entries before the fault. Since the database
  // still counts as unloaded, the next Load runs in full and can fail on its own entry.
  EXPECT_FALSE(ConsumableDatabase::IsLoaded());
  EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::ZOOM), nullptr);

  ConsumableDatabase holes;
  holes.consumbales = {Make<Zoom>("Zoom"), nullptr};
  EXPECT_THROW(holes.Load(), engine::ContentError);
}

TEST_F(ConsumableDatabaseTest, TheEffectContainerNeedsAnEffectForEveryPowerUp) {
  engine::SceneObject* o = engine::SceneObject::Create("Fx");
  o->SetActive(false);
  auto* container = o->AddComponent<CharacterFxContainer>();
  auto* zoom = Make<Zoom>("Zoom");
  container->consumableDatabase.consumbales = {zoom};
  try {
    // Validate throws on the missing effect, while activation below logs the same fault and leaves
    // the container empty.
    container->Validate();
    FAIL() << "a power-up without an effect must fail";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.objectPath(), "Zoom");
    EXPECT_EQ(e.field(), "Zoom.activatedParticle");
  }
  // The capture has to exist before the activation that writes the message.
  engine::LogCapture log;
  o->SetActive(true);
  EXPECT_TRUE(container->PowerUpsFxConteiner().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "(content): object 'Zoom', field 'Zoom.activatedParticle': is not set: the effect "
                           "container of Fx needs an effect for every power-up"));
}

TEST_F(ConsumableDatabaseTest, TheEffectContainerCopiesEachEffectFromTheLastPowerUpToTheFirst) {
  std::vector<engine::SceneObject*> effects;
  engine::SceneObject* o = engine::SceneObject::Create("Fx");
  o->SetActive(false);
  auto* container = o->AddComponent<CharacterFxContainer>();
  for (const char* name : {"Magnet", "Life"}) {
    effects.push_back(engine::SceneObject::Create(std::string(name) + "Fx"));
    effects.back()->AddComponent<engine::ParticleSystem>();
  }
  auto* magnet = Make<CoinMagnet2D>("Magnet");
  magnet->activatedParticle = effects[0]->GetComponent<engine::ParticleSystem>();
  auto* life = Make<ExtraLife>("Life");
  life->activatedParticle = effects[1]->GetComponent<engine::ParticleSystem>();
  // The list runs magnet, life, but the life's copy ends up as child 0 because the container walks
  // the list from its end.
  container->consumableDatabase.consumbales = {magnet, life};
  o->SetActive(true);
  const auto& copies = container->PowerUpsFxConteiner();
  ASSERT_EQ(copies.size(), 2u);
  engine::SceneObject* magnetCopy = copies.at(ConsumableType::COIN_MAG).get();
  EXPECT_NE(magnetCopy, effects[0]);
  // The copy keeps the plain name of its source. It starts hidden although the source object is
  // active.
  EXPECT_EQ(magnetCopy->name(), "MagnetFx");
  EXPECT_EQ(magnetCopy->transform().parent(), &o->transform());
  EXPECT_FALSE(magnetCopy->activeSelf());
  EXPECT_EQ(o->transform().GetChild(0), &copies.at(ConsumableType::EXTRALIFE)->transform());
}

}  // namespace
