#include "app/cli/number_checks.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Of(const std::string& unit) {
  return unit.empty() ? "" : " of " + unit;
}

// Digits with an optional sign, point and exponent: what strtod reads besides hexadecimal,
// infinities and NaNs, which no option wants.
bool IsPlainDecimal(const std::string& text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

CLI::Validator WholeNumber(const std::string& unit, int64_t low, int64_t high) {
  const std::string wanted =
      "a whole number" + Of(unit) + " from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<int64_t> value = ParseWholeNumber(text, low, high);
        if (!value) return "'" + text + "' is not " + wanted;
        // The parser reads "010" as octal and "0x10" as hexadecimal; it gets the number as read here.
        text = std::to_string(*value);
        return "";
      },
      "[" + std::to_string(low) + ", " + std::to_string(high) + "]");
}

CLI::Validator DecimalNumber(const std::string& unit, double low, double high, bool aboveLow) {
  const std::string wanted = "a number" + Of(unit) +
                             (aboveLow ? " above " + Shown(low) + ", up to " + Shown(high)
                                       : " from " + Shown(low) + " to " + Shown(high));
  return CLI::Validator(
      [=](const std::string& text) -> std::string {
        if (!IsPlainDecimal(text)) return "'" + text + "' is not " + wanted;
        const double value = std::strtod(text.c_str(), nullptr);
        const bool inRange = std::isfinite(value) && (aboveLow ? value > low : value >= low) && value <= high;
        return inRange ? "" : "'" + text + "' is not " + wanted;
      },
      (aboveLow ? "(" : "[") + Shown(low) + ", " + Shown(high) + "]");
}

}  // namespace app
