/*
 * Appends each value to the end of one buffer with no tags or padding, so a reader must ask for
 * the same types in the same order.
 */
#include "engine/files/binary_writer.h"

#include <bit>
#include <stdexcept>

namespace engine {

void BinaryWriter::WriteInt32(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void BinaryWriter::WriteFloat(float value) {
  WriteInt32(static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
}

void BinaryWriter::WriteBool(bool value) {
  m_bytes.push_back(value ? 1 : 0);
}

void BinaryWriter::WriteString(std::string_view text) {
  // A longer text would need more than the 31 bits BinaryReader accepts in a prefix.
  if (text.size() > INT32_MAX) throw std::length_error("text too long for a binary record");
  uint32_t length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    // The cast keeps the low eight bits, and 0x80 says another group follows: 300 becomes AC, then
    // 02.
    m_bytes.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  m_bytes.push_back(static_cast<uint8_t>(length));
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

}  // namespace engine
