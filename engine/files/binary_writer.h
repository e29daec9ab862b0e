#pragma once
// Writes little-endian binary records into a byte buffer: 32-bit integers and floats, one-byte
// booleans, and strings as a 7-bit-group length prefix followed by their UTF-8 bytes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class BinaryWriter {
 public:
  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  void WriteBool(bool value);
  void WriteString(std::string_view text);

  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace engine
