#pragma once
// The open challenges of a player and the operations both player-data stores share on them.

#include <memory>
#include <vector>

#include "game/challenges/challenges_base_dive.h"

class LevelManagerDive;

using ChallengeList = std::vector<std::unique_ptr<ChallengesBaseDive>>;

namespace challenge_list {

inline constexpr size_t k_MinOpenChallenges = 2;

// A challenge of a type drawn uniformly from the three, with its target and reward picked.
std::unique_ptr<ChallengesBaseDive> MakeRandom();
// Appends new random challenges while fewer than two are open.
void FillToMinimum(ChallengeList& challenges);
void StartAll(ChallengeList& challenges, LevelManagerDive& manager);
void UpdateAll(ChallengeList& challenges, LevelManagerDive& manager);
bool AnyComplete(const ChallengeList& challenges);
// Removes the challenge and returns true when it is in the list; false (and nothing changed)
// when it is not, so a stale or repeated claim pays nothing.
bool Remove(ChallengeList& challenges, const ChallengesBaseDive* challenge);

}  // namespace challenge_list
