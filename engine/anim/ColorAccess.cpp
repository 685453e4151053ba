/*
 * Keeps one process-wide list of colour accessors, one entry per component type. Registering a
 * type replaces its entry or appends a new one. Reading, writing and the reachability test search
 * that list and also accept components that implement Colorable, and targets uses the same test to
 * gather components from an object or its whole subtree.
 */
#include "engine/anim/ColorAccess.h"

#include "engine/core/Object.h"

namespace engine {
std::vector<ColorAccess::Accessor>& ColorAccess::accessors() {
  static std::vector<Accessor> list;
  return list;
}

void ColorAccess::addAccessor(Accessor accessor) {
  auto& list = accessors();
  for (auto& a : list)
    if (a.type == accessor.type) {
      a = std::move(accessor);
      return;
    }
  list.push_back(std::move(accessor));
}

// The exact type is tried first, so a subclass's own entry wins over its base's even when the base
// was registered earlier; failing that, the earliest entry that accepts the component is taken.
// The pointer is into the list, so it must not be kept across a registration or clear.
const ColorAccess::Accessor* ColorAccess::find(const Component& c) {
  const auto& list = accessors();
  const std::type_index exact(typeid(c));
  for (const auto& a : list)
    if (a.type == exact) return &a;
  for (const auto& a : list)
    if (a.accepts(c)) return &a;
  return nullptr;
}

bool ColorAccess::reaches(const Component& c) {
  return dynamic_cast<const Colorable*>(&c) != nullptr || find(c) != nullptr;
}

// The accessor goes before Colorable, here and in set, so a registration overrides what the
// component itself offers.
std::optional<Color> ColorAccess::get(const Component& c) {
  if (const auto* a = find(c)) return a->get(c);
  if (const auto* colorable = dynamic_cast<const Colorable*>(&c)) return colorable->tweenColor();
  return std::nullopt;
}

bool ColorAccess::set(Component& c, Color color) {
  if (const auto* a = find(c)) {
    a->set(c, color);
    return true;
  }
  if (auto* colorable = dynamic_cast<Colorable*>(&c)) {
    colorable->setTweenColor(color);
    return true;
  }
  return false;
}

std::vector<Component*> ColorAccess::targets(Object& object, bool includeChildren) {
  std::vector<Component*> out;
  auto collect = [&out](Object& o) {
    for (const auto& c : o.components())
      if (reaches(*c)) out.push_back(c.get());
  };
  if (includeChildren)
    object.visit(true, collect);
  else
    collect(object);
  return out;
}

void ColorAccess::clear() {
  accessors().clear();
}

}  // namespace engine
