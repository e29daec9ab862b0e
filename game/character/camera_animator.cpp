/*
 * Pulses a camera by writing a base size plus a curve value to it every frame. Awake finds the
 * camera and loads the base size, Play starts the routine that does the writing, and ResetTween
 * stops it and loads the base size again. The base has to be loaded before a pulse starts, because
 * each frame is computed from it and not from the camera's current size.
 */
#include "game/character/camera_animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/framework/settings_manager.h"
#include "game/services/player_settings.h"

namespace RuraDARizoravor {

void CameraAnimator::Awake() {
  camera = GetComponent<engine::Camera>();
  if (!camera)
    engine::Log::Error("CameraAnimator needs a camera on its object: the pulse has nothing to size", this);
  LoadBaseSize();
  if (playAtAwake) Play();
}

void CameraAnimator::Play() {
  if (!PlayerSettings::CameraShakeEnabled()) return;  // the player turned camera shake off
  StartRoutine(k_TweenRoutine, Tween());
}

void CameraAnimator::ResetTween() {
  StopRoutine(k_TweenRoutine);
  LoadBaseSize();
}

engine::Routine CameraAnimator::Tween() {
  float t = 0.0f;
  const float maxT = animCurve.LastKeyTime();
  // The camera is checked again after every wait, as it may be gone by then. A looping pulse has
  // no end of its own: it runs until the routine is stopped or the camera is lost.
  while (camera && (t < maxT || isLoop)) {
    // Time moves on before the curve is read, so the final write can lie just past the last key.
    // Nothing restores the base size afterwards; the curve's value at its end decides the size the
    // camera is left with.
    t += speed * engine::Time::DeltaTime();
    camera->orthographicSize = initOrtographicSize + animCurve.Evaluate(t);
    co_await engine::NextFrame{};
  }
}

void CameraAnimator::LoadBaseSize() {
  if (const System::SettingsManager* settings = System::SettingsManager::Instance()) {
    initOrtographicSize = settings->CameraOrtoSize();
  } else {
    // Without the device settings (a scene played on its own) the camera's own size is the base.
    engine::Log::Warning("CameraAnimator found no settings manager: the camera's own size is the base size",
                         this);
    if (camera) initOrtographicSize = camera->orthographicSize;
  }
}

void CameraAnimator::Reflect(engine::TypeBuilder<CameraAnimator>& t) {
  t.Field("animCurve", &CameraAnimator::animCurve)
      .Field("speed", &CameraAnimator::speed)
      .Field("isLoop", &CameraAnimator::isLoop)
      .Field("playAtAwake", &CameraAnimator::playAtAwake)
      .Field("camera", &CameraAnimator::camera)
      .Op("Play", &CameraAnimator::Play)
      .Op("ResetTween", &CameraAnimator::ResetTween);
}

}  // namespace RuraDARizoravor

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::CameraAnimator, "RuraDARizoravor.CameraAnimator",
                           engine::Component)
