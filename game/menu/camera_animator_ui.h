#pragma once
// CameraAnimatorUI: a curve-driven slide of its camera's viewport, played on the menu when the
// character on show changes. The curve's value is added to the viewport's resting height.

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace RuraDARizoravor {

class CameraAnimatorUI : public engine::Component {
  NIMBORA_COMPONENT(CameraAnimatorUI)
 public:
  static constexpr const char* k_TweenRoutine = "Tween";

  engine::AnimationCurve animCurveH_Y;  // vertical viewport offset over time
  float speed = 1.0f;                   // curve time per second of game time
  bool isLoop = false;
  bool playAtAwake = false;
  float viewportH_Y = 0.0f;  // the viewport's resting y
  engine::Ref<engine::Camera> camera;

  // Starts a slide; one already running goes on beside it.
  void Play();
  // Stops every slide; where the viewport stands becomes its resting height.
  void ResetTween();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<CameraAnimatorUI>& t);

 private:
  engine::Routine Tween();
};

}  // namespace RuraDARizoravor
