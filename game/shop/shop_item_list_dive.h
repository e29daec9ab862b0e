#pragma once
// ShopItemListDive: the shop's power-up list, one row per power-up of the catalogue; a purchase
// adds one to the player's stock.

#include <vector>

#include "game/powerups/consumable.h"
#include "game/powerups/consumable_type.h"
#include "game/shop/shop_list.h"

class ShopItemListDive : public ShopList {
  NIMBORA_COMPONENT(ShopItemListDive)
 public:
  // Every value of ConsumableType, ascending.
  static const std::vector<ConsumableType>& s_ConsumablesTypes();

  void Populate() override;
  void RefreshButton(ShopItemListItem& row, const Consumable& c);
  void Buy(const Consumable& c);

  static void Reflect(engine::TypeBuilder<ShopItemListDive>&) {}
};
