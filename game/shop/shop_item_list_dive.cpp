#include "game/shop/shop_item_list_dive.h"

#include "game/data/player_data_dive.h"
#include "game/powerups/consumable_database.h"
#include "game/shop/ownership.h"

const std::vector<ConsumableType>& ShopItemListDive::s_ConsumablesTypes() {
  static const std::vector<ConsumableType> types = [] {
    std::vector<ConsumableType> all;
    // Both ends are included, so NONE and MAX_COUNT are in the list too; Populate passes over a
    // value for which the database returns null.
    for (int type = static_cast<int>(ConsumableType::NONE);
         type <= static_cast<int>(ConsumableType::MAX_COUNT); ++type)
      all.push_back(static_cast<ConsumableType>(type));
    return all;
  }();
  return types;
}

void ShopItemListDive::Populate() {
  ForgetRows();
  ClearItemList();
  for (ConsumableType type : s_ConsumablesTypes()) {
    Consumable* c = ConsumableDatabase::GetConsumbale(type);
    if (!c) continue;
    ShopItemListItem* row = TakePooledRow();
    if (!row) return;
    row->SetButtonSprite(row->buyButtonSprite);
    if (row->nameText) row->nameText->text = c->GetConsumableName();
    ShowPrices(*row, c->GetCost(), c->GetPremiumCost());
    if (row->icon) row->icon->sprite = c->icon;
    if (row->countText) row->countText->sceneObject().SetActive(true);
    const engine::Ref<Consumable> item(c);
    row->ReplaceHandler(this, [this, item] {
      if (item) Buy(*item);
    });
    const engine::Ref<ShopItemListItem> rowRef(row);
    AddRefresh([this, rowRef, item] {
      if (rowRef && item) RefreshButton(*rowRef, *item);
    });
  }
}

void ShopItemListDive::RefreshButton(ShopItemListItem& row, const Consumable& c) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  ResetBuyButton(row);
  const auto found = data->consumables().find(c.GetConsumableType());
  // A type absent from the player's map counts as 0, so its row reads "X0".
  const int count = found == data->consumables().end() ? 0 : found->second;
  if (row.countText) row.countText->text = "X" + std::to_string(count);
  // Both balances must suffice: at a cost of 100 coins and 2 premium, a player with 150 coins and
  // 1 premium gets a disabled button.
  row.SetInteractable(CanPay(*data, c.GetCost(), c.GetPremiumCost()));
}

void ShopItemListDive::Buy(const Consumable& c) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || !Pay(*data, c.GetCost(), c.GetPremiumCost())) return;
  data->Add(c.GetConsumableType());
  Refresh();
}

NIMBORA_REGISTER_COMPONENT(ShopItemListDive, "ShopItemListDive", ShopList)
