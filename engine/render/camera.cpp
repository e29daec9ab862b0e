#include "engine/render/camera.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace engine {

// Asked many times a frame (every on-screen test), so it reads the render system's list of
// enabled cameras instead of searching the scenes.
Camera* Camera::Main() {
  for (Camera* camera : Engine::Get().GetSystem<RenderSystem>().enabledCameras())
    if (camera->sceneObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

float Camera::aspect() const {
  const float w = static_cast<float>(Application::ScreenWidth()) * rect.width;
  const float h = static_cast<float>(Application::ScreenHeight()) * rect.height;
  // A zero height gives 1 instead of a division by zero.
  return h > 0.0f ? w / h : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 local = transform().InverseTransformPoint(world);
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // With size 5 and aspect 1.6, halfW is 8: local x 4 gives 4 / 16 + 0.5 = 0.75. A view without
  // extent maps to the centre.
  return {halfW > 0 ? local.x / (2 * halfW) + 0.5f : 0.5f, halfH > 0 ? local.y / (2 * halfH) + 0.5f : 0.5f,
          local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return transform().TransformPoint(
      {(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z});
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const float sw = static_cast<float>(Application::ScreenWidth()),
              sh = static_cast<float>(Application::ScreenHeight());
  return {(rect.x + v.x * rect.width) * sw, (rect.y + v.y * rect.height) * sh, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const float sw = static_cast<float>(Application::ScreenWidth()),
              sh = static_cast<float>(Application::ScreenHeight());
  // Undoes WorldToScreenPoint: with rect.x 0.5, width 0.5 and an 800 pixel screen, pixel 600 gives
  // (0.75 - 0.5) / 0.5 = 0.5.
  const float vx = rect.width > 0 && sw > 0 ? (screen.x / sw - rect.x) / rect.width : 0.5f;
  const float vy = rect.height > 0 && sh > 0 ? (screen.y / sh - rect.y) / rect.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

void Camera::OnEnable() {
  Engine::Get().GetSystem<RenderSystem>().Register(*this);
}
void Camera::OnDisable() {
  Engine::Get().GetSystem<RenderSystem>().Unregister(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Camera, "Camera", engine::Component)
