#pragma once
// The properties a scene object has besides its name and contents, in declaration order. One
// table drives reading them from content, dumping them for the inspector and copying them onto
// an instance, so that a new property cannot be forgotten by one of the three.

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

namespace engine {

class LoadContext;
class SceneObject;

struct ObjectProperty {
  std::string_view key;
  // Fails through ctx on a value that is not this property's.
  void (*read)(SceneObject& object, const nlohmann::json& value, LoadContext& ctx);
  nlohmann::ordered_json (*dump)(const SceneObject& object);
  // The copy is a fresh object outside any scene, so setting its active flag wakes nothing.
  void (*copy)(SceneObject& copy, const SceneObject& source);
};

// tag, layer, active, position, rotation, scale.
std::span<const ObjectProperty> ObjectProperties();

}  // namespace engine
