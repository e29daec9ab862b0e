/*
 * Tests how floats pass through the JSON of a save and how deeply its text may nest. JsonFloat
 * writes a value, ParseRecordText parses the text and JsonRecordReader reads the value back; a
 * helper runs all three in a row. Finite floats must return unchanged, while numbers outside the
 * float range and texts nested too deeply must end in a SaveFileError.
 */
#include "game/framework/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using namespace RuraDARizoravor::Data;

namespace {

using Limits = std::numeric_limits<float>;

// The float a JSON text holding JsonFloat(value) reads back as.
float WrittenAndRead(float value) {
  const Json json = ParseRecordText(Json{{"v", JsonFloat(value)}}.dump());
  // Starts from an unlikely value, so a read that leaves it untouched shows up as a mismatch.
  float out = 12345.0f;
  JsonRecordReader(json, "").Float("v", out);
  return out;
}

// The outer object is the first level and lists make up the rest: Nested(3) gives {"future":[[]]}.
// At least one level is needed.
std::string Nested(int levels) {
  return "{\"future\":" + std::string(static_cast<size_t>(levels - 1), '[') +
         std::string(static_cast<size_t>(levels - 1), ']') + "}";
}

}  // namespace

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
  EXPECT_EQ(JsonFloat(85.0f).dump(), "85.0");
  EXPECT_EQ(JsonFloat(0.1f).dump(), "0.1");
  EXPECT_EQ(JsonFloat(-70.0f).dump(), "-70.0");
  EXPECT_EQ(JsonFloat(523.4567f).dump(), "523.4567");
  EXPECT_EQ(JsonFloat(std::numeric_limits<float>::quiet_NaN()).dump(), "0.0");
  // Compared as a float, since the double holds a short decimal form that need not equal the
  // largest float exactly.
  EXPECT_EQ(static_cast<float>(JsonFloat(std::numeric_limits<float>::infinity()).get<double>()),
            std::numeric_limits<float>::max());
}

TEST(JsonRecordTest, EveryFiniteFloatReadsBackAsItself) {
  const float ends[] = {Limits::max(),
                        Limits::lowest(),
                        Limits::min(),
                        -Limits::min(),
                        Limits::denorm_min(),
                        -Limits::denorm_min(),
                        0.0f,
                        -0.0f,
                        std::nextafter(Limits::max(), 0.0f),
                        3.4028234e38f,
                        -3.4028234e38f,
                        16777217.0f};
  // Bits are compared because -0.0f equals 0.0f by value, and a lost sign would go unseen.
  for (const float value : ends)
    EXPECT_EQ(std::bit_cast<uint32_t>(WrittenAndRead(value)), std::bit_cast<uint32_t>(value)) << value;

  // A spread over every exponent and many mantissas, both signs.
  for (uint64_t bits = 1; bits < 0x7F800000u; bits += 99991) {
    // The loop's bound is the bit pattern of infinity, so each pattern below it is a finite
    // positive float. The step of 99991 picks about 21,000 of them.
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    ASSERT_EQ(WrittenAndRead(value), value) << value;
    ASSERT_EQ(WrittenAndRead(-value), -value) << -value;
  }
}

TEST(JsonRecordTest, InfinitiesBecomeTheEndsOfTheRangeAndNaNBecomesZero) {
  EXPECT_EQ(WrittenAndRead(Limits::infinity()), Limits::max());
  EXPECT_EQ(WrittenAndRead(-Limits::infinity()), Limits::lowest());
  EXPECT_EQ(WrittenAndRead(Limits::quiet_NaN()), 0.0f);
  EXPECT_EQ(WrittenAndRead(-Limits::signaling_NaN()), 0.0f);
}

TEST(JsonRecordTest, NumbersThatRoundToAFiniteFloatAreRead) {
  // Reading rounds to the nearest float. 1e-46 is less than half of the smallest float above zero,
  // about 1.4e-45, so it becomes 0 and is not refused.
  const struct {
    const char* text;
    float expected;
  } read[] = {{"3.4028235e+38", Limits::max()},  // written so by earlier versions
              {"-3.4028235e38", Limits::lowest()},
              {"3.4028235677973362e38", Limits::max()},  // the last double below halfway to 2^128
              {"1e-46", 0.0f},
              {"85", 85.0f}};
  for (const auto& c : read) {
    float out = 1.0f;
    JsonRecordReader(ParseRecordText(std::string("{\"v\":") + c.text + "}"), "").Float("v", out);
    EXPECT_EQ(out, c.expected) << c.text;
  }
  // From halfway to the next power of two on, a number rounds to infinity.
  for (const char* text : {"3.4028235677973366e38", "3.5e38", "-1e39", "1e300"}) {
    float out = 1.0f;
    // Parsed outside the try block: the text is valid JSON, and only reading it as a float may
    // fail.
    const Json json = ParseRecordText(std::string("{\"v\":") + text + "}");
    try {
      JsonRecordReader(json, "").Float("v", out);
      ADD_FAILURE() << text << " was read as " << out;
    } catch (const SaveFileError& e) {
      EXPECT_STREQ(
          e.what(),
          (std::string("v: expected a number in the float range, found ") + json["v"].dump()).c_str());
    }
    // A refused number must leave the target as it was.
    EXPECT_EQ(out, 1.0f);
  }
}

TEST(JsonRecordTest, NestingDeeperThanASaveIsRefusedBeforeItIsBuilt) {
  // The limit itself is still allowed; the first depth refused is one more, 17 against the 16 in
  // the message.
  EXPECT_NO_THROW(ParseRecordText(Nested(k_MaxJsonDepth)));
  const std::string message =
      "The save nests objects and lists deeper than 16 levels; a save record is only "
      "a few levels deep";
  for (const int levels : {k_MaxJsonDepth + 1, 200000}) {
    try {
      ParseRecordText(Nested(levels));
      ADD_FAILURE() << levels << " levels were parsed";
    } catch (const SaveFileError& e) {
      EXPECT_EQ(e.what(), message) << levels;
    }
  }
  // Objects count as lists do.
  std::string objects;
  // Builds 20 objects inside one another, with the number 1 in the innermost, against the limit of
  // 16.
  for (int i = 0; i < 20; ++i) objects += "{\"a\":";
  objects += "1" + std::string(20, '}');
  EXPECT_THROW(ParseRecordText(objects), SaveFileError);
}
