#pragma once
// How tweens reach the colour of a component they know nothing about: the
// widgets of engine/ui, the game's own renderers, a canvas group's alpha.
// Either the component implements Colorable, or its type is given a getter
// and a setter once at start-up:
//
//   ColorAccess::add<Image>([](const Image& i) { return i.color(); },
//                           [](Image& i, Color c) { i.setColor(c); });
//   // alpha only: keep the other channels at 1 and read back only c.a
//   ColorAccess::add<CanvasGroup>([](const CanvasGroup& g) { return
//   Color::white().withAlpha(g.alpha()); },
//                                 [](CanvasGroup& g, Color c) { g.setAlpha(c.a); });
//
// Main thread only.

#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Colorable {
public:
  virtual ~Colorable() = default;
  virtual Color tweenColor() const = 0;
  virtual void setTweenColor(Color color) = 0;
};

class ColorAccess {
public:
  // For T and its subclasses; the same type again replaces the accessors.
  template <class T>
  static void add(std::function<Color(const T&)> get, std::function<void(T&, Color)> set);

  // Whether tweens can colour this component.
  static bool reaches(const Component& c);
  // The component's colour; nothing when tweens cannot reach it.
  static std::optional<Color> get(const Component& c);
  // False when tweens cannot reach the component.
  static bool set(Component& c, Color color);

  // The components of an object (and its descendants, active or not) that
  // tweens can colour, in hierarchy order.
  static std::vector<Component*> targets(Object& object, bool includeChildren);

  // Forgets the registrations (for tests).
  static void clear();

private:
  struct Accessor {
    std::type_index type;
    bool (*accepts)(const Component&);
    std::function<Color(const Component&)> get;
    std::function<void(Component&, Color)> set;
  };
  static std::vector<Accessor>& accessors();
  static void addAccessor(Accessor accessor);
  static const Accessor* find(const Component& c);
};

template <class T>
void ColorAccess::add(std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
  static_assert(std::is_base_of_v<Component, T>, "colour accessors are for components");
  Accessor a { std::type_index(typeid(T)),
               [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
               [get = std::move(get)](const Component& c) { return get(static_cast<const T&>(c)); },
               [set = std::move(set)](Component& c, Color color) {
                 set(static_cast<T&>(c), color);
               } };
  addAccessor(std::move(a));
}

}  // namespace engine
