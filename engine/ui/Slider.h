#pragma once
// A slider: a value between a minimum and a maximum, set from code or by
// pressing and dragging along its rectangle. The fill and handle, when
// set, follow the value through their anchors.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
  static void registerType();

  // After every change of the value, with the new value.
  UiEvent<float> onValueChanged;

  float minValue() const { return m_minValue; }
  float maxValue() const { return m_maxValue; }
  // Re-clamp the value (notifying when it moves).
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool on);

  float value() const { return m_value; }
  // Clamped to the range (rounded with whole numbers).
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0..1 across the range; 0 when the range is empty.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  SliderDirection direction() const { return m_direction; }
  void setDirection(SliderDirection d);
  Object* fillRect() const { return m_fillRect.get(); }
  Object* handleRect() const { return m_handleRect.get(); }

  std::uint32_t pointerEvents() const override { return kDown | kHover | kDrag; }
  void handlePointerDown(const PointerEventData& e) override;
  void handleDrag(const PointerEventData& e) override;
  void onEnable() override;

private:
  float conform(float v) const;
  void apply(float v, bool notify);
  void setFromPointer(Vec2 screen);
  void refreshRects();

  float m_minValue { 0 };
  float m_maxValue { 1 };
  float m_value { 0 };
  bool m_wholeNumbers { false };
  SliderDirection m_direction { SliderDirection::LeftToRight };
  ObjectHandle m_fillRect;
  ObjectHandle m_handleRect;
};

}  // namespace engine
