#pragma once
// Reading one content asset file (sprite, texture, material, clip, controller, mixer): where a
// named asset lives, its bytes or JSON, and a load context whose errors name that file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_traits.h"
#include "engine/reflect/load_context.h"

namespace engine {

// Asset files name no scene objects; their fields load with this context.
class AssetFileContext final : public LoadContext {
 public:
  explicit AssetFileContext(std::string path) { file = std::move(path); }
  SceneObject* ResolveObject(const nlohmann::json& reference) override;
};

namespace asset_file {

// The asset name written in content. Names may have sub-folders ("ui/button") but never leave
// the content folder: empty names, absolute paths, ".." and backslashes are refused.
std::string CheckName(const nlohmann::json& reference, std::string_view what, const LoadContext& ctx);
// <content>/<folder>/<name><extension>
std::string PathOf(std::string_view folder, std::string_view name, std::string_view extension);
bool Exists(const std::string& path);
// The whole file; an unreadable file fails through ctx.
std::vector<uint8_t> ReadBytes(const std::string& path, const LoadContext& ctx);
// Parsed JSON; text that is not JSON fails through ctx with the parser's position.
nlohmann::json ReadJson(const std::string& path, const LoadContext& ctx);
// A required member of an object, failing with its name when absent.
const nlohmann::json& Member(const nlohmann::json& object, const char* key, const LoadContext& ctx);

// A required member read as a field value, errors naming the member.
template <class T>
T Read(const nlohmann::json& object, const char* key, LoadContext& ctx) {
  T value{};
  FieldScope scope(ctx, key);
  FieldTraits<T>::Load(value, Member(object, key, ctx), ctx);
  return value;
}

// An optional member: fallback when absent.
template <class T>
T ReadOr(const nlohmann::json& object, const char* key, T fallback, LoadContext& ctx) {
  if (!object.contains(key)) return fallback;
  return Read<T>(object, key, ctx);
}

}  // namespace asset_file
}  // namespace engine
