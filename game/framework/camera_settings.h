#pragma once
// CameraSettings: letterboxes its camera to a 9:16 picture, centred, with bars above and below
// on taller screens.

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace RuraDARizoravor::System {

class CameraSettings : public engine::Component {
  NIMBORA_COMPONENT(CameraSettings)
 public:
  static constexpr float KEEP_ASPECT = 0.5625f;

  engine::Ref<engine::Camera> camera;
  bool isLockAspect = false;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<CameraSettings>& t);
};

}  // namespace RuraDARizoravor::System
