#pragma once
// Graphic: something an interface object draws (an image, a text label). It has a colour, a
// tint that buttons and sliders set to show their state, and it can be a target for pointer
// presses. It draws in its object's UiRect.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class UiRect;

class Graphic : public Component {
  NIMBORA_COMPONENT(Graphic)
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // presses on it reach the handlers above it

  // The state colour of a button or slider, multiplied with the colour when drawn.
  const Color& tint() const { return m_tint; }
  void SetTint(const Color& tint) { m_tint = tint; }
  UiRect* rectTransform() const;

  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color m_tint = Color::White();
};

}  // namespace engine
