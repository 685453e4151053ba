#pragma once
// A scrollbar: a value in 0..1 and a handle size in 0..1 (the visible part
// of the content). A scroll view keeps its scrollbars in step with it and
// follows them when they are dragged.

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
public:
  static void registerType();

  // After every change of the value, with the new value.
  UiEvent<float> onValueChanged;

  float value() const { return m_value; }
  // Clamped to 0..1.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return m_size; }
  // Clamped to 0..1.
  void setSize(float s);

  // The slider directions: LeftToRight and BottomToTop grow the value
  // towards the right and the top.
  SliderDirection direction() const { return m_direction; }
  void setDirection(SliderDirection d);
  Object* handleRect() const { return m_handleRect.get(); }

  std::uint32_t pointerEvents() const override { return kDown | kHover | kDrag; }
  void handleDrag(const PointerEventData& e) override;
  void onEnable() override;

private:
  void apply(float v, bool notify);
  void refreshHandle();

  float m_value { 0 };
  float m_size { 0.2f };
  SliderDirection m_direction { SliderDirection::LeftToRight };
  ObjectHandle m_handleRect;
};

}  // namespace engine
