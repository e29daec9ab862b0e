/*
 * Applies an icon, caption, image and click handler to one button, each setter doing nothing when
 * the part it needs is not assigned. ShowSelected is built from the other setters, so a confirmed
 * item follows the same null rules.
 */
#include "game/shop/shop_button.h"

#include "engine/core/scene_object.h"

void ShopButton::ShowIcon(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!icon) return;
  // A null sprite leaves the old one on the image and only switches the icon's object off, so
  // nothing blank is drawn.
  if (sprite) icon->sprite = sprite;
  icon->sceneObject().SetActive(sprite != nullptr);
}

void ShopButton::SetCaption(const std::string& caption) {
  if (priceText) priceText->text = caption;
}

void ShopButton::SetInteractable(bool interactable) {
  if (button) button->SetInteractable(interactable);
}

void ShopButton::SetImage(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!button) return;
  if (engine::Image* image = button->image()) image->sprite = sprite;
}

void ShopButton::ReplaceHandler(const engine::Object* owner, std::function<void()> handler) {
  if (!button) return;
  // Clearing first matters when the button is set up again: otherwise one click would run the
  // earlier handler as well as the new one.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(owner, std::move(handler));
}

void ShopButton::ShowSelected() {
  ShowIcon(nullptr);
  SetCaption("Selected");
  SetInteractable(false);
  SetImage(disabledButtonSprite);
}

void ShopButton::Reflect(engine::TypeBuilder<ShopButton>& t) {
  t.Field("icon", &ShopButton::icon)
      .Field("priceText", &ShopButton::priceText)
      .Field("button", &ShopButton::button)
      .Field("buyButtonSprite", &ShopButton::buyButtonSprite)
      .Field("disabledButtonSprite", &ShopButton::disabledButtonSprite);
}

NIMBORA_REGISTER_COMPONENT(ShopButton, "ShopButton", engine::Component)
