/*
 * Reports an unexpected key by throwing a ContentError that lists the allowed ones; the second
 * overload takes the location from a LoadContext.
 */
#include "engine/reflect/key_check.h"

namespace engine {

void FailUnknownKey(std::string_view key, const KeyList& allowed, const std::string& file,
                    const std::string& objectPath, const std::string& fieldPath) {
  std::string problem = "unknown key '" + std::string(key) + "' (";
  if (allowed.empty()) {
    problem += "nothing is allowed here";
  } else {
    problem += "allowed: ";
    for (size_t i = 0; i < allowed.size(); ++i) problem += (i ? ", " : "") + std::string(allowed[i]);
  }
  problem += ")";
  // The key joins the path of its parent: 'mas' under 'body' gives 'body.mas', and at the top
  // level it stands alone.
  const std::string path = fieldPath.empty() ? std::string(key) : fieldPath + "." + std::string(key);
  throw ContentError(file, objectPath, path, problem);
}

void FailUnknownKey(std::string_view key, const KeyList& allowed, const LoadContext& ctx) {
  FailUnknownKey(key, allowed, ctx.file, ctx.objectPath, ctx.FieldPathText());
}

}  // namespace engine
