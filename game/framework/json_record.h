#pragma once
// Strict reading and careful writing of records as JSON objects. Reading keeps a member's
// current value when its key is missing, ignores keys it does not know, and throws
// SaveFileError naming the member's path and what was found when a value has the wrong kind.
//
// A record names its persisted members once, in declaration order, and WriteRecord and
// ReadRecord follow that one list:
//   template <class Self, class Field>
//   static void Fields(Self& self, Field&& field) { field("coins", self.coins); ... }
// Members may be int, float, bool, std::string, records with Fields, and lists of these.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/save_file_error.h"

namespace RuraDARizoravor::Data {

using Json = nlohmann::ordered_json;

// Save records are a few levels deep; anything deeper is refused before it is built, so that
// no later step (printing, error messages, destruction) recurses without bound.
inline constexpr int k_MaxJsonDepth = 16;

// The JSON value of the text; throws SaveFileError when it is not JSON or nests objects and
// lists more than k_MaxJsonDepth deep.
Json ParseRecordText(std::string_view text);

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1, not
// 0.10000000149011612), or exactly when the shortest decimal lies beyond the float range (the
// largest floats). JSON has no infinities or NaN: infinities are written as the nearest finite
// float and NaN as 0, so the file always reads back.
Json JsonFloat(float value);
// The number JsonFloat stores.
double JsonFloatValue(float value);

class JsonRecordReader {
 public:
  // Throws SaveFileError when json is not an object; path names it in messages ("" for the top).
  JsonRecordReader(const Json& json, std::string path);

  void Int(const char* key, int& out) const;
  // Any number that rounds to a finite float.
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

namespace json_fields {

struct AnyField {
  template <class Value>
  void operator()(const char*, Value&) const {}
};

}  // namespace json_fields

template <class R>
concept JsonFields = requires(R& record) {
  R::Fields(record, json_fields::AnyField{});
};

// Every overload is declared before the templates that call it: records live in other
// namespaces, so argument lookup alone would not find these.
inline Json WriteValue(int value) {
  return value;
}
inline Json WriteValue(float value) {
  return JsonFloat(value);
}
inline Json WriteValue(bool value) {
  return value;
}
inline Json WriteValue(const std::string& value) {
  return value;
}
template <JsonFields R>
Json WriteValue(const R& record);
template <class Element>
Json WriteValue(const std::vector<Element>& list);

inline void ReadValue(const JsonRecordReader& in, const char* key, int& out) {
  in.Int(key, out);
}
inline void ReadValue(const JsonRecordReader& in, const char* key, float& out) {
  in.Float(key, out);
}
inline void ReadValue(const JsonRecordReader& in, const char* key, bool& out) {
  in.Bool(key, out);
}
inline void ReadValue(const JsonRecordReader& in, const char* key, std::string& out) {
  in.String(key, out);
}
inline void ReadValue(const JsonRecordReader& in, const char* key, std::vector<std::string>& out) {
  in.StringList(key, out);
}
template <JsonFields R>
void ReadValue(const JsonRecordReader& in, const char* key, R& record);
template <JsonFields Element>
void ReadValue(const JsonRecordReader& in, const char* key, std::vector<Element>& out);

// The record as a JSON object, one key per listed member in the order listed.
template <JsonFields R>
Json WriteRecord(const R& record) {
  Json json = Json::object();
  R::Fields(record, [&json](const char* key, const auto& value) { json[key] = WriteValue(value); });
  return json;
}

// Reads the listed members present in the object over record.
template <JsonFields R>
void ReadRecord(const JsonRecordReader& in, R& record) {
  R::Fields(record, [&in](const char* key, auto& value) { ReadValue(in, key, value); });
}

template <JsonFields R>
Json WriteValue(const R& record) {
  return WriteRecord(record);
}

template <class Element>
Json WriteValue(const std::vector<Element>& list) {
  Json json = Json::array();
  for (const Element& element : list) json.push_back(WriteValue(element));
  return json;
}

template <JsonFields R>
void ReadValue(const JsonRecordReader& in, const char* key, R& record) {
  in.Object(key, [&record](const JsonRecordReader& nested) { ReadRecord(nested, record); });
}

template <JsonFields Element>
void ReadValue(const JsonRecordReader& in, const char* key, std::vector<Element>& out) {
  in.List(key, out, [](const JsonRecordReader& entry, Element& element) { ReadRecord(entry, element); });
}

}  // namespace RuraDARizoravor::Data
