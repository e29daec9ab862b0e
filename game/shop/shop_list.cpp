#include "game/shop/shop_list.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/audio/interface_sounds.h"
#include "game/data/player_data_dive.h"
#include "game/framework/poolable.h"
#include "game/shop/ownership.h"

using RuraDARizoravor::Experemental::Utilities::Poolable;

void ShopList::Open() {
  Populate();
  sceneObject().SetActive(true);
}

void ShopList::Close() {
  sceneObject().SetActive(false);
  m_RefreshCallback.clear();
}

void ShopList::Refresh() {
  // A refresh may rebuild nothing, but work on a copy all the same: a purchase runs it.
  const std::vector<std::function<void()>> refreshes = m_RefreshCallback;
  for (const auto& refresh : refreshes) refresh();
}

void ShopList::ClearItemList() {
  m_Rows.clear();
  FitListRoot();
  if (!listRoot) return;
  // Rows are judged by their own active flag: a hidden list must still give its rows back.
  std::vector<engine::SceneObject*> children;
  for (const auto& child : listRoot->children())
    if (child->activeSelf() && !child->IsDestroyPending()) children.push_back(child.get());
  for (engine::SceneObject* child : children) {
    Poolable* poolable = child->GetComponentInChildren<Poolable>(true);
    if (!poolable) continue;
    engine::SceneObject* row = &poolable->sceneObject();
    Poolable::TryPool(row);
    // A row without a pool is destroyed at the end of the frame; until then it must not show.
    if (row->IsDestroyPending()) row->SetActive(false);
  }
}

void ShopList::ForgetRows() {
  m_RefreshCallback.clear();
  m_Rows.clear();
  FitListRoot();
}

ShopItemListItem* ShopList::TakePooledRow() {
  if (!prefabItem || !listRoot) {
    engine::Log::Error("The shop list lacks its row template or its list root", this);
    return nullptr;
  }
  auto* row = Poolable::TryGetPoolable<ShopItemListItem>(&prefabItem->sceneObject());
  if (!row) {
    engine::Log::Error("The shop list's row template carries no ShopItemListItem", this);
    return nullptr;
  }
  row->sceneObject().SetActive(true);
  Place(*row);
  return row;
}

ShopItemListItem* ShopList::TakeNewRow() {
  if (!prefabItem || !listRoot) {
    engine::Log::Error("The shop list lacks its row template or its list root", this);
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(prefabItem->sceneObject(), &listRoot->transform(), false);
  auto* row = copy ? copy->GetComponent<ShopItemListItem>() : nullptr;
  if (row) Place(*row);
  return row;
}

void ShopList::Place(ShopItemListItem& row) {
  row.transform().SetParent(&listRoot->transform(), false);
  engine::Vec3 position = row.transform().localPosition();
  // Rows hang from the root's top edge, each centred in its own slot.
  position.y = -rowSpacing * (static_cast<float>(m_Rows.size()) + 0.5f);
  row.transform().SetLocalPosition(position);
  m_Rows.push_back(&row);
  FitListRoot();
}

void ShopList::FitListRoot() {
  // The root spans its rows, so that a scroll view around the list knows how far it reaches.
  auto* area = listRoot ? listRoot->GetComponent<engine::UiRect>() : nullptr;
  if (area) area->sizeDelta.y = rowSpacing * static_cast<float>(m_Rows.size());
}

void ShopList::AddRefresh(std::function<void()> refresh) {
  m_RefreshCallback.push_back(refresh);
  refresh();
}

void ShopList::ResetBuyButton(ShopItemListItem& row) {
  row.SetInteractable(true);
  if (row.buyButton) row.SetButtonColor(row.buyButton->colors.normalColor);
  row.SetButtonSprite(row.buyButtonSprite);
  row.SetLabel("BUY");
}

void ShopList::MarkOwned(ShopItemListItem& row) {
  // What is owned has no price to pay any more.
  row.ShowPriceGroup(false);
  row.ShowPremiumGroup(false);
  row.SetInteractable(false);
  row.SetButtonSprite(row.disabledButtonSprite);
  row.SetLabel("Owned");
}

void ShopList::ShowPrices(ShopItemListItem& row, int cost, int premiumCost) {
  row.ShowPriceGroup(cost != 0);
  if (cost != 0 && row.priceText) row.priceText->text = std::to_string(cost);
  row.ShowPremiumGroup(premiumCost > 0);
  if (premiumCost > 0 && row.premiumText) row.premiumText->text = std::to_string(premiumCost);
}

void ShopList::MarkShortPrices(ShopItemListItem& row, const currency_words::Shortfall& shortfall) {
  constexpr engine::Color kShort{1, 0, 0, 1};
  constexpr engine::Color kPaid{0, 0, 0, 1};
  if (row.priceText) row.priceText->color = shortfall.halos > 0 ? kShort : kPaid;
  if (row.premiumText) row.premiumText->color = shortfall.gems > 0 ? kShort : kPaid;
}

bool ShopList::ChargeOrTellShortfall(PlayerDataDive& data, int cost, int premiumCost) {
  const currency_words::Shortfall shortfall = currency_words::ShortfallOf(data, cost, premiumCost);
  if (shortfall.any()) {
    InterfaceSounds::Play(purchaseRefusedSound);
    if (onShortfall) onShortfall(shortfall);
    return false;
  }
  const bool paid = shop::Charge(data, cost, premiumCost);
  InterfaceSounds::Play(paid ? purchaseSound : purchaseRefusedSound);
  return paid;
}

void ShopList::TellPurchased(const std::string& text) const {
  if (onPurchased) onPurchased(text);
}

void ShopList::Reflect(engine::TypeBuilder<ShopList>& t) {
  t.Field("prefabItem", &ShopList::prefabItem)
      .Field("listRoot", &ShopList::listRoot)
      .Field("rowSpacing", &ShopList::rowSpacing)
      .Field("purchaseSound", &ShopList::purchaseSound)
      .Field("purchaseRefusedSound", &ShopList::purchaseRefusedSound)
      .Op("Open", &ShopList::Open)
      .Op("Close", &ShopList::Close)
      .Op("Refresh", &ShopList::Refresh)
      .Op("ClearItemList", &ShopList::ClearItemList);
}

NIMBORA_REGISTER_COMPONENT(ShopList, "ShopList", engine::Component)
