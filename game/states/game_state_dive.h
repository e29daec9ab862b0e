#pragma once
// GameStateDive: the state of a run being played. It starts runs through the run manager, shows
// the heads-up display, ticks the active power-ups, pauses and resumes, and after a death offers
// one second chance per run before handing over to the game-over state.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/services/advertisement.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frame/a_state.h"
#include "game/frame/scene_loader.h"
#include "game/framework/settings.h"
#include "game/powerups/consumable_icon.h"
#include "game/powerups/consumable_type.h"
#include "game/powerups/powerup_icon.h"
#include "game/run/level_manager_dive.h"
#include "game/services/rewarded_ads.h"
#include "game/states/modifier.h"

class GameStateDive : public AState {
  NIMBORA_COMPONENT(GameStateDive)
 public:
  static constexpr int k_MaxLives = 3;
  static constexpr int k_SecondChancePrice = 5;
  static constexpr float k_DeathPauseSeconds = 1.0f;
  static constexpr int k_PowerupIconPoolSize = 4;

  float timeSinceLastCalled = 0.0f;
  float delay = 0.03f;
  int distancePre = 0;
  int distancePost = 0;
  int scorePre = 0;
  int oldScore = 0;
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<LevelManagerDive> levelManager;
  std::shared_ptr<engine::AudioClip> gameTheme;
  // Played on the state's own audio source when the diver comes back for a second chance.
  std::shared_ptr<engine::AudioClip> secondChanceSound;
  engine::Ref<SceneLoader> sceneLoader;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> premiumText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<engine::Text> multiplierText;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::SceneObject> powerupZone;
  // Its first k_MaxLives children are the life hearts.
  engine::Ref<engine::SceneObject> lifeHeartContainer;
  // The button of power-up type t is element t - 1.
  std::vector<engine::Ref<engine::Button>> powerUpsButtons;
  engine::Ref<engine::Animator> powerUpAnimator;
  engine::Ref<engine::Animator> helpHandAnimator;
  int startHandAnimation = engine::Animator::StringToHash("HelpHand");
  int openPowerUpsHash = engine::Animator::StringToHash("InventoryOpenAnimation");
  int closePowerUpsHash = engine::Animator::StringToHash("InventoryCloseAnimation");
  engine::Ref<engine::SceneObject> pauseMenu;
  engine::Ref<engine::SceneObject> wholeUI;
  engine::Ref<engine::Button> pauseButton;
  // Its parent object is the holder that is shown or hidden.
  engine::Ref<engine::Image> inventoryIcon;
  engine::Ref<engine::SceneObject> gameOverPopup;
  engine::Ref<engine::Button> premiumForLifeButton;
  engine::Ref<engine::SceneObject> adsForLifeButton;
  engine::Ref<engine::Text> premiumCurrencyOwned;
  engine::Ref<PowerupIcon> powerupIconTemplate;
  // Replaced by the loadout when it hands a run over; empty plays by the default rules.
  std::shared_ptr<Modifier> currentModifier = std::make_shared<Modifier>();
  engine::Ref<RuraDARizoravor::System::Settings> settings;
  std::string adsPlacementId = RewardedAds::k_PlacementId;

  void Enter(AState* from) override;
  void Exit(AState* to) override;
  void Tick() override;
  GameStateName GetName() const override { return GameStateName::GAME; }

  // Bound to the buttons of the in-run screen.
  void Pause();
  void Resume();
  void QuitToLoadout();
  void SelectPowerup(int type);
  void PremiumForLife();
  void ShowRewardedAd();
  void GameOver();

  // Suspension pauses a run; coming back leaves it paused until the player resumes.
  void OnApplicationPause(bool pauseStatus) override;

  void HandleShowResult(engine::ShowResult result);

  // Ends the run being played as if its last life had just been lost, and hands over to the
  // game-over state without offering a second chance: a run limited in time ends this way and is
  // credited like any other. Does nothing once the run has ended.
  void EndRunWithoutSecondChance();

  bool finished() const { return m_Finished; }
  ConsumableType powerupToUse() const { return m_PowerupToUse; }
  const std::vector<engine::Ref<PowerupIcon>>& powerupIcons() const { return m_PowerupIcons; }
  const std::vector<engine::Ref<engine::Image>>& lifeHearts() const { return m_LifeHearts; }

  static void Reflect(engine::TypeBuilder<GameStateDive>& t);

 private:
  void StartGame();
  void PopulatePowerup();
  // A selector button's picture and count of the power-up it offers.
  static void ShowStock(ConsumableIcon& picture, const Consumable* consumable, int count);
  void ClearPowerup();
  void UpdateUI();
  void TickPowerups();
  void UpdateCountdown();
  engine::Routine WaitForGameOver();
  void OpenGameOverPopup();
  void SecondWind();
  // The second-chance popup of this entry is still the one on top of the game.
  bool OffersSecondChance(int entry) const;
  CharacterControllerDive* Controller() const;

  bool m_Finished = true;  // no run has begun yet
  std::vector<engine::Ref<PowerupIcon>> m_PowerupIcons;
  struct EndedPowerup {
    engine::Ref<Consumable> consumable;
    engine::Ref<PowerupIcon> icon;
  };
  std::vector<EndedPowerup> m_EndedPowerups;  // kept from frame to frame for its storage
  std::vector<engine::Ref<engine::Image>> m_LifeHearts;
  engine::Ref<engine::SceneObject> m_CountdownElement;
  bool m_WasMoving = false;
  bool m_Paused = false;    // by Pause, until Resume or quitting
  bool m_Quitting = false;  // QuitToLoadout was called in this entry
  bool m_GameoverSelectionDone = false;
  bool m_NoSecondChance = false;  // EndRunWithoutSecondChance ended this run
  // The selector is open and no choice has been made yet: its closing animation leaves the
  // buttons tappable for a while, and each tap would take another power-up.
  bool m_SelectorAwaitsChoice = false;
  // The second chance's advert plays; the popup under it takes no choice until it ends.
  bool m_AdvertPlaying = false;
  // Counts entries, so that an advert's result can tell whether the entry that asked for it is
  // still the one being played.
  int m_Entry = 0;
  ConsumableType m_PowerupToUse = ConsumableType::NONE;
};
