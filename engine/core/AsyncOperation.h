#pragma once
// What the frame loop and routines know of work that finishes later:
// web requests, bundle downloads, asset loads, scene loads.

#include <memory>

namespace engine {

// An operation a routine can wait for. `isDone` turns true once and stays true.
class AsyncOperation {
public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  // 0..1; 1 once done.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// Something the frame loop polls once a frame, in the poll phase, on the main
// thread (the HTTP client, the bundle cache, the resource loader).
class Poller {
public:
  virtual ~Poller() = default;
  virtual void poll() = 0;
};

// A ready-made operation the producer completes by hand.
class ManualOperation : public AsyncOperation {
public:
  bool isDone() const override { return m_done; }
  float progress() const override { return m_done ? 1.0f : m_progress; }
  void setProgress(float p) { m_progress = p < 0 ? 0 : (p > 1 ? 1 : p); }
  void complete() { m_done = true; }

private:
  bool m_done { false };
  float m_progress { 0.0f };
};

}  // namespace engine
