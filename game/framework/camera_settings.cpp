/*
 * Narrows the camera's viewport once, on Awake, when the aspect lock is on; a later change of
 * screen size is not followed.
 */
#include "game/framework/camera_settings.h"

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace RuraDARizoravor::System {

void CameraSettings::Awake() {
  if (!isLockAspect) return;
  // Replaces whatever the camera field held with the camera on this object.
  camera = GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("Locking the aspect needs a camera on the same object", this);
    return;
  }
  const float screenAspect = static_cast<float>(engine::Application::ScreenWidth()) /
                             static_cast<float>(engine::Application::ScreenHeight());
  // The share of the height left to the bars: 1080x2400 gives 0.45, so a = 1 - 0.45 / 0.5625 = 0.2
  // and the picture starts at 0.1 and is 0.8 high.
  const float a = 1.0f - screenAspect / KEEP_ASPECT;
  camera->rect = engine::ViewportRect{0.0f, a * 0.5f, 1.0f, 1.0f - a};
}

void CameraSettings::Reflect(engine::TypeBuilder<CameraSettings>& t) {
  t.Field("camera", &CameraSettings::camera).Field("isLockAspect", &CameraSettings::isLockAspect);
}

}  // namespace RuraDARizoravor::System

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::System::CameraSettings, "RuraDARizoravor.System.CameraSettings",
                           engine::Component)
