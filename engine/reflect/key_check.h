#pragma once
// The one check of content keys: a key that a reader does not know is a fault, never a silent
// default. The error names the file, the path down to the key and every key that is allowed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/load_context.h"

namespace engine {

using KeyList = std::vector<std::string_view>;

[[noreturn]] void FailUnknownKey(std::string_view key, const KeyList& allowed, const std::string& file,
                                 const std::string& objectPath, const std::string& fieldPath);
[[noreturn]] void FailUnknownKey(std::string_view key, const KeyList& allowed, const LoadContext& ctx);

// Fails on the first member of object (a JSON object, plain or ordered) whose key is not allowed.
template <class Json>
void CheckKeys(const Json& object, const KeyList& allowed, const std::string& file,
               const std::string& objectPath, const std::string& fieldPath = "") {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) FailUnknownKey(key, allowed, file, objectPath, fieldPath);
  }
}

template <class Json>
void CheckKeys(const Json& object, const KeyList& allowed, const LoadContext& ctx) {
  CheckKeys(object, allowed, ctx.file, ctx.objectPath, ctx.FieldPathText());
}

}  // namespace engine
