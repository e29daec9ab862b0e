#include "engine/content/content_json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

// Deeper documents are rare enough to leave to the general parser, which keeps no call stack.
constexpr int kMaxDepth = 200;

// Reads one document, or gives up (false) wherever it is not sure to match the general parser.
class QuickReader {
 public:
  QuickReader(const char* begin, const char* end) : m_p(begin), m_end(end) {}

  bool Document(Json& out) {
    if (!Value(out, 0)) return false;
    SkipSpace();
    return m_p == m_end;
  }

 private:
  void SkipSpace() {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
  }

  bool Value(Json& out, int depth) {
    SkipSpace();
    if (m_p == m_end) return false;
    switch (*m_p) {
      case '{':
        return depth < kMaxDepth && Object(out, depth + 1);
      case '[':
        return depth < kMaxDepth && Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't':
        return Literal("true", out, true);
      case 'f':
        return Literal("false", out, false);
      case 'n':
        return Literal("null", out, nullptr);
      default:
        return Number(out);
    }
  }

  template <class T>
  bool Literal(const char* word, Json& out, T value) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0) return false;
    m_p += n;
    out = value;
    return true;
  }

  bool Object(Json& out, int depth) {
    ++m_p;  // '{'
    out = Json(Json::value_t::object);
    Json::object_t& members = *out.get_ptr<Json::object_t*>();
    SkipSpace();
    if (m_p != m_end && *m_p == '}') {
      ++m_p;
      return true;
    }
    while (true) {
      SkipSpace();
      if (m_p == m_end || *m_p != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (m_p == m_end || *m_p != ':') return false;
      ++m_p;
      Json value;
      if (!Value(value, depth)) return false;
      // A repeated name keeps its last value, as the general parser does.
      members.insert_or_assign(std::move(key), std::move(value));
      SkipSpace();
      if (m_p == m_end) return false;
      if (*m_p == ',') {
        ++m_p;
        continue;
      }
      if (*m_p != '}') return false;
      ++m_p;
      return true;
    }
  }

  bool Array(Json& out, int depth) {
    ++m_p;  // '['
    out = Json(Json::value_t::array);
    Json::array_t& items = *out.get_ptr<Json::array_t*>();
    SkipSpace();
    if (m_p != m_end && *m_p == ']') {
      ++m_p;
      return true;
    }
    while (true) {
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
      SkipSpace();
      if (m_p == m_end) return false;
      if (*m_p == ',') {
        ++m_p;
        continue;
      }
      if (*m_p != ']') return false;
      ++m_p;
      return true;
    }
  }

  // ASCII text with the short escapes; \u escapes and bytes beyond ASCII are the general parser's.
  bool String(std::string& out) {
    ++m_p;  // '"'
    const char* run = m_p;
    while (m_p != m_end) {
      const unsigned char c = static_cast<unsigned char>(*m_p);
      if (c == '"') {
        out.append(run, m_p);
        ++m_p;
        return true;
      }
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        ++m_p;
        continue;
      }
      out.append(run, m_p);
      if (++m_p == m_end) return false;
      switch (*m_p) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;
      }
      run = ++m_p;
    }
    return false;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // JSON's number grammar. A whole number is unsigned when not negative and signed when negative;
  // one that does not fit 64 bits, or has a fraction or an exponent, is a double, correctly
  // rounded like the general parser's.
  bool Number(Json& out) {
    const char* start = m_p;
    const char* p = m_p;
    if (p != m_end && *p == '-') ++p;
    if (p == m_end || !IsDigit(*p)) return false;
    if (*p == '0')
      ++p;
    else
      while (p != m_end && IsDigit(*p)) ++p;
    bool whole = true;
    if (p != m_end && *p == '.') {
      whole = false;
      ++p;
      if (p == m_end || !IsDigit(*p)) return false;
      while (p != m_end && IsDigit(*p)) ++p;
    }
    if (p != m_end && (*p == 'e' || *p == 'E')) {
      whole = false;
      ++p;
      if (p != m_end && (*p == '+' || *p == '-')) ++p;
      if (p == m_end || !IsDigit(*p)) return false;
      while (p != m_end && IsDigit(*p)) ++p;
    }
    m_p = p;
    if (whole) {
      if (*start == '-') {
        int64_t value = 0;
        if (std::from_chars(start, p, value).ec == std::errc()) {
          out = static_cast<Json::number_integer_t>(value);
          return true;
        }
      } else {
        uint64_t value = 0;
        if (std::from_chars(start, p, value).ec == std::errc()) {
          out = static_cast<Json::number_unsigned_t>(value);
          return true;
        }
      }
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(start, p, value);
    // Overflow is a fault and underflow is left to the general parser's reading of it.
    if (read.ec != std::errc() || read.ptr != p || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  const char* m_p;
  const char* m_end;
};

}  // namespace

std::optional<Json> QuickParseJson(const uint8_t* begin, const uint8_t* end) {
  Json value;
  if (!QuickReader(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end)).Document(value))
    return std::nullopt;
  return value;
}

Json ParseContentJson(const uint8_t* begin, const uint8_t* end) {
  if (std::optional<Json> value = QuickParseJson(begin, end)) return std::move(*value);
  return Json::parse(begin, end);
}

}  // namespace engine
