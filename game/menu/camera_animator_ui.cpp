/*
 * Slides a camera's viewport up or down by adding a curve's value to a resting height. Awake finds
 * the camera and takes the resting height from it, Play starts a routine that rewrites the
 * viewport frame by frame, and ResetTween ends the slide and rests the viewport where it stands.
 * The routine ends by itself when the camera is gone or, unless isLoop is set, once the curve's
 * last key is reached.
 */
#include "game/menu/camera_animator_ui.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace RuraDARizoravor {

void CameraAnimatorUI::Awake() {
  camera = GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Error("CameraAnimatorUI needs a camera on its object: the slide has no viewport to move",
                       this);
    return;
  }
  if (animCurveH_Y.keys().empty())
    engine::Log::Error("CameraAnimatorUI needs a curve with at least one key: the slide stands still", this);
  viewportH_Y = camera->rect.y;
  if (playAtAwake) Play();
}

void CameraAnimatorUI::Play() {
  StartRoutine(k_TweenRoutine, Tween());
}

void CameraAnimatorUI::ResetTween() {
  StopRoutine(k_TweenRoutine);
  if (camera) viewportH_Y = camera->rect.y;
}

engine::Routine CameraAnimatorUI::Tween() {
  if (animCurveH_Y.keys().empty()) co_return;
  float t = 0.0f;
  const float maxT = animCurveH_Y.LastKeyTime();
  while (camera) {
    if (t >= maxT && !isLoop) co_return;
    // Time moves before the curve is read, so the end of the curve is sampled too: with maxT 1 and
    // steps of 0.4 the samples are at 0.4, 0.8 and 1.2, and the next pass ends the slide.
    t += speed * engine::Time::DeltaTime();
    camera->rect = engine::ViewportRect{0.0f, viewportH_Y + animCurveH_Y.Evaluate(t), 1.0f, 1.0f};
    co_await engine::NextFrame{};
  }
}

void CameraAnimatorUI::Reflect(engine::TypeBuilder<CameraAnimatorUI>& t) {
  t.Field("animCurveH_Y", &CameraAnimatorUI::animCurveH_Y)
      .Field("speed", &CameraAnimatorUI::speed)
      .Field("isLoop", &CameraAnimatorUI::isLoop)
      .Field("playAtAwake", &CameraAnimatorUI::playAtAwake)
      .Field("viewportH_Y", &CameraAnimatorUI::viewportH_Y)
      .Field("camera", &CameraAnimatorUI::camera)
      .Op("Play", &CameraAnimatorUI::Play)
      .Op("ResetTween", &CameraAnimatorUI::ResetTween);
}

}  // namespace RuraDARizoravor

NIMBORA_REGISTER_COMPONENT(RuraDARizoravor::CameraAnimatorUI, "RuraDARizoravor.CameraAnimatorUI",
                           engine::Component)
