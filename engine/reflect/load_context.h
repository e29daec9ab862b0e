#pragma once
// What a field needs while it loads from content: references resolved by path, assets by name,
// and errors that say where they are.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/content_error.h"

namespace engine {

class Object;
class SceneObject;

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // Resolves an object reference: a path inside the file being loaded ("Root/Child"), or a
  // template by name ({"template": "Coin"} or "@Coin", "@Coin/Child"). Null json is null.
  virtual SceneObject* ResolveObject(const nlohmann::json& reference) = 0;

  [[noreturn]] void Fail(const std::string& problem) const;

  // Where the loader is; fields push and pop their names (nested records, list elements).
  std::string file;
  std::string objectPath;
  std::vector<std::string> fieldPath;
  std::string FieldPathText() const;
};

// Pushes a field name for the time of one nested load.
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, std::string name) : m_ctx(ctx) { m_ctx.fieldPath.push_back(std::move(name)); }
  ~FieldScope() { m_ctx.fieldPath.pop_back(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& m_ctx;
};

// While instantiating: originals (objects and components) to their copies.
class RefRemap {
 public:
  void Add(const Object* original, Object* copy) { m_map[original] = copy; }
  // The copy of an original inside the copied tree, or the original itself when it lies outside.
  Object* Map(Object* original) const {
    auto it = m_map.find(original);
    return it == m_map.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace engine
