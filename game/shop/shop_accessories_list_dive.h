#pragma once
// ShopAccessoriesListDive: the shop's accessory list. Its own strip shows the owned characters
// that can wear accessories; the rows are the accessories that fit the character on show, each
// sold for that character alone.

#include <string>
#include <vector>

#include "engine/ui/page_snap_strip.h"
#include "game/menu/shop_character_selector.h"
#include "game/shop/shop_list.h"

class Character;

class ShopAccessoriesListDive : public ShopList {
  NIMBORA_COMPONENT(ShopAccessoriesListDive)
 public:
  // Template of a character icon: an image on its root shows the character's icon.
  engine::Ref<ShopCharacterSelector> characterIconTemplate;
  engine::Ref<engine::SceneObject> characterIconConteiner;
  engine::Ref<engine::PageSnapStrip> horizontalScrollSnap;
  std::vector<engine::Ref<Character>> populatedCharacters;
  int startingPage = 0;

  void Open() override;
  void Close() override;
  void Populate() override;
  // The strip turned to another character: its accessories replace the rows.
  void SelectCharacter();
  void RefreshButton(ShopItemListItem& row, const std::string& compoundName, int cost, int premiumCost);
  void Buy(const std::string& name, int cost, int premiumCost);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ShopAccessoriesListDive>& t);

 private:
  void BuildRows(const Character& character);
  // The character icons now under the container, in order.
  // The character icons under the container, in order, leaving out those on their way out.
  std::vector<ShopCharacterSelector*> Icons() const;
};
