#include "game/shop/shortfall_text.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void ShortfallText::Show(const currency_words::Shortfall& shortfall) {
  auto* text = sceneObject().GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("The shortfall message has no text to write in", this);
    return;
  }
  text->text = currency_words::ShortfallMessage(shortfall);
}

ShortfallText* ShortfallText::Of(engine::SceneObject* window) {
  return window ? window->GetComponentInChildren<ShortfallText>(true) : nullptr;
}

NIMBORA_REGISTER_COMPONENT(ShortfallText, "ShortfallText", engine::Component)
