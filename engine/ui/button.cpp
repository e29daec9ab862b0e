#include "engine/ui/button.h"

#include <memory>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

struct ClickObserverEntry {
  ListenerId id;
  Button::ClickObserver observer;
  std::shared_ptr<ObjectHandle> owner;
};

std::vector<ClickObserverEntry>& ClickObservers() {
  static std::vector<ClickObserverEntry> observers;
  return observers;
}

ListenerId g_nextClickObserver = 1;

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  m_interactable = interactable;
  if (!interactable) m_pressed = false;
  RefreshTint();
}

namespace {

// Calls visit with each canvas group from `object` up, nearest first, until it returns false.
template <class Visit>
void ForEachGroupAbove(const SceneObject& object, Visit visit) {
  for (const SceneObject* o = &object; o; o = o->parentObject())
    for (const auto& component : o->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
        if (!visit(*group)) return;
}

bool LetsItBeInteractable(const CanvasGroup& group) {
  return !group.enabled() || group.interactable;
}

}  // namespace

void Selectable::FindSurroundings() const {
  m_surroundingsFoundAt = SceneObject::hierarchyChangeCount();
  m_ownGraphic = GetComponent<Graphic>();
  m_groupCount = 0;
  ForEachGroupAbove(sceneObject(), [&](const CanvasGroup& group) {
    if (m_groupCount < kKeptGroups) m_groups[m_groupCount] = &group;
    return ++m_groupCount <= kKeptGroups;
  });
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) return false;
  KeepSurroundings();
  if (m_groupCount > kKeptGroups) {
    bool allowed = true;
    ForEachGroupAbove(sceneObject(),
                      [&](const CanvasGroup& group) { return allowed = LetsItBeInteractable(group); });
    return allowed;
  }
  for (size_t i = 0; i < m_groupCount; ++i)
    if (!LetsItBeInteractable(*m_groups[i])) return false;
  return true;
}

Graphic* Selectable::target() const {
  if (Graphic* chosen = targetGraphic.get()) return chosen;
  KeepSurroundings();
  return m_ownGraphic;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  m_pressed = IsInteractable();
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  m_pressed = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* graphic = target();
  if (!graphic) return;
  if (!IsInteractable()) {
    graphic->SetTint(colors.disabledColor);
  } else {
    graphic->SetTint(m_pressed ? colors.pressedColor : colors.normalColor);
  }
}

// Null when there is no target graphic or it is another kind, such as a Text.
Image* Button::image() const {
  return dynamic_cast<Image*>(target());
}

ListenerId Button::AddClickObserver(const Object* owner, ClickObserver observer) {
  const ListenerId id = g_nextClickObserver++;
  ClickObservers().push_back({id, std::move(observer), owner ? owner->Handle() : nullptr});
  return id;
}

void Button::RemoveClickObserver(ListenerId id) {
  auto& observers = ClickObservers();
  std::erase_if(observers, [id](const ClickObserverEntry& e) { return e.id == id; });
}

void Button::Click() {
  auto& observers = ClickObservers();
  std::erase_if(observers, [](const ClickObserverEntry& e) { return e.owner && !e.owner->target; });
  // An observer may add or remove observers: tell the ones there were when the click came.
  const std::vector<ClickObserverEntry> told = observers;
  for (const ClickObserverEntry& entry : told) {
    if (entry.owner && !entry.owner->target) continue;
    GuardedCall(entry.owner ? entry.owner->target : nullptr, "a click observer",
                [&] { entry.observer(*this); });
  }
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Click();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Selectable, "Selectable", engine::Component)
NIMBORA_REGISTER_COMPONENT(engine::Button, "Button", engine::Selectable)
