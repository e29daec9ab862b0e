#pragma once
// GamePlayer: plays the whole game as a player would, through the input only. It presses run in
// the loadout, picks a power-up when the selector offers one and uses it, steers with the pilot,
// resumes a paused run, takes or declines the second chance as told, closes the challenges popup
// and runs again.

#include <cstdint>
#include <string_view>

#include "app/autopilot/button_presser.h"
#include "app/autopilot/pilot.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/input/scripted_input_source.h"

namespace autopilot {

enum class SecondChance { None, Premium, Advert };

const char* ToString(SecondChance choice);
// "none", "premium" or "advert"; false for anything else.
bool ParseSecondChance(std::string_view text, SecondChance& choice);

class GamePlayer {
 public:
  GamePlayer(engine::ScriptedInputSource& input, uint32_t seed, SecondChance choice, PilotSkill skill = {});

  // Before each frame: looks at the screen, steers, and taps what the moment asks for.
  void Update(float dt);
  // Whether to press run again on the game-over screen (the last run leaves it alone).
  void SetPlayAgain(bool again) { m_playAgain = again; }

 private:
  // A button on the screen that takes taps now, found by its path; null otherwise.
  engine::SceneObject* Tappable(std::string_view path);
  bool Shown(std::string_view path);
  void Tap(engine::SceneObject& button);
  void InLoadout();
  void InRun();
  void OnSecondChance();
  void InGameOver();

  ButtonPresser m_presser;
  Pilot m_pilot;
  SecondChance m_choice;
  bool m_playAgain = true;
  int m_waitFrames = 0;  // frames to let the screen answer the last tap
  bool m_advertAsked = false;
  int m_framesOnPopup = 0;
};

}  // namespace autopilot
