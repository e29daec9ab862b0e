#pragma once
// Dive a distance in one run: progress is the distance of the current (or last) run.

#include "game/challenges/challenges_base_dive.h"

class SingleRunChallenge : public ChallengesBaseDive {
 public:
  static constexpr float k_Targets[4] = {500.0f, 1000.0f, 1500.0f, 2000.0f};

  bool HaveProgressBar() const override { return false; }
  void Created() override { PickTarget(k_Targets); }
  ChallengeType GetChallengeType() const override { return ChallengeType::SINGLE_DIVE; }
  std::string GetChallengeDesc() const override;
  void Start(LevelManagerDive& manager) override;
  void Update(LevelManagerDive& manager) override;
};
