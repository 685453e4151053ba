#pragma once
// Children in one column (vertical) or one row (horizontal), each keeping
// its own size, `spacing` apart. The block of children sits inside the
// padding as the child alignment says; across the axis each child is
// aligned on its own.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
  float spacing() const { return m_spacing; }
  void setSpacing(float s) {
    m_spacing = s;
    Object::layoutChanged(object());
  }
  bool isVertical() const { return m_vertical; }

  Vec2 calculatePreferredSize() const override;

protected:
  explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}
  static void addLinearFields(ComponentType& type);
  void placeChildren() override;

private:
  Vec2 preferredSizeOf(const std::vector<Object*>& children) const;

  bool m_vertical { true };
  float m_spacing { 0 };
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
  static void registerType();
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
  static void registerType();
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
