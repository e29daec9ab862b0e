#pragma once
// A group of moving objects in a level part that resets itself each time it is enabled: back to
// its start, every object shown, and the bite zones that a rock snake switched off armed again.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

class MovedObjects : public engine::Component {
  NIMBORA_COMPONENT(MovedObjects)
 public:
  static constexpr engine::Vec2 kStartPosition{0.1f, -2.1f};
  static constexpr std::string_view kBiteZoneTag = "Enemy";

  std::vector<engine::Ref<engine::SceneObject>> objectsPart;
  engine::Vec2 startPosition{0.0f};
  std::vector<engine::Ref<engine::Collider2D>> colliders;  // of objectsPart and their children

  void Awake() override;
  void OnEnable() override;

  static void Reflect(engine::TypeBuilder<MovedObjects>& t);
};
