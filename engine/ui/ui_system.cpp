#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>

#include "engine/core/callback_guard.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Shares the pointer list with the touches' finger ids, so it must differ from all of them.
constexpr int kMousePointer = -1;

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct WalkState {
  float alpha = 1.0f;
  bool raycastable = true;
  std::optional<ScreenRect> clip;  // the overlap of the masks above, if any

  bool Reaches(const Vec2& screenPoint) const { return !clip || clip->Contains(screenPoint); }
};

// Visits every graphic under an object in drawing order.
template <class Visit>
void Walk(const SceneObject& object, const UiPlacement& placement, WalkState state, const Visit& visit) {
  if (!object.activeInHierarchy()) return;
  // The component list is read in place: this runs for every element every frame.
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (!group || !group->enabled()) continue;
    state.alpha *= group->alpha;
    state.raycastable = state.raycastable && group->blocksRaycasts;
  }
  for (const auto& c : object.components()) {
    const auto* mask = dynamic_cast<const RectMask*>(c.get());
    if (!mask || !mask->enabled()) continue;
    const ScreenRect area = placement.ScreenRectangle();
    state.clip = state.clip ? ScreenRect::Intersection(*state.clip, area) : area;
  }
  for (const auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic && graphic->enabled()) visit(*graphic, placement, state);
  }
  for (const auto& child : object.children()) Walk(*child, ChildPlacement(placement, *child), state, visit);
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
  // A disabled handler does not count, which lets an ancestor take the event instead.
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parentObject())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

// The handlers found on one object, with room for the usual few without touching the heap
// (pointer events are sent every frame a finger moves).
class HandlerList {
 public:
  void Add(Component* c) {
    if (m_count < m_inline.size()) {
      // The first eight go in the array and the rest in the vector; ForEach reads them in that
      // order, so handlers run in component order.
      m_inline[m_count++] = c;
    } else {
      m_more.emplace_back(c);
    }
  }
  template <class F>
  void ForEach(const F& f) const {
    for (size_t i = 0; i < m_count; ++i) f(m_inline[i]);
    for (const Ref<Component>& ref : m_more) f(ref);
  }

 private:
  std::array<Ref<Component>, 8> m_inline;
  size_t m_count = 0;
  std::vector<Ref<Component>> m_more;
};

// Handlers may add or destroy components while they run: collect first, then call each one
// that is still live.
template <class Handler, class Call>
void Send(const Ref<SceneObject>& target, std::string_view callback, const Call& call) {
  SceneObject* object = target.get();
  if (!object) return;
  HandlerList handlers;
  for (const auto& c : object->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.Add(c.get());
  handlers.ForEach([&](const Ref<Component>& ref) {
    Component* c = ref.get();
    // Checked at the time of the call, since an earlier handler may have disabled or destroyed
    // this one. The cast cannot fail: only components that passed it were collected.
    if (c && c->isActiveAndEnabled()) GuardedCall(c, callback, [&] { call(*dynamic_cast<Handler*>(c)); });
  });
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
  // A canvas added twice would be drawn twice.
  if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
    m_canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(m_canvases, &canvas);
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() const {
  // Insertion sort into a kept list: a handful of canvases, equal orders keep their enable
  // order, and no allocation once the list has grown.
  std::vector<Canvas*>& roots = m_drawOrder;
  // The returned list is this one shared buffer, refilled by each call, so nothing may call this
  // method again while looping over the result.
  roots.clear();
  for (Canvas* c : m_canvases)
    if (c->isRootCanvas()) roots.push_back(c);
  // The strict comparison leaves equal orders in place: 2, 0, 2, 1 becomes 0, 1, 2, 2 with the
  // first 2 still ahead of the second.
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
      std::swap(roots[j], roots[j - 1]);
  return roots;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
  out.clear();
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    Walk(canvas->sceneObject(), CanvasPlacement(*canvas), WalkState{},
         [&](Graphic& g, const UiPlacement& placement, const WalkState& state) {
           Color color = Multiply(g.color, g.tint());
           color.a *= state.alpha;
           out.push_back({&g, placement.ScreenRectangle(), color, state.clip});
         });
  }
}

Graphic* UiSystem::Raycast(const Vec2& screenPoint) const {
  Graphic* top = nullptr;
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    Walk(canvas->sceneObject(), CanvasPlacement(*canvas), WalkState{},
         [&](Graphic& g, const UiPlacement& placement, const WalkState& state) {
           if (state.raycastable && g.raycastTarget && state.Reaches(screenPoint) &&
               placement.ScreenRectangle().Contains(screenPoint))
             top = &g;
         });
  }
  return top;
}

UiSystem::PointerState* UiSystem::FindPointer(int id) {
  const auto found = m_pointers.find(id);
  return found == m_pointers.end() ? nullptr : &found->second;
}

void UiSystem::PointerPressed(int pointerId, const Vec2& position) {
  if (FindPointer(pointerId)) PointerReleased(pointerId, position);
  PointerState state;
  state.id = pointerId;
  state.pressPosition = state.lastPosition = position;
  Graphic* hit = Raycast(position);
  if (hit) {
    state.hit = &hit->sceneObject();
    state.pressTarget = FindHandler<PointerPressHandler>(&hit->sceneObject());
    state.dragTarget = FindHandler<PointerDragHandler>(&hit->sceneObject());
  }
  m_pointers.insert_or_assign(pointerId, state);
  const PointerEvent event{pointerId, position, Vec2(0.0f), position, state.hit.get()};
  Send<PointerPressHandler>(state.pressTarget, "OnPointerDown",
                            [&](PointerPressHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::PointerMoved(int pointerId, const Vec2& position) {
  PointerState* state = FindPointer(pointerId);
  if (!state || position == state->lastPosition) return;
  const PointerEvent event{pointerId, position, position - state->lastPosition, state->pressPosition,
                           state->hit.get()};
  state->lastPosition = position;
  // Copied because a handler may change the pointer list, after which the state pointer is no
  // longer valid.
  const Ref<SceneObject> dragTarget = state->dragTarget;
  if (!state->dragging) {
    // Measured from the press, not the last move. From (0, 0), a move to (6, 0) is under a
    // threshold of 10; going on to (6, 8) makes 10 and starts the drag. Without a drag target no
    // drag ever starts, so the press can still end in a click.
    if (glm::length(position - state->pressPosition) < dragThreshold || !dragTarget) return;
    state->dragging = true;
    // The first delta covers the whole way from the press, so the distance spent reaching the
    // threshold is not lost.
    const PointerEvent begin{pointerId, position, position - state->pressPosition, state->pressPosition,
                             event.hit};
    Send<PointerDragHandler>(dragTarget, "OnBeginDrag", [&](PointerDragHandler& h) { h.OnBeginDrag(begin); });
    Send<PointerDragHandler>(dragTarget, "OnDrag", [&](PointerDragHandler& h) { h.OnDrag(begin); });
    return;
  }
  Send<PointerDragHandler>(dragTarget, "OnDrag", [&](PointerDragHandler& h) { h.OnDrag(event); });
}

void UiSystem::PointerReleased(int pointerId, const Vec2& position) {
  PointerMoved(pointerId, position);
  PointerState* found = FindPointer(pointerId);
  if (!found) return;
  const PointerState state = *found;
  m_pointers.erase(pointerId);
  const PointerEvent event{pointerId, position, Vec2(0.0f), state.pressPosition, state.hit.get()};
  Send<PointerPressHandler>(state.pressTarget, "OnPointerUp",
                            [&](PointerPressHandler& h) { h.OnPointerUp(event); });
  if (state.dragging) {
    Send<PointerDragHandler>(state.dragTarget, "OnEndDrag",
                             [&](PointerDragHandler& h) { h.OnEndDrag(event); });
    return;
  }
  // A click needs the release over the same handler that took the press.
  Graphic* hit = Raycast(position);
  SceneObject* releaseTarget = hit ? FindHandler<PointerPressHandler>(&hit->sceneObject()) : nullptr;
  if (state.pressTarget && releaseTarget == state.pressTarget.get())
    Send<PointerPressHandler>(state.pressTarget, "OnPointerClick",
                              [&](PointerPressHandler& h) { h.OnPointerClick(event); });
}

void UiSystem::PointerScrolled(const Vec2& position, const Vec2& notches) {
  if (notches == Vec2(0.0f)) return;
  Graphic* hit = Raycast(position);
  if (!hit) return;
  const Ref<SceneObject> target = FindHandler<PointerScrollHandler>(&hit->sceneObject());
  const PointerEvent event{kMousePointer, position, notches, position, &hit->sceneObject()};
  Send<PointerScrollHandler>(target, "OnScroll", [&](PointerScrollHandler& h) { h.OnScroll(event); });
}

void UiSystem::BeforeFrame() {
  InputSystem& input = Engine::Get().GetSystem<InputSystem>();
  input.Sample();
  const Vec2 mouse = input.mousePosition();
  if (input.KeyDown(KeyCode::Mouse0)) PointerPressed(kMousePointer, mouse);
  if (FindPointer(kMousePointer)) {
    if (input.KeyUp(KeyCode::Mouse0)) {
      PointerReleased(kMousePointer, mouse);
    } else {
      PointerMoved(kMousePointer, mouse);
    }
  }
  PointerScrolled(mouse, input.mouseScroll());
  for (const Touch& touch : input.touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        PointerPressed(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        PointerMoved(touch.fingerId, touch.position);
        break;
      case TouchPhase::Ended:
        PointerReleased(touch.fingerId, touch.position);
        break;
    }
  }
}

}  // namespace engine
