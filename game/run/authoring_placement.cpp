/*
 * Reads the flat angle of a placed object, and puts a copy of a named template back at a flat
 * placement, turned about z only.
 */
#include "game/run/authoring_placement.h"

#include "engine/content/template_library.h"
#include "engine/core/engine.h"

float ViewAxisDegrees(const engine::Transform& transform) {
  return transform.localEulerAngles().z;
}

engine::SceneObject& PlaceTemplate(std::string_view name, engine::Vec2 position, float degrees,
                                   engine::Vec2 scale, engine::SceneObject& parent) {
  const engine::SceneObject& original = engine::LoadTemplate(name);
  engine::SceneObject* copy =
      engine::Instantiate(original, engine::Vec3(position, 0.0f),
                          engine::EulerDegrees(engine::Vec3(0.0f, 0.0f, degrees)), &parent.transform());
  // Set afterwards, because the copying call takes just position, rotation and parent.
  copy->transform().SetLocalScale(engine::Vec3(scale, 0.0f));
  return *copy;
}
