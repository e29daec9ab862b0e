#pragma once
// Slider: a value between a minimum and a maximum, optionally whole numbers, set by code or by
// pressing and dragging along its rectangle. A change of the value runs the change event with
// the new value; the fill and handle rectangles follow it.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Slider : public Selectable, public PointerDragHandler {
  NIMBORA_COMPONENT(Slider)
 public:
  Event<float> onValueChanged;
  Ref<UiRect> fillRect;    // stretched from the left edge to the value
  Ref<UiRect> handleRect;  // placed at the value

  float minValue() const { return m_minValue; }
  float maxValue() const { return m_maxValue; }
  bool wholeNumbers() const { return m_wholeNumbers; }
  float value() const { return m_value; }
  // A changed range or rounding keeps the value inside it, which may change the value.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool wholeNumbers);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value's place in the range, 0 to 1.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void Awake() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  static void Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
  }

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEvent& event);
  void UpdateVisuals();

  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;
  float m_value = 0.0f;
};

}  // namespace engine
