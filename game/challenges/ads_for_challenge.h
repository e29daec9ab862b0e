#pragma once
// AdsForChallenge: the add-challenge slot of the challenges popup. It offers a third challenge
// while an advert is ready, and adds it once the advert has been watched to the end.

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/services/advertisement.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/rewarded_ads.h"

class ChallengeUI;

class AdsForChallenge : public engine::Component {
  NIMBORA_COMPONENT(AdsForChallenge)
 public:
  // Beyond this many open challenges no advert is offered.
  static constexpr size_t k_MaxChallengesForAdvert = 2;

  engine::Ref<ChallengeUI> challengeUI;  // the popup that made this slot
  engine::Ref<engine::Text> newChallengeText;
  engine::Ref<engine::Button> adsButton;
  std::string adsPlacementId = RewardedAds::k_PlacementId;

  // The slot's button plays the advert.
  void Awake() override;
  // Shows the caption and the button exactly when a slot is free and an advert is ready.
  void OnEnable() override;
  void ShowAds();
  void HandleShowResult(engine::ShowResult result);
  // Adds a random challenge, saves and rebuilds the popup.
  void AddNewChallenge();

  static void Reflect(engine::TypeBuilder<AdsForChallenge>& t);

 private:
  // Adds and saves; false when there is no player data to add to.
  static bool AddAndSave();
};
