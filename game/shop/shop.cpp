#include "game/shop/shop.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/interface_sounds.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/shop/ownership.h"
#include "game/shop/shortfall_text.h"

using RuraDARizoravor::Data::DataManager;

void Shop::Start() {
  Init();
}

// The counters are rewritten from the purse on each update, so Buy does not have to touch them.
void Shop::Update() {
  const PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  if (coinCounter) coinCounter->text = std::to_string(data->coins().GetValue());
  if (premiumCounter) premiumCounter->text = std::to_string(data->premium().GetValue());
}

void Shop::SetRefreshShop(bool refresh) {
  if (refresh) Init();
}

void Shop::Init() {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data for the shop to offer from", this);
    return;
  }
  // Whatever the player data has in use at this moment becomes the confirmed choice, so running
  // this during a preview confirms that preview.
  currentSelectedAccessory = data->usedAccessory();
  currentSelectedCharacter = data->usedCharacter();
  // -1 stands for no accessory. The names are then left alone here, and ChangeAccessories sets
  // compoundName itself.
  if (currentSelectedAccessory != -1) {
    const Character* character = PopulatedCharacter(data->usedCharacter());
    const CharacterAccessories* accessory = Accessory(data->usedAccessory());
    if (character && accessory) {
      compoundName = shop::CompoundName(character->characterName, accessory->accessoryName);
      currentSelectedCompoundName = compoundName;
    }
  }
  ChangeCharacter();
}

void Shop::OfferCharacter(ShopButton& btn, bool premium, int price, int purse) {
  btn.ShowIcon(premium ? premiumCostIcon : costIcon);
  btn.SetCaption(std::to_string(price));
  btn.SetInteractable(true);
  if (purse < price) {
    btn.ReplaceHandler(this,
                       [this, premium, price] { ShowAdMessage(premium ? 0 : price, premium ? price : 0); });
    return;
  }
  // The offer is for the character it shows: the strip moves the preview at once but the next
  // character's offer comes only once its model has loaded, and a tap in between must not buy
  // the new one at the old one's price.
  const PlayerDataDive* data = PlayerDataDive::Instance();
  const int offered = data ? data->usedCharacter() : -1;
  const Character* shown = PopulatedCharacter(offered);
  const std::string name = shown ? shown->characterName : std::string();
  btn.ReplaceHandler(this, [this, premium, price, offered, name] {
    const PlayerDataDive* d = PlayerDataDive::Instance();
    if (!d || d->usedCharacter() != offered || !buySelectCharacter) return;
    Buy(name, premium ? 0 : price, premium ? price : 0, *buySelectCharacter, offered, true);
  });
}

bool Shop::PreviewedCharacterMustBeBought() const {
  PlayerDataDive* data = PlayerDataDive::Instance();
  const Character* shown = data ? PopulatedCharacter(data->usedCharacter()) : nullptr;
  if (!shown || shop::Contains(data->characters(), shown->characterName)) return false;
  const Character* entry = CharacterEntry(shown->characterName);
  if (!entry) entry = shown;
  // A free character is worn without being bought.
  return entry->cost != 0 || entry->premiumCost > 0;
}

const char* Shop::ConfirmCharacterFirstCaption() const {
  return PreviewedCharacterMustBeBought() ? "Buy this character first" : "Select this character first";
}

void Shop::OfferAccessory(ShopButton& btn, bool premium, int price, int purse, bool interactable) {
  btn.SetInteractable(interactable);
  btn.ShowIcon(premium ? premiumCostIcon : costIcon);
  btn.SetCaption(std::to_string(price));
  if (purse < price) {
    btn.ReplaceHandler(this,
                       [this, premium, price] { ShowAdMessage(premium ? 0 : price, premium ? price : 0); });
    return;
  }
  // As for characters: the button acts only for the accessory on the character it was offered for.
  const PlayerDataDive* data = PlayerDataDive::Instance();
  const int offeredAccessory = data ? data->usedAccessory() : -1;
  const int offeredCharacter = data ? data->usedCharacter() : -1;
  const std::string offeredName = compoundName;
  btn.ReplaceHandler(this, [this, premium, price, offeredAccessory, offeredCharacter, offeredName] {
    const PlayerDataDive* d = PlayerDataDive::Instance();
    if (!d || d->usedAccessory() != offeredAccessory || d->usedCharacter() != offeredCharacter ||
        compoundName != offeredName || !buySelectAccessories)
      return;
    Buy(offeredName, premium ? 0 : price, premium ? price : 0, *buySelectAccessories, offeredAccessory,
        false);
  });
}

void Shop::ChangeCharacter() {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || !Room() || !buySelectCharacter) {
    engine::Log::Error("The shop lacks its player data, its character room or its character button", this);
    return;
  }
  ShopButton& btn = *buySelectCharacter;
  btn.SetImage(btn.buyButtonSprite);
  SetLocker(false);
  // Runs before the character lookup, so the accessory button is brought up to date even when the
  // strip has no character at this position.
  ChangeAccessories();

  const int used = data->usedCharacter();
  Character* shown = PopulatedCharacter(used);
  if (!shown) {
    engine::Log::Error("There is no character at position " + std::to_string(used) + " of the strip", this);
    return;
  }
  const std::string n = shown->characterName;
  const Character* entry = CharacterEntry(n);
  if (!entry) entry = shown;
  const bool selected = used == currentSelectedCharacter;
  // Ownership is tested before price: an owned character can be selected whatever it costs.
  if (shop::Contains(data->characters(), n)) {
    SelectCheck(selected, btn, used, true);
    return;
  }
  if (entry->cost != 0) {
    SetLocker(true);
    OfferCharacter(btn, false, entry->cost, data->coins().GetValue());
  } else {
    // A coin price of 0 offers selection without ownership, unless a premium price below replaces
    // it.
    SelectCheck(selected, btn, used, true);
  }
  // A premium offer overwrites the coin offer on the same button. With a cost of 500 and a premium
  // cost of 20, the button ends up showing 20 with the premium icon, and a click charges premium
  // only.
  if (entry->premiumCost > 0 && !shop::Contains(data->characters(), DisplayedName())) {
    OfferCharacter(btn, true, entry->premiumCost, data->premium().GetValue());
    return;
  }
  // Keeps the coin offer made above, which the next call would otherwise replace with a selection.
  if (entry->cost != 0) return;
  SelectCheck(selected, btn, used, true);
}

void Shop::ChangeAccessories() {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || !buySelectAccessories) return;
  ShopButton& btn = *buySelectAccessories;
  btn.SetImage(btn.buyButtonSprite);

  const int a = data->usedAccessory();
  // Reads compoundName when called, so it must run after the name has been rebuilt. Comparing the
  // name as well as the key tells the same accessory on two characters apart.
  const auto selected = [&] {
    return currentSelectedCompoundName == compoundName && a == currentSelectedAccessory;
  };
  const CharacterAccessories* accessory = a == -1 ? nullptr : Accessory(a);
  const Character* shown = PopulatedCharacter(data->usedCharacter());
  if (!accessory || !shown) {
    // "None" is also the initial confirmed name, so a preview without an accessory can match a
    // confirmed choice without one.
    compoundName = "None";
    SelectCheck(selected(), btn, a, false);
    return;
  }
  compoundName = shop::CompoundName(shown->characterName, accessory->accessoryName);
  // The accessory can be bought only while the previewed character is the confirmed one; otherwise
  // its price is shown on an inert button.
  const bool sameCharacter = data->usedCharacter() == currentSelectedCharacter;
  const bool owned = shop::Contains(data->characterAccessories(), compoundName);
  if (accessory->cost + accessory->premiumCost != 0) {
    if (owned) {
      SelectCheck(selected(), btn, a, false);
    } else {
      OfferAccessory(btn, false, accessory->cost, data->coins().GetValue(), sameCharacter);
    }
  } else {
    SelectCheck(a == currentSelectedAccessory, btn, a, false);
  }
  if (accessory->premiumCost > 0 && !owned) {
    OfferAccessory(btn, true, accessory->premiumCost, data->premium().GetValue(), sameCharacter);
    return;
  }
  // With a coin price of 0 and no premium offer made, the call below has the last word, and unlike
  // the free case above it also compares the compound name.
  if (accessory->cost != 0) return;
  SelectCheck(selected(), btn, a, false);
}

void Shop::SelectCheck(bool isSelected, ShopButton& btn, int index, bool isCharacter) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  btn.ShowIcon(nullptr);
  const auto offerSelect = [&] {
    btn.SetCaption("Select");
    btn.SetInteractable(true);
    btn.SetImage(btn.buyButtonSprite);
    btn.ReplaceHandler(this, [this, index, isCharacter] {
      // Only the item the button was offered for: the preview may have moved on since.
      const PlayerDataDive* d = PlayerDataDive::Instance();
      if (!d || (isCharacter ? d->usedCharacter() : d->usedAccessory()) != index) return;
      ShopButton* target = (isCharacter ? buySelectCharacter : buySelectAccessories).get();
      if (target) Select(*target, index, isCharacter);
    });
  };
  const auto inert = [&](const char* caption, const std::shared_ptr<engine::Sprite>& sprite) {
    btn.SetCaption(caption);
    btn.SetInteractable(false);
    btn.SetImage(sprite);
  };
  if (isCharacter) {
    if (isSelected)
      inert("Selected", btn.disabledButtonSprite);
    else
      offerSelect();
    return;
  }
  // The button acts only for the confirmed character; for another one it says why it does not.
  const bool sameCharacter = currentSelectedCharacter == data->usedCharacter();
  if (isSelected && sameCharacter)
    inert("Selected", btn.disabledButtonSprite);
  else if (sameCharacter)
    offerSelect();
  else if (!isSelected && shop::Contains(data->characterAccessories(), compoundName))
    inert("Owned", btn.buyButtonSprite);
  else
    inert(ConfirmCharacterFirstCaption(), btn.disabledButtonSprite);
}

void Shop::Select(ShopButton& btn, int index, bool isCharacter) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  ICharacterRoom* room = Room();
  if (!data || !room) return;
  // The index is a strip position for a character and a database key for an accessory.
  if (isCharacter) {
    data->SetUsedCharacter(index);
    // Confirming a character drops the confirmed accessory. Both members must be set before
    // ChangeAccessories, which reads them to caption the accessory button.
    currentSelectedAccessory = -1;
    currentSelectedCharacter = index;
    ChangeAccessories();
    room->RefreshCharSelectorMarkers();
  } else {
    data->SetUsedAccessory(index);
    currentSelectedAccessory = index;
    currentSelectedCompoundName = compoundName;
    room->RefreshAccessoriesSelectorMarkers();
  }
  btn.SetCaption("Selected");
  btn.SetInteractable(false);
  btn.SetImage(btn.disabledButtonSprite);
}

void Shop::Buy(const std::string& name, int cost, int premiumCost, ShopButton& btn, int index,
               bool isCharacter) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  ICharacterRoom* room = Room();
  if (!data || !room) return;
  // Whatever the button showed, what is owned already is never paid for again.
  const bool owned = isCharacter ? shop::Contains(data->characters(), name)
                                 : shop::Contains(data->characterAccessories(), name);
  if (owned) {
    engine::Log::Warning("Not bought: " + name + " is owned already", this);
    return;
  }
  // The offer judged the purse when it was shown; a price read now that the purse no longer
  // covers must not leave it below zero.
  if (!shop::Charge(*data, cost, premiumCost)) {
    ShowAdMessage(cost, premiumCost);
    return;
  }
  if (isCharacter) {
    data->AddCharacter(name);
    currentSelectedAccessory = -1;
    currentSelectedCharacter = index;
    btn.SetInteractable(false);
    SetLocker(false);
    ChangeAccessories();
    room->RefreshCharSelectorMarkers();
    if (const Character* bought = CharacterEntry(name)) room->AccessoriesSelectorChecker(*bought);
  } else {
    data->AddAccessory(name);
    currentSelectedAccessory = index;
    currentSelectedCompoundName = compoundName;
    btn.SetInteractable(false);
    room->RefreshAccessoriesSelectorMarkers();
  }
  data->Save();
  InterfaceSounds::Play(purchaseSound);
  btn.ShowSelected();
  TellPurchased(isCharacter, index);
}

void Shop::TellPurchased(bool isCharacter, int index) {
  if (!purchaseNotice) return;
  const Character* character = PopulatedCharacter(isCharacter ? index : currentSelectedCharacter);
  const std::string characterName = character ? character->characterName : std::string();
  if (isCharacter) {
    purchaseNotice->Show("Bought " + characterName + "!");
    return;
  }
  // An accessory is owned for one character only: the notice says for which.
  const CharacterAccessories* accessory = Accessory(index);
  const std::string accessoryName = accessory ? accessory->accessoryName : std::string();
  purchaseNotice->Show("Bought " + accessoryName + " for " + characterName + "!");
}

void Shop::ShowAdMessage(int cost, int premiumCost) {
  InterfaceSounds::Play(purchaseRefusedSound);
  if (!getHalosWindow) return;
  // The purse may have changed since the offer was shown: say what is missing now.
  const PlayerDataDive* data = PlayerDataDive::Instance();
  if (ShortfallText* message = ShortfallText::Of(getHalosWindow.get()); message && data)
    message->Show(currency_words::ShortfallOf(*data, cost, premiumCost));
  getHalosWindow->SetActive(true);
}

// Returns to the confirmed choice in two steps, waiting in between for the room to finish its
// character. The accessory strip is disabled meanwhile; RefreshAccessoriesSelector enables it
// again.
void Shop::SkipNotSelected() {
  ICharacterRoom* room = Room();
  if (!room) return;
  if (engine::PageSnapStrip* strip = room->AccessoryStrip()) strip->SetEnabled(false);
  StartRoutine(SetupSelected());
}

// Runs both halves of the return at once, without waiting for a character to load. The argument is
// ignored.
void Shop::SkipSelected(bool) {
  if (!Room()) return;
  BeginReturn();
  EndReturn();
}

engine::Routine Shop::SetupSelected() {
  BeginReturn();
  // The room is looked up again at each check, so the wait also ends if it disappears; the second
  // half is then skipped.
  co_await engine::WaitUntil([this] {
    const ICharacterRoom* room = Room();
    return !room || room->PopulateCharacterDone();
  });
  if (Room()) EndReturn();
}

// Callers must make sure there is a room, because it is used here unchecked. The flag keeps a
// second return from requesting the character again until EndReturn clears it.
void Shop::BeginReturn() {
  const PlayerDataDive* data = PlayerDataDive::Instance();
  if (startLoadingCharacter || !data) return;
  if (data->usedCharacter() != currentSelectedCharacter) Room()->ChangeCharacterNew(currentSelectedCharacter);
  startLoadingCharacter = true;
}

void Shop::EndReturn() {
  if (compoundName != currentSelectedCompoundName) SetupAccessory(currentSelectedAccessory);
  // Cleared even when the accessory already matched, or no later return could load a character.
  startLoadingCharacter = false;
}

// Brings the player data, the displayed model and the label to the same accessory; -1 or an
// unknown key is labelled "None". A missing model or label skips just its own step.
void Shop::SetupAccessory(int accessoryIndex) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  ICharacterRoom* room = Room();
  if (!data || !room) return;
  data->SetUsedAccessory(accessoryIndex);
  if (Character* model = room->DisplayedCharacter()) model->SetupAccesory(accessoryIndex);
  if (engine::Text* label = room->AccessoryNameDisplay()) {
    const CharacterAccessories* accessory = accessoryIndex == -1 ? nullptr : Accessory(accessoryIndex);
    label->text = accessory ? accessory->accessoryName : "None";
  }
  if (buySelectAccessories) buySelectAccessories->ShowSelected();
}

void Shop::RefreshAccessoriesSelector() {
  ICharacterRoom* room = Room();
  if (!room) return;
  room->SetAllowChange(false);
  engine::PageSnapStrip* accessories = room->AccessoryStrip();
  if (accessories) accessories->SetEnabled(true);
  if (engine::PageSnapStrip* characters = room->CharacterStrip())
    characters->GoToPage(currentSelectedCharacter);
  // Page 0 stands for no accessory, so positions are shifted by one. With keys 2, 5 and 9 and 5
  // confirmed, the position is 1 and the page 2; a key that is not in the list gives -1 and so
  // page 0.
  const std::vector<int>& owned = room->OwnedAccessories();
  const auto found = std::find(owned.begin(), owned.end(), currentSelectedAccessory);
  const int position = found == owned.end() ? -1 : static_cast<int>(found - owned.begin());
  if (accessories) accessories->GoToPage(position + 1);
  room->RefreshAccessoriesSelectorMarkers();
}

// Null both when no state is set and when the state is not a character room, so one check covers
// the two cases.
ICharacterRoom* Shop::Room() const {
  return dynamic_cast<ICharacterRoom*>(gameState.get());
}

Character* Shop::PopulatedCharacter(int index) const {
  const ICharacterRoom* room = Room();
  if (!room || index < 0) return nullptr;
  const auto& characters = room->PopulatedCharacters();
  return static_cast<size_t>(index) < characters.size() ? characters[static_cast<size_t>(index)].get()
                                                        : nullptr;
}

Character* Shop::CharacterEntry(const std::string& name) {
  const DataManager* manager = DataManager::Instance();
  const ICharacterDatabase* database = manager ? manager->CharacterDatabase() : nullptr;
  return database ? database->GetCharacter(name) : nullptr;
}

// Takes a database key, not a page of the accessory strip. A missing manager, database, map or
// entry gives null.
CharacterAccessories* Shop::Accessory(int key) {
  const DataManager* manager = DataManager::Instance();
  const IAccessoriesDatabase* database = manager ? manager->AccessoriesDatabase() : nullptr;
  const IAccessoriesDatabase::IntMap* byKey = database ? database->DictionaryInt() : nullptr;
  if (!byKey) return nullptr;
  const auto found = byKey->find(key);
  return found == byKey->end() ? nullptr : found->second.get();
}

std::string Shop::DisplayedName() const {
  const ICharacterRoom* room = Room();
  const engine::Text* label = room ? room->CharNameDisplay() : nullptr;
  return label ? label->text : std::string();
}

void Shop::SetLocker(bool shown) {
  // The icon is hidden by making it fully transparent; its object stays active.
  if (lockerIcon) lockerIcon->color = shown ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0};
}

void Shop::Reflect(engine::TypeBuilder<Shop>& t) {
  t.Field("coinCounter", &Shop::coinCounter)
      .Field("premiumCounter", &Shop::premiumCounter)
      .Field("costIcon", &Shop::costIcon)
      .Field("premiumCostIcon", &Shop::premiumCostIcon)
      .Field("lockerIcon", &Shop::lockerIcon)
      .Field("gameState", &Shop::gameState)
      .Field("buySelectCharacter", &Shop::buySelectCharacter)
      .Field("buySelectAccessories", &Shop::buySelectAccessories)
      .Field("getHalosWindow", &Shop::getHalosWindow)
      .Field("purchaseNotice", &Shop::purchaseNotice)
      .Field("purchaseSound", &Shop::purchaseSound)
      .Field("purchaseRefusedSound", &Shop::purchaseRefusedSound)
      .Field("currentSelectedAccessory", &Shop::currentSelectedAccessory)
      .Field("currentSelectedCharacter", &Shop::currentSelectedCharacter)
      .Field("compoundName", &Shop::compoundName)
      .Field("currentSelectedCompoundName", &Shop::currentSelectedCompoundName)
      .Field("startLoadingCharacter", &Shop::startLoadingCharacter)
      .Op("ChangeCharacter", &Shop::ChangeCharacter)
      .Op("ChangeAccessories", &Shop::ChangeAccessories)
      .Op("SkipNotSelected", &Shop::SkipNotSelected)
      .Op("SkipSelected", &Shop::SkipSelected)
      .Op("RefreshAccessoriesSelector", &Shop::RefreshAccessoriesSelector)
      .Op("RefreshShop", &Shop::SetRefreshShop);
}

NIMBORA_REGISTER_COMPONENT(Shop, "Shop", engine::Component)
