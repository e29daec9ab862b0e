/*
 * Keeps the table of component types by name and walks each type's chain of levels to load, dump,
 * copy and remap fields through their stored callbacks. A component's StaticType builds its
 * TypeInfo on the first call and hands it to Add; building calls the base's StaticType, so bases
 * enter the table before the types derived from them. Lookups by name start at the most derived
 * level, while walks over all fields start at the base. Plain records use the field_detail
 * functions, with one pointer for all their fields, and do not enter the table.
 */
#include "engine/reflect/type_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/component.h"
#include "engine/reflect/key_check.h"

namespace engine {
namespace {

// A local static exists from its first use, so types that register before main can be added
// whatever order the object files initialise in. The less<> comparator lets find take a
// string_view without building a string.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}

bool& Complete() {
  static bool complete = false;
  return complete;
}

}  // namespace

// The root of the chains: its null base ends the walks. It bypasses Add, so it is not in the
// registry.
const TypeInfo& Component::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    t.self = [](Component* c) -> void* { return c; };
    return t;
  }();
  return info;
}

const TypeInfo& Component::GetType() const {
  return StaticType();
}

// Compares addresses, not names, so it relies on each type having a single TypeInfo. A type counts
// as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::ForEachField(Component& component,
                            const std::function<void(const FieldInfo&, void*)>& visit) const {
  if (base) base->ForEachField(component, visit);
  if (fields.empty()) return;
  // Each level casts the component to its own class, because its field callbacks cast the void
  // pointer straight back to that class. A pointer taken at another level could be wrong where
  // base classes sit at different offsets.
  void* self = this->self ? this->self(&component) : nullptr;
  for (const FieldInfo& field : fields) visit(field, self);
}

void TypeInfo::ForEachField(const Component& component,
                            const std::function<void(const FieldInfo&, const void*)>& visit) const {
  ForEachField(const_cast<Component&>(component),
               [&](const FieldInfo& field, void* self) { visit(field, static_cast<const void*>(self)); });
}

// Starts at the derived level, so a field declared again under the same name hides the base's.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

std::vector<std::string_view> TypeInfo::FieldNames() const {
  std::vector<std::string_view> names = base ? base->FieldNames() : std::vector<std::string_view>{};
  for (const FieldInfo& field : fields) names.push_back(field.name);
  return names;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName, const TypeInfo** level) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& op : t->operations) {
      if (op.name == operationName) {
        if (level) *level = t;
        return &op;
      }
    }
  }
  return nullptr;
}

// The operation expects a pointer to the class that declared it, hence the cast through level
// rather than this. False means that the name was not found; an argument of the wrong kind makes
// the JSON conversion throw instead, which OperationInfo::accepts can tell beforehand.
bool TypeInfo::Invoke(Component& component, std::string_view operationName, const nlohmann::json* arg) const {
  const TypeInfo* level = nullptr;
  const OperationInfo* op = FindOperation(operationName, &level);
  if (!op) return false;
  op->invoke(level->self(&component), arg);
  return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : Types()) out.push_back(info.get());
  return out;
}

void TypeRegistry::MarkComplete() {
  Complete() = true;
}

bool TypeRegistry::IsComplete() {
  return Complete();
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& types = Types();
#ifndef NDEBUG
  if (Complete()) {
    // Content naming this type would fail to load until something happened to touch it first.
    std::fprintf(stderr, "component type %s is missing from its library's registration entry\n",
                 info->name.c_str());
    std::abort();
  }
#endif
  if (types.count(info->name)) {
    // Two classes under one name is a build fault: stop before anything loads the wrong one.
    std::fprintf(stderr, "component type registered twice: %s\n", info->name.c_str());
    std::abort();
  }
  // Taken before the move empties info. It stays valid because the map holds the TypeInfo by
  // pointer and no entry is removed.
  TypeInfo& ref = *info;
  types.emplace(info->name, std::move(info));
  return ref;
}

// Walks the source's type twice: first to note each field with its source pointer, then over the
// target, pairing by position. Both walks run in the same order, so index i meets the same
// FieldInfo. The target must be of the source's type or derived from it, since the casts are
// unchecked.
void CopyFields(Component& target, const Component& source) {
  const TypeInfo& type = source.GetType();
  std::vector<std::pair<const FieldInfo*, const void*>> sources;
  type.ForEachField(source, [&](const FieldInfo& f, const void* self) { sources.emplace_back(&f, self); });
  size_t i = 0;
  type.ForEachField(target, [&](const FieldInfo& f, void* self) {
    if (i < sources.size() && sources[i].first == &f) f.copy(self, sources[i].second);
    ++i;
  });
}

nlohmann::json DumpFields(const Component& component) {
  nlohmann::json out = nlohmann::json::object();
  component.GetType().ForEachField(component,
                                   [&](const FieldInfo& f, const void* self) { out[f.name] = f.dump(self); });
  return out;
}

namespace field_detail {

// Fields whose keys are absent keep the values they had, and a failure partway leaves the earlier
// ones changed. Each load pushes its own field name, so an unknown key is reported with the path
// of the record around it.
void LoadRecord(const TypeInfo& type, void* self, const nlohmann::json& value, LoadContext& ctx) {
  if (!value.is_object()) ctx.Fail("expected a record, found " + value.dump());
  for (const auto& [key, item] : value.items()) {
    const FieldInfo* field = type.FindField(key);
    if (!field) FailUnknownKey(key, type.FieldNames(), ctx);
    field->load(self, item, ctx);
  }
}

nlohmann::json DumpRecord(const TypeInfo& type, const void* self) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo& f : type.fields) out[f.name] = f.dump(self);
  return out;
}

void CopyRecord(const TypeInfo& type, void* self, const void* source) {
  for (const FieldInfo& f : type.fields) f.copy(self, source);
}

void RemapRecord(const TypeInfo& type, void* self, const RefRemap& remap) {
  for (const FieldInfo& f : type.fields)
    if (f.remap) f.remap(self, remap);
}

bool RecordHasRefs(const TypeInfo& type) {
  for (const FieldInfo& f : type.fields)
    if (f.remap) return true;
  return false;
}

float LoadFloat(const nlohmann::json& value, LoadContext& ctx) {
  if (!value.is_number()) ctx.Fail("expected a number, found " + value.dump());
  return value.get<float>();
}

std::vector<float> LoadFloats(const nlohmann::json& value, size_t count, LoadContext& ctx) {
  if (!value.is_array() || value.size() != count)
    ctx.Fail("expected a list of " + std::to_string(count) + " numbers, found " + value.dump());
  std::vector<float> out;
  // No index is pushed here, so an error on an element gives the path of the whole list and the
  // bad value.
  for (const auto& item : value) out.push_back(LoadFloat(item, ctx));
  return out;
}

}  // namespace field_detail

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<Color>::Load(Color& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      float parts[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step reads two digits after the '#': "#ff8800" gives 255/255 = 1, 136/255 = 0.53 and
      // 0, and alpha keeps its preset 1. Nine characters add a fourth step for alpha. A bad digit
      // leaves a meaningless part, but v is not written then and the code goes on to Fail.
      for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {parts[0], parts[1], parts[2], parts[3]};
        return;
      }
    }
    ctx.Fail("expected a colour like \"#ff8800\", found " + j.dump());
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + j.dump());
  const std::vector<float> f = field_detail::LoadFloats(j, j.size(), ctx);
  v = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

}  // namespace engine
