/*
 * Carries out calls stored as data, which name a target object, a component type and a method.
 * invoke resolves these in turn and stops at the first that fails, with a console warning and
 * false. Component methods must have been added under the same type and name beforehand; setActive
 * on the object itself is built in.
 */
#include "engine/ui/UiActions.h"

#include <map>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"

namespace engine {

namespace {

using Key = std::pair<const ComponentType*, std::string>;

// Built on first use, so actions can be added during static initialisation in whatever order the
// files start.
std::map<Key, UiActions::Action>& actions() {
  static std::map<Key, UiActions::Action> table;
  return table;
}

bool fail(const PersistentCall& call, std::string_view why) {
  Console::warning("UiEvent: cannot call " + (call.component.empty() ? "Object" : call.component) +
                   "." + call.method + ": " + std::string(why));
  return false;
}

}  // namespace

void UiActions::addAction(const ComponentType& type, std::string method, Action action) {
  // Adding the same type and method again replaces the earlier action.
  actions()[Key { &type, std::move(method) }] = std::move(action);
}

bool UiActions::invoke(const PersistentCall& call) {
  Object* target = call.target.get();
  if (!target) return fail(call, "the target object is gone");
  if (call.component.empty() || call.component == "Object") {
    if (call.method != "setActive") return fail(call, "objects only have setActive");
    const bool* on = std::get_if<bool>(&call.argument);
    if (!on) return fail(call, "setActive takes a bool");
    target->setActive(*on);
    return true;
  }
  const ComponentType* type = ComponentRegistry::find(call.component);
  if (!type) return fail(call, "no such component type");
  Component* component = type->findOn ? type->findOn(*target) : nullptr;
  if (!component) return fail(call, "'" + target->path() + "' has no such component");
  auto it = actions().find(Key { type, call.method });
  if (it == actions().end()) return fail(call, "the method is not registered");
  // An action's false is taken to mean that the argument did not fit.
  if (!it->second(*component, call.argument)) return fail(call, "wrong argument type");
  return true;
}

}  // namespace engine
