#pragma once
// Reads the records BinaryWriter writes, from bytes that may be damaged or hostile: every read
// checks what is left, counts are checked against the bytes that could hold them and strings
// against a length limit, and any fault throws BinaryFormatError naming the field and offset.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class BinaryFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  // Each names the field it reads, for the error message.
  int32_t ReadInt32(std::string_view field);
  float ReadFloat(std::string_view field);
  bool ReadBool(std::string_view field);  // only 0 and 1 are booleans
  std::string ReadString(std::string_view field, size_t maxBytes = kMaxStringBytes);
  // A count of entries that follow, each at least minEntryBytes long: never negative, never more
  // than maxCount, never more than the remaining bytes could hold.
  int32_t ReadCount(std::string_view field, size_t minEntryBytes, int32_t maxCount);

  size_t offset() const { return m_offset; }
  size_t remaining() const { return m_bytes.size() - m_offset; }
  bool AtEnd() const { return m_offset == m_bytes.size(); }
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

  static constexpr size_t kMaxStringBytes = 4096;

 private:
  std::span<const uint8_t> Take(std::string_view field, size_t count);

  std::span<const uint8_t> m_bytes;
  size_t m_offset = 0;
};

}  // namespace engine
