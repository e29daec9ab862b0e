#pragma once
// The inspector's view of objects: a tree with placement and every component's fields, as JSON
// in the same shape as scene files, so a dump reads like the content it came from.

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

nlohmann::ordered_json DumpObject(const SceneObject& object);
// {"name": ..., "objects": [...]} for every root of the scene.
nlohmann::ordered_json DumpScene(const Scene& scene);

}  // namespace engine
