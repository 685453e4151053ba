/*
 * Runs a clock for each particle system. Enabling joins a system to a shared list that calls
 * step() to advance its time; begin() starts the clock and wakes the system, and a stopped or
 * finished one rests until begin() runs again. Disabling stops the clock and leaves the list.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/anim/ActiveList.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

detail::ActiveList<ParticleSystem>& running() {
  static detail::ActiveList<ParticleSystem> list("fx", 300);
  return list;
}

template <class F>
void forSystems(ParticleSystem& self, bool withChildren, F&& f) {
  if (!withChildren || !self.object()) {
    f(self);
    return;
  }
  for (ParticleSystem* p : self.object()->getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      m_duration(other.m_duration),
      m_loop(other.m_loop),
      m_playOnAwake(other.m_playOnAwake),
      m_scalesWithTransform(other.m_scalesWithTransform) {}

ParticleSystem& ParticleSystem::operator=(const ParticleSystem& other) {
  if (this == &other) return *this;
  Component::operator=(other);
  m_duration = other.m_duration;
  m_loop = other.m_loop;
  m_playOnAwake = other.m_playOnAwake;
  m_scalesWithTransform = other.m_scalesWithTransform;
  // From here on the play state goes back to that of a new system; with m_everEnabled cleared, the
  // next enable does not count as a restart.
  m_playing = false;
  m_time = 0;
  m_startedInFrame = 0;
  m_everEnabled = false;
  m_plays = 0;
  m_restarts = 0;
  return *this;
}

void ParticleSystem::play(bool withChildren) {
  forSystems(*this, withChildren, [](ParticleSystem& p) { p.begin(); });
}

void ParticleSystem::stop(bool withChildren) {
  forSystems(*this, withChildren, [](ParticleSystem& p) { p.m_playing = false; });
}

void ParticleSystem::begin() {
  // As with the real thing, a system that is not running cannot be started.
  if (!isActiveAndEnabled()) return;
  m_playing = true;
  m_time = 0;
  m_startedInFrame = Time::frameCount();
  ++m_plays;
  running().wake(this);
}

void ParticleSystem::onEnable() {
  if (m_everEnabled) ++m_restarts;
  m_everEnabled = true;
  if (m_playOnAwake) begin();
  running().join(this);
}

void ParticleSystem::onDisable() {
  m_playing = false;
  running().leave(this);
}

void ParticleSystem::step() {
  // A stopped system has nothing to count until it is started again: it
  // rests, and begin() wakes it.
  if (!m_playing) {
    running().rest(this);
    return;
  }
  // The frame that started the system adds no time, so time() still reads 0 until a later frame.
  if (Time::frameCount() <= m_startedInFrame) return;
  m_time += Time::deltaTime();
  if (!m_loop && m_time >= m_duration) {
    m_playing = false;
    running().rest(this);
  }
  // Keeps the overshoot: with a duration of 5, a time of 5.2 becomes 0.2. A loop of length 0 is
  // left out because fmod by 0 gives NaN.
  if (m_loop && m_duration > 0 && m_time >= m_duration) m_time = std::fmod(m_time, m_duration);
}

}  // namespace engine
