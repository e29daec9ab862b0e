/*
 * Builds, checks, runs and removes a player's open challenges, in a list that owns them. A stored
 * entry becomes an object through the type factory, receives its values and must pass
 * UnusableReason before it is returned, while new ones are drawn by MakeRandom. The functions keep
 * no state of their own; the list belongs to the caller.
 */
#include "game/challenges/challenge_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/challenges/multiplier_challenge.h"
#include "game/challenges/pickup_challenge.h"
#include "game/challenges/single_run_challenge.h"

namespace challenge_list {
namespace {

// Both ends are allowed: 1 and 4 pass, 0 and 5 are refused.
constexpr int kLowestReward = 1;
constexpr int kHighestReward = 4;

std::span<const float, 4> TargetsOf(ChallengeType type) {
  switch (type) {
    case ChallengeType::SINGLE_DIVE:
      return SingleRunChallenge::k_Targets;
    case ChallengeType::PICKUP:
      return PickupChallenge::k_Targets;
    // Takes MULTIPLIER and every value not named above. FromStored turns away a type the factory
    // returns null for before asking for targets.
    default:
      return MultiplierChallenge::k_Targets;
  }
}

std::string NumberText(float value) {
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  return std::string(text, printed.ptr);
}

}  // namespace

std::string UnusableReason(const ChallengesBaseDive& challenge) {
  const std::span<const float, 4> targets = TargetsOf(challenge.GetChallengeType());
  // The comparison is exact: a target merely close to a listed one is refused, and so is NaN,
  // which equals nothing.
  if (std::find(targets.begin(), targets.end(), challenge.max) == targets.end())
    return "its target " + NumberText(challenge.max) + " is not one of its type's targets";
  if (challenge.reward < kLowestReward || challenge.reward > kHighestReward)
    return "its reward " + std::to_string(challenge.reward) + " is not between " +
           std::to_string(kLowestReward) + " and " + std::to_string(kHighestReward);
  // The sign test alone would let NaN and positive infinity through. Progress beyond the target is
  // accepted.
  if (!std::isfinite(challenge.progress) || challenge.progress < 0.0f)
    return "its progress " + NumberText(challenge.progress) + " is not a number of 0 or more";
  return {};
}

std::string SkippedWarning(int type, const std::string& reason) {
  return "Ignoring a stored challenge of type " + std::to_string(type) + ": " + reason;
}

std::unique_ptr<ChallengesBaseDive> FromStored(int type, float progress, float max, int reward) {
  // The cast does not check the number, so one outside the enum reaches the factory as it is; a
  // null answer is handled below.
  std::unique_ptr<ChallengesBaseDive> challenge =
      ChallengesBaseDive::GetNewChallengeFromType(static_cast<ChallengeType>(type));
  if (!challenge) {
    engine::Log::Warning("Ignoring a stored challenge of unknown type " + std::to_string(type));
    return nullptr;
  }
  // The values are set before the check because UnusableReason reads them from the object. A
  // refused challenge is freed on return.
  challenge->max = max;
  challenge->progress = progress;
  challenge->reward = reward;
  const std::string reason = UnusableReason(*challenge);
  if (!reason.empty()) {
    engine::Log::Warning(SkippedWarning(type, reason));
    return nullptr;
  }
  return challenge;
}

std::unique_ptr<ChallengesBaseDive> MakeRandom() {
  // The upper end is exclusive: MAX is 3, so the draw gives 0, 1 or 2.
  const auto type =
      static_cast<ChallengeType>(engine::Random::Range(0, static_cast<int>(ChallengeType::MAX)));
  std::unique_ptr<ChallengesBaseDive> challenge = ChallengesBaseDive::GetNewChallengeFromType(type);
  challenge->Created();
  return challenge;
}

void FillToMinimum(ChallengeList& challenges) {
  while (challenges.size() < k_MinOpenChallenges) challenges.push_back(MakeRandom());
}

void StartAll(ChallengeList& challenges, LevelManagerDive& manager) {
  for (const auto& challenge : challenges) challenge->Start(manager);
}

void UpdateAll(ChallengeList& challenges, LevelManagerDive& manager) {
  for (const auto& challenge : challenges) challenge->Update(manager);
}

bool AnyComplete(const ChallengeList& challenges) {
  return std::any_of(challenges.begin(), challenges.end(), [](const auto& c) { return c->isComplete(); });
}

std::unique_ptr<ChallengesBaseDive> Take(ChallengeList& challenges, const ChallengesBaseDive* challenge) {
  // The pointer is only compared by address, never followed, so it may belong to a challenge that
  // no longer exists.
  const auto it = std::find_if(challenges.begin(), challenges.end(),
                               [challenge](const auto& c) { return c.get() == challenge; });
  if (it == challenges.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the challenge along with its place
  // in the list. The others keep their order, and so their slots in the popup.
  std::unique_ptr<ChallengesBaseDive> taken = std::move(*it);
  challenges.erase(it);
  return taken;
}

}  // namespace challenge_list
