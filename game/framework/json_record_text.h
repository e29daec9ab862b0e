#pragma once
// The compact JSON text of a record with Fields, written straight into a caller's string: byte
// for byte what nlohmann's dump() writes for WriteRecord's value, without building that value.
// The string keeps its storage from one save to the next, so a save that has saved before
// allocates nothing here.

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/framework/json_record.h"

namespace RuraDARizoravor::Data {

// Set for a record whose ToJson is WriteRecord, so that its text may be written straight from
// its Fields (see JsonSaver).
template <class R>
inline constexpr bool k_JsonIsItsFields = false;

class JsonRecordTextWriter {
 public:
  explicit JsonRecordTextWriter(std::string& out) : m_out(out) {}

  // False once a string held anything but printable ASCII text and control characters: text
  // that the library checks as UTF-8 is left to it (see AppendRecordText).
  bool ok() const { return m_ok; }

  void Value(int value) {
    char digits[16];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, printed.ptr);
  }
  void Value(float value) {
    char digits[64];
    // The library's own shortest form of the double that JsonFloat stores.
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, JsonFloatValue(value));
    m_out.append(digits, end);
  }
  void Value(bool value) { m_out.append(value ? "true" : "false"); }
  void Value(const std::string& value) { String(value); }

  template <JsonFields R>
  void Value(const R& record) {
    m_out.push_back('{');
    bool first = true;
    R::Fields(record, [this, &first](const char* key, const auto& value) {
      if (!first) m_out.push_back(',');
      first = false;
      String(key);
      m_out.push_back(':');
      Value(value);
    });
    m_out.push_back('}');
  }

  template <class Element>
  void Value(const std::vector<Element>& list) {
    m_out.push_back('[');
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) m_out.push_back(',');
      Value(list[i]);
    }
    m_out.push_back(']');
  }

 private:
  void String(std::string_view text);

  std::string& m_out;
  bool m_ok = true;
};

// Replaces out with the record's compact JSON text; false (out unspecified) when the record holds
// text beyond ASCII, which the caller writes through the library instead.
template <JsonFields R>
bool AppendRecordText(const R& record, std::string& out) {
  out.clear();
  JsonRecordTextWriter writer(out);
  writer.Value(record);
  return writer.ok();
}

}  // namespace RuraDARizoravor::Data
