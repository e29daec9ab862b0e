#include "game/shop/shop_character_list_dive.h"

#include "game/character/character.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/shop/ownership.h"

using RuraDARizoravor::Data::DataManager;

void ShopCharacterListDive::Populate() {
  // ClearItemList hands the rows back but keeps the refreshes, so without this call each rebuild
  // would add another set on top of the old one.
  ForgetRows();
  ClearItemList();
  const DataManager* manager = DataManager::Instance();
  const ICharacterDatabase* database = manager ? manager->CharacterDatabase() : nullptr;
  const ICharacterDatabase::Map* characters = database ? database->Dictionary() : nullptr;
  if (!characters) return;
  for (const auto& [name, entry] : *characters) {
    Character* c = entry.get();
    // Free characters are not sold.
    if (!c || (c->cost <= 0 && c->premiumCost <= 0)) continue;
    ShopItemListItem* row = TakePooledRow();
    if (!row) return;
    row->SetButtonSprite(row->buyButtonSprite);
    if (row->icon) row->icon->sprite = c->icon;
    if (row->nameText) row->nameText->text = c->characterName;
    ShowPrices(*row, c->cost, c->premiumCost);
    // The callbacks run long after this loop, so they hold a Ref and test it before use.
    const engine::Ref<Character> item(c);
    row->ReplaceHandler(this, [this, item] {
      if (item) Buy(*item);
    });
    const engine::Ref<ShopItemListItem> rowRef(row);
    AddRefresh([this, rowRef, item] {
      if (rowRef && item) RefreshButton(*rowRef, *item);
    });
  }
}

void ShopCharacterListDive::RefreshButton(ShopItemListItem& row, const Character& c) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  if (row.countText) row.countText->text.clear();
  ResetBuyButton(row);
  row.SetInteractable(CanPay(*data, c.cost, c.premiumCost));
  // Tested after the price check so that MarkOwned has the last word: an owned character stays
  // inert however rich the player is.
  if (shop::Contains(data->characters(), c.characterName)) {
    MarkOwned(row);
    // Alpha 0 makes the button's image invisible; ResetBuyButton restores the normal colour on the
    // next refresh.
    row.SetButtonColor(engine::Color{0, 0, 0, 0});
  }
}

void ShopCharacterListDive::Buy(const Character& c) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || shop::Contains(data->characters(), c.characterName)) return;
  if (!Pay(*data, c.cost, c.premiumCost)) return;
  data->AddCharacter(c.characterName);
  data->Save();
  Populate();
}

NIMBORA_REGISTER_COMPONENT(ShopCharacterListDive, "ShopCharacterListDive", ShopList)
