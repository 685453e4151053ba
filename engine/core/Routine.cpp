/*
 * Tests whether a wait is over and hands new waits and stops to the world; a handle whose state is
 * gone reads as not running and unnamed.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace engine {
namespace detail {

bool waitReady(const WaitSpec& waitSpec) {
  switch (waitSpec.kind) {
    case WaitKind::Until:
      return !waitSpec.condition || waitSpec.condition();
    case WaitKind::Operation:
      if (waitSpec.operation) return waitSpec.operation->isDone();
      return !waitSpec.rawOperation || waitSpec.rawOperation->isDone();
    case WaitKind::Routine:
      return !routineRunning(waitSpec.routine);
    default:
      // Frame and time waits are never ready here, so even zero seconds suspends.
      return false;
  }
}

void beginWait(RoutineState& state, WaitSpec&& waitSpec) {
  world().beginWait(state, std::move(waitSpec));
}

void beginWait(RoutineState& state, WaitKind kind, double seconds) {
  world().beginWait(state, kind, seconds);
}

bool routineRunning(const Handle<RoutineState>& h) {
  const RoutineState* s = h.get();
  // A requested stop already counts as ended, so a wait on this routine is ready from then on.
  return s && s->started && !s->finished && !s->stopped && !s->stopRequested;
}

}  // namespace detail

void RoutineHandle::stop() {
  if (auto* s = m_state.get()) detail::world().stop(*s);
}

std::string RoutineHandle::name() const {
  const auto* s = m_state.get();
  return s ? s->name : std::string();
}

namespace wait {

WaitFor until(std::function<bool()> condition) {
  WaitFor w = WaitFor::of(detail::WaitKind::Until);
  w.waitSpec.condition = std::move(condition);
  return w;
}

WaitFor whileTrue(std::function<bool()> condition) {
  // The wrapper is never empty, so waitReady cannot notice an empty c; testing it here ends the
  // wait.
  return until([c = std::move(condition)] { return !c || !c(); });
}

}  // namespace wait
}  // namespace engine
