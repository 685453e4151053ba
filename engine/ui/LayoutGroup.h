#pragma once
// The base of the layout groups: lays out the object's active children in
// child order inside its rectangle less the padding. Groups place their
// children (anchored at the top-left corner, keeping each child's size
// unless the group sets it) and report a preferred size from them; a
// content size fitter on the same object turns that into the rectangle's
// size. See LayoutPass.h for when this happens.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct Padding {
  float left { 0 }, right { 0 }, top { 0 }, bottom { 0 };
  bool operator==(const Padding&) const = default;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutParticipant {
public:
  Padding padding() const { return m_padding; }
  void setPadding(Padding p) {
    m_padding = p;
    Object::layoutChanged(object());
  }
  TextAnchor childAlignment() const { return m_childAlignment; }
  void setChildAlignment(TextAnchor a) {
    m_childAlignment = a;
    Object::layoutChanged(object());
  }

  // As of the last pass; 0 before the first.
  float preferredWidth() const { return m_preferred.x; }
  float preferredHeight() const { return m_preferred.y; }
  // From the children as they are now.
  virtual Vec2 calculatePreferredSize() const = 0;

  void onEnable() override;

protected:
  // Adds the fields every group shares to a registration.
  static void addLayoutGroupFields(ComponentType& type);

  void computeSize() override { m_preferred = calculatePreferredSize(); }
  // The active children, in order, in a list the group keeps (the pass runs
  // every frame); the next call fills it again.
  const std::vector<Object*>& layoutChildren() const;
  // Puts a child's rectangle with its top-left corner at (x, y) from the
  // group's top-left corner (y grows downwards), at `size`.
  static void placeChild(Object& child, float x, float y, Vec2 size);

private:
  Padding m_padding;
  TextAnchor m_childAlignment { TextAnchor::UpperLeft };
  Vec2 m_preferred;
  mutable std::vector<Object*> m_layoutChildren;
};

}  // namespace engine
