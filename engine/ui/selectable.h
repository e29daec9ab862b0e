#pragma once
// Selectable: the shared part of buttons and sliders: whether they respond, the state colours
// they tint their target graphic with, and the pressed state.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

struct SelectableColors {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Reflect(TypeBuilder<SelectableColors>& t) {
    t.Field("normalColor", &SelectableColors::normalColor)
        .Field("pressedColor", &SelectableColors::pressedColor)
        .Field("disabledColor", &SelectableColors::disabledColor);
  }
};

class Selectable : public Component, public PointerPressHandler {
  NIMBORA_COMPONENT(Selectable)
 public:
  SelectableColors colors;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object

  bool interactable() const { return m_interactable; }
  void SetInteractable(bool interactable);
  // Interactable, and every canvas group above lets it be.
  bool IsInteractable() const;
  bool isPressed() const { return m_pressed; }
  Graphic* target() const;

  void OnEnable() override { RefreshTint(); }
  void OnDisable() override { m_pressed = false; }
  void LateUpdate() override { RefreshTint(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  static void Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::m_interactable)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
  }

 protected:
  void RefreshTint();

 private:
  bool m_interactable = true;
  bool m_pressed = false;
};

}  // namespace engine
