#pragma once
// The open challenges of a player and the operations both player-data stores share on them.

#include <memory>
#include <string>
#include <vector>

#include "game/challenges/challenges_base_dive.h"

class LevelManagerDive;

using ChallengeList = std::vector<std::unique_ptr<ChallengesBaseDive>>;

namespace challenge_list {

inline constexpr size_t k_MinOpenChallenges = 2;

// Why a challenge read from a file cannot be used, or "" when it can. A target that is not one
// of its type's could block its slot for ever or complete at once, and a reward outside 1 to 4
// would lower or wrap the purse when claimed.
std::string UnusableReason(const ChallengesBaseDive& challenge);
// The challenge a stored entry describes, or null with a warning when its type is unknown or
// its values cannot be used; the caller tops the list up as a first start does.
std::unique_ptr<ChallengesBaseDive> FromStored(int type, float progress, float max, int reward);
// The warning for a stored challenge that is skipped.
std::string SkippedWarning(int type, const std::string& reason);

// A challenge of a type drawn uniformly from the three, with its target and reward picked.
std::unique_ptr<ChallengesBaseDive> MakeRandom();
// Appends new random challenges while fewer than two are open.
void FillToMinimum(ChallengeList& challenges);
void StartAll(ChallengeList& challenges, LevelManagerDive& manager);
void UpdateAll(ChallengeList& challenges, LevelManagerDive& manager);
bool AnyComplete(const ChallengeList& challenges);
// Takes the challenge out of the list; null (nothing changed) when it is not in it, so a
// claim of a challenge that is not open pays nothing.
std::unique_ptr<ChallengesBaseDive> Take(ChallengeList& challenges, const ChallengesBaseDive* challenge);

}  // namespace challenge_list
