#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Screen pixels per unit of the object's parent.
Vec2 ParentScale(const UiRect& rect) {
  const SceneObject* parent = rect.sceneObject().parentObject();
  if (!parent) return Vec2(1.0f);
  const Vec2 scale = PlacementOf(*parent).frame.scale;
  // A zero scale becomes 1 on its axis, because callers divide by the result.
  return {scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
}

}  // namespace

void ScrollView::OnDisable() {
  m_dragging = false;
  StopMovement();
}

// A press alone catches content that is still gliding.
void ScrollView::OnPointerDown(const PointerEvent&) {
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  if (!content) return;
  m_dragging = true;
  // The first velocity sample is measured from here; a position left from an earlier drag would
  // give a false jump in speed.
  m_previousPosition = content->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!m_dragging || !content) return;
  MoveContent(event.delta / ParentScale(*content));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  m_dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
  if (!content || m_dragging) return;
  // Turning the wheel away from the player shows what is above: the content moves down.
  Vec2 pixels(-event.delta.x, -event.delta.y);
  if (horizontal && !vertical && pixels.x == 0.0f) pixels.x = -pixels.y;
  StopMovement();
  MoveContent(pixels * scrollSensitivity / ParentScale(*content));
}

void ScrollView::LateUpdate() {
  UiRect* c = content.get();
  if (!c) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0.0f) return;
  if (m_dragging) {
    // Follow the drag's speed smoothly so that the release keeps the motion of the last frames.
    const Vec2 position = c->anchoredPosition();
    const Vec2 frameVelocity = (position - m_previousPosition) / dt;
    // At dt 0.016 the new sample weighs 16 percent. The cap matters for frames longer than 0.1 s,
    // where the blend would overshoot.
    velocity = glm::mix(velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
    m_previousPosition = position;
    return;
  }
  if (!inertia) {
    StopMovement();
  } else if (velocity != Vec2(0.0f)) {
    // The rate is the share of velocity kept after one second, whatever the frame rate: 0.25
    // halves it in half a second.
    velocity *= std::pow(decelerationRate, dt);
    // Decay alone fades ever more slowly, so the glide is ended below one unit per second.
    if (glm::length(velocity) < 1.0f) StopMovement();
    MoveContent(velocity * dt);
  }
  // Checked even when nothing moves, so content is also brought back after its size or the
  // viewport's has changed.
  if (movementType == ScrollMovement::Clamped) {
    const Vec2 offset = ClampOffset();
    if (offset.x != 0.0f) velocity.x = 0.0f;
    if (offset.y != 0.0f) velocity.y = 0.0f;
    if (offset != Vec2(0.0f)) MoveContent(offset);
  }
}

void ScrollView::MoveContent(Vec2 step) {
  UiRect* c = content.get();
  if (!c) return;
  if (!horizontal) step.x = 0.0f;
  if (!vertical) step.y = 0.0f;
  c->SetAnchoredPosition(c->anchoredPosition() + step);
  // Must follow the step, since ClampOffset measures the rectangle where it now stands.
  if (movementType == ScrollMovement::Clamped) c->SetAnchoredPosition(c->anchoredPosition() + ClampOffset());
}

Vec2 ScrollView::ClampOffset() const {
  const UiRect* c = content.get();
  // Without a viewport, the object's own rectangle is the window.
  const UiRect* view = viewport ? viewport.get() : GetComponent<UiRect>();
  if (!c || !view) return Vec2(0.0f);
  const ScreenRect inner = c->ScreenRectangle();
  const ScreenRect outer = view->ScreenRectangle();
  Vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    if (inner.size()[axis] <= outer.size()[axis]) {
      // Smaller content rests at the start: the left edge, or the top.
      offset[axis] = axis == 0 ? outer.min.x - inner.min.x : outer.max.y - inner.max.y;
    } else if (inner.min[axis] > outer.min[axis]) {
      // Larger content must leave no gap: a left edge at 30 in a viewport starting at 0 gives -30.
      // Being larger, it can show a gap on one side only.
      offset[axis] = outer.min[axis] - inner.min[axis];
    } else if (inner.max[axis] < outer.max[axis]) {
      offset[axis] = outer.max[axis] - inner.max[axis];
    }
  }
  // The rectangles were compared in screen pixels, but anchored positions are in the parent's
  // units.
  return offset / ParentScale(*c);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::ScrollView, "ScrollView", engine::Component)
