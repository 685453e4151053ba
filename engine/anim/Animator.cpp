#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/ActiveList.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFaults.h"

namespace engine {
namespace {

constexpr int kMaxLoopsPerStep = 256;

using List = detail::ActiveList<Animator>;

List& running() {
  static List list("anims", 200);
  return list;
}

bool g_deferQuietSteps = true;

}  // namespace

Animator::Animator(const Animator& other)
    : Component(other), m_controller(other.m_controller), m_speed(other.m_speed) {}

Animator& Animator::operator=(const Animator& other) {
  if (this == &other) return *this;
  settle(true);
  Component::operator=(other);
  m_controller = other.m_controller;
  m_speed = other.m_speed;
  m_state = -1;
  m_time = 0;
  m_loops = 0;
  m_firedUpTo = -1;
  m_enteredInFrame = 0;
  m_entries = 0;
  m_ran = false;
  wake();
  m_parameters.clear();
  m_everEnabled = false;
  m_restarts = 0;
  return *this;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  settle(true);
  m_controller.reference = controller ? controller->name() : std::string();
  m_controller.asset = std::move(controller);
  restart();
}

void Animator::play(std::string_view state, float normalizedTime) {
  settle(true);
  const int s = m_controller.asset ? m_controller.asset->findState(state) : -1;
  if (s < 0) {
    Console::warning("animator on " + (object() ? object()->path() : std::string("?")) +
                     ": no state '" + std::string(state) + "'");
    return;
  }
  enter(s, normalizedTime);
}

void Animator::restart() {
  settle(true);
  // Another controller, or none: whatever it rested in is gone.
  wake();
  const auto& c = m_controller.asset;
  m_parameters.assign(c ? c->parameters().size() : 0, 0.0);
  m_state = -1;
  if (c && c->defaultState() >= 0) enter(c->defaultState(), 0);
}

void Animator::enter(int state, float normalizedTime) {
  wake();
  const AnimatorState& s = m_controller.asset->states()[state];
  m_state = state;
  const double d = s.duration;
  const double nt = normalizedTime > 0 ? normalizedTime : 0;
  m_time = nt * d;
  m_loops = s.loop && d > 0 ? static_cast<int>(std::floor(nt)) : 0;
  // Events before the starting point are behind it already.
  m_firedUpTo = nt > 0 ? m_time - m_loops * d : -1;
  m_ran = false;
  m_enteredInFrame = Time::frameCount();
  ++m_entries;
}

double* Animator::parameter(std::string_view name, AnimatorParameterType type, const char* what) {
  // Every setter of a parameter comes here.
  settle(true);
  const auto& c = m_controller.asset;
  const int p = c ? c->findParameter(name) : -1;
  if (p < 0 || c->parameters()[p].type != type ||
      static_cast<std::size_t>(p) >= m_parameters.size()) {
    SceneFaults::report(SceneFault::MissingParameter,
                        std::string(what) + ": the animator on " +
                            (object() ? object()->path() : std::string("?")) +
                            " has no such parameter '" + std::string(name) + "'");
    return nullptr;
  }
  return &m_parameters[p];
}

double Animator::parameterValue(std::string_view name, AnimatorParameterType type) const {
  const auto& c = m_controller.asset;
  const int p = c ? c->findParameter(name) : -1;
  if (p < 0 || c->parameters()[p].type != type ||
      static_cast<std::size_t>(p) >= m_parameters.size())
    return 0;
  return m_parameters[p];
}

void Animator::setTrigger(std::string_view name) {
  if (double* v = parameter(name, AnimatorParameterType::Trigger, "setTrigger")) *v = 1;
}
void Animator::resetTrigger(std::string_view name) {
  if (double* v = parameter(name, AnimatorParameterType::Trigger, "resetTrigger")) *v = 0;
}
void Animator::setBool(std::string_view name, bool value) {
  if (double* v = parameter(name, AnimatorParameterType::Bool, "setBool")) *v = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
  return parameterValue(name, AnimatorParameterType::Bool) != 0;
}
void Animator::setInteger(std::string_view name, int value) {
  if (double* v = parameter(name, AnimatorParameterType::Int, "setInteger")) *v = value;
}
int Animator::getInteger(std::string_view name) const {
  return static_cast<int>(parameterValue(name, AnimatorParameterType::Int));
}
void Animator::setFloat(std::string_view name, float value) {
  if (double* v = parameter(name, AnimatorParameterType::Float, "setFloat")) *v = value;
}
float Animator::getFloat(std::string_view name) const {
  return static_cast<float>(parameterValue(name, AnimatorParameterType::Float));
}

std::string Animator::currentStateName() const {
  if (!m_controller.asset || m_state < 0) return {};
  return m_controller.asset->states()[m_state].name;
}

bool Animator::isInState(std::string_view name) const {
  if (!m_controller.asset || m_state < 0) return name.empty();
  return m_controller.asset->states()[m_state].name == name;
}

float Animator::normalizedTime() const {
  if (!m_controller.asset || m_state < 0) return 0;
  settle(false);
  const double d = m_controller.asset->states()[m_state].duration;
  if (d <= 0) return m_ran ? 1.0f : 0.0f;
  return static_cast<float>(timeInState() / d);
}

void Animator::setSpeed(float s) {
  settle(true);
  // A resting animator's time so far is kept at the old speed.
  if (m_resting) {
    m_time = timeInState();
    m_restClock = running().lastRunTime();
  }
  m_speed = s > 0 ? s : 0;
}

std::uint64_t Animator::restEpoch() {
  return AnimatorController::transitionsAdded();
}

void Animator::setDeferQuietSteps(bool on) {
  g_deferQuietSteps = on;
}

double Animator::timeInState() const {
  if (!m_resting || !m_controller.asset || m_state < 0) return m_time;
  const AnimatorState& s = m_controller.asset->states()[m_state];
  return m_time + (running().lastRunTime() - m_restClock) * m_speed * s.speed;
}

// A played-out effect waits in its last state for as long as it is shown,
// often longer than it played: the list passes it over meanwhile.
void Animator::rest() {
  m_resting = true;
  m_restClock = running().lastRunTime();
  running().rest(this);
}

void Animator::wake() {
  if (!m_resting) return;
  m_resting = false;
  running().wake(this);
}

void Animator::onEnable() {
  if (m_everEnabled) ++m_restarts;
  m_everEnabled = true;
  restart();
  running().join(this);
}

void Animator::onDisable() {
  settle(true);
  // Its time stops where it is.
  if (m_resting) {
    m_time = timeInState();
    m_resting = false;
  }
  running().leave(this);
}

void Animator::fireEvents(double upTo) {
  // Taken only once a handler is to run, since one may set another
  // controller: the events walked stay alive while it runs.
  std::shared_ptr<const AnimatorController> held;
  const AnimatorState& s = m_controller.asset->states()[m_state];
  const std::uint64_t entry = m_entries;
  for (const auto& ev : s.events) {
    if (ev.time <= m_firedUpTo || ev.time > upTo) continue;
    if (!held) held = m_controller.asset;
    m_firedUpTo = ev.time;
    if (object()) Messages::send(*object(), ev.function, ev.arg);
    if (m_entries != entry || !m_controller.asset) return;
  }
  if (upTo > m_firedUpTo) m_firedUpTo = upTo;
}

void Animator::step() {
  // Due again: the steps it was passed over in come first.
  if (m_madeUpTo != 0) {
    makeUpThrough(running().runs() - 1);
    m_madeUpTo = 0;
  }
  if (stepAt(Time::deltaTime(), Time::frameCount()) && g_deferQuietSteps) deferWhileQuiet();
}

bool Animator::stepAt(float dt, std::int64_t frame) {
  if (!m_controller.asset || m_state < 0 || frame <= m_enteredInFrame) return false;
  // Read only before the first event fires, so nothing need hold the
  // controller here: fireEvents holds it while handlers run.
  const AnimatorController& controller = *m_controller.asset;
  // A controller set straight into the field (a scene file) has not sized them.
  if (m_parameters.size() != controller.parameters().size())
    m_parameters.resize(controller.parameters().size(), 0.0);
  const AnimatorState& s = controller.states()[m_state];
  const std::uint64_t entry = m_entries;
  if (m_resting) {
    // Woken by a transition added somewhere: the clock has its time.
    m_time = timeInState();
    m_resting = false;
  } else {
    m_time += static_cast<double>(dt) * m_speed * s.speed;
  }
  m_ran = true;

  const double d = s.duration;
  if (s.loop && d > 0) {
    for (int i = 0; m_time - m_loops * d >= d; ++i) {
      if (i == kMaxLoopsPerStep) {
        m_loops = static_cast<int>(std::floor(m_time / d));
        m_firedUpTo = m_time - m_loops * d;
        break;
      }
      fireEvents(d);
      // A handler that cleared the controller or left the state ends the
      // step: there are no events of this state to walk any more.
      if (m_entries != entry || !m_controller.asset || m_state < 0) return false;
      ++m_loops;
      m_firedUpTo = -1;
    }
    fireEvents(m_time - m_loops * d);
  } else if (s.events.empty()) {
    // Nothing to fire: only the point reached moves on. Settled in a state
    // no transition leaves, the step is done.
    m_firedUpTo = std::max(m_firedUpTo, std::min(m_time, d));
    if (controller.isClosed(m_state)) {
      rest();
      return false;
    }
  } else {
    fireEvents(std::min(m_time, d));
  }
  if (m_entries != entry || !m_controller.asset) return false;
  // Before the earliest exit time of the state's transitions none can hold:
  // an effect playing its clip looks at none until its clip's end. The
  // controller knows the time in the state that the exit time means.
  const AnimatorController& now = *m_controller.asset;
  if (const double from = now.exitFrom(m_state); !std::isnan(from)) {
    if (timeInState() < from) return true;
  } else if (normalizedTime() < now.earliestExit(m_state)) {
    return false;
  }
  takeTransition();
  return false;
}

void Animator::deferWhileQuiet() {
  const AnimatorController& c = *m_controller.asset;
  const AnimatorState& s = c.states()[m_state];
  // Only a state whose steps count time and look at nothing else before
  // the exit: no events, no loop (the step's own split of the cases).
  if (m_resting || (s.loop && s.duration > 0) || !s.events.empty()) return;
  const double from = c.exitFrom(m_state);
  const double margin = from - m_time - 1e-9 * (1 + std::abs(from) + std::abs(m_time));
  if (!(margin > 0)) return;
  // In frame time.
  const double scale = static_cast<double>(m_speed) * s.speed;
  m_madeUpTo =
      running().defer(this, scale > 0 ? margin / scale : std::numeric_limits<double>::infinity());
  m_deferredExit = from;
}

void Animator::makeUpThrough(std::uint64_t run) {
  const List& list = running();
  // The list passes an animator over for fewer runs than it keeps records of.
  const std::uint64_t from = std::max(m_madeUpTo, list.firstKept() - 1);
  if (run <= from) return;
  m_madeUpTo = run;
  if (!m_controller.asset || m_state < 0) return;
  // The steps as each frame made them, the time kept in hand from one to
  // the next; they only count time until the exit the state had when they
  // were put off (a transition added since counts from the next run).
  const AnimatorState& s = m_controller.asset->states()[m_state];
  const double d = s.duration;
  const double exitFrom = m_deferredExit;
  double time = m_time;
  double fired = m_firedUpTo;
  bool quiet = true;
  for (std::uint64_t r = from + 1; r <= run && quiet; ++r) {
    time += static_cast<double>(list.record(r).deltaTime) * m_speed * s.speed;
    fired = std::max(fired, std::min(time, d));
    quiet = time < exitFrom;
  }
  if (quiet) {
    m_time = time;
    m_firedUpTo = fired;
    return;
  }
  // One of them reaches the exit after all: they are made one by one.
  for (std::uint64_t r = from + 1; r <= run; ++r)
    stepAt(list.record(r).deltaTime, list.record(r).frame);
}

void Animator::makeUp(bool resume) {
  List& list = running();
  makeUpThrough(list.lastRunFor(this));
  if (!resume) return;
  m_madeUpTo = 0;
  list.undefer(this);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const double v = m_parameters[c.parameter];
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        if (v == 0) return false;
        break;
      case AnimatorCondition::Mode::Equals:
        if (v != c.value) return false;
        break;
      case AnimatorCondition::Mode::NotEquals:
        if (v == c.value) return false;
        break;
      case AnimatorCondition::Mode::Greater:
        if (!(v > c.value)) return false;
        break;
      case AnimatorCondition::Mode::Less:
        if (!(v < c.value)) return false;
        break;
    }
  }
  return true;
}

bool Animator::takeTransition() {
  const auto& c = *m_controller.asset;
  const AnimatorTransition* chosen = nullptr;
  for (const auto& t : c.transitions())
    if (t.from < 0 && t.to != m_state && conditionsHold(t)) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (const auto& t : c.transitions())
      if (t.from == m_state && conditionsHold(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return false;
  for (const auto& cond : chosen->conditions)
    if (c.parameters()[cond.parameter].type == AnimatorParameterType::Trigger)
      m_parameters[cond.parameter] = 0;
  enter(chosen->to, 0);
  return true;
}

}  // namespace engine
