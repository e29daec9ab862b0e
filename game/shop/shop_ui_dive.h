#pragma once
// ShopUIDive: the controller of the shop scene, loaded on top of the open scene. It shows one
// list at a time behind its tabs, shows the player's currencies and closes the scene again,
// refreshing the game state on top.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/powerups/consumable_database.h"
#include "game/shop/shop_accessories_list_dive.h"
#include "game/shop/shop_character_list_dive.h"
#include "game/shop/shop_item_list_dive.h"
#include "game/shop/shop_notice.h"
#include "game/shop/shop_theme_list_dive.h"

class ShopUIDive : public engine::Component {
  NIMBORA_COMPONENT(ShopUIDive)
 public:
  ConsumableDatabase consumableDatabase;
  engine::Ref<ShopItemListDive> itemList;
  engine::Ref<ShopCharacterListDive> characterList;
  engine::Ref<ShopAccessoriesListDive> accessoriesList;
  engine::Ref<ShopThemeListDive> themeList;
  std::string scaneName = "ShopDive_lite";
  engine::Ref<engine::Text> coinCounter;
  engine::Ref<engine::Text> premiumCounter;
  engine::Ref<engine::Button> getHalosMessageQuite;
  engine::Ref<engine::SceneObject> getHalosMessage;
  engine::Ref<ShopNotice> purchaseNotice;
  engine::Ref<engine::Button> itemListButton;
  engine::Ref<engine::Button> characterListButton;
  engine::Ref<engine::Button> accessoriesListButton;
  engine::Ref<engine::Button> themeListButton;
  engine::Ref<engine::Button> prevButton;
  engine::Event<> ClearItemList;

  ShopList* openList() const { return m_OpenList.get(); }

  void OpenItemList();
  void OpenCharacterList();
  void OpenThemeList();
  void OpenAccessoriesList();
  void CloseScene();
  // What the get-halos window's close button runs.
  void CloseGetHalosMessage();

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ShopUIDive>& t);

 private:
  void OpenTab(ShopList* list, engine::Button* tab);
  // Every list tells its purchases on the notice and what a BUY lacks in the get-halos window.
  void ConnectFeedback(ShopList* list);
  void ShowShortfall(const currency_words::Shortfall& shortfall);

  engine::Ref<ShopList> m_OpenList;
  bool m_Closing = false;
};
