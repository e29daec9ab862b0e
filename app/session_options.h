#pragma once
// What a headless session plays: the autopilot's choices and the limits on its runs. A replay
// keeps them, because the runner acts on them frame by frame.

#include <optional>

#include "app/autopilot/game_player.h"

namespace app {

struct SessionOptions {
  bool autopilot = false;
  int runs = 1;             // the autopilot stops after this many runs
  bool invincible = false;  // given to the run manager's `invincible` field
  float runSeconds = 0.0f;  // 0: runs end only by death
  autopilot::SecondChance secondChance = autopilot::SecondChance::None;
  float pilotSkill = 1.0f;         // the autopilot's skill, 0 to 1; a replay plays its recorded input instead
  std::optional<float> pilotHold;  // the autopilot holds this x instead of steering round anything
  float frameSeconds = 1.0f / 60.0f;
};

}  // namespace app
