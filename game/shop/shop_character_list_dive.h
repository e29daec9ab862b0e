#pragma once
// ShopCharacterListDive: the shop's character list, the characters sold for coins or premium
// currency; a purchase makes the character owned.

#include "game/shop/shop_list.h"

class Character;

class ShopCharacterListDive : public ShopList {
  NIMBORA_COMPONENT(ShopCharacterListDive)
 public:
  void Populate() override;
  void RefreshButton(ShopItemListItem& row, const Character& c);
  void Buy(const Character& c);

  static void Reflect(engine::TypeBuilder<ShopCharacterListDive>&) {}
};
