// Content JSON is read by a quick reader that must give exactly what the general parser gives,
// value by value and kind by kind (unsigned, signed and floating numbers are different values to
// the code that reads them), and must leave to it whatever it cannot read that way.

#include "engine/content/content_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The same value of the same kind all the way down; floats by their bits, so -0.0 is not 0.0.
bool Identical(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !Identical(*i, *j)) return false;
      return true;
    }
    case Json::value_t::array:
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!Identical(a[i], b[i])) return false;
      return true;
    case Json::value_t::number_float:
      return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    default:
      return a == b;
  }
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// What the general parser makes of the text: its value, or the message of its fault.
struct Outcome {
  std::optional<Json> value;
  std::string fault;
};

Outcome General(const std::vector<uint8_t>& bytes) {
  try {
    return {Json::parse(bytes.begin(), bytes.end()), ""};
  } catch (const Json::exception& e) {
    return {std::nullopt, e.what()};
  }
}

Outcome Content(const std::vector<uint8_t>& bytes) {
  try {
    return {engine::ParseContentJson(bytes.data(), bytes.data() + bytes.size()), ""};
  } catch (const Json::exception& e) {
    return {std::nullopt, e.what()};
  }
}

void ExpectAsGeneral(const std::string& text, bool quick) {
  SCOPED_TRACE(text.size() < 200 ? text : text.substr(0, 200) + "...");
  const std::vector<uint8_t> bytes = Bytes(text);
  const std::optional<Json> read = engine::QuickParseJson(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(read.has_value(), quick);
  const Outcome general = General(bytes);
  const Outcome content = Content(bytes);
  ASSERT_EQ(content.value.has_value(), general.value.has_value()) << content.fault << " / " << general.fault;
  if (general.value) {
    EXPECT_TRUE(Identical(*content.value, *general.value))
        << content.value->dump() << " / " << general.value->dump();
    if (read) {
      EXPECT_TRUE(Identical(*read, *general.value)) << read->dump() << " / " << general.value->dump();
    }
  } else {
    EXPECT_EQ(content.fault, general.fault);
  }
}

TEST(ContentJsonTest, EveryContentFileIsReadQuicklyAndAsTheGeneralParserReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(NIMBORA_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(entry.path().string());
    ExpectAsGeneral(text, true);
    ++files;
  }
  EXPECT_GT(files, 100) << "the content folder was not found";
}

TEST(ContentJsonTest, ReadsWhatContentHoldsAndLeavesTheRestToTheGeneralParser) {
  struct Case {
    std::string text;
    bool quick;
  };
  const Case cases[] = {
      // Values of every kind, nested, with the white space JSON allows.
      {R"({"a": [1, -2, 3.5, true, false, null, "x", {}, []], "b": {"c": {"d": []}}})", true},
      {" \t\r\n[ 1 ,2 ]\n", true},
      {"\"top\"", true},
      {"17", true},
      // A repeated name keeps its last value.
      {R"({"k": 1, "k": [2], "j": 0})", true},
      // Short escapes.
      {R"("q\" b\\ s\/ \b\f\n\r\t end")", true},
      // Numbers: kinds at the edges of 64 bits, and floats of every form.
      {"[0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
       true},
      {"[0.0, -0.0, 1e5, 1E+5, 2e-3, -1.5e-300, 123456789012345678901234567890, 0.1, "
       "2.2250738585072014e-308]",
       true},
      {"[1.7976931348623157e308]", true},
      // Left to the general parser, which reads them...
      {R"("\u00e9 \ud83d\ude00")", false},
      {"\"caf\xc3\xa9\"", false},
      {"\xef\xbb\xbf{\"bom\": 1}", false},
      {"[5e-324, 1e-400]", false},
      {std::string(300, '[') + std::string(300, ']'), false},
      // ...or refuses them, with its own message.
      {"", false},
      {"{", false},
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"{\"a\": 1,}", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[-]", false},
      {"[1e]", false},
      {"[+1]", false},
      {"tru", false},
      {"truex", false},
      {"nul", false},
      {"[1] [2]", false},
      {"[1e400]", false},
      {"\"tab\there\"", false},
      {"\"bad \\x escape\"", false},
      {"\"\\ud800 alone\"", false},
      {"\"unterminated", false},
      {"\"\xff\"", false},
      {"{\"a\": 1} // note", false},
  };
  for (const Case& c : cases) ExpectAsGeneral(c.text, c.quick);
}

// Floats are where two readers could differ by a last bit: numbers from many digits and exponents.
TEST(ContentJsonTest, NumbersAreTheGeneralParsersToTheLastBit) {
  std::mt19937_64 random(7);
  std::string text = "[";
  for (int i = 0; i < 100000; ++i) {
    if (i) text += ',';
    const int form = static_cast<int>(random() % 4);
    char number[64];
    if (form == 0) {
      // A random double of a moderate size, written with 15 to 17 digits.
      const uint64_t exponent = 0x3ff - 100 + random() % 200;
      const uint64_t bits = (random() & ~(uint64_t{0x7ff} << 52)) | (exponent << 52);
      std::snprintf(number, sizeof number, "%.*g", 15 + static_cast<int>(random() % 3),
                    std::bit_cast<double>(bits));
    } else if (form == 1) {
      std::snprintf(number, sizeof number, "%llu.%llue%d", static_cast<unsigned long long>(random() % 100000),
                    static_cast<unsigned long long>(random()), static_cast<int>(random() % 600) - 300);
    } else if (form == 2) {
      std::snprintf(number, sizeof number, "-%llu%llu", static_cast<unsigned long long>(random()),
                    static_cast<unsigned long long>(random() % 1000));
    } else {
      std::snprintf(number, sizeof number, "%llu",
                    static_cast<unsigned long long>(random() >> (random() % 64)));
    }
    text += number;
  }
  text += ']';
  const std::vector<uint8_t> bytes = Bytes(text);
  const std::optional<Json> read = engine::QuickParseJson(bytes.data(), bytes.data() + bytes.size());
  ASSERT_TRUE(read.has_value());
  const Json general = Json::parse(bytes.begin(), bytes.end());
  ASSERT_EQ(read->size(), general.size());
  int differences = 0;
  for (size_t i = 0; i < general.size() && differences < 5; ++i)
    if (!Identical((*read)[i], general[i])) {
      ++differences;
      ADD_FAILURE() << "number " << i << ": " << (*read)[i].dump() << " / " << general[i].dump();
    }
}

}  // namespace
