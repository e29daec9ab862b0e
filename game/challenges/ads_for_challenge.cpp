#include "game/challenges/ads_for_challenge.h"

#include "engine/core/log.h"
#include "game/challenges/challenge_ui.h"
#include "game/data/player_data_dive.h"

void AdsForChallenge::Awake() {
  if (!adsButton) return;
  const engine::Ref<AdsForChallenge> self = this;
  adsButton->onClick.AddListener([self] {
    if (self) self->ShowAds();
  });
}

void AdsForChallenge::OnEnable() {
  // Hidden first, so that the early return below leaves no offer on show.
  if (adsButton) adsButton->sceneObject().SetActive(false);
  if (newChallengeText) newChallengeText->sceneObject().SetActive(false);
  PlayerDataDive* data = PlayerDataDive::Instance();
  // Two open challenges still leave the third slot free; with three the offer stays hidden.
  if (!data || data->challenges().size() > k_MaxChallengesForAdvert) return;
  const bool offered = engine::Advertisement::Get().IsReady(adsPlacementId);
  if (adsButton) adsButton->sceneObject().SetActive(offered);
  if (newChallengeText) newChallengeText->sceneObject().SetActive(offered);
}

void AdsForChallenge::ShowAds() {
  engine::Advertisement& ads = engine::Advertisement::Get();
  // Asked again at the click, since readiness may have changed after OnEnable.
  if (!ads.IsReady(adsPlacementId)) return;
  const engine::Ref<AdsForChallenge> self = this;
  const engine::Ref<ChallengeUI> popup = challengeUI;
  ads.Show(adsPlacementId, {[self, popup](engine::ShowResult result) {
             if (self) {
               self->HandleShowResult(result);
               return;
             }
             // The slot went with a rebuild while the advert played: the watched advert still
             // adds its challenge, and a popup still shown shows it.
             RewardedAds::HandleResult(result, [popup] {
               // AddAndSave stands first in the condition, so the challenge is added even when the
               // popup is gone or hidden. Open would activate a closed popup, hence the activity
               // check.
               if (AddAndSave() && popup && popup->sceneObject().activeInHierarchy()) popup->Open();
             });
           }});
}

void AdsForChallenge::HandleShowResult(engine::ShowResult result) {
  RewardedAds::HandleResult(result, [this] { AddNewChallenge(); });
}

void AdsForChallenge::AddNewChallenge() {
  if (!AddAndSave()) return;
  if (challengeUI) challengeUI->Open();
}

bool AdsForChallenge::AddAndSave() {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) {
    engine::Log::Error("There is no player data to add the challenge to");
    return false;
  }
  data->AddChallenge();
  data->Save();
  return true;
}

void AdsForChallenge::Reflect(engine::TypeBuilder<AdsForChallenge>& t) {
  t.Field("challengeUI", &AdsForChallenge::challengeUI)
      .Field("newChallengeText", &AdsForChallenge::newChallengeText)
      .Field("adsButton", &AdsForChallenge::adsButton)
      .Field("adsPlacementId", &AdsForChallenge::adsPlacementId)
      .Op("ShowAds", &AdsForChallenge::ShowAds)
      .Op("AddNewChallenge", &AdsForChallenge::AddNewChallenge);
}

NIMBORA_REGISTER_COMPONENT(AdsForChallenge, "AdsForChallenge", engine::Component)
