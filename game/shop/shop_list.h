#pragma once
// ShopList: one list of the shop scene. Opening rebuilds its rows from the content databases;
// each row keeps one refresh, run again after a purchase; rows go back to their pools when the
// list is cleared.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/shop/currency_words.h"
#include "game/shop/shop_item_list_item.h"

class PlayerDataDive;

class ShopList : public engine::Component {
  NIMBORA_COMPONENT(ShopList)
 public:
  engine::Ref<ShopItemListItem> prefabItem;  // the row template
  engine::Ref<engine::SceneObject> listRoot;
  float rowSpacing = 0.0f;  // rows stack downwards this far apart
  // What the shop shows the player after a purchase, and after a BUY the purse cannot pay.
  std::function<void(const std::string&)> onPurchased;
  std::function<void(const currency_words::Shortfall&)> onShortfall;
  std::shared_ptr<engine::AudioClip> purchaseSound;
  std::shared_ptr<engine::AudioClip> purchaseRefusedSound;  // a BUY the purse cannot pay

  virtual void Open();
  virtual void Close();
  virtual void Populate() = 0;
  void Refresh();
  void ClearItemList();

  // The rows of the current population, in order.
  const std::vector<ShopItemListItem*>& rows() const { return m_Rows; }
  size_t refreshCount() const { return m_RefreshCallback.size(); }

  static void Reflect(engine::TypeBuilder<ShopList>& t);

 protected:
  // Forgets the rows and their refreshes (the rows themselves stay where they are).
  void ForgetRows();
  // A row from the template's pool, placed under listRoot below the rows before it.
  ShopItemListItem* TakePooledRow();
  // A fresh copy of the row template, placed the same way.
  ShopItemListItem* TakeNewRow();
  // Adds the row's refresh and runs it once.
  void AddRefresh(std::function<void()> refresh);
  // The buy button ready to act: interactable, normal colour, buy sprite, "BUY".
  static void ResetBuyButton(ShopItemListItem& row);
  // Owned: inert, with the disabled sprite and "Owned".
  static void MarkOwned(ShopItemListItem& row);
  // Shows both price groups as the prices ask: a coin price unless 0, a premium price above 0.
  static void ShowPrices(ShopItemListItem& row, int cost, int premiumCost);
  // A price the purse cannot pay reads red, one it can black; the button stays tappable, so that
  // a tap can say what is missing.
  static void MarkShortPrices(ShopItemListItem& row, const currency_words::Shortfall& shortfall);
  // Charges both prices and sounds the purchase; when the purse cannot pay them, charges nothing,
  // sounds the refusal and tells what is missing.
  bool ChargeOrTellShortfall(PlayerDataDive& data, int cost, int premiumCost);
  void TellPurchased(const std::string& text) const;

 private:
  void Place(ShopItemListItem& row);
  void FitListRoot();

  std::vector<std::function<void()>> m_RefreshCallback;

  std::vector<ShopItemListItem*> m_Rows;
};
