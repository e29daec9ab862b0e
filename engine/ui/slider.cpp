/*
 * Code and pointer input both change the value through Set, which constrains it, stores it, moves
 * the fill and handle, then runs the change event. Set works with the current bounds and rounding,
 * so the range setters store their field before calling it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

float Slider::Constrain(float value) const {
  // std::clamp needs the lower bound first, and a slider may run backwards, say from 10 to 0.
  const float lo = std::min(m_minValue, m_maxValue);
  const float hi = std::max(m_minValue, m_maxValue);
  value = std::clamp(value, lo, hi);
  if (m_wholeNumbers) value = std::round(value);
  return value;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  const bool changed = constrained != m_value;
  m_value = constrained;
  // Stored and shown before the event runs, so a listener already reads the new value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float minValue) {
  m_minValue = minValue;
  Set(m_value, true);
}

void Slider::SetMaxValue(float maxValue) {
  m_maxValue = maxValue;
  Set(m_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  m_wholeNumbers = wholeNumbers;
  Set(m_value, true);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: 2.5 between 10 and 0 gives -7.5 /
  // -10 = 0.75.
  if (m_maxValue == m_minValue) return 0.0f;
  return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Awake() {
  Set(m_value, false);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const auto* own = GetComponent<UiRect>();
  if (!own) return;
  const ScreenRect area = own->ScreenRectangle();
  if (area.width() <= 0.0f) return;
  // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25; past either end it
  // is held at 0 or 1.
  SetNormalizedValue((event.position.x - area.min.x) / area.width());
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (UiRect* fill = fillRect.get()) {
    fill->anchorMin = Vec2(0.0f, 0.0f);
    fill->anchorMax = Vec2(t, 1.0f);
    // Without a size offset the fill spans exactly its anchors; the handle below keeps its own.
    fill->sizeDelta = Vec2(0.0f);
    fill->SetAnchoredPosition(Vec2(0.0f));
  }
  if (UiRect* handle = handleRect.get()) {
    handle->anchorMin = Vec2(t, 0.0f);
    handle->anchorMax = Vec2(t, 1.0f);
    handle->SetAnchoredPosition(Vec2(0.0f));
  }
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Slider, "Slider", engine::Selectable)
