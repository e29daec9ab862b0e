#pragma once
// AState: a game state of the main scene (loadout, run, game over). The game manager keeps them
// on its stack, ticks the top one each frame and tells them when they are entered and left.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/game_state_name.h"

class GameManager;

class AState : public engine::Component {
  NIMBORA_COMPONENT(AState)
 public:
  // Set by the game manager when it registers the state.
  engine::Ref<GameManager> manager;

  // The state becomes the top; from is the previous top, null when the stack was empty.
  virtual void Enter(AState* from) = 0;
  // The state stops being the top; to is the state about to be entered.
  virtual void Exit(AState* to) = 0;
  virtual void Tick() = 0;
  virtual GameStateName GetName() const = 0;
};
