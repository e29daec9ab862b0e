// A record's JSON text written straight from its Fields must be, byte for byte, what the library
// writes for WriteRecord's value: for every kind of member, for escapes and for floats of every
// size, and for the save record itself.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/data/data_store_dive.h"
#include "game/framework/json_record.h"
#include "game/framework/json_record_text.h"

using namespace RuraDARizoravor::Data;

namespace {

struct Inner {
  int number = 0;
  float fraction = 0.0f;
  std::string label;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("number", self.number);
    field("fraction", self.fraction);
    field("label", self.label);
  }
};

struct EveryKind {
  int count = 0;
  float ratio = 0.0f;
  bool flag = false;
  std::string name;
  std::vector<std::string> names;
  Inner inner;
  std::vector<Inner> inners;
  std::vector<int> numbers;

  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("count", self.count);
    field("ratio", self.ratio);
    field("flag", self.flag);
    field("name", self.name);
    field("names", self.names);
    field("inner", self.inner);
    field("inners", self.inners);
    field("numbers", self.numbers);
  }
};

template <class R>
void ExpectSameText(const R& record, const std::string& what) {
  std::string text = "left over from before";
  ASSERT_TRUE(AppendRecordText(record, text)) << what;
  EXPECT_EQ(text, WriteRecord(record).dump()) << what;
}

}  // namespace

TEST(JsonRecordText, EveryKindOfMemberIsWrittenAsTheLibraryWritesIt) {
  EveryKind empty;
  ExpectSameText(empty, "an empty record");

  EveryKind full;
  full.count = INT_MIN;
  full.ratio = -0.0f;
  full.flag = true;
  full.name = "quote\" back\\slash /slash\n\t\r\b\f \x01\x1f\x7f end";
  full.names = {"", "one", "tab\there"};
  full.inner = {INT_MAX, 0.1f, "inner"};
  full.inners = {{-1, 1e-5f, "a"}, {0, 3.4028235e38f, "b"}, {42, 1.0f, ""}};
  full.numbers = {0, -7, 123456789};
  ExpectSameText(full, "a full record");
}

TEST(JsonRecordText, FloatsOfEverySizeAreWrittenAsTheLibraryWritesThem) {
  Inner record;
  const float specials[] = {0.0f,
                            -0.0f,
                            1.0f,
                            100.0f,
                            0.1f,
                            -2.5e-7f,
                            1e15f,
                            1e16f,
                            123456.78f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  for (const float value : specials) {
    record.fraction = value;
    ExpectSameText(record, "float " + std::to_string(value));
  }
  // A walk through the bit patterns of every exponent, both signs.
  for (uint32_t bits = 0; bits < 0xffffffffu - 40009u; bits += 40009u) {
    record.fraction = std::bit_cast<float>(bits);
    std::string text;
    ASSERT_TRUE(AppendRecordText(record, text));
    ASSERT_EQ(text, WriteRecord(record).dump()) << "bits " << bits;
  }
}

TEST(JsonRecordText, TheSaveRecordIsWrittenAsTheLibraryWritesIt) {
  DataStoreDive record;
  starting_progress::Reset(record);
  ExpectSameText(record, "a first start's record");
  record.coins = 12345;
  record.bestScore = 999999;
  record.characters = {"Kaja", "Taro"};
  record.dictionary.consumablesData = {{1, 3}, {4, 1}};
  record.dictionary.challangesData = {{2, 37.5f, 100.0f, 250}, {5, 0.25f, 1.0f, 10}};
  record.settingsData.musicVolume = -12.5f;
  record.settingsData.accelerometerSens = 91.3f;
  record.licenceAccepted = true;
  ExpectSameText(record, "a played record");
}

TEST(JsonRecordText, TextBeyondAsciiIsLeftToTheLibrary) {
  Inner record;
  record.label = "caf\xc3\xa9";
  std::string text;
  EXPECT_FALSE(AppendRecordText(record, text));
}
