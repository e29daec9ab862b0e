#include "game/menu/load_out_state_dive.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/application.h"
#include "engine/content/layers.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/shader.h"
#include "engine/services/games_service.h"
#include "engine/ui/canvas_group.h"
#include "game/audio/sound_manager.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/frame/pool_manager.h"
#include "game/menu/reminder.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/leaderboard_dive.h"
#include "game/services/setting_popup_dive.h"
#include "game/shop/shop.h"
#include "game/states/game_state_dive.h"

using RuraDARizoravor::Data::DataManager;

// The operation completes the logged sentence, so pass a verb phrase: "refresh" gives "There is no
// player data for the loadout to refresh". Callers must still test the result for null.
PlayerDataDive* LoadOutStateDive::Player(const char* operation) const {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) engine::Log::Error(std::string("There is no player data for the loadout to ") + operation, this);
  return data;
}

void LoadOutStateDive::Enter(AState*) {
  if (settings) settings->ApplyLoadoutSettings();
  // The time scale is global, so a run that ended paused or slowed would otherwise carry its pace
  // into the menu.
  engine::Time::SetTimeScale(1.0f);
  PlayerDataDive* data = Player("enter");
  // Must come before Refresh below, which writes m_UsedCharacterTemp back to the player data;
  // without this read it would overwrite the stored character with an old choice.
  if (data) m_UsedCharacterTemp = data->usedCharacter();
  if (inventoryCanvas) inventoryCanvas->SetActive(true);
  if (challengePopup) challengePopup->sceneObject().SetActive(false);
  if (charPosition) charPosition->SetActive(true);
  if (data) ShowScores(data->bestScore(), data->bestDistance());
  // Both names stay blank until the population routines have content to show, so a previous
  // visit's names do not linger.
  if (charNameDisplay) charNameDisplay->text.clear();
  if (themeNameDisplay) themeNameDisplay->text.clear();
  k_UILayer = engine::Layers::NameToLayer("UI");
  // Shader globals keep their last value until set again, so effects left over from a run are
  // zeroed here.
  engine::Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
  engine::Shader::SetGlobalFloat("_DamageValue", 0.0f);
  // The stems restart only when the menu theme is not already the first stem; music that is
  // already playing goes on unbroken.
  if (SoundManager* sound = SoundManager::Instance(); sound && sound->GetStem(0) != menuTheme) {
    sound->SetStem(0, menuTheme);
    StartRoutine(sound->RestartAllStems());
  }
  // Tick takes the disabled button as its cue to poll the databases and enables it once they are
  // loaded.
  if (runButton) runButton->SetInteractable(false);
  Refresh(false);
  // Populations started from now on drop the accessory; the one Refresh started took the flag
  // when it began, and keeps it even if it must wait for content.
  m_IsFirstLoadingCharacter = false;
}

void LoadOutStateDive::ShowScores(int bestScore, int bestDistance) {
  if (scoreText) scoreText->text = "SCORE " + std::to_string(bestScore);
  if (distanceText) distanceText->text = std::to_string(bestDistance) + " M";
}

// Changes only the alpha of the canvas group; the canvas objects stay active. Does nothing when
// the canvas or its group is absent.
void LoadOutStateDive::SetUiOpacity(float alpha) {
  engine::CanvasGroup* group =
      inventoryCanvas ? inventoryCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->alpha = alpha;
}

// With fromStore false, the character and theme are populated anew; with true, only the menu's
// controls and badges are restored. Both paths undo what GoToStore did to the opacity and the
// store button.
void LoadOutStateDive::Refresh(bool fromStore) {
  if (!fromStore) {
    if (PlayerDataDive* data = Player("refresh")) {
      data->SetUsedCharacter(m_UsedCharacterTemp);
      m_IsFirstLoadingCharacter = true;
      LoadCharMenu();
      StartRoutine(PopulateCharactersNew(false));
      StartRoutine(PopulateTheme());
    }
  }
  // The shop scene closes on the back key too: a key that closed it this frame is not the menu's.
  if (fromStore) m_ShopClosedFrame = engine::Time::FrameCount();
  if (storeButton) storeButton->SetInteractable(true);
  if (runButton) runButton->sceneObject().SetActive(true);
  SetUiOpacity(1.0f);
  if (Reminder* reminder = Reminder::Instance()) reminder->Refresh();
}

void LoadOutStateDive::Tick() {
  if (runButton && !runButton->interactable()) {
    DataManager* content = DataManager::Instance();
    const bool loaded = content && content->ThemeDatabase() && content->ThemeDatabase()->Loaded() &&
                        content->CharacterDatabase() && content->CharacterDatabase()->Loaded();
    if (loaded) {
      runButton->SetInteractable(true);
      if (auto* label = runButton->sceneObject().GetComponentInChildren<engine::Text>(true))
        label->text = "Tap to Start!";
    }
  }
  if (rotateCharacterIdle && m_Character) {
    m_IdleTurnSeconds += engine::Time::DeltaTime();
    m_Character->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(IdleTurnDegrees(m_IdleTurnSeconds)), engine::Vec3(0.0f, 1.0f, 0.0f)));
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && storeButton && storeButton->interactable() &&
      m_ShopClosedFrame != engine::Time::FrameCount())
    HandleBackKey();
  if (themeSelect) {
    PlayerDataDive* data = PlayerDataDive::Instance();
    themeSelect->SetActive(data && data->themes().size() > 1);
  }
}

float LoadOutStateDive::IdleTurnDegrees(double seconds) {
  const double phase = 2.0 * std::numbers::pi * seconds / k_CharacterSwingPeriod;
  return k_CharacterSwingDegrees * static_cast<float>(std::sin(phase));
}

// One press acts on one window at most, so stacked windows close one by one over several presses.
// With nothing left to close, the press raises the quit question.
void LoadOutStateDive::HandleBackKey() {
  if (PlayerSettingsPanel::HoldsBackKey()) return;  // the controls popup over the settings closes first
  const auto shown = [](const engine::SceneObject* object) { return object && object->activeSelf(); };
  // Clicks the window's own button, so the key goes through the same actions as a tap on it.
  const auto press = [](engine::Button* button) {
    if (button) button->Click();
  };
  // Windows that open over the others close first: the deletion question over the settings,
  // the leaderboard, the quit question and the no-connection notice over the menu.
  DataDeleteConfirmationDive* deletion = settingPopup ? settingPopup->confirmationPopup.get() : nullptr;
  if (deletion && deletion->sceneObject().activeSelf()) {
    deletion->Deny();
    return;
  }
  if (leaderboardPanel && leaderboardPanel->sceneObject().activeSelf()) {
    leaderboardPanel->Close();
    return;
  }
  if (shown(quitConfirmationPopup.get())) {
    quitConfirmationPopup->SetActive(false);
    return;
  }
  if (shown(noConnectionMessege.get())) {
    noConnectionMessege->SetActive(false);
    return;
  }
  // Needed in two places: the get-halos message can be open in the character room, and then it has
  // to close before the key may leave the room.
  const bool halosShown = shown(getHalosMessage.get());
  if (m_IsCharacterCustRoom && !halosShown)
    press(backToMainView.get());
  else if (challengePopup && challengePopup->sceneObject().activeSelf())
    press(challengeQuite.get());
  else if (settingPopup && settingPopup->sceneObject().activeSelf())
    press(settingsQuite.get());
  else if (halosShown)
    press(getHalosMessageQuite.get());
  else if (quitConfirmationPopup)
    quitConfirmationPopup->SetActive(true);
}

// Steps through the owned themes and wraps at both ends. With 3 owned, going +1 from 2 gives 3 and
// wraps to 0; going -1 from 0 gives -1 and wraps to 2. The wrap lands on an end whatever the size
// of dir.
void LoadOutStateDive::ChangeTheme(int dir) {
  PlayerDataDive* data = Player("change the theme");
  if (!data) return;
  const int owned = static_cast<int>(data->themes().size());
  int theme = data->usedTheme() + dir;
  if (theme >= owned)
    theme = 0;
  else if (theme < 0)
    theme = owned - 1;
  data->SetUsedTheme(theme);
  StartRoutine(PopulateTheme());
}

// Retries once a frame until the theme can be read, then fills in the name and icon and ends.
// Because it reads the used theme afresh, routines that overlap after quick changes all show the
// current choice.
engine::Routine LoadOutStateDive::PopulateTheme() {
  // The stored index is checked against the owned list before use, negative values first, because
  // the cast to size_t would turn them into huge ones.
  const auto read = []() -> const ThemeDataDive* {
    PlayerDataDive* data = PlayerDataDive::Instance();
    DataManager* content = DataManager::Instance();
    if (!data || !content || !content->ThemeDatabase()) return nullptr;
    const int used = data->usedTheme();
    if (used < 0 || static_cast<size_t>(used) >= data->themes().size()) return nullptr;
    return content->ThemeDatabase()->GetThemeData(data->themes()[static_cast<size_t>(used)]);
  };
  while (true) {
    const bool present = read() != nullptr;
    // Waiting before the test makes every pass give up the frame; a retry without it would spin
    // forever inside one frame.
    co_await engine::NextFrame{};
    if (!present) continue;
    // Looked up again rather than kept: the database may have changed during the wait.
    if (const ThemeDataDive* theme = read()) {
      if (themeNameDisplay) themeNameDisplay->text = theme->themeName;
      if (themeIcon) themeIcon->sprite = theme->themeIcon;
      co_return;
    }
  }
}

void LoadOutStateDive::StartGame() {
  PlayerDataDive* data = Player("start a run");
  if (!data) return;
  // Exit writes this index back to the player data, so it has to hold the current accessory before
  // the state is left.
  accessorySelectorIndex = data->usedAccessory();
  // Only level 1 moves on, to 2, and it is saved at once so that the step is kept even if the run
  // is never finished.
  if (data->ftueLevel() == 1) {
    data->SetFtueLevel(2);
    data->Save();
  }
  if (!sceneLoader) {
    engine::Log::Error("The loadout has no scene loader to start the run with", this);
    return;
  }
  StartRoutine(sceneLoader->SwithState(GameStateName::GAME, false));
}

// Takes down what the menu showed and hands over what the next state needs. The model is destroyed
// and its reference cleared, so later checks of m_Character see no model.
void LoadOutStateDive::Exit(AState* to) {
  if (challengePopup) challengePopup->sceneObject().SetActive(false);
  if (inventoryCanvas) inventoryCanvas->SetActive(false);
  if (engine::SceneObject* model = m_Character.get()) engine::Destroy(*model);
  m_Character = nullptr;
  if (charPosition) charPosition->SetActive(false);
  ClearItemsList(scrollSnapAccessories.get());
  ClearItemsList(horizontalScrollSnap.get());
  if (characterScrollList) characterScrollList->SetActive(false);
  if (scrollSnapAccessories) scrollSnapAccessories->SetEnabled(false);
  if (PlayerDataDive* data = Player("leave")) data->SetUsedAccessory(accessorySelectorIndex);
  if (PoolManager* pools = PoolManager::Instance()) pools->PoolCollection().clear();
  // Only a run consumes the modifier. Moving it out leaves a null pointer, so a fresh default one
  // takes its place for the next run; on the way to another state the chosen modifier stays.
  if (auto* run = dynamic_cast<GameStateDive*>(to)) {
    run->currentModifier = std::move(m_CurrentModifier);
    m_CurrentModifier = std::make_shared<Modifier>();
  }
}

// Commits the current selection first, so the shop opens on the character shown in the menu. The
// early returns come before the interface is hidden, so a failure leaves the menu usable.
void LoadOutStateDive::GoToStore() {
  PlayerDataDive* data = Player("open the shop");
  if (!data) return;
  data->SetUsedCharacter(m_UsedCharacterTemp);
  accessorySelectorIndex = data->usedAccessory();
  if (!sceneLoader) {
    engine::Log::Error("The loadout has no scene loader to open the shop with", this);
    return;
  }
  // Additive loading keeps the menu's scene alive beneath the shop, which is why the interface is
  // made transparent instead of being shut down.
  StartRoutine(sceneLoader->LoadScene(k_ShopSceneName, engine::LoadSceneMode::Additive));
  SetUiOpacity(0.0f);
  // The shop scene has the back key while it is open (it closes on it); its close makes the button
  // interactable again.
  if (storeButton) storeButton->SetInteractable(false);
}

void LoadOutStateDive::Openleaderboard() {
  engine::GamesService& games = engine::GamesService::Get();
  if (games.IsAuthenticated()) {
    games.ShowLeaderboardUI();
    return;
  }
  // Signing in may finish after this state is gone; the callback holds a Ref and looks the state
  // up again instead of relying on this.
  const engine::Ref<LoadOutStateDive> self = this;
  games.Authenticate([self](bool success) {
    LoadOutStateDive* state = self.get();
    if (!state) return;
    if (success)
      engine::GamesService::Get().ShowLeaderboardUI();
    else if (state->noConnectionMessege)
      state->noConnectionMessege->SetActive(true);
  });
}

void LoadOutStateDive::ApplicationQuit() {
  engine::Application::Quit();
}

// The stored index is the position shifted by one, so 0 stands for no accessory: -1 is saved as 0,
// and position 2 as 3.
void LoadOutStateDive::OnApplicationQuit() {
  PlayerDataDive* data = Player("save on quitting");
  if (!data) return;
  data->SetAccessorySelectorIndex(m_UsedAccessory + 1);
  data->Save();
}

void LoadOutStateDive::ResetCharacterAndAccessories() {
  // The working copy has to be reset with the stored value, or the next Refresh or GoToStore would
  // write the old character back.
  m_UsedCharacterTemp = 0;
  if (PlayerDataDive* data = Player("reset")) {
    data->SetUsedCharacter(0);
    // Here -1 means no accessory, while 0 for the character and theme means the first one.
    data->SetUsedAccessory(-1);
    data->SetUsedTheme(0);
  }
  ShowScores(0, 0);
  ClearItemsList(scrollSnapAccessories.get());
  ClearItemsList(horizontalScrollSnap.get());
  if (shop) shop->SetRefreshShop(true);
  if (characterScrollList) characterScrollList->SetActive(false);
}

// Content binds to these strings, so renaming one breaks the scenes that use it. The two
// ChangeAccessory overloads need casts to pick one, and the overload with a step gets a name of
// its own.
void LoadOutStateDive::Reflect(engine::TypeBuilder<LoadOutStateDive>& t) {
  t.Field("inventoryCanvas", &LoadOutStateDive::inventoryCanvas)
      .Field("sceneLoader", &LoadOutStateDive::sceneLoader)
      .Field("charNameDisplay", &LoadOutStateDive::charNameDisplay)
      .Field("characterScrollList", &LoadOutStateDive::characterScrollList)
      .Field("charPosition", &LoadOutStateDive::charPosition)
      .Field("cameraAnimator", &LoadOutStateDive::cameraAnimator)
      .Field("characterIconTemplate", &LoadOutStateDive::characterIconTemplate)
      .Field("characterIconConteiner", &LoadOutStateDive::characterIconConteiner)
      .Field("characterLockedLabel", &LoadOutStateDive::characterLockedLabel)
      .Field("horizontalScrollSnap", &LoadOutStateDive::horizontalScrollSnap)
      .Field("themeNameDisplay", &LoadOutStateDive::themeNameDisplay)
      .Field("themeSelect", &LoadOutStateDive::themeSelect)
      .Field("themeIcon", &LoadOutStateDive::themeIcon)
      .Field("accessoriesSelector", &LoadOutStateDive::accessoriesSelector)
      .Field("accesoryNameDisplay", &LoadOutStateDive::accesoryNameDisplay)
      .Field("noAccessoryIconDisplay", &LoadOutStateDive::noAccessoryIconDisplay)
      .Field("noAccesoryIcon", &LoadOutStateDive::noAccesoryIcon)
      .Field("accessoryIconTemplate", &LoadOutStateDive::accessoryIconTemplate)
      .Field("itemConteiner", &LoadOutStateDive::itemConteiner)
      .Field("scrollSnapAccessories", &LoadOutStateDive::scrollSnapAccessories)
      .Field("noConnectionMessege", &LoadOutStateDive::noConnectionMessege)
      .Field("quitConfirmationPopup", &LoadOutStateDive::quitConfirmationPopup)
      .Field("challengePopup", &LoadOutStateDive::challengePopup)
      .Field("settingPopup", &LoadOutStateDive::settingPopup)
      .Field("leaderboardPanel", &LoadOutStateDive::leaderboardPanel)
      .Field("getHalosMessage", &LoadOutStateDive::getHalosMessage)
      .Field("runButton", &LoadOutStateDive::runButton)
      .Field("storeButton", &LoadOutStateDive::storeButton)
      .Field("challengeQuite", &LoadOutStateDive::challengeQuite)
      .Field("settingsQuite", &LoadOutStateDive::settingsQuite)
      .Field("getHalosMessageQuite", &LoadOutStateDive::getHalosMessageQuite)
      .Field("backToMainView", &LoadOutStateDive::backToMainView)
      .Field("scoreText", &LoadOutStateDive::scoreText)
      .Field("distanceText", &LoadOutStateDive::distanceText)
      .Field("shop", &LoadOutStateDive::shop)
      .Field("menuTheme", &LoadOutStateDive::menuTheme)
      .Field("rotateCharacterIdle", &LoadOutStateDive::rotateCharacterIdle)
      .Field("characterAnchorLoadOut", &LoadOutStateDive::characterAnchorLoadOut)
      .Field("settings", &LoadOutStateDive::settings)
      .Field("onCharacterShown", &LoadOutStateDive::onCharacterShown)
      .Op("StartGame", &LoadOutStateDive::StartGame)
      .Op("GoToStore", &LoadOutStateDive::GoToStore)
      .Op("ChangeTheme", &LoadOutStateDive::ChangeTheme)
      .Op("Openleaderboard", &LoadOutStateDive::Openleaderboard)
      .Op("ApplicationQuit", &LoadOutStateDive::ApplicationQuit)
      .Op("ChangeCharacterNew", &LoadOutStateDive::ChangeCharacterNew)
      .Op("ChangeCharacter", &LoadOutStateDive::ChangeCharacter)
      .Op("ChangeAccessory", static_cast<void (LoadOutStateDive::*)()>(&LoadOutStateDive::ChangeAccessory))
      .Op("ChangeAccessoryBy",
          static_cast<void (LoadOutStateDive::*)(int)>(&LoadOutStateDive::ChangeAccessory))
      .Op("InCharacterRoom", &LoadOutStateDive::InCharacterRoom);
}

NIMBORA_REGISTER_COMPONENT(LoadOutStateDive, "LoadOutStateDive", AState)
