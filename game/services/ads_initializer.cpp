#include "game/services/ads_initializer.h"

#include "engine/core/log.h"
#include "engine/services/advertisement.h"

void AdsInitializer::Awake() {
  engine::Advertisement& ads = engine::Advertisement::Get();
  // A later scene that carries the initialiser again finds the service set up already.
  if (ads.isInitialized()) return;
  if (gameId.empty()) {
    engine::Log::Error("The advertising service needs a game id: no advert will be shown", this);
    return;
  }
  ads.Initialize(gameId, testMode);
}

NIMBORA_REGISTER_COMPONENT(AdsInitializer, "AdsInitializer", engine::Component)
