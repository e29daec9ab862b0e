#include "game/states/game_state_dive.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/routine_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/shader.h"
#include "game/audio/sound_manager.h"
#include "game/character/character_controller_dive.h"
#include "game/data/consumable_stock.h"
#include "game/data/player_data_dive.h"
#include "game/data/secure_int_value.h"
#include "game/frame/game_manager.h"
#include "game/frame/pool_manager.h"
#include "game/powerups/consumable_database.h"
#include "game/states/powerup_icon_pool.h"

namespace {

// Both overloads and SetLabel accept a missing reference, so a screen lacking some element still
// runs without it.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the whole object that carries the component, not the component alone. It takes a plain
// pointer, which is why callers pass get().
void SetShown(engine::Component* component, bool shown) {
  if (component) component->sceneObject().SetActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Null when either link is missing. StartGame, TickPowerups and UpdateUI dereference the result
// untested, so Enter and Tick check it before calling them.
CharacterControllerDive* GameStateDive::Controller() const {
  return levelManager ? levelManager->characterController.get() : nullptr;
}

void GameStateDive::Enter(AState*) {
  if (settings) settings->ApplyGameSettings();
  engine::Time::SetTimeScale(1.0f);
  if (powerUpAnimator) powerUpAnimator->ResetTrigger(openPowerUpsHash);
  if (helpHandAnimator) helpHandAnimator->ResetTrigger(startHandAnimation);
  m_CountdownElement = countdownText ? &countdownText->sceneObject() : nullptr;

  if (!levelManager || !levelManager->characterController) {
    engine::Log::Error("The in-run state has no run manager with a character controller", this);
    return;
  }
  // The registry's map is emptied when the loadout is left, so a first run registers the pool
  // again; a name still registered keeps its pool, whose template makes new copies as needed.
  if (levelManager->IsFirstRun() && !PowerupIconPool::Find()) {
    if (!powerupIconTemplate)
      engine::Log::Error("The in-run state has no power-up icon template", this);
    else if (PoolManager* registry = PoolManager::Instance())
      registry->CreatePool(PowerupIconPool::k_Name, &powerupIconTemplate->sceneObject(),
                           k_PowerupIconPoolSize);
    else
      engine::Log::Error("There is no pool registry for the power-up icons", this);
  }

  SetLabel(coinText, "0");
  SetLabel(distanceText, "0");
  SetLabel(scoreText, "0");
  oldScore = 0;
  distancePost = 0;

  m_LifeHearts.clear();
  for (int i = 0; i < k_MaxLives; ++i) {
    engine::Transform* child = lifeHeartContainer && i < lifeHeartContainer->transform().childCount()
                                   ? lifeHeartContainer->transform().GetChild(i)
                                   : nullptr;
    m_LifeHearts.push_back(child ? child->sceneObject().GetComponent<engine::Image>() : nullptr);
  }

  if (SoundManager* sound = SoundManager::Instance(); sound && sound->GetStem(0) != gameTheme) {
    sound->SetStem(0, gameTheme);
    engine::RoutineHost::Instance().StartRoutine(sound->RestartAllStems());
  }

  m_GameoverSelectionDone = false;
  m_AdvertPlaying = false;
  m_Quitting = false;
  ++m_Entry;
  StartGame();
}

void GameStateDive::StartGame() {
  CharacterControllerDive& controller = *Controller();
  PlayerDataDive* player = PlayerDataDive::Instance();
  const bool rerun = levelManager->IsRerun();
  const bool ownsPowerups = player && !player->consumables().empty();

  SetShown(canvas, true);
  SetShown(pauseMenu, false);
  SetShown(wholeUI, true);
  SetShown(pauseButton.get(), false);
  SetShown(gameOverPopup, false);

  m_SelectorAwaitsChoice = false;
  if (ownsPowerups && !rerun) PopulatePowerup();
  if (!rerun) controller.SetCurrentLife(controller.maxLife);

  levelManager->Begin();
  if (levelManager->IsFirstRun()) {
    if (sceneLoader)
      sceneLoader->FinishLoading();
    else
      engine::Log::Warning("The in-run state has no scene loader to uncover the screen", this);
  }

  if (!ownsPowerups || rerun) {
    levelManager->StartCountdown();
    if (!rerun && helpHandAnimator) helpHandAnimator->SetTrigger(startHandAnimation);
  } else if (powerUpAnimator) {
    powerUpAnimator->SetTrigger(openPowerUpsHash);
    m_SelectorAwaitsChoice = true;
  } else {
    // Without the selector's animation nothing would ever start the countdown.
    engine::Log::Error("The in-run state has no power-up selector animator; the countdown starts at once",
                       this);
    levelManager->StartCountdown();
  }

  m_Finished = false;
  m_NoSecondChance = false;
  m_PowerupIcons.clear();
  // One power-up of each kind runs at once at most (a second one of a kind restarts the first):
  // the lists of running power-ups and their icons are sized for all of them now.
  const size_t kinds = levelManager->consumableDatabase.consumbales.size();
  m_PowerupIcons.reserve(kinds);
  m_EndedPowerups.reserve(kinds);
  if (CharacterControllerDive* controller = Controller()) controller->Consumables().reserve(kinds);
  if (!rerun && currentModifier) currentModifier->OnRunStart(*this);
}

void GameStateDive::PopulatePowerup() {
  PlayerDataDive* player = PlayerDataDive::Instance();
  for (size_t i = 0; i < powerUpsButtons.size(); ++i) {
    if (!powerUpsButtons[i]) continue;
    const auto type = static_cast<ConsumableType>(i + 1);
    int count = 0;
    if (player)
      if (const auto held = player->consumables().find(type); held != player->consumables().end())
        count = held->second;
    powerUpsButtons[i]->SetInteractable(count > 0);
    // The shop sells it under the catalogue's name: the selector must not call it anything else.
    const Consumable* consumable = ConsumableDatabase::GetConsumbale(type);
    auto* label = powerUpsButtons[i]->sceneObject().GetComponentInChildren<engine::Text>(true);
    if (consumable && label) label->text = consumable->GetConsumableName();
    if (auto* picture = powerUpsButtons[i]->sceneObject().GetComponent<ConsumableIcon>())
      ShowStock(*picture, consumable, count);
  }
}

void GameStateDive::ShowStock(ConsumableIcon& picture, const Consumable* consumable, int count) {
  // The picture the shop and the held power-up show, so that the choice reads at a glance; what
  // the player holds none of is dimmed like its button.
  if (picture.iconImg) {
    picture.iconImg->sprite = consumable ? consumable->icon : nullptr;
    picture.iconImg->color.a = count > 0 ? 1.0f : 0.35f;
  }
  if (picture.numberTxt) picture.numberTxt->text = count > 0 ? "X" + std::to_string(count) : "";
}

void GameStateDive::SelectPowerup(int type) {
  // One choice per opening: later taps land while the selector closes, or after it has gone.
  if (!m_SelectorAwaitsChoice) return;
  if (type != 0 && !consumable_stock::IsPowerUpType(type)) {
    engine::Log::Error("There is no power-up of type " + std::to_string(type) + " to select", this);
    return;
  }
  m_PowerupToUse = static_cast<ConsumableType>(type);
  if (m_PowerupToUse != ConsumableType::NONE) {
    PlayerDataDive* player = PlayerDataDive::Instance();
    Consumable* consumable = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    CharacterControllerDive* controller = Controller();
    if (!player || !player->consumables().contains(m_PowerupToUse)) {
      // A button pressed by code can reach here without stock; nothing is taken or held.
      engine::Log::Error("The player holds no power-up of type " + std::to_string(type), this);
    } else if (!consumable || !controller) {
      engine::Log::Error("The power-up catalogue has no power-up of type " + std::to_string(type), this);
    } else {
      player->ConsumeWithoutSaving(m_PowerupToUse);
      controller->inventory = consumable;
    }
  }
  m_SelectorAwaitsChoice = false;
  if (powerUpAnimator) powerUpAnimator->SetTrigger(closePowerUpsHash);
  if (helpHandAnimator) helpHandAnimator->SetTrigger(startHandAnimation);
}

void GameStateDive::Tick() {
  if (m_Finished) {
    // The back key closes the second-chance popup, declining it; not while its advert plays,
    // whose own viewer takes the key.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && gameOverPopup &&
        gameOverPopup->activeInHierarchy() && !engine::Advertisement::Get().isShowing())
      GameOver();
    return;
  }
  // Everything below, including TickPowerups and UpdateUI, relies on this check.
  CharacterControllerDive* controller = Controller();
  if (!controller) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (m_Paused)
      Resume();
    else
      Pause();
  }
  // Comes before the death check, so a modifier that ends the run here is handled in the same
  // Tick.
  if (currentModifier) currentModifier->OnRunTick(*this);

  if (controller->CurrentLife() <= 0) {
    if (pauseButton) {
      pauseButton->SetInteractable(false);
      SetShown(pauseButton.get(), false);
    }
    controller->CleanConsumable();
    // The routine sets m_Finished, after which Tick stops at its first branch and the death is not
    // handled again.
    StartRoutine("WaitForGameOver", WaitForGameOver());
  }
  // These two still run in the frame of the death. That lets UpdateUI blacken the last heart, as
  // later Ticks return before reaching it.
  TickPowerups();
  UpdateUI();
}

void GameStateDive::TickPowerups() {
  CharacterControllerDive& controller = *Controller();
  std::vector<engine::Ref<Consumable>>& active = controller.Consumables();
  std::vector<EndedPowerup>& ended = m_EndedPowerups;
  ended.clear();
  // By index: a power-up's tick may add to the list.
  for (size_t i = 0; i < active.size(); ++i) {
    const engine::Ref<Consumable> consumable = active[i];
    if (!consumable) continue;
    engine::Ref<PowerupIcon> icon;
    for (const engine::Ref<PowerupIcon>& candidate : m_PowerupIcons)
      if (candidate && candidate->linkedConsumable.get() == consumable.get()) {
        icon = candidate;
        break;
      }
    consumable->Tick(controller);
    if (!consumable->active()) {
      ended.push_back({consumable, icon});
    } else if (!icon) {
      Pooler* pool = PowerupIconPool::Find();
      engine::SceneObject* object =
          pool ? pool->Get(powerupZone ? &powerupZone->transform() : nullptr, false) : nullptr;
      PowerupIcon* created = object ? object->GetComponent<PowerupIcon>() : nullptr;
      if (!created) continue;
      created->linkedConsumable = consumable;
      if (created->icon) created->icon->sprite = consumable->icon;
      m_PowerupIcons.push_back(created);
    }
  }
  for (const EndedPowerup& e : ended) {
    if (!e.consumable) continue;
    e.consumable->Ended(controller);
    if (e.icon) {
      if (Pooler* pool = PowerupIconPool::Find()) pool->Free(&e.icon->sceneObject());
      std::erase(m_PowerupIcons, e.icon);
    }
    std::erase(active, e.consumable);
  }
  ended.clear();
}

void GameStateDive::UpdateUI() {
  const CharacterControllerDive& controller = *Controller();
  SetLabel(coinText, std::to_string(controller.Coins()));
  SetLabel(premiumText, std::to_string(controller.Premium()));
  // With 2 lives, hearts 0 and 1 are white and heart 2 is black.
  for (size_t i = 0; i < m_LifeHearts.size(); ++i)
    if (m_LifeHearts[i])
      m_LifeHearts[i]->color =
          static_cast<int>(i) < controller.CurrentLife() ? engine::Color::White() : engine::Color::Black();

  // Score, multiplier and distance are refreshed only when more than delay seconds have added up.
  // At 60 frames a second and the default 0.03, two frames give about 0.033, so that is every
  // second frame.
  timeSinceLastCalled += engine::Time::DeltaTime();
  if (timeSinceLastCalled > delay) {
    scorePre = levelManager->Score();
    if (scorePre != oldScore) {
      SetLabel(scoreText, std::to_string(scorePre));
      oldScore = scorePre;
    }
    SetLabel(multiplierText, std::to_string(levelManager->Multiplier()));
    distancePre = static_cast<int>(std::floor(levelManager->WorldDistance()));
    if (distancePre != distancePost) {
      SetLabel(distanceText, std::to_string(distancePre));
      distancePost = distancePre;
    }
    timeSinceLastCalled = 0.0f;
  }

  UpdateCountdown();

  if (inventoryIcon) {
    engine::Transform* holder = inventoryIcon->transform().parent();
    Consumable* held = controller.inventory.get();
    // The held item disappears from view at death even if the inventory still has it. The sprite
    // is touched only when shown, since held may be null otherwise.
    const bool show = held && controller.CurrentLife() > 0;
    if (show) inventoryIcon->sprite = held->icon;
    if (holder) holder->sceneObject().SetActive(show);
  }
}

// Each number grows from nothing to full size before the next replaces it. At 2.9 the label is 3
// at scale 0.1, at 2.3 it is 3 at 0.7, and at 2.0 it is 2 at scale 1. Below zero the scale is 0,
// which hides the element.
void GameStateDive::UpdateCountdown() {
  if (!m_CountdownElement) return;
  const float timeToStart = levelManager->TimeToStart();
  engine::Transform& element = m_CountdownElement->transform();
  if (timeToStart >= 0.0f) {
    SetLabel(countdownText, std::to_string(static_cast<int>(std::ceil(timeToStart))));
    element.SetLocalScale(engine::Vec3(1.0f - (timeToStart - std::floor(timeToStart))));
  } else {
    element.SetLocalScale(engine::Vec3(0.0f));
  }
}

engine::Routine GameStateDive::WaitForGameOver() {
  m_Finished = true;
  levelManager->StopMove();
  engine::Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
  co_await engine::WaitSeconds{k_DeathPauseSeconds};
  // A modifier that returns false takes over from here: neither the popup nor the game-over state
  // is opened by this routine.
  if (currentModifier && !currentModifier->OnRunEnd(*this)) co_return;
  // The level manager is tested again because the wait has passed since it was last used. The
  // rerun flag means the second chance has already been spent.
  if (!levelManager || levelManager->IsRerun() || m_NoSecondChance)
    GameOver();
  else
    OpenGameOverPopup();
}

// Missing player data counts as owning 0. The button is usable from 5 coins up, the same limit
// that PremiumForLife checks: 4 is refused, 5 is enough.
void GameStateDive::OpenGameOverPopup() {
  const PlayerDataDive* player = PlayerDataDive::Instance();
  const int owned = player ? player->premium().GetValue() : 0;
  if (premiumForLifeButton) premiumForLifeButton->SetInteractable(owned > k_SecondChancePrice - 1);
  SetLabel(premiumCurrencyOwned, std::to_string(owned));
  ClearPowerup();
  SetShown(gameOverPopup, true);
}

void GameStateDive::PremiumForLife() {
  if (m_GameoverSelectionDone || m_AdvertPlaying) return;
  PlayerDataDive* player = PlayerDataDive::Instance();
  // The button is not interactable then, but a click by code reaches here all the same: the
  // purse must never go below zero.
  if (!player || player->premium().GetValue() < k_SecondChancePrice) {
    engine::Log::Warning("Not enough premium coins for a second chance", this);
    return;
  }
  m_GameoverSelectionDone = true;
  player->SetPremium(player->premium() - SecureIntValue(k_SecondChancePrice));
  SecondWind();
}

void GameStateDive::ShowRewardedAd() {
  if (m_GameoverSelectionDone) return;
  m_GameoverSelectionDone = true;
  engine::Advertisement& ads = engine::Advertisement::Get();
  if (!ads.IsReady(adsPlacementId)) {
    GameOver();
    return;
  }
  m_AdvertPlaying = true;
  const engine::Ref<GameStateDive> self = this;
  ads.Show(adsPlacementId, {[self, entry = m_Entry](engine::ShowResult result) {
             if (!self) return;
             if (entry == self->m_Entry) self->m_AdvertPlaying = false;
             // A run that left the popup some other way must not be brought back to life by a
             // late reward, under whatever screen is on top by then.
             if (!self->OffersSecondChance(entry)) {
               engine::Log::Info("The second chance's advert ended after its popup had gone", self.get());
               return;
             }
             self->HandleShowResult(result);
           }});
}

bool GameStateDive::OffersSecondChance(int entry) const {
  return entry == m_Entry && m_Finished && manager && manager->topState() == this && gameOverPopup &&
         gameOverPopup->activeInHierarchy();
}

void GameStateDive::HandleShowResult(engine::ShowResult result) {
  // SecondWind is handed over as the reward; whether it runs is decided by RewardedAds from the
  // result.
  RewardedAds::HandleResult(result, [this] { SecondWind(); });
}

void GameStateDive::EndRunWithoutSecondChance() {
  CharacterControllerDive* controller = Controller();
  if (m_Finished || !controller) return;
  m_NoSecondChance = true;
  // The next frame's death check ends the run the usual way: power-ups dropped, the world
  // stopped, the death pause, then the game-over state.
  controller->SetCurrentLife(0);
}

void GameStateDive::SecondWind() {
  if (CharacterControllerDive* controller = Controller()) controller->SetCurrentLife(1);
  if (secondChanceSound)
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>())
      source->PlayOneShot(secondChanceSound);
  levelManager->SetIsRerun(true);
  StartGame();
}

void GameStateDive::GameOver() {
  if (m_AdvertPlaying) return;
  if (GameManager* game = GameManager::Instance())
    game->SwitchState(GameStateName::GAMEOVER);
  else
    engine::Log::Error("There is no game manager to switch to GAMEOVER", this);
}

void GameStateDive::Pause() {
  // The audio pause doubles as the mark of a pause in force. A second Pause, such as one from
  // suspending the app, would find the world stopped and overwrite m_WasMoving with false, and
  // Resume would then leave it standing.
  if (m_Finished || engine::AudioListener::pause()) return;
  engine::AudioListener::SetPause(true);
  engine::Time::SetTimeScale(0.0f);
  SetShown(pauseButton.get(), false);
  SetShown(pauseMenu, true);
  SetShown(wholeUI, false);
  // Has to be read before StopMove, which would change the answer.
  m_WasMoving = levelManager && levelManager->IsMoving();
  if (levelManager) levelManager->StopMove();
  m_Paused = true;
}

void GameStateDive::Resume() {
  if (!m_Paused) return;
  m_Paused = false;
  engine::Time::SetTimeScale(1.0f);
  SetShown(pauseButton.get(), true);
  SetShown(pauseMenu, false);
  SetShown(wholeUI, true);
  // A world that stood still when the pause began stays still; only one that was moving is set
  // going again.
  if (m_WasMoving && levelManager) levelManager->StartMove(false);
  engine::AudioListener::SetPause(false);
}

void GameStateDive::OnApplicationPause(bool pauseStatus) {
  // The state's object lives with the main scene: only the state on top pauses the game.
  if (pauseStatus && manager && manager->topState() == this) Pause();
}

void GameStateDive::QuitToLoadout() {
  // Once per entry: a second press during the transition would end the run again.
  if (m_Quitting) return;
  m_Quitting = true;
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetPause(false);
  m_Paused = false;
  // The run is over: nothing may pause the transition's timer, nor tick the ended run.
  m_Finished = true;
  PowerupIconPool::DestroySpares();
  if (levelManager) {
    // This way out does not pass through the game-over state, which otherwise ends the run on its
    // exit, so End is called here.
    levelManager->End();
    levelManager->ClearPoolDestroyObjects();
    // Prepares the next entry as a fresh first run: full lives, the icon pool registered if
    // missing and the screen uncovered by the scene loader.
    levelManager->SetIsRerun(false);
    levelManager->SetIsFirstRun(true);
  }
  if (sceneLoader) {
    StartRoutine("SwithState", sceneLoader->SwithState(GameStateName::LOADOUT, true));
  } else if (GameManager* game = GameManager::Instance()) {
    engine::Log::Warning("The in-run state has no scene loader: switching without the transition", this);
    game->SwitchState(GameStateName::LOADOUT);
  }
}

void GameStateDive::Exit(AState*) {
  SetShown(canvas, false);
  ClearPowerup();
  m_Finished = true;
  m_SelectorAwaitsChoice = false;
  m_AdvertPlaying = false;
}

// Destroys the icons instead of returning them to the pool, which can make new copies from its
// template. The list is emptied as well, so no entry refers to a destroyed object.
void GameStateDive::ClearPowerup() {
  for (const engine::Ref<PowerupIcon>& icon : m_PowerupIcons)
    if (icon) engine::Destroy(&icon->sceneObject());
  m_PowerupIcons.clear();
}

void GameStateDive::Reflect(engine::TypeBuilder<GameStateDive>& t) {
  t.Field("delay", &GameStateDive::delay)
      .Field("canvas", &GameStateDive::canvas)
      .Field("levelManager", &GameStateDive::levelManager)
      .Field("gameTheme", &GameStateDive::gameTheme)
      .Field("secondChanceSound", &GameStateDive::secondChanceSound)
      .Field("sceneLoader", &GameStateDive::sceneLoader)
      .Field("coinText", &GameStateDive::coinText)
      .Field("premiumText", &GameStateDive::premiumText)
      .Field("scoreText", &GameStateDive::scoreText)
      .Field("distanceText", &GameStateDive::distanceText)
      .Field("multiplierText", &GameStateDive::multiplierText)
      .Field("countdownText", &GameStateDive::countdownText)
      .Field("powerupZone", &GameStateDive::powerupZone)
      .Field("lifeHeartContainer", &GameStateDive::lifeHeartContainer)
      .Field("powerUpsButtons", &GameStateDive::powerUpsButtons)
      .Field("powerUpAnimator", &GameStateDive::powerUpAnimator)
      .Field("helpHandAnimator", &GameStateDive::helpHandAnimator)
      .Field("pauseMenu", &GameStateDive::pauseMenu)
      .Field("wholeUI", &GameStateDive::wholeUI)
      .Field("pauseButton", &GameStateDive::pauseButton)
      .Field("inventoryIcon", &GameStateDive::inventoryIcon)
      .Field("gameOverPopup", &GameStateDive::gameOverPopup)
      .Field("premiumForLifeButton", &GameStateDive::premiumForLifeButton)
      .Field("adsForLifeButton", &GameStateDive::adsForLifeButton)
      .Field("premiumCurrencyOwned", &GameStateDive::premiumCurrencyOwned)
      .Field("powerupIconTemplate", &GameStateDive::powerupIconTemplate)
      .Field("settings", &GameStateDive::settings)
      .Field("adsPlacementId", &GameStateDive::adsPlacementId)
      .Op("Pause", &GameStateDive::Pause)
      .Op("Resume", &GameStateDive::Resume)
      .Op("QuitToLoadout", &GameStateDive::QuitToLoadout)
      .Op("SelectPowerup", &GameStateDive::SelectPowerup)
      .Op("PremiumForLife", &GameStateDive::PremiumForLife)
      .Op("ShowRewardedAd", &GameStateDive::ShowRewardedAd)
      .Op("GameOver", &GameStateDive::GameOver);
}

NIMBORA_REGISTER_COMPONENT(GameStateDive, "GameStateDive", AState)
