#include "game/states/game_over_state_dive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/audio/sound_manager.h"
#include "game/character/character.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/data/secure_int_value.h"
#include "game/frame/game_manager.h"
#include "game/menu/reminder.h"
#include "game/services/leaderboards.h"
#include "game/states/powerup_icon_pool.h"

namespace {

// Does nothing when there is no Reminder, so Enter and RefreshButtons can both call it without a
// test.
void RefreshReminder() {
  if (Reminder* reminder = Reminder::Instance()) reminder->Refresh();
}

}  // namespace

void GameOverStateDive::Enter(AState*) {
  m_Leaving = false;
  if (canvas) canvas->SetActive(true);
  if (runButton) runButton->SetInteractable(true);
  if (!levelManager || !levelManager->characterController) {
    engine::Log::Error("The game-over state has no run manager with a character controller", this);
    return;
  }
  const CharacterControllerDive& controller = *levelManager->characterController;

  if (characterLogo && controller.character) characterLogo->sprite = controller.character->icon;
  const int runDistance = static_cast<int>(std::trunc(levelManager->WorldDistance()));
  if (scoreCount) scoreCount->text = std::to_string(levelManager->Score());
  if (distance) distance->text = "DISTANCE " + std::to_string(runDistance) + " M";
  if (coinCount) coinCount->text = std::to_string(controller.Coins());

  m_RunFinished = false;
  PlayerDataDive* player = PlayerDataDive::Instance();
  ShowBestValues(levelManager->Score(), runDistance);
  // Halos touched during the death pause reach the purse below: the challenges count them too,
  // before the popup judges whether one is complete.
  if (player) player->UpdateChallenges(*levelManager);
  if (challengePopup) {
    if (player && player->AnyChallengeComplete())
      challengePopup->Open();
    else
      challengePopup->sceneObject().SetActive(false);
  }

  m_CoinCredited = false;
  CreditCoins();

  if (SoundManager* sound = SoundManager::Instance(); sound && sound->GetStem(0) != gameOverTheme) {
    sound->SetStem(0, gameOverTheme);
    StartRoutine(sound->RestartAllStems());
  }
  RefreshReminder();
}

void GameOverStateDive::ShowBestValues(int score, int distance) {
  // The stored bests take this run only when the state is left; the screen already counts it.
  const PlayerDataDive* player = PlayerDataDive::Instance();
  const int storedScore = player ? player->bestScore() : 0;
  const int storedDistance = player ? player->bestDistance() : 0;
  const bool beaten = score > storedScore || distance > storedDistance;
  if (bestScoreText) bestScoreText->text = "Best score " + std::to_string(std::max(score, storedScore));
  if (bestDistanceText)
    bestDistanceText->text = "Best distance " + std::to_string(std::max(distance, storedDistance)) + " M";
  if (newBestLabel) newBestLabel->SetActive(beaten);
}

// Adds the run's earnings to what the player owns, at most once per entry: 120 coins owned and 30
// collected give 150. The flag is set only after Save, so a return for want of player data does
// not mark the run as paid.
void GameOverStateDive::CreditCoins() {
  if (m_CoinCredited) return;
  PlayerDataDive* player = PlayerDataDive::Instance();
  if (!player) {
    engine::Log::Error("There is no player data to credit the run's coins to", this);
    return;
  }
  const CharacterControllerDive& controller = *levelManager->characterController;
  player->SetCoins(player->coins() + SecureIntValue(controller.Coins()));
  player->SetPremium(player->premium() + SecureIntValue(controller.Premium()));
  player->Save();
  m_CoinCredited = true;
}

void GameOverStateDive::FinishRun() {
  if (m_RunFinished || !levelManager) return;
  m_RunFinished = true;
  PlayerDataDive* player = PlayerDataDive::Instance();
  if (player) {
    player->SetBestScore(levelManager->Score());
    player->SetBestDistance(static_cast<int>(std::trunc(levelManager->WorldDistance())));
  }
  Leaderboards::ReportBestValues();
  if (player) player->Save();
  levelManager->End();
}

void GameOverStateDive::Exit(AState*) {
  if (canvas) canvas->SetActive(false);
  FinishRun();
}

void GameOverStateDive::OnApplicationQuit() {
  // The state's object lives with the main scene: only the state on top holds a finished run.
  if (manager && manager->topState() == this) FinishRun();
}

void GameOverStateDive::Tick() {
  if (challengePopup && challengePopup->sceneObject().activeSelf() &&
      engine::Input::GetKeyDown(engine::KeyCode::Escape))
    challengePopup->Close();
}

bool GameOverStateDive::CanLeave() const {
  // A second press during the loading transition, or after the switch, must not end or start
  // another run.
  return !m_Leaving && levelManager && manager && manager->topState() == this;
}

void GameOverStateDive::RunAgain() {
  if (!CanLeave()) return;
  m_Leaving = true;
  // With the second-chance mark cleared, GameStateDive gives full lives and can offer the power-up
  // selector again.
  levelManager->SetIsRerun(false);
  levelManager->SetIsRerunAfterGameOver(true);
  levelManager->ClearsMovingTrolleys();
  if (GameManager* game = GameManager::Instance())
    game->SwitchState(GameStateName::GAME);
  else
    engine::Log::Error("There is no game manager to switch to GAME", this);
}

void GameOverStateDive::GoToLoadout() {
  if (!CanLeave()) return;
  m_Leaving = true;
  levelManager->SetIsRerun(false);
  // Makes the next GameStateDive entry register the icon pool if it is gone, and has the scene
  // loader uncover the screen.
  levelManager->SetIsFirstRun(true);
  levelManager->ClearPoolDestroyObjects();
  PowerupIconPool::DestroySpares();
  if (sceneLoader) {
    StartRoutine("SwithState", sceneLoader->SwithState(GameStateName::LOADOUT, true));
  } else if (GameManager* game = GameManager::Instance()) {
    engine::Log::Warning("The game-over state has no scene loader: switching without the transition", this);
    game->SwitchState(GameStateName::LOADOUT);
  }
}

void GameOverStateDive::GoToStore() {
  if (!sceneLoader) {
    engine::Log::Error("The game-over state has no scene loader to open the shop with", this);
    return;
  }
  // The shop is added over the open scene and m_Leaving stays false, so the run is not ended and
  // can still be left by the other buttons.
  StartRoutine("LoadScene", sceneLoader->LoadScene(k_ShopScene, engine::LoadSceneMode::Additive));
}

void GameOverStateDive::RefreshButtons() {
  if (runButton) runButton->SetInteractable(true);
  if (storeButton) storeButton->SetInteractable(true);
  RefreshReminder();
}

void GameOverStateDive::OpenLeaderboard() {
  // The callback holds a reference and tests it, so it does not rely on the state still being
  // there when it is called.
  const engine::Ref<GameOverStateDive> self = this;
  Leaderboards::Open([self] {
    if (self && self->noConnectionMessege) self->noConnectionMessege->SetActive(true);
  });
}

void GameOverStateDive::Reflect(engine::TypeBuilder<GameOverStateDive>& t) {
  t.Field("sceneLoader", &GameOverStateDive::sceneLoader)
      .Field("runButton", &GameOverStateDive::runButton)
      .Field("storeButton", &GameOverStateDive::storeButton)
      .Field("levelManager", &GameOverStateDive::levelManager)
      .Field("canvas", &GameOverStateDive::canvas)
      .Field("challengePopup", &GameOverStateDive::challengePopup)
      .Field("scoreCount", &GameOverStateDive::scoreCount)
      .Field("distance", &GameOverStateDive::distance)
      .Field("coinCount", &GameOverStateDive::coinCount)
      .Field("characterLogo", &GameOverStateDive::characterLogo)
      .Field("gameOverTheme", &GameOverStateDive::gameOverTheme)
      .Field("noConnectionMessege", &GameOverStateDive::noConnectionMessege)
      .Field("bestScoreText", &GameOverStateDive::bestScoreText)
      .Field("bestDistanceText", &GameOverStateDive::bestDistanceText)
      .Field("newBestLabel", &GameOverStateDive::newBestLabel)
      .Op("RunAgain", &GameOverStateDive::RunAgain)
      .Op("GoToLoadout", &GameOverStateDive::GoToLoadout)
      .Op("GoToStore", &GameOverStateDive::GoToStore)
      .Op("OpenLeaderboard", &GameOverStateDive::OpenLeaderboard)
      .Op("RefreshButtons", &GameOverStateDive::RefreshButtons);
}

NIMBORA_REGISTER_COMPONENT(GameOverStateDive, "GameOverStateDive", AState)
