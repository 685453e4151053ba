#pragma once
// Work handed back to the main thread: the stand-ins' asynchronous completions,
// task continuations and whatever a worker thread finishes. The frame loop polls
// it once a frame (it is a Poller); a test calls poll() where a frame would be.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class CompletionQueue : public Poller {
public:
  using Work = std::function<void()>;

  // Any thread.
  void post(Work work);
  // Runs only while `guard` is still alive, so a service that was replaced or
  // destroyed before its completion came round is never called back.
  void post(std::weak_ptr<void> guard, Work work);

  // Main thread. Runs what was queued before the call, in order; work queued
  // while it runs waits for the next poll, as a later frame would see it.
  // A failure escaping one item is logged and the rest still run.
  void poll() override;

  // Polls until nothing is queued or `maxPolls` polls have run; returns the
  // number of polls. Convenience for tests and for the runner's shutdown.
  int drain(int maxPolls = 64);

  std::size_t pending() const;

private:
  mutable std::mutex m_mutex;
  std::vector<Work> m_work;
};

// Runs `work`, turning an escaping failure into a Console exception line.
void runGuarded(const char* what, const std::function<void()>& work);

}  // namespace engine
