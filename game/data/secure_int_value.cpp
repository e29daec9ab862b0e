/*
 * Masks an integer with a random offset and recovers it by subtraction, both modulo 2^32, so a
 * masked sum that overflows still gives the right number back.
 */
#include "game/data/secure_int_value.h"

#include "engine/core/random.h"

namespace {

int DrawOffset() {
  return engine::Random::Range(-1000, 1000);
}

// Arithmetic wraps at 32 bits like the platform's int; unsigned arithmetic does that without
// undefined behaviour.
unsigned int U(int v) {
  return static_cast<unsigned int>(v);
}

}  // namespace

SecureIntValue::SecureIntValue(int number) : offset(DrawOffset()) {
  // With number 2147483647 and offset 1, value wraps to -2147483648; GetValue subtracts 1 and
  // wraps back to 2147483647.
  value = static_cast<int>(U(number) + U(offset));
}

// Takes the number unsigned, so the operators can pass on a wrapped result as it is.
SecureIntValue SecureIntValue::FromParts(int newOffset, unsigned int number) {
  SecureIntValue result;
  result.offset = newOffset;
  result.value = static_cast<int>(number + U(newOffset));
  return result;
}

int SecureIntValue::GetValue() const {
  return static_cast<int>(U(value) - U(offset));
}

std::string SecureIntValue::ToString() const {
  return std::to_string(GetValue());
}

SecureIntValue operator+(const SecureIntValue& a, const SecureIntValue& b) {
  // Both operands are unmasked first, since their offsets differ, and the result gets a fresh one.
  return SecureIntValue::FromParts(DrawOffset(), (U(a.value) - U(a.offset)) + (U(b.value) - U(b.offset)));
}

SecureIntValue operator-(const SecureIntValue& a, const SecureIntValue& b) {
  return SecureIntValue::FromParts(DrawOffset(), (U(a.value) - U(a.offset)) - (U(b.value) - U(b.offset)));
}
