#pragma once
// A challenge: a small goal (a distance, a number of halos, a multiplier) that pays premium
// coins when claimed. The player data owns the open ones and drives them through runs.

#include <memory>
#include <string>

#include "game/challenges/challenge_type.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}  // namespace engine
class LevelManagerDive;

class ChallengesBaseDive {
 public:
  virtual ~ChallengesBaseDive() = default;

  float progress = 0.0f;
  float max = 0.0f;
  int reward = 0;

  bool isComplete() const { return progress / max >= 1.0f; }

  virtual bool HaveProgressBar() const { return true; }
  // Picks the target and the reward of a newly made challenge.
  virtual void Created() = 0;
  virtual ChallengeType GetChallengeType() const = 0;
  virtual std::string GetChallengeDesc() const = 0;
  // Called when a fresh run begins (not after a second chance).
  virtual void Start(LevelManagerDive& manager) = 0;
  // Called every frame of a run.
  virtual void Update(LevelManagerDive& manager) = 0;

  // progress, max, reward: two little-endian floats and an int.
  void Serialize(engine::BinaryWriter& writer) const;
  void Deserialize(engine::BinaryReader& reader);

  // A new challenge of the type, with progress, max and reward 0; null for any other value.
  static std::unique_ptr<ChallengesBaseDive> GetNewChallengeFromType(ChallengeType type);

  // The stored form with its type in front: an int type, then Serialize. Reading rejects an
  // unknown type with engine::BinaryFormatError.
  static void WriteWithType(engine::BinaryWriter& writer, const ChallengesBaseDive& challenge);
  static std::unique_ptr<ChallengesBaseDive> ReadWithType(engine::BinaryReader& reader);

 protected:
  // The common Created rule: target number i of the four, reward i + 1, progress 0.
  void PickTarget(const float (&targets)[4]);
  // The number truncated to a whole number ("1500"), and in the shortest form that reads back
  // as the same float ("777", "2.5").
  static std::string IntegerText(float value);
  static std::string FloatText(float value);
};
