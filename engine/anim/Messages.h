#pragma once
// Calling a component's method by its name: what tween completions, delayed
// calls and animation events address when game data names a method
// ("showLevelUp", "rewardAppear3", "doEffect"). C++ has no reflection, so a
// component type lists the methods it answers to, once, at start-up:
//
//   Messages::add<PopupDefenceOver>("showLevelUp", &PopupDefenceOver::showLevelUp);
//   Messages::send(*popupObject, "showLevelUp", 0.4f);
//
// A method takes nothing, or one bool, int, float or text. A method without
// a parameter ignores the argument; an int argument converts to a float
// parameter and back (truncating). Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "engine/core/Component.h"

namespace engine {

class Object;

// The one argument a message may carry.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

class Messages {
public:
  // Registers `method` under `name` for T and its subclasses. Registering
  // the same name for the same type again replaces the earlier method.
  template <class T, class P>
  static void add(std::string name, void (T::*method)(P));
  template <class T>
  static void add(std::string name, void (T::*method)());

  // Calls the method on every component of the object that answers to the
  // name, enabled or not, in component order. Returns how many answered; a
  // message nobody answers is logged as a warning. An argument that does not
  // fit the parameter skips that component, with a warning.
  static int send(Object& target, std::string_view name, const MessageArg& arg = {});
  // The same on one component.
  static bool call(Component& target, std::string_view name, const MessageArg& arg = {});
  // Whether some component of the object answers to the name.
  static bool answers(const Object& target, std::string_view name);

  // Forgets every registration (for tests).
  static void clear();

  // Converts an argument for a parameter of type P; false when it cannot.
  template <class P>
  static bool convert(const MessageArg& arg, P& out);

private:
  // Whether a component is of the registered type (or a subclass).
  using Accepts = bool (*)(const Component& c);
  // Calls the method on an accepted component; false when the argument
  // does not fit the parameter.
  using Invoker = std::function<bool(Component& c, const MessageArg& arg)>;
  static void addInvoker(std::string name, const std::type_info& type, Accepts accepts,
                         Invoker invoker);
  template <class T>
  static bool accepts(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
};

template <class P>
bool Messages::convert(const MessageArg& arg, P& out) {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, std::string>) {
    if (const auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
    return false;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (const auto* b = std::get_if<bool>(&arg)) return out = *b, true;
    if (const auto* i = std::get_if<int>(&arg)) return out = *i != 0, true;
    return false;
  } else if constexpr (std::is_integral_v<V> || std::is_floating_point_v<V>) {
    if (const auto* i = std::get_if<int>(&arg)) return out = static_cast<V>(*i), true;
    if (const auto* f = std::get_if<float>(&arg)) return out = static_cast<V>(*f), true;
    return false;
  } else {
    static_assert(!sizeof(V*), "message parameters are bool, numbers or text");
    return false;
  }
}

template <class T, class P>
void Messages::add(std::string name, void (T::*method)(P)) {
  static_assert(std::is_base_of_v<Component, T>, "messages go to components");
  addInvoker(std::move(name), typeid(T), &accepts<T>,
             [method](Component& c, const MessageArg& arg) {
               std::remove_cvref_t<P> value {};
               if (!convert(arg, value)) return false;
               (static_cast<T&>(c).*method)(value);
               return true;
             });
}

template <class T>
void Messages::add(std::string name, void (T::*method)()) {
  static_assert(std::is_base_of_v<Component, T>, "messages go to components");
  addInvoker(std::move(name), typeid(T), &accepts<T>, [method](Component& c, const MessageArg&) {
    (static_cast<T&>(c).*method)();
    return true;
  });
}

}  // namespace engine
