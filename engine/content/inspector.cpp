#include "engine/content/inspector.h"

#include "engine/content/layers.h"
#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// Adding zero turns -0 into 0, which reads better.
nlohmann::ordered_json Vector(const Vec3& v) {
  return nlohmann::ordered_json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

}  // namespace

nlohmann::ordered_json DumpObject(const SceneObject& object) {
  nlohmann::ordered_json out;
  out["name"] = object.name();
  out["tag"] = object.tag();
  const std::string layerName = Layers::LayerToName(object.layer());
  if (layerName.empty()) {
    out["layer"] = object.layer();
  } else {
    out["layer"] = layerName;
  }
  out["active"] = object.activeSelf();
  const Transform& t = object.transform();
  out["position"] = Vector(t.localPosition());
  out["rotation"] = Vector(t.localEulerAngles());
  out["scale"] = Vector(t.localScale());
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
