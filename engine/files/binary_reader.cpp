/*
 * Decodes typed values from a span of bytes, front to back. The reads go through Take, which
 * checks the bytes left and advances the one shared offset, so values must be read in the order
 * they were laid out. Errors end in Fail, which reports the current offset; a method that rejects
 * a value it has already consumed moves the offset back first, so that the message points at where
 * the value starts.
 */
#include "engine/files/binary_reader.h"

#include <bit>

namespace engine {

void BinaryReader::Fail(std::string_view field, const std::string& problem) const {
  throw BinaryFormatError(std::string(field) + " at byte " + std::to_string(m_offset) + ": " + problem);
}

std::span<const uint8_t> BinaryReader::Take(std::string_view field, size_t count) {
  // Compared with what is left, since m_offset + count could wrap for a huge count.
  if (remaining() < count)
    Fail(field,
         "truncated (needs " + std::to_string(count) + " bytes, " + std::to_string(remaining()) + " left)");
  const std::span<const uint8_t> out = m_bytes.subspan(m_offset, count);
  m_offset += count;
  return out;
}

int32_t BinaryReader::ReadInt32(std::string_view field) {
  const std::span<const uint8_t> b = Take(field, 4);
  // Built byte by byte, so the host's byte order does not matter: 2C 01 00 00 gives 44 + (1 << 8)
  // = 300.
  const uint32_t bits = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  return static_cast<int32_t>(bits);
}

float BinaryReader::ReadFloat(std::string_view field) {
  return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32(field)));
}

bool BinaryReader::ReadBool(std::string_view field) {
  const uint8_t b = Take(field, 1)[0];
  if (b > 1) {
    --m_offset;
    Fail(field, "expected a boolean (0 or 1), found " + std::to_string(b));
  }
  return b == 1;
}

std::string BinaryReader::ReadString(std::string_view field, size_t maxBytes) {
  const size_t start = m_offset;
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t b = Take(field, 1)[0];
    // The fifth group holds the top bits of a 31-bit length and ends the prefix.
    if (shift == 28 && b > 0x07) {
      m_offset = start;
      Fail(field, "string length prefix out of range");
    }
    // The lowest group comes first: AC 02 gives 0x2C = 44, then 2 << 7 = 256, so 300.
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (length > maxBytes) {
    m_offset = start;
    Fail(field, "string of " + std::to_string(length) + " bytes is longer than " + std::to_string(maxBytes));
  }
  const std::span<const uint8_t> bytes = Take(field, length);
  return std::string(bytes.begin(), bytes.end());
}

int32_t BinaryReader::ReadCount(std::string_view field, size_t minEntryBytes, int32_t maxCount) {
  const size_t start = m_offset;
  const int32_t count = ReadInt32(field);
  std::string problem;
  // Negative counts go first, because the cast to size_t below would make them huge. Dividing the
  // bytes left avoids an overflowing product: 10 bytes hold at most 2 entries of 4.
  if (count < 0) {
    problem = "negative count " + std::to_string(count);
  } else if (count > maxCount) {
    problem = "count " + std::to_string(count) + " exceeds the limit of " + std::to_string(maxCount);
  } else if (minEntryBytes > 0 && static_cast<size_t>(count) > remaining() / minEntryBytes) {
    problem = "count " + std::to_string(count) + " cannot fit in the " + std::to_string(remaining()) +
              " bytes left";
  }
  if (!problem.empty()) {
    m_offset = start;
    Fail(field, problem);
  }
  return count;
}

}  // namespace engine
