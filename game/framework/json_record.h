#pragma once
// Strict reading and careful writing of records as JSON objects. Reading keeps a member's
// current value when its key is missing, ignores keys it does not know, and throws
// SaveFileError naming the member's path and what was found when a value has the wrong kind.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/framework/save_file_error.h"

namespace RuraDARizoravor::Data {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1, not
// 0.10000000149011612). JSON has no infinities or NaN: those are written as the nearest
// finite value and 0, so the file always reads back.
Json JsonFloat(float value);

class JsonRecordReader {
 public:
  // Throws SaveFileError when json is not an object; path names it in messages ("" for the top).
  JsonRecordReader(const Json& json, std::string path);

  void Int(const char* key, int& out) const;
  void Float(const char* key, float& out) const;
  void Bool(const char* key, bool& out) const;
  void String(const char* key, std::string& out) const;
  void StringList(const char* key, std::vector<std::string>& out) const;

  // A nested record: read(const JsonRecordReader&) when the key is present.
  template <class Read>
  void Object(const char* key, Read&& read) const {
    if (const Json* value = Find(key)) read(JsonRecordReader(*value, PathOf(key)));
  }
  // A list of records: replaces out with one element per entry, each read by
  // read(const JsonRecordReader&, Element&) from a default element.
  template <class Element, class Read>
  void List(const char* key, std::vector<Element>& out, Read&& read) const {
    const Json* value = Find(key);
    if (!value) return;
    const std::string path = PathOf(key);
    if (!value->is_array()) Fail(path, "a list", *value);
    std::vector<Element> elements(value->size());
    for (size_t i = 0; i < value->size(); ++i)
      read(JsonRecordReader((*value)[i], path + "[" + std::to_string(i) + "]"), elements[i]);
    out = std::move(elements);
  }

 private:
  const Json* Find(const char* key) const;
  std::string PathOf(const char* key) const;
  [[noreturn]] static void Fail(const std::string& path, const char* expected, const Json& found);

  const Json& m_json;
  std::string m_path;
};

}  // namespace RuraDARizoravor::Data
