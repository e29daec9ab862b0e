#pragma once
// GameOverStateDive: the state after a finished run. It shows the results, credits the run's
// coins once, and on leaving records and posts the best values and ends the run; from its screen
// the player runs again, goes back to the loadout, opens the shop or the leaderboard.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/challenges/challenge_ui.h"
#include "game/frame/a_state.h"
#include "game/frame/scene_loader.h"
#include "game/run/level_manager_dive.h"
#include "game/shop/character_room.h"

class GameOverStateDive : public AState, public IGameOverButtons {
  NIMBORA_COMPONENT(GameOverStateDive)
 public:
  static constexpr const char* k_ShopScene = "ShopDive_lite";

  engine::Ref<SceneLoader> sceneLoader;
  engine::Ref<engine::Button> runButton;
  engine::Ref<engine::Button> storeButton;
  engine::Ref<LevelManagerDive> levelManager;
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<ChallengeUI> challengePopup;
  engine::Ref<engine::Text> scoreCount;
  engine::Ref<engine::Text> distance;
  engine::Ref<engine::Text> coinCount;
  engine::Ref<engine::Image> characterLogo;
  std::shared_ptr<engine::AudioClip> gameOverTheme;
  engine::Ref<engine::SceneObject> noConnectionMessege;
  // The best values with this run counted, and the badge shown when the run beat either.
  engine::Ref<engine::Text> bestScoreText;
  engine::Ref<engine::Text> bestDistanceText;
  engine::Ref<engine::SceneObject> newBestLabel;

  void Enter(AState* from) override;
  void Exit(AState* to) override;
  // Escape closes the challenges popup; the state has no other per-frame work.
  void Tick() override;
  GameStateName GetName() const override { return GameStateName::GAMEOVER; }

  // Bound to the buttons of the game-over screen.
  void RunAgain();
  void GoToLoadout();
  void GoToStore();
  void OpenLeaderboard();
  // Called by the shop scene when it closes while this state is on top.
  void RefreshButtons() override;

  // A session that ends on this screen still keeps the run's results.
  void OnApplicationQuit() override;

  bool coinCredited() const { return m_CoinCredited; }

  static void Reflect(engine::TypeBuilder<GameOverStateDive>& t);

 private:
  void CreditCoins();
  void ShowBestValues(int score, int distance);
  void FinishRun();
  bool CanLeave() const;

  bool m_CoinCredited = false;
  bool m_Leaving = false;  // run again or back to the loadout was chosen in this entry
  // The run of this entry has been recorded and ended: leaving after a quit must not record it
  // again, nor end the next run.
  bool m_RunFinished = true;
};
