/*
 * Forwards the static 2D physics calls to the world of the current engine, looked up anew at each
 * call. The queries come in two forms: one fills the caller's span and returns a count, the other
 * passes a span of one and returns that collider or null. Layer masks are int here and unsigned in
 * the world, so they are cast on the way.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world2d.h"

namespace engine {
namespace {
PhysicsWorld2D& World() {
  return Engine::Get().GetSystem<PhysicsWorld2D>();
}
}  // namespace

Vec2 Physics2D::gravity() {
  return World().gravity();
}
void Physics2D::SetGravity(Vec2 gravity) {
  World().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The setting works both ways: ignoring layers 3 and 5 clears bit 5 in the mask of 3 and bit 3
  // in the mask of 5. A number outside 0 to 31 is logged and changes nothing.
  World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  // Sees a change at once, although existing contacts are filtered again only at the next step. An
  // invalid layer reads as not ignored.
  return World().GetIgnoreLayerCollision(layerA, layerB);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  // A set bit means the layers collide. A layer that collides with all others gives -1 as an int,
  // and an invalid layer gives 0.
  return static_cast<int>(World().LayerCollisionMask(layer));
}

int Physics2D::OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask) {
  return World().OverlapBox(point, size, angle, results, static_cast<uint32_t>(layerMask));
}

int Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
  return World().OverlapCircle(point, radius, results, static_cast<uint32_t>(layerMask));
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask) {
  Collider2D* found = nullptr;
  // The local pointer serves as a one-element result buffer; it stays null when nothing is
  // written, so the count can be dropped.
  World().OverlapBox(point, size, angle, std::span<Collider2D*>(&found, 1), static_cast<uint32_t>(layerMask));
  return found;
}

Collider2D* Physics2D::OverlapBoxBounds(Vec2 point, Vec2 size, int layerMask) {
  Collider2D* found = nullptr;
  World().OverlapBoxBounds(point, size, std::span<Collider2D*>(&found, 1), static_cast<uint32_t>(layerMask));
  return found;
}

int Physics2D::OverlapBoxBoundsNonAlloc(Vec2 point, Vec2 size, std::span<Collider2D*> results,
                                        int layerMask) {
  return World().OverlapBoxBounds(point, size, results, static_cast<uint32_t>(layerMask));
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  Collider2D* found = nullptr;
  World().OverlapCircle(point, radius, std::span<Collider2D*>(&found, 1), static_cast<uint32_t>(layerMask));
  return found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  Collider2D* found = nullptr;
  World().OverlapPoint(point, std::span<Collider2D*>(&found, 1), static_cast<uint32_t>(layerMask));
  return found;
}

}  // namespace engine
