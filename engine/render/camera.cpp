#include "engine/render/camera.h"

#include "engine/core/scene_object.h"

namespace engine {

Camera* Camera::Main() {
  for (SceneObject* o : SceneObject::FindObjectsWithTag("MainCamera"))
    if (auto* camera = o->GetComponent<Camera>(); camera && camera->enabled()) return camera;
  return nullptr;
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Camera, "Camera", engine::Component)
