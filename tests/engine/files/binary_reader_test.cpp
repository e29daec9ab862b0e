/*
 * Checks a binary record format from both ends. One test writes values with BinaryWriter, pins
 * some of the raw bytes and reads everything back through BinaryReader in the order it was
 * written; the other feeds hand-made bad bytes to one read call each and looks for the resulting
 * BinaryFormatError text.
 */
#include "engine/files/binary_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/files/binary_writer.h"

using engine::BinaryFormatError;
using engine::BinaryReader;
using engine::BinaryWriter;

TEST(BinaryRecordTest, ValuesRoundTripInLittleEndian) {
  BinaryWriter out;
  out.WriteInt32(-2);
  out.WriteFloat(1.5f);
  out.WriteBool(true);
  out.WriteString("");
  out.WriteString(std::string(200, 'x'));
  out.WriteString("The Great Canyon");
  // The int and the float take four bytes each, the bool and the empty string's length one each,
  // so the prefix of the 200-character string starts at index 10.
  const std::vector<uint8_t>& bytes = out.bytes();
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
  // 200 needs two 7-bit groups: 0xC8 0x01.
  EXPECT_EQ(bytes[10], 0xC8);
  // 200 is 72 + 1 * 128: the low group is 72 with the continuation bit 128 set, and the 1 follows.
  EXPECT_EQ(bytes[11], 0x01);

  BinaryReader in(bytes);
  EXPECT_EQ(in.ReadInt32("i"), -2);
  EXPECT_EQ(in.ReadFloat("f"), 1.5f);
  EXPECT_TRUE(in.ReadBool("b"));
  EXPECT_EQ(in.ReadString("s"), "");
  EXPECT_EQ(in.ReadString("s"), std::string(200, 'x'));
  EXPECT_EQ(in.ReadString("s"), "The Great Canyon");
  EXPECT_TRUE(in.AtEnd());
}

TEST(BinaryRecordTest, MalformedInputIsRejectedWithTheFieldAndOffset) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<void(BinaryReader&)> read;
    const char* message;
  };
  // The limit is tested before the fit: 101 with no data behind it must report the limit of 100.
  const auto count = [](BinaryReader& in) { in.ReadCount("themes", 1, 100); };
  // 0x81 0x20 decodes to 1 + 32 * 128 = 4097, one over the default limit. In the last prefix, 0x10
  // lands at bit 28 and gives 2^32, one more than 32 bits hold.
  const Case cases[] = {
      {"truncated int",
       {1, 2, 3},
       [](BinaryReader& in) { in.ReadInt32("coins"); },
       "coins at byte 0: truncated"},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, count, "themes at byte 0: negative count -1"},
      {"count over the limit", {101, 0, 0, 0}, count, "exceeds the limit of 100"},
      {"count larger than the data", {50, 0, 0, 0, 'a', 'b'}, count, "cannot fit in the 2 bytes left"},
      {"string longer than the limit",
       {0x81, 0x20},
       [](BinaryReader& in) { in.ReadString("name"); },
       "string of 4097 bytes is longer than 4096"},
      {"string longer than the data",
       {5, 'a', 'b'},
       [](BinaryReader& in) { in.ReadString("name"); },
       "truncated"},
      {"length prefix of six bytes",
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
       [](BinaryReader& in) { in.ReadString("name", SIZE_MAX); },
       "out of range"},
      {"length prefix beyond 32 bits",
       {0x80, 0x80, 0x80, 0x80, 0x10},
       [](BinaryReader& in) { in.ReadString("name", SIZE_MAX); },
       "out of range"},
      {"boolean of 2", {2}, [](BinaryReader& in) { in.ReadBool("licenceAccepted"); }, "found 2"},
  };
  for (const Case& c : cases) {
    BinaryReader in(c.bytes);
    try {
      c.read(in);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const BinaryFormatError& e) {
      // A substring search, so a case may quote just the telling part of the message.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
