/*
 * Masks a float with a random offset, drawn anew for every sum and difference as well.
 */
#include "game/data/secure_float_value.h"

#include <charconv>

#include "engine/core/random.h"

SecureFloatValue::SecureFloatValue(float number)
    : offset(static_cast<float>(engine::Random::Range(-1000, 1000))), value(number + offset) {}

std::string SecureFloatValue::ToString() const {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, GetValue());
  // to_chars writes no terminating null, so result.ptr marks the end.
  return std::string(text, result.ptr);
}

SecureFloatValue operator+(const SecureFloatValue& a, const SecureFloatValue& b) {
  return SecureFloatValue((a.value - a.offset) + (b.value - b.offset));
}

SecureFloatValue operator-(const SecureFloatValue& a, const SecureFloatValue& b) {
  return SecureFloatValue((a.value - a.offset) - (b.value - b.offset));
}
