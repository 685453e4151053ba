/*
 * Keeps a value and a handle size, both in 0..1, and shows them through the handle's anchors.
 * Value changes go through apply(), which clamps, moves the handle and then notifies; a drag is
 * turned into a value change and takes the same route. refreshHandle() derives the anchors afresh
 * from value, size and direction, so it has to follow a change to any of them.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/HitTest.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

float unit(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

bool isHorizontal(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}

bool isReversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

void Scrollbar::registerType() {
  auto type = ComponentRegistry::add<Scrollbar>("Scrollbar");
  addSelectableFields(type.type());
  type.field("value", &Scrollbar::m_value)
      .field("size", &Scrollbar::m_size)
      .field("direction", &Scrollbar::m_direction)
      .field("handleRect", &Scrollbar::m_handleRect)
      .field("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::apply(float v, bool notify) {
  v = unit(v);
  const bool changed = v != m_value;
  // Stored and shown before listeners run, so they read the new value. The handle is refreshed
  // even when the value is unchanged.
  m_value = v;
  refreshHandle();
  if (changed && notify) onValueChanged.invoke(m_value);
}

void Scrollbar::setValue(float v) {
  apply(v, true);
}
void Scrollbar::setValueWithoutNotify(float v) {
  apply(v, false);
}

void Scrollbar::setSize(float s) {
  m_size = unit(s);
  refreshHandle();
}

void Scrollbar::setDirection(SliderDirection d) {
  m_direction = d;
  refreshHandle();
}

void Scrollbar::handleDrag(const PointerEventData& e) {
  if (!isInteractable() || !object()) return;
  const auto from =
      HitTest::screenToLocal(*object(), { e.position.x - e.delta.x, e.position.y - e.delta.y });
  const auto to = HitTest::screenToLocal(*object(), e.position);
  if (!from || !to) return;
  const Rect r = object()->rect();
  const bool horizontal = isHorizontal(m_direction);
  // The handle travels the length not covered by itself.
  const float travel = (horizontal ? r.width : r.height) * (1 - m_size);
  // A handle as long as the bar has nowhere to go, and dividing by its travel would fail.
  if (travel <= 0) return;
  // On a bar 200 wide with size 0.25 the travel is 150, so dragging by 30 changes the value by
  // 0.2.
  float moved = (horizontal ? to->x - from->x : to->y - from->y) / travel;
  if (isReversed(m_direction)) moved = -moved;
  setValue(m_value + moved);
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  // Registered fields can be filled without passing the setters, so the ranges are enforced here,
  // without notifying.
  m_value = unit(m_value);
  m_size = unit(m_size);
  refreshHandle();
}

void Scrollbar::refreshHandle() {
  Object* handle = m_handleRect.get();
  if (!handle) return;
  // Value 0.5 with size 0.2 puts the handle at 0.4 to 0.6. Reversed, value 0.25 counts as 0.75 and
  // gives 0.6 to 0.8. The anchors across the bar are kept.
  const float start = (isReversed(m_direction) ? 1 - m_value : m_value) * (1 - m_size);
  Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
  if (isHorizontal(m_direction))
    lo.x = start, hi.x = start + m_size;
  else
    lo.y = start, hi.y = start + m_size;
  handle->setAnchors(lo, hi);
}

}  // namespace engine
