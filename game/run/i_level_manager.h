#pragma once
// What other parts of the game need of a run manager: the score, a run's start and end, and
// points added from outside the run's own step.

class ILevelManager {
 public:
  virtual ~ILevelManager() = default;
  virtual int Score() const = 0;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual void AddScore(int amount) = 0;
};
