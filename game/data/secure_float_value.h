#pragma once
// A float that is never held in plain form in memory: the number plus a random whole-number
// offset, and the offset.

#include <string>

class SecureFloatValue {
 public:
  SecureFloatValue() = default;
  explicit SecureFloatValue(float number);

  float GetValue() const { return value - offset; }
  // The shortest decimal text that reads back as GetValue() ("2.5", "125").
  std::string ToString() const;

  friend SecureFloatValue operator+(const SecureFloatValue& a, const SecureFloatValue& b);
  friend SecureFloatValue operator-(const SecureFloatValue& a, const SecureFloatValue& b);

 private:
  float offset = 0.0f;
  float value = 0.0f;
};
