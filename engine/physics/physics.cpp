/*
 * Forwards the static 3D physics calls to the world of the current engine and keeps no state of
 * its own. The world is looked up at each call, so no reference to it is held between calls.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world3d.h"

namespace engine {
namespace {
PhysicsWorld3D& World() {
  return Engine::Get().GetSystem<PhysicsWorld3D>();
}
}  // namespace

Vec3 Physics::gravity() {
  return World().gravity();
}
void Physics::SetGravity(const Vec3& gravity) {
  World().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().GetIgnoreLayerCollision(layerA, layerB);
}

int Physics::OverlapBoxNonAlloc(const Vec3& centre, const Vec3& halfExtents, std::span<Collider*> results,
                                const Quat& orientation, int layerMask) {
  // The cast keeps the bits: the default mask of -1 becomes 0xffffffff, which selects all 32
  // layers.
  return World().OverlapBox(centre, halfExtents, orientation, results, static_cast<uint32_t>(layerMask));
}

}  // namespace engine
