#pragma once
// Pick up a number of halos over any number of runs: progress accumulates the coins of every
// run since the challenge was made.

#include "game/challenges/challenges_base_dive.h"

class PickupChallenge : public ChallengesBaseDive {
 public:
  static constexpr float k_Targets[4] = {200.0f, 300.0f, 500.0f, 777.0f};

  void Created() override { PickTarget(k_Targets); }
  ChallengeType GetChallengeType() const override { return ChallengeType::PICKUP; }
  std::string GetChallengeDesc() const override;
  void Start(LevelManagerDive& manager) override;
  void Update(LevelManagerDive& manager) override;

 private:
  // The run's coin count at the last update.
  int previousCoinAmount = 0;
};
