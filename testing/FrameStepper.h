#pragma once
// Steps the engine's frames for tests at a fixed frame time, and waits for
// a condition within a frame budget. Never sleeps, never hangs: a budget
// that runs out is a false, not a stuck test.

#include <functional>

namespace testkit {

class FrameStepper {
public:
  explicit FrameStepper(float dt = 1.0f / 60.0f) : m_dt(dt) {}

  float dt() const { return m_dt; }
  void setDt(float dt) { m_dt = dt; }

  void step(int frames = 1);
  // True as soon as `condition` holds: at once (no frame stepped) when it
  // already does, else after the first frame that makes it hold. False
  // when it still does not after `maxFrames` frames.
  bool stepUntil(const std::function<bool()>& condition, int maxFrames = 600);

  // Frames this stepper has stepped.
  int framesStepped() const { return m_frames; }

private:
  float m_dt { 1.0f / 60.0f };
  int m_frames { 0 };
};

}  // namespace testkit
