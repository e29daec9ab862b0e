#pragma once
// Shortest round-trip text of floating-point numbers, and reading it back, as std::to_chars and
// std::from_chars give them for floats and doubles (plain form: fixed or scientific, whichever is
// shorter, fixed on a tie; reading: an optional '-', decimal digits with an optional fraction and
// exponent, or inf and nan). Emscripten 3.1.6's libc++ has them only for integers; the web build's
// <charconv> adds them through these. Built on the C library's correctly rounded printf and strtod.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace nimbora_float_text {

struct Written {
  char* ptr;
  std::errc ec;
};
struct Read {
  const char* ptr;
  std::errc ec;
};

template <typename T>
T ParseC(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest scientific digits that read back as `value`: "d.ddd" and the decimal exponent.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buffer[64];
  for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (ParseC<T>(buffer) == value || precision == std::numeric_limits<T>::max_digits10) break;
  }
  const char* e = std::strchr(buffer, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* c = buffer; c != e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <typename T>
Written ToChars(char* first, char* last, T value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    const bool negative = value < 0;
    std::string digits;
    int exponent = 0;
    ShortestDigits(negative ? -value : value, digits, exponent);
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += power;
    std::string fixed;
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
      if (count <= exponent + 1) {
        // A whole number: of the texts that long, the one nearest the value is its exact digits
        // (2147483520, not 2147483500).
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(negative ? -value : value));
        fixed = whole;
      } else
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

inline bool Digit(char c) {
  return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
  const size_t n = std::strlen(word);
  if (static_cast<size_t>(last - first) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((first[i] | 0x20) != word[i]) return false;
  return true;
}

template <typename T>
Read FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const char* end = p;
  if (StartsWithNoCase(p, last, "infinity")) {
    end = p + 8;
  } else if (StartsWithNoCase(p, last, "inf")) {
    end = p + 3;
  } else if (StartsWithNoCase(p, last, "nan")) {
    end = p + 3;
    if (end != last && *end == '(') {
      const char* q = end + 1;
      while (q != last && (Digit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    bool any = false;
    while (q != last && Digit(*q)) ++q, any = true;
    if (q != last && *q == '.') {
      ++q;
      while (q != last && Digit(*q)) ++q, any = true;
    }
    if (!any) return {first, std::errc::invalid_argument};
    end = q;
    if (q != last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r != last && (*r == '+' || *r == '-')) ++r;
      if (r != last && Digit(*r)) {
        while (r != last && Digit(*r)) ++r;
        end = r;
      }
    }
  }
  if (end == p) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  const T parsed = ParseC<T>(text.c_str());
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace nimbora_float_text
