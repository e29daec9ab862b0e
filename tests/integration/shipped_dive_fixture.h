#pragma once
// The shipped game booted to a moving dive, with the run, the diver's controller and its collider
// at hand, for tests that put things on the diver and watch what follows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "game/character/character.h"
#include "game/character/character_collider.h"
#include "game/character/character_controller_dive.h"
#include "game/run/level_manager_dive.h"
#include "shipped_game_fixture.h"

class ShippedDiveTest : public ShippedGameTest {
 protected:
  // From a fixed seed, through the loadout's run button, to the world moving.
  void StartDive() {
    engine::Random::InitState(7);
    BootToLoadout();
    StartRun();
    run = LevelManagerDive::Instance();
    ASSERT_NE(run, nullptr);
    controller = run->characterController.get();
    ASSERT_NE(controller, nullptr);
    collider = controller->characterCollider.get();
    ASSERT_NE(collider, nullptr);
  }

  engine::Vec3 Diver() const { return run->characterController->character->transform().position(); }

  // An object of the level's own pool, put on the diver.
  engine::SceneObject* PutOnDiver(const std::string& pool) {
    engine::SceneObject* o = run->poolDictionary.at(pool).Get(Diver(), nullptr);
    EXPECT_NE(o, nullptr) << pool;
    return o;
  }

  LevelManagerDive* run = nullptr;
  CharacterControllerDive* controller = nullptr;
  CharacterCollider* collider = nullptr;
};
