#pragma once
// CameraAnimator: a curve-driven pulse of its camera's orthographic size, played as the camera
// shake of a hit. The curve's value is added to the base size of the device's layout.

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace RuraDARizoravor {

class CameraAnimator : public engine::Component {
  NIMBORA_COMPONENT(CameraAnimator)
 public:
  static constexpr const char* k_TweenRoutine = "Tween";

  engine::AnimationCurve animCurve;  // size offset over time; its last key ends the pulse
  float speed = 1.0f;                // curve time per second of game time
  bool isLoop = false;
  bool playAtAwake = false;
  float initOrtographicSize = 0.0f;
  engine::Ref<engine::Camera> camera;

  // Starts a pulse; pulses already running go on (the last to write a frame wins).
  void Play();
  // Stops every pulse and takes the base size from the device settings again; the camera keeps
  // the size it has until the next pulse.
  void ResetTween();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<CameraAnimator>& t);

 private:
  engine::Routine Tween();
  void LoadBaseSize();
};

}  // namespace RuraDARizoravor
