/*
 * Saves and restores challenges through binary streams and holds the helpers that the concrete
 * challenges share. A stored challenge is its type number followed by its values, so reading first
 * makes an object of the matching class and then lets that object fill itself in. New challenges
 * draw their target from a table of four, and two text helpers turn a target into the number shown
 * in a description.
 */
#include "game/challenges/challenges_base_dive.h"

#include <charconv>
#include <cmath>

#include "engine/core/random.h"
#include "engine/files/binary_reader.h"
#include "engine/files/binary_writer.h"
#include "game/challenges/multiplier_challenge.h"
#include "game/challenges/pickup_challenge.h"
#include "game/challenges/single_run_challenge.h"

void ChallengesBaseDive::Serialize(engine::BinaryWriter& writer) const {
  writer.WriteFloat(progress);
  writer.WriteFloat(max);
  writer.WriteInt32(reward);
}

// The values must be read in the order Serialize writes them, as nothing in the stream marks which
// is which.
void ChallengesBaseDive::Deserialize(engine::BinaryReader& reader) {
  progress = reader.ReadFloat("challenge progress");
  max = reader.ReadFloat("challenge target");
  reward = reader.ReadInt32("challenge reward");
}

std::unique_ptr<ChallengesBaseDive> ChallengesBaseDive::GetNewChallengeFromType(ChallengeType type) {
  switch (type) {
    case ChallengeType::SINGLE_DIVE:
      return std::make_unique<SingleRunChallenge>();
    case ChallengeType::PICKUP:
      return std::make_unique<PickupChallenge>();
    case ChallengeType::MULTIPLIER:
      return std::make_unique<MultiplierChallenge>();
    default:
      return nullptr;
  }
}

void ChallengesBaseDive::WriteWithType(engine::BinaryWriter& writer, const ChallengesBaseDive& challenge) {
  writer.WriteInt32(static_cast<int32_t>(challenge.GetChallengeType()));
  challenge.Serialize(writer);
}

std::unique_ptr<ChallengesBaseDive> ChallengesBaseDive::ReadWithType(engine::BinaryReader& reader) {
  const int32_t type = reader.ReadInt32("challenge type");
  std::unique_ptr<ChallengesBaseDive> challenge = GetNewChallengeFromType(static_cast<ChallengeType>(type));
  // Fail throws, so the null pointer is not followed on the next line.
  if (!challenge) reader.Fail("challenge type", "unknown challenge type " + std::to_string(type));
  challenge->Deserialize(reader);
  return challenge;
}

void ChallengesBaseDive::PickTarget(const float (&targets)[4]) {
  // The index must stay within 0 to 3. Index 2 of the pickup targets, for example, gives a target
  // of 500 and a reward of 3.
  const int i = engine::Random::Range(0, 4);
  max = targets[i];
  reward = i + 1;
  progress = 0.0f;
}

std::string ChallengesBaseDive::IntegerText(float value) {
  // A stored target comes from a file: never convert an out-of-range float to int.
  if (std::isfinite(value) && std::fabs(value) < 2147483520.0f)
    return std::to_string(static_cast<int>(value));
  // Infinite, NaN or too large for an int: the truncation is done in float and no int conversion
  // takes place.
  return FloatText(std::trunc(value));
}

std::string ChallengesBaseDive::FloatText(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
