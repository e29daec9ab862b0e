#pragma once
// ShortfallText: the message of a "not enough" window. It says which currency the player lacks
// and how much of it, so that a price in gems is never answered with a word about halos.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"
#include "game/shop/currency_words.h"

class ShortfallText : public engine::Component {
  NIMBORA_COMPONENT(ShortfallText)
 public:
  void Show(const currency_words::Shortfall& shortfall);

  // The message of the window `window`, if it has one.
  static ShortfallText* Of(engine::SceneObject* window);

  static void Reflect(engine::TypeBuilder<ShortfallText>&) {}
};
