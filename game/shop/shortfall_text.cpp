#include "game/shop/shortfall_text.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/services/ads_handler.h"

void ShortfallText::Show(const currency_words::Shortfall& shortfall) {
  auto* text = sceneObject().GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("The shortfall message has no text to write in", this);
    return;
  }
  text->text = currency_words::ShortfallMessage(shortfall);
  OfferAdvert(shortfall);
}

void ShortfallText::OfferAdvert(const currency_words::Shortfall& shortfall) {
  if (!advert) return;
  // Halos from an advert do not pay a price in gems: offering them there would promise help
  // the player does not get.
  const bool helps = advert->isPremium ? shortfall.gems > 0 : shortfall.halos > 0;
  if (helps && advertCaption)
    advertCaption->text = currency_words::AdvertOffer(advert->rewardedCoinsCount, advert->isPremium);
  // Shown again, the advert asks the service afresh whether one is ready.
  advert->sceneObject().SetActive(helps);
  PlaceCloseButton(!helps);
}

void ShortfallText::PlaceCloseButton(bool alone) {
  if (!closeButton) return;
  if (!m_CloseKept) {
    m_CloseMin = closeButton->anchorMin;
    m_CloseMax = closeButton->anchorMax;
    m_CloseKept = true;
  }
  engine::Vec2 min = m_CloseMin;
  engine::Vec2 max = m_CloseMax;
  if (alone) {
    const float halfWidth = (max.x - min.x) / 2.0f;
    min.x = 0.5f - halfWidth;
    max.x = 0.5f + halfWidth;
  }
  closeButton->anchorMin = min;
  closeButton->anchorMax = max;
}

ShortfallText* ShortfallText::Of(engine::SceneObject* window) {
  return window ? window->GetComponentInChildren<ShortfallText>(true) : nullptr;
}

void ShortfallText::Reflect(engine::TypeBuilder<ShortfallText>& t) {
  t.Field("advert", &ShortfallText::advert)
      .Field("advertCaption", &ShortfallText::advertCaption)
      .Field("closeButton", &ShortfallText::closeButton);
}

NIMBORA_REGISTER_COMPONENT(ShortfallText, "ShortfallText", engine::Component)
