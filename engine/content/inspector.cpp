/*
 * Turns live objects into JSON: DumpScene hands each root to DumpObject, which calls itself for
 * the children, so the output nests as the tree does. ordered_json keeps keys in the order they
 * are inserted, so the statement order here is the order in the dump.
 */
#include "engine/content/inspector.h"

#include "engine/content/object_properties.h"
#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"

namespace engine {
nlohmann::ordered_json DumpObject(const SceneObject& object) {
  nlohmann::ordered_json out;
  out["name"] = object.name();
  // The same table drives ObjectBuilder, so a property added to it is both loaded and dumped.
  for (const ObjectProperty& property : ObjectProperties())
    out[std::string(property.key)] = property.dump(object);
  // Made an array up front so that an object without components shows [] and not null.
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (const auto& component : object.components()) {
    nlohmann::ordered_json c;
    c["type"] = component->GetType().name;
    c["enabled"] = component->enabled();
    c["fields"] = nlohmann::ordered_json(DumpFields(*component));
    components.push_back(std::move(c));
  }
  out["components"] = std::move(components);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const auto& child : object.children()) children.push_back(DumpObject(*child));
  out["children"] = std::move(children);
  return out;
}

nlohmann::ordered_json DumpScene(const Scene& scene) {
  nlohmann::ordered_json out;
  out["name"] = scene.name();
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (SceneObject* root : scene.GetRootObjects()) objects.push_back(DumpObject(*root));
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace engine
