#pragma once
// Components that content tests load: one with fields of every kind a reference test needs,
// and one that records what it saw when it woke.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

namespace content_test {

class Holder : public engine::Component {
  NIMBORA_COMPONENT(Holder)
 public:
  int count = 0;
  float speed = 1.0f;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Holder> peer;
  std::vector<engine::Ref<engine::SceneObject>> list;

  static void Reflect(engine::TypeBuilder<Holder>& t) {
    t.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("list", &Holder::list);
  }
};

// Records the value of `count` and whether `target` was set when Awake ran.
class WakeProbe : public engine::Component {
  NIMBORA_COMPONENT(WakeProbe)
 public:
  int count = 0;
  engine::Ref<engine::SceneObject> target;
  int countAtAwake = -1;
  bool targetAtAwake = false;
  int updates = 0;
  static inline int awakened = 0;  // every probe's Awake, across engines

  void Awake() override {
    ++awakened;
    countAtAwake = count;
    targetAtAwake = static_cast<bool>(target);
  }
  void Update() override { ++updates; }

  static void Reflect(engine::TypeBuilder<WakeProbe>& t) {
    t.Field("count", &WakeProbe::count).Field("target", &WakeProbe::target);
  }
};

}  // namespace content_test
