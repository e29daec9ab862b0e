#pragma once
// The run states over the real run manager: a game manager with a stand-in loadout, the in-run
// and the game-over states with every widget they drive, a scene loader without animation, the
// challenges popup, the power-up catalogue and services settings naming the two leaderboards.
// Saves made once set up are counted.

#include <string>

#include "engine/animation/animator.h"
#include "engine/services/advertisement.h"
#include "engine/services/games_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/challenges/challenge_ui.h"
#include "game/frame/a_state.h"
#include "game/frame/game_manager.h"
#include "game/frame/scene_loader.h"
#include "game/run/run_fixture.h"
#include "game/states/game_over_state_dive.h"
#include "game/states/game_state_dive.h"
#include "support/temp_content.h"

// The loadout as the run states see it: entered and left; leaving empties the pool registry's
// map, as the real one does.
class StatesTestLoadout : public AState {
  NIMBORA_COMPONENT(StatesTestLoadout)
 public:
  int entered = 0;
  void Enter(AState*) override { ++entered; }
  void Exit(AState* to) override;
  void Tick() override {}
  GameStateName GetName() const override { return GameStateName::LOADOUT; }
};

class StatesFixture : public RunFixture {
 protected:
  static constexpr const char* kBestBoard = "test.best_score";
  static constexpr const char* kDistanceBoard = "test.best_distance";

  StatesFixture();
  void SetUp() override;

  // From the loadout into a run; with no power-ups owned the countdown starts at once.
  void EnterRun();
  // Frames until the countdown has ended and the world moves.
  void UntilMoving();
  // The last life is lost; the death pause runs out.
  void Die();
  // Advert results arrive and switch transitions end.
  void Settle() { engine.StepFrames(40, 0.1f); }
  AState* Top() const { return game->topState(); }
  int Premium() const { return player->premium().GetValue(); }
  void SetPremium(int premium) { player->SetPremium(SecureIntValue(premium)); }
  engine::Advertisement& ads() { return engine::Advertisement::Get(); }
  engine::GamesService& games() { return engine::GamesService::Get(); }
  // The local player's value on a board, or -1 when it has none.
  long long BoardValue(const char* board) const;
  engine::Button* Button(const std::string& name, engine::Transform* parent = nullptr);
  engine::Text* Label(const std::string& name);
  engine::Animator* MakeAnimator(const std::string& name);
  // A power-up of the catalogue type, already active on the character.
  TestPowerUp* ActivePowerUp(ConsumableType type, float duration);

  test::TempContent content;
  GameManager* game = nullptr;
  StatesTestLoadout* loadout = nullptr;
  GameStateDive* dive = nullptr;
  GameOverStateDive* over = nullptr;
  ChallengeUI* challenges = nullptr;
  engine::SceneObject* iconTemplate = nullptr;
  int saves = 0;
};
