#pragma once
// The one placement and the one result rule shared by every rewarded advert of the game: the
// reward button, the second chance after a death and the extra challenge.

#include <functional>

#include "engine/services/advertisement.h"

namespace RewardedAds {

inline constexpr const char* k_PlacementId = "rewardedVideo";

// Finished runs `reward`; skipped and failed only log, and grant nothing.
void HandleResult(engine::ShowResult result, const std::function<void()>& reward);

}  // namespace RewardedAds
