/*
 * Gives the lists a null-tolerant way to change one row, so they need not know how its objects are
 * nested. The price groups are reached through the parent of their text and the button's label
 * through its first child, so the row template must keep that layout. Where a part is missing, a
 * setter does nothing.
 */
#include "game/shop/shop_item_list_item.h"

#include "engine/core/scene_object.h"

namespace {

// Switches the parent rather than the text, so whatever is grouped with the price appears and
// disappears with it. A text without a parent is left as it is.
void ShowParent(const engine::Text* text, bool shown) {
  if (!text) return;
  engine::Transform* parent = text->transform().parent();
  if (parent) parent->sceneObject().SetActive(shown);
}

// Looks at the first child alone: if another object is placed before the label, this returns null,
// SetLabel has no effect and Label returns an empty string.
engine::Text* LabelOf(const engine::Button* button) {
  if (!button || button->sceneObject().children().empty()) return nullptr;
  return button->sceneObject().children().front()->GetComponent<engine::Text>();
}

}  // namespace

void ShopItemListItem::ShowPriceGroup(bool shown) {
  ShowParent(priceText.get(), shown);
}

void ShopItemListItem::ShowPremiumGroup(bool shown) {
  ShowParent(premiumText.get(), shown);
}

void ShopItemListItem::SetLabel(const std::string& label) {
  if (engine::Text* text = LabelOf(buyButton.get())) text->text = label;
}

std::string ShopItemListItem::Label() const {
  const engine::Text* text = LabelOf(buyButton.get());
  return text ? text->text : std::string();
}

void ShopItemListItem::SetButtonSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  // Two things may be missing here, the button and its image; either one ends in a null image and
  // no change.
  if (engine::Image* image = buyButton ? buyButton->image() : nullptr) image->sprite = sprite;
}

void ShopItemListItem::SetButtonColor(const engine::Color& color) {
  if (engine::Image* image = buyButton ? buyButton->image() : nullptr) image->color = color;
}

void ShopItemListItem::SetInteractable(bool interactable) {
  if (buyButton) buyButton->SetInteractable(interactable);
}

void ShopItemListItem::ReplaceHandler(const engine::Object* owner, std::function<void()> handler) {
  if (!buyButton) return;
  // A pooled row can come back with the handler of the item it showed before; left in place, one
  // click would try to buy both items.
  buyButton->onClick.RemoveAllListeners();
  buyButton->onClick.AddListener(owner, std::move(handler));
}

void ShopItemListItem::Reflect(engine::TypeBuilder<ShopItemListItem>& t) {
  t.Field("icon", &ShopItemListItem::icon)
      .Field("nameText", &ShopItemListItem::nameText)
      .Field("priceText", &ShopItemListItem::priceText)
      .Field("premiumText", &ShopItemListItem::premiumText)
      .Field("buyButton", &ShopItemListItem::buyButton)
      .Field("countText", &ShopItemListItem::countText)
      .Field("buyButtonSprite", &ShopItemListItem::buyButtonSprite)
      .Field("disabledButtonSprite", &ShopItemListItem::disabledButtonSprite);
}

NIMBORA_REGISTER_COMPONENT(ShopItemListItem, "ShopItemListItem", engine::Component)
