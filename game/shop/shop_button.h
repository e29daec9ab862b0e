#pragma once
// ShopButton: one buy-or-select button of the character room: the currency icon of its price,
// its caption, the clickable button and the two looks of its image.

#include <memory>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ShopButton : public engine::Component {
  NIMBORA_COMPONENT(ShopButton)
 public:
  engine::Ref<engine::Image> icon;  // hidden while the button selects rather than buys
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Button> button;
  std::shared_ptr<engine::Sprite> buyButtonSprite;
  std::shared_ptr<engine::Sprite> disabledButtonSprite;

  // Shows the currency icon with that sprite, or hides it when sprite is null.
  void ShowIcon(const std::shared_ptr<engine::Sprite>& sprite);
  void SetCaption(const std::string& caption);
  void SetInteractable(bool interactable);
  void SetImage(const std::shared_ptr<engine::Sprite>& sprite);
  // Removes every click handler and adds this one, owned by owner.
  void ReplaceHandler(const engine::Object* owner, std::function<void()> handler);
  // "Selected", greyed and inert: what a confirmed item shows.
  void ShowSelected();

  static void Reflect(engine::TypeBuilder<ShopButton>& t);
};
