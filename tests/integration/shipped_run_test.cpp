// Runs of the shipped main scene: the diver touches each power-up pickup, its effect starts and
// shows on the character, and every effect is gone again when its time is up; a run of the
// second theme shows that theme's sky.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/character/character_fx_container.h"
#include "game/data/player_data_dive.h"
#include "game/frame/game_manager.h"
#include "game/powerups/zoom.h"
#include "game/run/level_manager_dive.h"
#include "game/run/theme_sky.h"
#include "shipped_game_fixture.h"

namespace {

class ShippedRunTest : public ShippedGameTest {
 protected:
  // From the start scene to a moving run in the theme of that index, the hazards unable to hurt
  // so that only the power-ups change the diver.
  void StartRun(int theme = 0) {
    BootToLoadoutInTheme(theme);
    manager = LevelManagerDive::Instance();
    ASSERT_NE(manager, nullptr);
    manager->invincible = true;
    Tap("Loadout Canvas/Run");
    ASSERT_TRUE(StepUntil([this] { return manager->IsMoving(); }, 900));
    controller = manager->characterController.get();
    ASSERT_NE(controller, nullptr);
    collider = controller->characterCollider.get();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->characterFxContainer.get(), nullptr);
  }

  bool IsActive(ConsumableType type) const {
    for (const engine::Ref<Consumable>& c : controller->GetConsumables())
      if (c && c->GetConsumableType() == type) return true;
    return false;
  }

  engine::SceneObject* EffectOf(ConsumableType type) const {
    return collider->characterFxContainer->PowerUpsFxConteiner().at(type).get();
  }

  // A pickup of the kind from the run's own pool, put where the diver is.
  engine::SceneObject* Touch(ConsumableType type) {
    // The pickup starts the effect by contact during the following steps, at most 30. The wait's
    // result is dropped, so callers assert IsActive themselves. A type already active would end
    // the wait at once, so touch each type once while it runs.
    engine::SceneObject* pickup =
        manager->powerUpsPoolDictionary.at(type).Get(controller->character->transform().position(), nullptr);
    StepUntil([this, type] { return IsActive(type); }, 30);
    return pickup;
  }

  LevelManagerDive* manager = nullptr;
  CharacterControllerDive* controller = nullptr;
  CharacterCollider* collider = nullptr;
};

TEST_F(ShippedRunTest, EachShippedPickupStartsItsEffectOnTheDiverAndEndsIt) {
  StartRun();
  const engine::Transform& diver = controller->character->transform();
  const engine::Vec3 scale = diver.localScale();

  const int multiplier = manager->Multiplier();
  const engine::SceneObject* doubler = Touch(ConsumableType::SCORE_MULTIPLAYER);
  ASSERT_TRUE(IsActive(ConsumableType::SCORE_MULTIPLAYER));
  EXPECT_FALSE(doubler->activeSelf()) << "a collected pickup is hidden";
  EXPECT_EQ(manager->Multiplier(), 2 * multiplier);

  Touch(ConsumableType::INVINCIBILITY);
  ASSERT_TRUE(IsActive(ConsumableType::INVINCIBILITY));
  EXPECT_TRUE(collider->IsInvincible());

  Touch(ConsumableType::ZOOM);
  ASSERT_TRUE(IsActive(ConsumableType::ZOOM));
  EXPECT_FLOAT_EQ(diver.localScale().x, scale.x / Zoom::k_Shrink);

  controller->SetCurrentLife(2);
  Touch(ConsumableType::EXTRALIFE);
  ASSERT_TRUE(IsActive(ConsumableType::EXTRALIFE));
  EXPECT_EQ(controller->CurrentLife(), 3);

  Touch(ConsumableType::COIN_MAG);
  ASSERT_TRUE(IsActive(ConsumableType::COIN_MAG));
  // A halo well beside the diver is caught and pulled in.
  const int coins = controller->Coins();
  engine::SceneObject* halo =
      manager->poolDictionary.at("Coin").Get(diver.position() + engine::Vec3(9.0f, 0.0f, 0.0f), nullptr);
  // The run's own halos may be pulled in too: this one must be among them.
  EXPECT_TRUE(StepUntil([&] { return !halo->activeSelf(); }, 120)) << "the magnet did not pull the halo";
  EXPECT_GT(controller->Coins(), coins);

  for (const auto& [type, effect] : collider->characterFxContainer->PowerUpsFxConteiner()) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_TRUE(effect->activeInHierarchy()) << "the effect shows while the power-up runs";
    EXPECT_EQ(effect->transform().parent(), &diver) << "the effect follows the diver";
  }

  ASSERT_TRUE(StepUntil([this] { return controller->GetConsumables().empty(); }, 60 * 20));
  for (const auto& [type, effect] : collider->characterFxContainer->PowerUpsFxConteiner())
    EXPECT_FALSE(effect->activeSelf())
        << "effect of type " << static_cast<int>(type) << " outlived its power-up";
  EXPECT_FALSE(collider->IsInvincible());
  EXPECT_EQ(diver.localScale(), scale);
  EXPECT_EQ(manager->modifyMultiply.Apply(multiplier), multiplier)
      << "the doubler left the multiplier doubled";
}

TEST_F(ShippedRunTest, ASecondDoublerRestartsTheRunningOneAndLeavesNoDoublingBehind) {
  StartRun();
  const engine::Vec3 diver = controller->character->transform().position();
  Pooler& pickups = manager->powerUpsPoolDictionary.at(ConsumableType::SCORE_MULTIPLAYER);
  // The multiplier that the speed alone gives.
  const auto base = [this] {
    return static_cast<int>(std::floor(manager->SpeedRatio() * static_cast<float>(manager->speedStep))) + 1;
  };
  const auto doublers = [this] {
    std::vector<const Consumable*> found;
    for (const engine::Ref<Consumable>& c : controller->GetConsumables())
      if (c && c->GetConsumableType() == ConsumableType::SCORE_MULTIPLAYER) found.push_back(c.get());
    return found;
  };
  int framesNotDoubled = 0;
  const auto step = [&] {
    engine.Step(kFrame);
    if (!doublers().empty() && manager->Multiplier() != 2 * base()) ++framesNotDoubled;
  };

  engine::SceneObject* first = pickups.Get(diver, nullptr);
  ASSERT_TRUE(StepUntil([first] { return !first->activeSelf(); }, 30));
  const Consumable* running = first->GetComponent<Consumable>();
  ASSERT_EQ(doublers(), std::vector<const Consumable*>{running});
  for (float t = 0.0f; t < 4.0f; t += kFrame) step();

  engine::SceneObject* second = pickups.Get(diver, nullptr);
  ASSERT_NE(second, first);
  ASSERT_TRUE(StepUntil([second] { return !second->activeSelf(); }, 30))
      << "the second doubler was not collected";
  EXPECT_EQ(doublers(), std::vector<const Consumable*>{running}) << "the running doubler is the only one";
  EXPECT_LT(running->timeActive(), 0.1f) << "the second pickup restarts the running doubler";
  float restartedFor = 0.0f;
  while (!doublers().empty() && restartedFor < 2.0f * running->duration) {
    step();
    restartedFor += kFrame;
  }
  EXPECT_EQ(framesNotDoubled, 0) << "the multiplier was not doubled exactly once while a doubler ran";
  EXPECT_NEAR(restartedFor, running->duration, 0.1f)
      << "the doubler ends its full time after the second pickup";

  int framesStillDoubled = 0;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step(kFrame);
    if (manager->Multiplier() != base()) ++framesStillDoubled;
  }
  EXPECT_EQ(framesStillDoubled, 0) << "a doubler outlived the power-up";
  EXPECT_TRUE(manager->modifyMultiply.empty());
}

TEST_F(ShippedRunTest, ARunShowsTheSkyOfItsThemeInPlaceOfTheScenes) {
  StartRun(1);
  const ThemeDataDive* theme = manager->CurrentTheme();
  ASSERT_TRUE(theme && theme->sky);
  EXPECT_EQ(theme->themeName, "Frozen Falls");
  engine.Step(kFrame);  // the authored sky goes at the end of the frame
  const engine::SceneObject* holder = engine::SceneObject::Find("Sky");
  ASSERT_NE(holder, nullptr);
  const auto* themeSky = holder->GetComponent<ThemeSky>();
  ASSERT_NE(themeSky, nullptr);
  // Compares the template's identity, then the loop checks that what is on show carries that
  // template's sprite.
  EXPECT_EQ(themeSky->shownTemplate(), theme->sky.get());
  int skies = 0;
  for (const auto& child : holder->children()) {
    // Hidden children do not count as a sky on show.
    if (!child->activeSelf()) continue;
    ++skies;
    const auto* look = child->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, theme->sky->GetComponent<engine::SpriteRenderer>()->sprite);
  }
  // Zero would mean that no sky is shown, two that another one still shows beside the theme's.
  EXPECT_EQ(skies, 1);
}

}  // namespace
