#include "game/framework/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace RuraDARizoravor::Data {

namespace {

// Halfway between the largest float and the next power of two: every double below it in size
// rounds to a finite float.
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;

}  // namespace

// The callback runs as each object or list opens, with the outermost at depth 0, so 16 levels pass
// and the opening of the 17th throws before it is built.
Json ParseRecordText(std::string_view text) {
  const Json::parser_callback_t refuseDeepNesting = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= k_MaxJsonDepth)
      throw SaveFileError("The save nests objects and lists deeper than " + std::to_string(k_MaxJsonDepth) +
                          " levels; a save record is only a few levels deep");
    // True keeps the parsed element; false would drop it from the result.
    return true;
  };
  try {
    return Json::parse(text, refuseDeepNesting);
  } catch (const nlohmann::json::exception& e) {
    throw SaveFileError(std::string("The save is not valid JSON: ") + e.what());
  }
}

Json JsonFloat(float value) {
  return JsonFloatValue(value);
}

double JsonFloatValue(float value) {
  if (std::isnan(value)) return 0.0;
  if (std::isinf(value))
    value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, printed.ptr, shortest);
  // The shortest text of the largest floats (3.4028235e+38) is, as a double, beyond the range.
  if (std::fabs(shortest) > static_cast<double>(std::numeric_limits<float>::max()))
    return static_cast<double>(value);
  return shortest;
}

// Keeps a reference to json, not a copy, so the value must outlive the reader.
JsonRecordReader::JsonRecordReader(const Json& json, std::string path)
    : m_json(json), m_path(std::move(path)) {
  if (!m_json.is_object()) Fail(m_path.empty() ? std::string("the record") : m_path, "an object", m_json);
}

// A key holding JSON null counts as present, so the typed methods refuse it instead of treating it
// as missing.
const Json* JsonRecordReader::Find(const char* key) const {
  const auto it = m_json.find(key);
  return it == m_json.end() ? nullptr : &*it;
}

// Paths grow with nesting: key "b" in a record at "a[2]" becomes "a[2].b".
std::string JsonRecordReader::PathOf(const char* key) const {
  return m_path.empty() ? key : m_path + "." + key;
}

// Cuts the shown value to 40 bytes, so that a large wrong value does not flood the message.
void JsonRecordReader::Fail(const std::string& path, const char* expected, const Json& found) {
  std::string shown = found.dump();
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  throw SaveFileError(path + ": expected " + expected + ", found " + shown);
}

void JsonRecordReader::Int(const char* key, int& out) const {
  const Json* value = Find(key);
  if (!value) return;
  // The parser stores whole numbers without a minus sign as unsigned and negative ones as signed,
  // so each gets its own range check. 3000000000 exceeds 2147483647 and falls through to Fail, as
  // does 1.0, which is stored as a floating-point number.
  if (value->is_number_unsigned()) {
    const auto n = value->get<uint64_t>();
    if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      out = static_cast<int>(n);
      return;
    }
  } else if (value->is_number_integer()) {
    const auto n = value->get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(n);
      return;
    }
  }
  Fail(PathOf(key), "a whole number in the 32-bit range", *value);
}

void JsonRecordReader::Float(const char* key, float& out) const {
  const Json* value = Find(key);
  if (!value) return;
  // Whole numbers are accepted too, so 2 reads as 2.0f.
  if (value->is_number()) {
    const double n = value->get<double>();
    // Converting a double beyond the float range is undefined: clamp what rounds to the largest.
    if (std::isfinite(n) && std::fabs(n) < kFloatRoundingLimit) {
      // 3.4028235e38 lies just above the largest float but below the rounding limit, so it is
      // clamped to that float; 1e39 is beyond the limit and is refused.
      constexpr double kMax = std::numeric_limits<float>::max();
      out = static_cast<float>(std::clamp(n, -kMax, kMax));
      return;
    }
  }
  Fail(PathOf(key), "a number in the float range", *value);
}

// Only the JSON literals count; 0 and 1 are refused.
void JsonRecordReader::Bool(const char* key, bool& out) const {
  const Json* value = Find(key);
  if (!value) return;
  if (!value->is_boolean()) Fail(PathOf(key), "true or false", *value);
  out = value->get<bool>();
}

void JsonRecordReader::String(const char* key, std::string& out) const {
  const Json* value = Find(key);
  if (!value) return;
  if (!value->is_string()) Fail(PathOf(key), "a text", *value);
  out = value->get<std::string>();
}

void JsonRecordReader::StringList(const char* key, std::vector<std::string>& out) const {
  const Json* value = Find(key);
  if (!value) return;
  const std::string path = PathOf(key);
  if (!value->is_array()) Fail(path, "a list of texts", *value);
  // Collected separately, so a wrong element halfway leaves out unchanged: ["a", 3] fails at index
  // 1. An empty list is valid and empties out.
  std::vector<std::string> texts;
  texts.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    const Json& element = (*value)[i];
    if (!element.is_string()) Fail(path + "[" + std::to_string(i) + "]", "a text", element);
    texts.push_back(element.get<std::string>());
  }
  out = std::move(texts);
}

}  // namespace RuraDARizoravor::Data
