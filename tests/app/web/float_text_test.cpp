// The web build's floating-point to_chars and from_chars (its libc++ lacks them) give what the
// desktop's standard library gives: the save and the level parts are written as the same text.

#include "app/web/compat/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

template <typename T>
std::string Standard(T value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <typename T>
std::string Fallback(T value) {
  char text[64];
  const auto result = nimbora_float_text::ToChars(text, text + sizeof text, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(text, result.ptr);
}

TEST(FloatText, WritesTheShortestTextAsTheStandardLibraryDoes) {
  const std::vector<float> cases = {0.0f,
                                    -0.0f,
                                    0.1f,
                                    1.0f,
                                    -1.5f,
                                    85.0f,
                                    100.0f,
                                    1e7f,
                                    12345678.0f,
                                    1e20f,
                                    1e-5f,
                                    0.001f,
                                    3.4028235e38f,
                                    -3.4028235e38f,
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::denorm_min(),
                                    2147483520.0f,
                                    0.3f,
                                    16777216.0f,
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
  for (float value : cases) EXPECT_EQ(Fallback(value), Standard(value)) << value;
  // Every kind of float: random bit patterns across the whole range.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isnan(value)) continue;
    ASSERT_EQ(Fallback(value), Standard(value)) << std::hexfloat << value;
  }
  std::mt19937_64 random64(7);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(static_cast<uint64_t>(random64()));
    if (std::isnan(value)) continue;
    ASSERT_EQ(Fallback(value), Standard(value)) << std::hexfloat << value;
  }
}

TEST(FloatText, SaysWhenTheTextDoesNotFit) {
  char text[3];
  EXPECT_EQ(nimbora_float_text::ToChars(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
}

TEST(FloatText, ReadsWhatTheStandardLibraryReadsAndRefusesTheRest) {
  const std::vector<std::string> cases = {"1.5",   "-0.25", "85", "1e3", "1E-3", "3.4028235e+38",
                                          "1e39",  "1e-50", ".5", "5.",  "inf",  "-Infinity",
                                          "nan",   "12abc", "1e", "1e+", "+1",   " 1",
                                          "0x1p3", "",      "-",  ".",   "abc",  "1.5.5"};
  for (const std::string& text : cases) {
    float standard = -7.0f, fallback = -7.0f;
    const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto b = nimbora_float_text::FromChars(text.data(), text.data() + text.size(), fallback);
    EXPECT_EQ(b.ec, a.ec) << text;
    EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << text;
    if (a.ec == std::errc() && !std::isnan(standard)) {
      EXPECT_EQ(fallback, standard) << text;
    }
    if (a.ec != std::errc()) {
      EXPECT_EQ(fallback, -7.0f) << text << ": a refused text leaves the value";
    }
  }
}

}  // namespace
