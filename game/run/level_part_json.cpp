/*
 * Turns the JSON text of a level part into its record, checking each value's kind before reading
 * it. ParseLevelPart walks the top-level keys and hands the values to a PartReader, whose methods
 * build on one another: Object uses Vector and Number, Vector and Integer use Number. The key path
 * grows on the way down, so a failure deep inside can report a place such as
 * listOfLevelParts[3].position.x.
 */
#include "game/run/level_part_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/reflect/content_error.h"

namespace {

using nlohmann::json;

// What a value is, for messages: numbers and texts as written, lists and objects by kind only
// (printing a deeply nested value would recurse as deep as it goes).
std::string Describe(const json& value) {
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  std::string text = value.dump();
  // Keeps a long text from swamping the message: at most 40 bytes of it are shown, then the dots.
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return text;
}

class PartReader {
 public:
  explicit PartReader(const std::string& file) : m_file(file) {}

  // Never returns, so the callers can go on to use a value as checked without an else branch.
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw engine::ContentError(m_file, "", where, problem);
  }

  float Number(const json& value, const std::string& where) const {
    if (!value.is_number()) Fail(where, "expected a number, found " + Describe(value));
    const double d = value.get<double>();
    // The range is checked while the value is still a double: 1e300 would not fit the float it is
    // cast to below.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Fail(where, "number out of range: " + Describe(value));
    return static_cast<float>(d);
  }

  int Integer(const json& value, const std::string& where) const {
    const float f = Number(value, where);
    // 3.0 passes and 2.5 does not. The bound of 1e9 keeps the cast within a 32-bit int, whose top
    // is about 2.1e9.
    if (f != std::floor(f) || std::fabs(f) > 1.0e9f)
      Fail(where, "expected a whole number, found " + Describe(value));
    return static_cast<int>(f);
  }

  engine::Vec2 Vector(const json& value, const std::string& where) const {
    if (!value.is_object()) Fail(where, "expected an object with \"x\" and \"y\", found " + Describe(value));
    engine::Vec2 v{0.0f};
    // An axis that is absent stays at 0, so {"x": 2} reads as (2, 0).
    if (auto it = value.find("x"); it != value.end()) v.x = Number(*it, where + ".x");
    if (auto it = value.find("y"); it != value.end()) v.y = Number(*it, where + ".y");
    return v;
  }

  LevelPartObject Object(const json& value, const std::string& where) const {
    if (!value.is_object()) Fail(where, "expected an object, found " + Describe(value));
    LevelPartObject o;
    if (auto it = value.find("instanceName"); it != value.end()) {
      if (!it->is_string()) Fail(where + ".instanceName", "expected a string, found " + Describe(*it));
      o.instanceName = it->get<std::string>();
    }
    if (auto it = value.find("position"); it != value.end()) o.position = Vector(*it, where + ".position");
    if (auto it = value.find("scale"); it != value.end()) o.scale = Vector(*it, where + ".scale");
    if (auto it = value.find("rotation"); it != value.end()) o.rotation = Number(*it, where + ".rotation");
    return o;
  }

 private:
  // Held by reference, so the file name must outlive the reader; in ParseLevelPart both last for
  // the whole call.
  const std::string& m_file;
};

}  // namespace

StLevelPartCollection ParseLevelPart(std::string_view text, const std::string& file) {
  const PartReader reader(file);
  // With exceptions switched off, bad syntax yields a discarded value, which the next line turns
  // into a ContentError naming the file.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) reader.Fail("", "not valid JSON");
  if (!root.is_object()) reader.Fail("", "expected a JSON object, found " + Describe(root));
  StLevelPartCollection part;
  auto list = root.find("listOfLevelParts");
  // An empty list is accepted; only a missing one is an error.
  if (list == root.end()) reader.Fail("listOfLevelParts", "missing: a level part needs \"listOfLevelParts\"");
  if (!list->is_array()) reader.Fail("listOfLevelParts", "expected a list, found " + Describe(*list));
  part.listOfLevelParts.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i)
    part.listOfLevelParts.push_back(reader.Object((*list)[i], "listOfLevelParts[" + std::to_string(i) + "]"));
  if (auto it = root.find("partLength"); it != root.end())
    part.partLength = reader.Integer(*it, "partLength");
  if (auto it = root.find("specialPickupPoint"); it != root.end())
    part.specialPickupPoint = reader.Vector(*it, "specialPickupPoint");
  return part;
}

StLevelPartCollection ParseLevelPart(const engine::TextAsset& asset) {
  return ParseLevelPart(asset.text, asset.path);
}
