#include "game/shop/shop_notice.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void ShopNotice::Show(const std::string& text) {
  if (message) message->text = text;
  m_Left = showSeconds;
  sceneObject().SetActive(true);
}

const std::string& ShopNotice::shownText() const {
  static const std::string none;
  return message ? message->text : none;
}

void ShopNotice::Update() {
  m_Left -= engine::Time::UnscaledDeltaTime();
  if (m_Left <= 0.0f) sceneObject().SetActive(false);
}

void ShopNotice::Reflect(engine::TypeBuilder<ShopNotice>& t) {
  t.Field("message", &ShopNotice::message).Field("showSeconds", &ShopNotice::showSeconds);
}

NIMBORA_REGISTER_COMPONENT(ShopNotice, "ShopNotice", engine::Component)
