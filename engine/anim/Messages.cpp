/*
 * Keeps a table from message name to the component types that answer it, and calls the matching
 * method when a message is sent. Registrations reach the table through addInvoker(); send(),
 * call() and answers() look the name up with entriesFor() and let entryFor() choose one entry per
 * component. The table is shared by the whole process and has no lock.
 */
#include "engine/anim/Messages.h"

#include <array>
#include <map>
#include <span>
#include <typeindex>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Entry {
  std::type_index type;
  bool (*accepts)(const Component&);
  std::function<bool(Component&, const MessageArg&)> invoke;
};

std::map<std::string, std::vector<Entry>, std::less<>>& table() {
  // Built on first use, so a registration made during static initialisation finds it ready;
  // std::less<> lets a string_view be looked up without building a string.
  static std::map<std::string, std::vector<Entry>, std::less<>> t;
  return t;
}

const std::vector<Entry>* entriesFor(std::string_view name) {
  auto& t = table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

// The registration that serves a component: its exact type's, so that a
// subclass can answer a name its base also answers to without being called
// twice; else the first registered base.
const Entry* entryFor(const std::vector<Entry>& entries, const Component& c) {
  const std::type_index exact(typeid(c));
  for (const auto& e : entries)
    if (e.type == exact) return &e;
  // Order of registration decides here, not nearness: if Base was registered before its subclass
  // Mid, a component derived from Mid gets Base's method.
  for (const auto& e : entries)
    if (e.accepts(c)) return &e;
  return nullptr;
}

std::string where(const Component& c) {
  const Object* o = c.object();
  return o ? o->path() : std::string("a detached component");
}

}  // namespace

void Messages::addInvoker(std::string name, const std::type_info& type, Accepts acceptsType,
                          Invoker invoker) {
  auto& entries = table()[std::move(name)];
  const std::type_index key(type);
  for (auto& e : entries)
    if (e.type == key) {
      // The entry keeps its place, so replacing a method does not change which base entryFor()
      // finds first.
      e.invoke = std::move(invoker);
      return;
    }
  entries.push_back({ key, acceptsType, std::move(invoker) });
}

int Messages::send(Object& target, std::string_view name, const MessageArg& arg) {
  int answered = 0;
  if (const auto* entries = entriesFor(name)) {
    // A method may add or remove components; walk a snapshot by handle,
    // kept on the stack for the usual handful of components.
    constexpr std::size_t kOnStack = 8;
    // Components that a called method adds lie outside this snapshot and get no message; one
    // destroyed meanwhile reads as null below and is skipped.
    const std::size_t count = target.components().size();
    std::array<Handle<Component>, kOnStack> few;
    std::vector<Handle<Component>> many;
    if (count > kOnStack) many.resize(count);
    Handle<Component>* components = count > kOnStack ? many.data() : few.data();
    for (std::size_t i = 0; i < count; ++i) components[i] = target.components()[i].get();
    for (const Handle<Component>& h : std::span(components, count)) {
      Component* c = h.get();
      if (!c) continue;
      const Entry* e = entryFor(*entries, *c);
      if (!e) continue;
      // An invoker made by add() returns false before it calls the method, so the component still
      // exists when the warning names it.
      if (e->invoke(*c, arg))
        ++answered;
      else
        Console::warning("message '" + std::string(name) + "' to " + where(*c) +
                         ": the argument does not fit the method");
    }
  }
  // A component that refused the argument is not counted, so a send where none fits logs this
  // warning as well.
  if (answered == 0)
    Console::warning("message '" + std::string(name) + "' has no receiver on " + target.path());
  return answered;
}

bool Messages::call(Component& target, std::string_view name, const MessageArg& arg) {
  const auto* entries = entriesFor(name);
  const Entry* e = entries ? entryFor(*entries, target) : nullptr;
  if (!e) {
    Console::warning("message '" + std::string(name) + "' has no receiver on " + where(target));
    return false;
  }
  if (e->invoke(target, arg)) return true;
  Console::warning("message '" + std::string(name) + "' to " + where(target) +
                   ": the argument does not fit the method");
  return false;
}

bool Messages::answers(const Object& target, std::string_view name) {
  const auto* entries = entriesFor(name);
  if (!entries) return false;
  for (const auto& c : target.components())
    if (entryFor(*entries, *c)) return true;
  return false;
}

void Messages::clear() {
  table().clear();
}

}  // namespace engine
