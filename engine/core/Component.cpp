/*
 * Passes a component's enable and routine requests to the shared detail::world(), naming the
 * component as owner, so the lists and hooks are handled there.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {
namespace {

// Both parameters are taken by value, so the coroutine keeps its own copy of the callback while it
// waits.
Routine delayedCall(double delay, std::function<void()> call) {
  co_await wait::seconds(delay);
  if (call) call();
}

}  // namespace

Component::~Component() = default;

void Component::applyEnabled(bool enabled) {
  // Without an object only the flag changes, and no hook runs from here.
  if (!m_object) {
    m_enabled = enabled;
    return;
  }
  detail::world().setEnabled(*this, enabled);
}

bool Component::isDestroying() const {
  return m_destroyRequested || m_destroyed || (m_object && m_object->isDestroying());
}

RoutineHandle Component::startRoutine(Routine routine) {
  return detail::world().startRoutine(*this, {}, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
  return detail::world().startRoutine(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& routine) {
  auto* s = routine.state().get();
  // An empty handle, or one for another component's routine, is ignored.
  if (s && s->owner == this) detail::world().stop(*s);
}

void Component::stopRoutine(std::string_view name) {
  detail::world().stopRoutinesNamed(*this, name);
}

void Component::stopAllRoutines() {
  detail::world().stopRoutinesOf(*this);
}

bool Component::isRoutineRunning(std::string_view name) const {
  return detail::world().hasRoutineNamed(*this, name);
}

RoutineHandle Component::callLater(std::string name, double delay, std::function<void()> call) {
  return startRoutine(std::move(name), delayedCall(delay, std::move(call)));
}

}  // namespace engine
