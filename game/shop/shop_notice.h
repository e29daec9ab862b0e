#pragma once
// ShopNotice: a short message that tells the player a purchase went through. It shows for a
// moment on real time (a shop can open over a paused game) and hides again by itself.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"

class ShopNotice : public engine::Component {
  NIMBORA_COMPONENT(ShopNotice)
 public:
  engine::Ref<engine::Text> message;
  float showSeconds = 1.8f;

  // Shows the text, restarting the time when a notice is already up.
  void Show(const std::string& text);
  const std::string& shownText() const;

  void Update() override;

  static void Reflect(engine::TypeBuilder<ShopNotice>& t);

 private:
  float m_Left = 0.0f;
};
