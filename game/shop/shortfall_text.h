#pragma once
// ShortfallText: the message of a "not enough" window. It says which currency the player lacks
// and how much of it, so that a price in gems is never answered with a word about halos. A
// window with an advert offers it only when the advert pays the currency that is missing, with
// a caption that says what it pays; the close button then stands alone, in the middle.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/shop/currency_words.h"

class AdsHandler;

class ShortfallText : public engine::Component {
  NIMBORA_COMPONENT(ShortfallText)
 public:
  engine::Ref<AdsHandler> advert;           // none: the window offers no advert
  engine::Ref<engine::Text> advertCaption;  // the advert button's caption
  engine::Ref<engine::UiRect> closeButton;  // centred while no advert is offered

  void Show(const currency_words::Shortfall& shortfall);

  // The message of the window `window`, if it has one.
  static ShortfallText* Of(engine::SceneObject* window);

  static void Reflect(engine::TypeBuilder<ShortfallText>& t);

 private:
  void OfferAdvert(const currency_words::Shortfall& shortfall);
  void PlaceCloseButton(bool alone);

  // Where the scene puts the close button beside the advert, taken before it is first moved.
  bool m_CloseKept = false;
  engine::Vec2 m_CloseMin{};
  engine::Vec2 m_CloseMax{};
};
