#pragma once
// A reward button: it plays a rewarded advert and, once the advert was watched to the end, pays
// a fixed amount of coins or premium coins.

#include <string>

#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/services/advertisement.h"
#include "engine/ui/button.h"
#include "game/services/rewarded_ads.h"

class AdsHandler : public engine::Component {
  NIMBORA_COMPONENT(AdsHandler)
 public:
  engine::Ref<engine::Button> button;
  int rewardedCoinsCount = 0;
  bool isPremium = false;
  // Runs after paying, so the screens that show the purse can refresh.
  engine::Event<> refresh;
  std::string adsPlacementId = RewardedAds::k_PlacementId;

  // Readiness is checked here only: the button keeps its state while the object stays enabled.
  void OnEnable() override;
  void ShowAds();
  void HandleShowResult(engine::ShowResult result);
  void AddCoins();

  static void Reflect(engine::TypeBuilder<AdsHandler>& t) {
    t.Field("button", &AdsHandler::button)
        .Field("rewardedCoinsCount", &AdsHandler::rewardedCoinsCount)
        .Field("isPremium", &AdsHandler::isPremium)
        .Field("refresh", &AdsHandler::refresh)
        .Field("adsPlacementId", &AdsHandler::adsPlacementId)
        .Op("ShowAds", &AdsHandler::ShowAds)
        .Op("AddCoins", &AdsHandler::AddCoins);
  }

 private:
  // Credits the reward; false when there is no player data to pay into.
  static bool Pay(int amount, bool premium);
};
