#include "game/framework/json_record_text.h"

namespace RuraDARizoravor::Data {

void JsonRecordTextWriter::String(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  m_out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '"':
        m_out.append("\\\"");
        break;
      case '\\':
        m_out.append("\\\\");
        break;
      case '\b':
        m_out.append("\\b");
        break;
      case '\t':
        m_out.append("\\t");
        break;
      case '\n':
        m_out.append("\\n");
        break;
      case '\f':
        m_out.append("\\f");
        break;
      case '\r':
        m_out.append("\\r");
        break;
      default:
        if (byte < 0x20) {
          const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
          m_out.append(escaped, sizeof escaped);
        } else {
          if (byte >= 0x80) m_ok = false;
          m_out.push_back(c);
        }
    }
  }
  m_out.push_back('"');
}

}  // namespace RuraDARizoravor::Data
