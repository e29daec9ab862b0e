#pragma once
// ShopItemListItem: one row of a shop list: the item's icon and name, its coin and premium price
// groups, its owned count and its buy button.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ShopItemListItem : public engine::Component {
  NIMBORA_COMPONENT(ShopItemListItem)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> priceText;    // its parent is the coin price group
  engine::Ref<engine::Text> premiumText;  // its parent is the premium price group
  engine::Ref<engine::Button> buyButton;  // its first child carries the label
  engine::Ref<engine::Text> countText;
  std::shared_ptr<engine::Sprite> buyButtonSprite;
  std::shared_ptr<engine::Sprite> disabledButtonSprite;

  void ShowPriceGroup(bool shown);
  void ShowPremiumGroup(bool shown);
  void SetLabel(const std::string& label);
  // The label of the buy button, empty when it has none.
  std::string Label() const;
  void SetButtonSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void SetButtonColor(const engine::Color& color);
  void SetInteractable(bool interactable);
  // Removes every click handler of the buy button and adds this one, owned by owner.
  void ReplaceHandler(const engine::Object* owner, std::function<void()> handler);

  static void Reflect(engine::TypeBuilder<ShopItemListItem>& t);
};
