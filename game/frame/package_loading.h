#pragma once
// What the package-backed databases share: loading their packages one after another over frames,
// and refusing a second entry under a name already held.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/packages/package_asset.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

// Each package holds one asset named like the package. `visit` gets each one once loaded, in the
// order given, or null when the package could not be loaded.
using PackageVisitor = std::function<void(const std::string& packageName, const engine::PackageAsset* asset)>;
engine::Routine LoadEachPackage(std::vector<std::string> packageNames, PackageVisitor visit);

// The component T on the root of a loaded template, or null when there is none.
template <class T>
T* TemplateComponent(const engine::PackageAsset* asset) {
  engine::SceneObject* root = asset ? asset->templateRoot() : nullptr;
  return root ? root->GetComponent<T>() : nullptr;
}

// Adds `value` under `name`, or logs that the database already holds one (`what` names the kind
// with its article: "a character"); the first entry stays.
template <class Map, class Value>
bool AddUnique(Map& map, const std::string& name, Value&& value, const char* database, const char* what) {
  if (map.emplace(name, std::forward<Value>(value)).second) return true;
  engine::Log::Error(std::string("The ") + database + " database already holds " + what + " named '" + name +
                     "'");
  return false;
}
