/*
 * Enabling restarts the clock and joins a shared list of running animations, step adds each later
 * frame's time until the duration is reached, and disabling stops the play and leaves the list.
 */
#include "engine/anim/CurveAnimation.h"

#include "engine/anim/ActiveList.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

detail::ActiveList<CurveAnimation>& running() {
  static detail::ActiveList<CurveAnimation> list("curve", 310);
  return list;
}

}  // namespace

// The play state keeps its defaults, so a copy made in mid-play starts only with its own play or
// onEnable.
CurveAnimation::CurveAnimation(const CurveAnimation& other)
    : Component(other), m_duration(other.m_duration), m_destroyAtEnd(other.m_destroyAtEnd) {}

void CurveAnimation::play() {
  if (!isActiveAndEnabled()) return;
  m_playing = true;
  m_time = 0;
  m_startedInFrame = Time::frameCount();
}

void CurveAnimation::onEnable() {
  play();
  running().join(this);
}

void CurveAnimation::onDisable() {
  m_playing = false;
  running().leave(this);
}

void CurveAnimation::step() {
  // The frame that started it does not count towards its time.
  if (!m_playing || Time::frameCount() <= m_startedInFrame) return;
  m_time += Time::deltaTime();
  // A duration of 0 therefore ends in the first step after the starting frame.
  if (m_time < m_duration) return;
  m_playing = false;
  if (m_destroyAtEnd && object()) destroy(object());
}

}  // namespace engine
