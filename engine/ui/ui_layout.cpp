/*
 * Works out placements from the top down: the root canvas gives the first frame and rectangle, and
 * each child's are derived from its parent's. Nothing is cached, so a result reflects the anchors,
 * positions and scales at the time of the call.
 */
#include "engine/ui/ui_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UiPlacement CanvasPlacement(const Canvas& canvas) {
  const Vec2 size = canvas.size();
  UiPlacement placement;
  placement.frame.scale = Vec2(canvas.ScaleFactor());
  // The frame's origin is the canvas centre: a size of 800 x 600 at scale 2 puts it at (800, 600),
  // and the rectangle covers 0 to 1600 across.
  placement.frame.origin = size * 0.5f * placement.frame.scale;
  placement.rect = {-size * 0.5f, size * 0.5f};
  return placement;
}

UiPlacement ChildPlacement(const UiPlacement& parent, const SceneObject& child) {
  const Transform& t = child.transform();
  const Vec2 local(t.localPosition().x, t.localPosition().y);
  const Vec2 scale(t.localScale().x, t.localScale().y);
  UiPlacement out;
  out.frame.scale = parent.frame.scale * scale;
  if (const auto* r = child.GetComponent<UiRect>()) {
    const Vec2 parentSize = parent.rect.size();
    const Vec2 size = parentSize * (r->anchorMax - r->anchorMin) + r->sizeDelta;
    // The pivot picks the point between the anchors. In a parent 200 wide, anchors 0 to 0.25 with
    // pivot 0.5 and no size offset give a width of 50 and a point at -100 + 200 * 0.125 = -75, so
    // the child covers -100 to -50.
    const Vec2 anchorPoint = parent.rect.min + parentSize * glm::mix(r->anchorMin, r->anchorMax, r->pivot);
    out.frame.origin = parent.frame.ToScreen(anchorPoint + local);
    out.rect = {-size * r->pivot, size * (Vec2(1.0f) - r->pivot)};
  } else if (child.GetComponent<Canvas>()) {
    // A nested canvas without a rectangle of its own covers its parent.
    out.frame.origin = parent.frame.ToScreen(local);
    out.rect = parent.rect;
  } else {
    out.frame.origin = parent.frame.ToScreen(local);
  }
  return out;
}

namespace {

// Walks down from the root canvas by recursion rather than a list of ancestors: layout runs
// every frame and should not touch the heap.
UiPlacement PlacementUnder(const SceneObject& root, const SceneObject& object) {
  // PlacementOf passes a root that has a canvas and is the object or an ancestor, so the recursion
  // ends here.
  if (&object == &root) return CanvasPlacement(*root.GetComponent<Canvas>());
  return ChildPlacement(PlacementUnder(root, *object.parentObject()), object);
}

}  // namespace

UiPlacement PlacementOf(const SceneObject& object) {
  const SceneObject* root = nullptr;
  // No early exit: the last canvas found is the outermost, which the nested ones are placed under.
  for (const SceneObject* o = &object; o; o = o->parentObject())
    if (o->GetComponent<Canvas>()) root = o;
  if (!root) {
    UiPlacement world;
    const Vec3 p = object.transform().position();
    world.frame.origin = Vec2(p.x, p.y);
    if (const auto* r = object.GetComponent<UiRect>())
      world.rect = {-r->sizeDelta * r->pivot, r->sizeDelta * (Vec2(1.0f) - r->pivot)};
    return world;
  }
  return PlacementUnder(*root, object);
}

}  // namespace engine
