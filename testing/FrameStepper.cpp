/*
 * Advances the shared engine one frame at a time, testing the condition once before the first
 * frame and again after each.
 */
#include "testing/FrameStepper.h"

#include "engine/core/Engine.h"

namespace testkit {

void FrameStepper::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::Engine::get().step(m_dt);
    ++m_frames;
  }
}

bool FrameStepper::stepUntil(const std::function<bool()>& condition, int maxFrames) {
  if (condition()) return true;
  for (int i = 0; i < maxFrames; ++i) {
    step();
    if (condition()) return true;
  }
  return false;
}

}  // namespace testkit
