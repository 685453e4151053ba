/*
 * Keeps a slider's number inside its bounds and converts both ways between that number and
 * positions along the rectangle. The value and limit setters end in apply, which conforms, stores,
 * moves the anchors and only then notifies. Presses and drags reach it through setFromPointer and
 * setNormalizedValue, so they follow the same rules as code. onEnable conforms the stored value
 * directly and so raises no event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/HitTest.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Slider::registerType() {
  auto type = ComponentRegistry::add<Slider>("Slider");
  addSelectableFields(type.type());
  type.field("minValue", &Slider::m_minValue)
      .field("maxValue", &Slider::m_maxValue)
      .field("value", &Slider::m_value)
      .field("wholeNumbers", &Slider::m_wholeNumbers)
      .field("direction", &Slider::m_direction)
      .field("fillRect", &Slider::m_fillRect)
      .field("handleRect", &Slider::m_handleRect)
      .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::conform(float v) const {
  // NaN has to go first: std::clamp would hand it back, and since NaN differs from itself, apply
  // would then report a change on each call.
  if (std::isnan(v)) v = m_minValue;
  // std::clamp needs its bounds in order, while the two limits may be inverted: 10 and 0 still
  // clamp to 0..10.
  const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
  v = std::clamp(v, lo, hi);
  return m_wholeNumbers ? std::round(v) : v;
}

void Slider::apply(float v, bool notify) {
  v = conform(v);
  const bool changed = v != m_value;
  m_value = v;
  // Needed even when the value stays: 5 in 0..10 sits at 0.5, but raising the maximum to 20 moves
  // it to 0.25. It runs before the event so that listeners find the anchors up to date.
  refreshRects();
  if (changed && notify) onValueChanged.invoke(m_value);
}

void Slider::setValue(float v) {
  apply(v, true);
}
void Slider::setValueWithoutNotify(float v) {
  apply(v, false);
}

void Slider::setMinValue(float v) {
  m_minValue = v;
  apply(m_value, true);
}

void Slider::setMaxValue(float v) {
  m_maxValue = v;
  apply(m_value, true);
}

void Slider::setWholeNumbers(bool on) {
  m_wholeNumbers = on;
  apply(m_value, true);
}

float Slider::normalizedValue() const {
  if (m_maxValue == m_minValue) return 0;
  return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  setValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setDirection(SliderDirection d) {
  m_direction = d;
  refreshRects();
}

void Slider::handlePointerDown(const PointerEventData& e) {
  Selectable::handlePointerDown(e);
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::handleDrag(const PointerEventData& e) {
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::onEnable() {
  Selectable::onEnable();
  m_value = conform(m_value);
  refreshRects();
}

void Slider::setFromPointer(Vec2 screen) {
  if (!object()) return;
  const auto local = HitTest::screenToLocal(*object(), screen);
  if (!local) return;
  const Rect r = object()->rect();
  const bool horizontal =
      m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
  const float length = horizontal ? r.width : r.height;
  if (length <= 0) return;
  // A press 30 units into a width of 120 gives 0.25; RightToLeft flips that to 0.75, which is 7.5
  // in a 0..10 range.
  float t = horizontal ? (local->x - r.x) / length : (local->y - r.y) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom)
    t = 1 - t;
  setNormalizedValue(t);
}

void Slider::refreshRects() {
  const float t = normalizedValue();
  const bool horizontal =
      m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
  const bool reversed =
      m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
  // Replaces the coordinate on the slider's axis alone, so the anchors across it stay as laid out.
  auto along = [horizontal](Vec2 v, float a) {
    if (horizontal)
      v.x = a;
    else
      v.y = a;
    return v;
  };
  if (Object* fill = m_fillRect.get()) {
    // The fill runs from the start edge to the value.
    fill->setAnchors(along(fill->anchorMin(), reversed ? 1 - t : 0),
                     along(fill->anchorMax(), reversed ? 1 : t));
  }
  if (Object* handle = m_handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    handle->setAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
  }
}

}  // namespace engine
