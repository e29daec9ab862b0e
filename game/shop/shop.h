#pragma once
// Shop: the character room's buy-and-select controller. It offers the previewed character and
// accessory for coins or premium currency, or to select them, keeps the confirmed choice apart
// from the preview and puts it back when the player leaves the room.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frame/a_state.h"
#include "game/shop/character_room.h"
#include "game/shop/shop_button.h"
#include "game/shop/shop_notice.h"

class Character;
class CharacterAccessories;

class Shop : public engine::Component {
  NIMBORA_COMPONENT(Shop)
 public:
  engine::Ref<engine::Text> coinCounter;
  engine::Ref<engine::Text> premiumCounter;
  std::shared_ptr<engine::Sprite> costIcon;
  std::shared_ptr<engine::Sprite> premiumCostIcon;
  engine::Ref<engine::Image> lockerIcon;
  engine::Ref<AState> gameState;  // the loadout state; it must be a character room
  engine::Ref<ShopButton> buySelectCharacter;
  engine::Ref<ShopButton> buySelectAccessories;
  engine::Ref<engine::SceneObject> getHalosWindow;
  engine::Ref<ShopNotice> purchaseNotice;  // tells the player a purchase went through
  std::shared_ptr<engine::AudioClip> purchaseSound;
  std::shared_ptr<engine::AudioClip> purchaseRefusedSound;  // a BUY the purse cannot pay
  int currentSelectedAccessory = -1;
  int currentSelectedCharacter = 0;
  std::string compoundName;
  std::string currentSelectedCompoundName = "None";
  bool startLoadingCharacter = false;

  void ChangeCharacter();
  void ChangeAccessories();
  void SkipNotSelected();
  void SkipSelected(bool result);
  void RefreshAccessoriesSelector();
  // Write only: true takes the confirmed choice from the player data again.
  void SetRefreshShop(bool refresh);

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<Shop>& t);

 private:
  void Init();
  void SelectCheck(bool isSelected, ShopButton& btn, int index, bool isCharacter);
  void Select(ShopButton& btn, int index, bool isCharacter);
  void Buy(const std::string& name, int cost, int premiumCost, ShopButton& btn, int index, bool isCharacter);
  // The get-halos window, saying which currency the price asks more of than the purse holds.
  void ShowAdMessage(int cost, int premiumCost);
  // Puts a character's price in coins or premium on the button, with what a click then does.
  void OfferCharacter(ShopButton& btn, bool premium, int price, int purse);
  // The accessory's offer in one currency; `interactable` only while the shown character is worn.
  void OfferAccessory(ShopButton& btn, bool premium, int price, int purse, bool interactable);
  // Whether the previewed character is for sale and not yet the player's.
  bool PreviewedCharacterMustBeBought() const;
  // What an accessory button that is inert because another character is confirmed says instead
  // of "Selected": that the previewed character must be bought, or selected, first.
  const char* ConfirmCharacterFirstCaption() const;
  // "Bought Dodu!" on the purchase notice, for the item just bought.
  void TellPurchased(bool isCharacter, int index);
  engine::Routine SetupSelected();
  void SetupAccessory(int accessoryIndex);
  // The first half of a return to the confirmed choice: start loading the confirmed character.
  void BeginReturn();
  // The second half: put the confirmed accessory back on it.
  void EndReturn();

  ICharacterRoom* Room() const;
  // The character at that strip position, or null.
  Character* PopulatedCharacter(int index) const;
  // The character database's entry under the name, or null.
  static Character* CharacterEntry(const std::string& name);
  static CharacterAccessories* Accessory(int key);
  std::string DisplayedName() const;
  void SetLocker(bool shown);
};
