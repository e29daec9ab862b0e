/*
 * Runs the reward only when the result is Finished and a callback was given; a skipped or failed
 * ad is just logged and grants nothing.
 */
#include "game/services/rewarded_ads.h"

#include "engine/core/log.h"

namespace RewardedAds {

void HandleResult(engine::ShowResult result, const std::function<void()>& reward) {
  switch (result) {
    case engine::ShowResult::Finished:
      if (reward) reward();
      return;
    case engine::ShowResult::Skipped:
      engine::Log::Info("The ad was skipped before reaching the end.");
      return;
    case engine::ShowResult::Failed:
      engine::Log::Error("The ad failed to be shown.");
      return;
  }
}

}  // namespace RewardedAds
