/*
 * Keeps a control's tint in step with its pressed and interactable state. Pointer events update
 * m_pressed and then have RefreshTint choose the colour, while a button's click is passed on only
 * if IsInteractable still agrees at that moment.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  m_interactable = interactable;
  if (!interactable) m_pressed = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) return false;
  // The walk starts at the control's own object and goes up to the root; one enabled group that is
  // not interactable is enough to disable it.
  for (const SceneObject* o = &sceneObject(); o; o = o->parentObject())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

Graphic* Selectable::target() const {
  return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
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

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Click();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Selectable, "Selectable", engine::Component)
NIMBORA_REGISTER_COMPONENT(engine::Button, "Button", engine::Selectable)
