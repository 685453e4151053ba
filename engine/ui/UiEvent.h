#pragma once
// An interface event (a click, a value change): listeners bound in the
// scene file, each a method of a component with a fixed argument, plus
// listeners added in code. Invoking runs the scene-bound ones first, then
// the code-added ones, each in the order added, over the lists as they
// stood when the invoke began.
//
// Scene files write a bound listener as
//   {"target": "tabs/tab2", "component": "TabBar", "method": "selectTab", "int": 2}
// with at most one of "int", "float", "bool", "text" as the argument;
// "target" defaults to the widget's own object, and an empty "component"
// means the object itself (its one method is "setActive" with a bool).
// The methods a scene may name are registered with UiActions.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/ui/UiActions.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
  using Listener = Delegate<void(Args...)>;

  // Returns the entry, so a lambda can be removed later.
  Listener addListener(Listener listener) { return m_listeners.add(std::move(listener)); }
  bool removeListener(const Listener& listener) { return m_listeners.remove(listener); }
  // Code-added listeners only; scene-bound ones stay. Assign a fresh
  // UiEvent to drop those too.
  void removeAllListeners() { m_listeners.clear(); }
  bool hasListener(const Listener& listener) const { return m_listeners.contains(listener); }
  std::size_t listenerCount() const { return m_listeners.size(); }

  void addPersistentCall(PersistentCall call) { m_persistent.push_back(std::move(call)); }
  const std::vector<PersistentCall>& persistentCalls() const { return m_persistent; }

  void invoke(Args... args) const {
    // Copies first: a handler may replace this very event.
    const std::vector<PersistentCall> persistent = m_persistent;
    const CallbackList<Args...> listeners = m_listeners;
    for (const auto& call : persistent) UiActions::invoke(call);
    listeners.invoke(args...);
  }

private:
  std::vector<PersistentCall> m_persistent;
  CallbackList<Args...> m_listeners;
};

}  // namespace engine
