#pragma once
// Selectable: the shared part of buttons and sliders: whether they respond, the state colours
// they tint their target graphic with, and the pressed state.

#include <array>
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class CanvasGroup;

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
  // What the state depends on beyond this component, found by climbing the hierarchy: asked
  // every frame, so kept until the hierarchy changes.
  void FindSurroundings() const;
  void KeepSurroundings() const {
    if (m_surroundingsFoundAt != SceneObject::hierarchyChangeCount()) FindSurroundings();
  }

  bool m_interactable = true;
  bool m_pressed = false;

  static constexpr size_t kKeptGroups = 4;
  mutable uint32_t m_surroundingsFoundAt = 0;  // the hierarchy's change count when they were found
  mutable Graphic* m_ownGraphic = nullptr;     // the graphic on the same object
  // The canvas groups above, nearest first; with more than kKeptGroups they are looked for
  // every time instead.
  mutable std::array<const CanvasGroup*, kKeptGroups> m_groups{};
  mutable size_t m_groupCount = 0;
};

}  // namespace engine
