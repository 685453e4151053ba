/*
 * Lays children out along one axis, with m_vertical choosing between column and row. The preferred
 * size is summed from the children's current sizes, and placeChildren() uses the same sum to align
 * the block, so the size reported and the space filled agree. Both read child sizes as they stand,
 * so the children have to be sized first.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UiFields.h"

namespace engine {

void LinearLayoutGroup::addLinearFields(ComponentType& type) {
  addLayoutGroupFields(type);
  ComponentTypeBuilder<LinearLayoutGroup>(type).field("spacing", &LinearLayoutGroup::m_spacing);
}

void VerticalLayoutGroup::registerType() {
  addLinearFields(ComponentRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup").type());
}

void HorizontalLayoutGroup::registerType() {
  addLinearFields(ComponentRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup").type());
}

Vec2 LinearLayoutGroup::calculatePreferredSize() const {
  return preferredSizeOf(layoutChildren());
}

Vec2 LinearLayoutGroup::preferredSizeOf(const std::vector<Object*>& children) const {
  float along = 0, across = 0;
  for (const Object* c : children) {
    along += m_vertical ? c->height() : c->width();
    across = std::max(across, m_vertical ? c->width() : c->height());
  }
  // There is one gap fewer than children: three children 20 long with spacing 5 give 70. The check
  // also keeps the unsigned size() - 1 from wrapping round on an empty list.
  if (children.size() > 1) along += m_spacing * static_cast<float>(children.size() - 1);
  const Padding p = padding();
  return m_vertical ? Vec2 { p.horizontal() + across, p.vertical() + along }
                    : Vec2 { p.horizontal() + along, p.vertical() + across };
}

void LinearLayoutGroup::placeChildren() {
  const Object* self = object();
  if (!self) return;
  const std::vector<Object*>& children = layoutChildren();
  const Padding p = padding();
  const float innerW = self->width() - p.horizontal();
  const float innerH = self->height() - p.vertical();
  const float fx = horizontalFraction(childAlignment());
  const float fy = verticalFraction(childAlignment());
  // Sizes as they were before any child is placed: placing one sets only
  // its own size, to what it was read as.
  const Vec2 block = preferredSizeOf(children);
  // The block size includes the padding, so that is taken off again to find the free space. With
  // 100 inside, children taking 70 and a fraction of 0.5, the first child starts 15 past the
  // padding.
  float cursor = m_vertical ? p.top + (innerH - (block.y - p.vertical())) * fy
                            : p.left + (innerW - (block.x - p.horizontal())) * fx;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 s { children[i]->width(), children[i]->height() };
    if (m_vertical) {
      placeChild(*children[i], p.left + (innerW - s.x) * fx, cursor, s);
      cursor += s.y + m_spacing;
    } else {
      placeChild(*children[i], cursor, p.top + (innerH - s.y) * fy, s);
      cursor += s.x + m_spacing;
    }
  }
}

}  // namespace engine
