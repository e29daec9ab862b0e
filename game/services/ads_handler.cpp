/*
 * Plays a rewarded advert if one is ready and credits its reward; a live button and the fallback
 * for one already gone both go through Pay, and save only when it succeeds.
 */
#include "game/services/ads_handler.h"

#include "engine/core/log.h"
#include "game/data/player_data_dive.h"
#include "game/data/secure_int_value.h"

void AdsHandler::OnEnable() {
  if (button) button->SetInteractable(engine::Advertisement::Get().IsReady(adsPlacementId));
}

void AdsHandler::ShowAds() {
  engine::Advertisement& ads = engine::Advertisement::Get();
  // OnEnable's answer may be out of date by now, so readiness is asked again.
  if (!ads.IsReady(adsPlacementId)) return;
  // A watched advert is paid even when the button is gone by the time it ends.
  const engine::Ref<AdsHandler> self = this;
  // Amount and currency are copied here, so the fallback can pay without reading the component's
  // fields.
  ads.Show(adsPlacementId,
           {[self, amount = rewardedCoinsCount, premium = isPremium](engine::ShowResult result) {
             if (self)
               self->HandleShowResult(result);
             else
               RewardedAds::HandleResult(result, [amount, premium] {
                 if (Pay(amount, premium)) PlayerDataDive::Instance()->Save();
               });
           }});
}

void AdsHandler::HandleShowResult(engine::ShowResult result) {
  RewardedAds::HandleResult(result, [this] { AddCoins(); });
}

void AdsHandler::AddCoins() {
  // A failed Pay means there is no player data, so the refresh and the Instance call below are
  // skipped.
  if (!Pay(rewardedCoinsCount, isPremium)) return;
  refresh.Invoke();
  PlayerDataDive::Instance()->Save();
}

bool AdsHandler::Pay(int amount, bool premium) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data to pay the advert's reward into");
    return false;
  }
  if (premium)
    data->SetPremium(data->premium() + SecureIntValue(amount));
  else
    data->SetCoins(data->coins() + SecureIntValue(amount));
  return true;
}

NIMBORA_REGISTER_COMPONENT(AdsHandler, "AdsHandler", engine::Component)
