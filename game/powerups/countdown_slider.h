#pragma once
// A timer bar of a popup: it drains with game time and, unless held, switches the game to the
// state set on it when the time runs out. Shown again, it starts full.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/slider.h"
#include "game/frame/game_state_name.h"

class CountdownSlider : public engine::Component {
  NIMBORA_COMPONENT(CountdownSlider)
 public:
  float time = 0.0f;  // seconds left; the authored value is the full time
  engine::Ref<engine::Slider> slider;
  float savedTime = 0.0f;  // the full time, kept at start
  GameStateName gameState = GameStateName::LOADOUT;

  // Held, the bar goes on draining but never switches the state.
  bool ForceStopTimer() const { return m_ForceStopTimer; }
  void SetForceStopTimer(bool value) { m_ForceStopTimer = value; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<CountdownSlider>& t);

 private:
  bool m_ForceStopTimer = false;
};
