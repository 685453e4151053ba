#pragma once
// The methods that listeners bound in scene files may call, by component
// type and method name, and the bound call itself: a target object, a
// component type name ("" for the object), a method and a fixed argument.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class ComponentType;

struct PersistentCall {
  using Argument = std::variant<std::monostate, bool, int, float, std::string>;

  ObjectHandle target;
  // The registered component type name; "" for the object itself.
  std::string component;
  std::string method;
  Argument argument;
};

// The methods scene-bound listeners may call, by component type and name.
class UiActions {
public:
  using Action = std::function<bool(Component&, const PersistentCall::Argument&)>;

  template <class T>
  static void add(std::string method, void (T::*m)());
  template <class T>
  static void add(std::string method, void (T::*m)(int));
  template <class T>
  static void add(std::string method, void (T::*m)(float));
  template <class T>
  static void add(std::string method, void (T::*m)(bool));
  template <class T>
  static void add(std::string method, void (T::*m)(const std::string&));

  // Finds the component and method and calls it. False, with a warning
  // line, when the target is gone, lacks the component, the method is not
  // registered or the argument has the wrong type.
  static bool invoke(const PersistentCall& call);

  static void addAction(const ComponentType& type, std::string method, Action action);

private:
  template <class T, class A>
  static void addTyped(std::string method, void (T::*m)(A));
};

// --- Template definitions ---

template <class T, class A>
void UiActions::addTyped(std::string method, void (T::*m)(A)) {
  using Value = std::remove_cvref_t<A>;
  addAction(componentTypeOf<T>(), std::move(method),
            [m](Component& c, const PersistentCall::Argument& arg) {
              const Value* v = std::get_if<Value>(&arg);
              if (!v) return false;
              (static_cast<T&>(c).*m)(*v);
              return true;
            });
}

template <class T>
void UiActions::add(std::string method, void (T::*m)()) {
  addAction(componentTypeOf<T>(), std::move(method),
            [m](Component& c, const PersistentCall::Argument&) {
              (static_cast<T&>(c).*m)();
              return true;
            });
}
template <class T>
void UiActions::add(std::string method, void (T::*m)(int)) {
  addTyped(std::move(method), m);
}
template <class T>
void UiActions::add(std::string method, void (T::*m)(float)) {
  addTyped(std::move(method), m);
}
template <class T>
void UiActions::add(std::string method, void (T::*m)(bool)) {
  addTyped(std::move(method), m);
}
template <class T>
void UiActions::add(std::string method, void (T::*m)(const std::string&)) {
  addTyped(std::move(method), m);
}

}  // namespace engine
