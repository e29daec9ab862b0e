#pragma once
// Sets up the rewarded-video advertising service once, when the game starts, with the product's
// game id; until then the service has no advert ready for any placement.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class AdsInitializer : public engine::Component {
  NIMBORA_COMPONENT(AdsInitializer)
 public:
  std::string gameId;
  // The service plays test adverts that pay nothing real.
  bool testMode = false;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<AdsInitializer>& t) {
    t.Field("gameId", &AdsInitializer::gameId).Field("testMode", &AdsInitializer::testMode);
  }
};
