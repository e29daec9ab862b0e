#pragma once
// LoadOutStateDive: the menu between runs. It shows the best score and distance, the chosen
// character as a live model on a spring anchor, its accessory and the theme, and starts runs,
// opens the shop scene and the leaderboard. The character and accessory strips and the
// character room are in load_out_selection.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/text.h"
#include "game/challenges/challenge_ui.h"
#include "game/character/character.h"
#include "game/frame/a_state.h"
#include "game/frame/scene_loader.h"
#include "game/framework/settings.h"
#include "game/menu/camera_animator_ui.h"
#include "game/menu/selector_icon.h"
#include "game/menu/shop_character_selector.h"
#include "game/services/loadout_reset.h"
#include "game/services/player_settings_panel.h"
#include "game/shop/character_room.h"
#include "game/states/modifier.h"

class PlayerDataDive;
class LeaderboardDive;
class SettingPopupDive;
class Shop;

class LoadOutStateDive : public AState, public ICharacterRoom, public LoadoutReset {
  NIMBORA_COMPONENT(LoadOutStateDive)
 public:
  // The displayed model turns from side to side about its vertical axis rather than all the way
  // round: a flat figure seen edge-on is a line, and past a quarter turn its hinged limbs fold over.
  static constexpr float k_CharacterSwingDegrees = 50.0f;  // to either side
  static constexpr float k_CharacterSwingPeriod = 7.0f;    // seconds for one swing there and back
  static constexpr const char* k_ShopSceneName = "ShopDive_lite";

  engine::Ref<engine::SceneObject> inventoryCanvas;  // its canvas group is the loadout's own UI group
  engine::Ref<SceneLoader> sceneLoader;
  engine::Ref<engine::Text> charNameDisplay;
  engine::Ref<engine::SceneObject> characterScrollList;
  engine::Ref<engine::SceneObject> charPosition;
  engine::Ref<RuraDARizoravor::CameraAnimatorUI> cameraAnimator;
  engine::Ref<ShopCharacterSelector> characterIconTemplate;
  engine::Ref<engine::SceneObject> characterIconConteiner;
  engine::Ref<engine::SceneObject> characterLockedLabel;
  engine::Ref<engine::PageSnapStrip> horizontalScrollSnap;
  std::vector<engine::Ref<Character>> populatedCharacters;
  std::vector<engine::Ref<ShopCharacterSelector>> charSelectorItems;
  bool allowChange = false;
  engine::Ref<engine::Text> themeNameDisplay;
  engine::Ref<engine::SceneObject> themeSelect;
  engine::Ref<engine::Image> themeIcon;
  engine::Ref<engine::SceneObject> accessoriesSelector;
  engine::Ref<engine::Text> accesoryNameDisplay;
  engine::Ref<engine::SceneObject> noAccessoryIconDisplay;
  std::shared_ptr<engine::Sprite> noAccesoryIcon;
  engine::Ref<SelectorIcon> accessoryIconTemplate;
  engine::Ref<engine::SceneObject> itemConteiner;
  engine::Ref<engine::PageSnapStrip> scrollSnapAccessories;
  std::vector<engine::Ref<SelectorIcon>> accessoriesSelectorItems;
  engine::Ref<engine::SceneObject> noConnectionMessege;
  engine::Ref<engine::SceneObject> quitConfirmationPopup;
  engine::Ref<ChallengeUI> challengePopup;
  engine::Ref<SettingPopupDive> settingPopup;
  engine::Ref<LeaderboardDive> leaderboardPanel;  // the board as the game draws it
  engine::Ref<engine::SceneObject> getHalosMessage;
  engine::Ref<engine::Button> runButton;
  engine::Ref<engine::Button> storeButton;
  engine::Ref<engine::Button> challengeQuite;
  engine::Ref<engine::Button> settingsQuite;
  engine::Ref<engine::Button> getHalosMessageQuite;
  engine::Ref<engine::Button> backToMainView;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<Shop> shop;  // the character room's buy-and-select controller
  std::shared_ptr<engine::AudioClip> menuTheme;
  bool rotateCharacterIdle = true;
  // The idle turn `seconds` into it, in degrees about the vertical axis: 0 at the start, within
  // k_CharacterSwingDegrees either way.
  static float IdleTurnDegrees(double seconds);
  engine::Ref<engine::SpringJoint2D> characterAnchorLoadOut;
  engine::Ref<RuraDARizoravor::System::Settings> settings;
  // Raised when a population has put its model on show: the character room's offers are judged
  // against the model on show, so the scene re-evaluates them here.
  engine::Event<> onCharacterShown;

  // The rules of the next run, handed to the in-run state when a run starts.
  void SetModifier(std::shared_ptr<Modifier> modifier) { m_CurrentModifier = std::move(modifier); }

  // The displayed model; the character room's shop reads it.
  engine::Ref<engine::SceneObject> m_Character;
  int accessorySelectorIndex = 0;
  int k_UILayer = 0;

  // AState.
  void Enter(AState* from) override;
  void Exit(AState* to) override;
  void Tick() override;
  GameStateName GetName() const override { return GameStateName::LOADOUT; }

  // The menu's frame.
  void Refresh(bool fromStore) override;
  void ResetCharacterAndAccessories() override;
  void StartGame();
  void GoToStore();
  void ChangeTheme(int dir);
  engine::Routine PopulateTheme();
  void Openleaderboard();
  void ApplicationQuit();
  void OnApplicationQuit() override;

  // Character and accessory selection.
  const std::vector<engine::Ref<Character>>& PopulatedCharacters() const override {
    return populatedCharacters;
  }
  bool AllowChange() const override { return allowChange; }
  void SetAllowChange(bool value) override { allowChange = value; }
  const std::vector<int>& OwnedAccessories() const override { return m_OwnedAccesories; }
  bool PopulateCharacterDone() const override { return populateCharacterDone; }
  void SetPopulateCharacterDone(bool value) { populateCharacterDone = value; }
  void SetUsedAccessory(int value) { m_UsedAccessory = value; }
  bool IsLoadingCharacter() const { return m_IsLoadingCharacter; }
  // Position of the displayed accessory in OwnedAccessories(), -1 for none.
  int UsedAccessoryPosition() const { return m_UsedAccessory; }
  bool IsCharacterCustRoom() const { return m_IsCharacterCustRoom; }

  void LoadCharMenu();
  engine::Routine PopulateCharactersNew(bool isAnimatePopulation);
  void ChangeCharacterNew(int dir) override;
  void ChangeCharacter(int dir);
  void ChangeAccessory(int dir);
  void ChangeAccessory();
  void SetupAccessory();
  void AccessoriesSelectorChecker(const Character& character) override;
  void RefreshCharSelectorMarkers() override;
  void RefreshAccessoriesSelectorMarkers() override;
  void ClearItemsList(engine::PageSnapStrip* strip);
  void InCharacterRoom(bool input);

  // The character room as its shop sees it.
  engine::Text* CharNameDisplay() const override { return charNameDisplay.get(); }
  engine::Text* AccessoryNameDisplay() const override { return accesoryNameDisplay.get(); }
  Character* DisplayedCharacter() const override {
    return m_Character ? m_Character->GetComponent<Character>() : nullptr;
  }
  engine::PageSnapStrip* CharacterStrip() const override { return horizontalScrollSnap.get(); }
  engine::PageSnapStrip* AccessoryStrip() const override { return scrollSnapAccessories.get(); }

  static void Reflect(engine::TypeBuilder<LoadOutStateDive>& t);

 private:
  // The player data, or null with the error logged on behalf of the operation.
  PlayerDataDive* Player(const char* operation) const;
  void ShowScores(int bestScore, int bestDistance);
  void SetUiOpacity(float alpha);
  void HandleBackKey();
  // The character the population shows, or null while the database cannot supply it.
  Character* LookUpUsedCharacter() const;
  void ListFittingAccessories(const Character& character);
  void ShowModel(const Character& character);
  engine::SceneObject* TakeIcon(const engine::SceneObject& original, engine::SceneObject* container);

  std::vector<int> m_OwnedAccesories;
  int m_UsedAccessory = -1;
  int m_UsedCharacterTemp = 0;
  bool m_IsLoadingCharacter = false;
  bool populateCharacterDone = false;
  bool m_IsFirstLoadingCharacter = true;
  bool m_IsCharacterCustRoom = false;
  int64_t m_ShopClosedFrame = -1;  // the frame in which the shop scene last closed over the menu
  double m_IdleTurnSeconds = 0.0;  // game time the displayed model has turned for
  std::shared_ptr<Modifier> m_CurrentModifier = std::make_shared<Modifier>();
};
