#pragma once
// Turns frame times into whole steps of a fixed length, keeping the
// remainder for the next frame.

class DeltaCount {
public:
  explicit DeltaCount(float step) : delta(step) {}

  void start() { left = 0; }
  // Steps completed with this frame's time. A remainder equal to the step
  // is not yet a step.
  int getCount(float deltaTime) {
    left += deltaTime;
    int n = 0;
    while (left > delta) {
      left -= delta;
      ++n;
    }
    return n;
  }

  float delta;
  float left { 0 };
};
