#pragma once
// A 3D box of the given size around `center`, in the object's local space (scaled and turned
// with it).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  NIMBORA_COMPONENT(BoxCollider)
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  OrientedBox WorldBox() const override;

  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  }
};

}  // namespace engine
