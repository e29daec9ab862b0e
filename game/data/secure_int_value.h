#pragma once
// An integer that is never held in plain form in memory: it keeps the number plus a random
// offset, and the offset. The purse is handed out and changed only as such values.

#include <string>

class SecureIntValue {
 public:
  // Represents 0 with both members 0.
  SecureIntValue() = default;
  explicit SecureIntValue(int number);

  int GetValue() const;
  std::string ToString() const;

  friend SecureIntValue operator+(const SecureIntValue& a, const SecureIntValue& b);
  friend SecureIntValue operator-(const SecureIntValue& a, const SecureIntValue& b);

 private:
  static SecureIntValue FromParts(int newOffset, unsigned int number);

  int offset = 0;
  int value = 0;
};
