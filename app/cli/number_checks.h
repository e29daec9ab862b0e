#pragma once
// The checks of every number given on the command line, one set so that every option refuses
// alike: the whole text must be a plain decimal number within the option's range, and the refusal
// is a sentence naming the value and what was wanted ("--frames: 'abc' is not a whole number of
// frames from 0 to 2147483647").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class Validator;
}

namespace app {

// `text` as a whole decimal number from `low` to `high`, or nothing.
std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t low, int64_t high);

// A whole number of `unit` (plural, "frames"; empty for a bare number) from `low` to `high`.
// Give it to an option with transform(), not check(): it hands the parser the number as read here,
// where the parser alone would read "010" as octal.
CLI::Validator WholeNumber(const std::string& unit, int64_t low, int64_t high);

// A finite decimal number of `unit` from `low` to `high`; with `aboveLow` `low` itself is refused.
CLI::Validator DecimalNumber(const std::string& unit, double low, double high, bool aboveLow = false);

}  // namespace app
