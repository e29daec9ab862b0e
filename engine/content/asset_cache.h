#pragma once
// Shared assets (sprites, clips, ...) are loaded once per file and shared by every field that
// names them. The cache is keyed by the asset's full path, so two content folders never mix.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class AssetCache {
 public:
  // Returns the cached asset of that path, or loads it with `load` (which may throw).
  static std::shared_ptr<T> Get(const std::string& path, const std::function<std::shared_ptr<T>()>& load) {
    auto& entries = Entries();
    if (auto it = entries.find(path); it != entries.end()) return it->second;
    std::shared_ptr<T> asset = load();
    entries.emplace(path, asset);
    return asset;
  }
  static void Put(const std::string& path, std::shared_ptr<T> asset) { Entries()[path] = std::move(asset); }
  static void Clear() { Entries().clear(); }
  // The full paths of the assets loaded since the last Clear.
  static std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : Entries()) paths.push_back(entry.first);
    return paths;
  }

 private:
  static std::map<std::string, std::shared_ptr<T>>& Entries() {
    static std::map<std::string, std::shared_ptr<T>> entries;
    return entries;
  }
};

}  // namespace engine
