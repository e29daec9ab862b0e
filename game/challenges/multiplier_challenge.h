#pragma once
// Reach a score multiplier in one run: progress is the highest multiplier of the current (or
// last) run.

#include "game/challenges/challenges_base_dive.h"

class MultiplierChallenge : public ChallengesBaseDive {
 public:
  static constexpr float k_Targets[4] = {3.0f, 5.0f, 8.0f, 10.0f};

  bool HaveProgressBar() const override { return false; }
  void Created() override { PickTarget(k_Targets); }
  ChallengeType GetChallengeType() const override { return ChallengeType::MULTIPLIER; }
  std::string GetChallengeDesc() const override;
  void Start(LevelManagerDive& manager) override;
  void Update(LevelManagerDive& manager) override;
};
