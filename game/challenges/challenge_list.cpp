#include "game/challenges/challenge_list.h"

#include <algorithm>

#include "engine/core/random.h"

namespace challenge_list {

std::unique_ptr<ChallengesBaseDive> MakeRandom() {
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
  const auto it = std::find_if(challenges.begin(), challenges.end(),
                               [challenge](const auto& c) { return c.get() == challenge; });
  if (it == challenges.end()) return nullptr;
  std::unique_ptr<ChallengesBaseDive> taken = std::move(*it);
  challenges.erase(it);
  return taken;
}

}  // namespace challenge_list
