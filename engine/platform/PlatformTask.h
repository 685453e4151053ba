#pragma once
// The result of an asynchronous call to a phone service (dependency check, topic
// subscription, permission request). A task ends once: completed (with a value),
// cancelled or faulted (with its failures). Continuations run either on the
// thread that ends the task or, posted, on the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/platform/CompletionQueue.h"

namespace engine {

enum class TaskState { Running, Completed, Cancelled, Faulted };
const char* toString(TaskState state);

// One failure of a faulted task. `errorCode` is set only for the service's own
// failures (the name of its error code); other failures leave it empty. A
// failure with `inner` entries is a group of failures: flattening replaces it
// by its members, recursively.
struct TaskError {
  std::string message;
  std::string errorCode;
  std::vector<TaskError> inner;
};

// The leaves of `errors`, groups expanded in order.
std::vector<TaskError> flatten(const std::vector<TaskError>& errors);

struct NoResult {};

template <class T = NoResult>
class PlatformTask {
public:
  using Continuation = std::function<void(const PlatformTask&)>;

  // A running task. `mainThread` is where continueOnMainThread posts; without
  // one, such continuations run like continueWith.
  explicit PlatformTask(CompletionQueue* mainThread = nullptr)
      : m_state(std::make_shared<State>()) {
    m_state->mainThread = mainThread;
  }

  TaskState state() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->state;
  }
  bool isDone() const { return state() != TaskState::Running; }
  bool isCompleted() const { return state() == TaskState::Completed; }
  bool isCancelled() const { return state() == TaskState::Cancelled; }
  bool isFaulted() const { return state() == TaskState::Faulted; }

  // The failures of a faulted task, flattened; empty otherwise.
  std::vector<TaskError> errors() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->errors;
  }
  // The value of a completed task.
  std::optional<T> result() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->result;
  }

  // Runs `onDone` on the thread that ends the task, or at once on this thread
  // when the task has already ended.
  void continueWith(Continuation onDone) const { addContinuation(std::move(onDone), false); }
  // Runs `onDone` on the main thread, always on a later poll of the queue.
  void continueOnMainThread(Continuation onDone) const { addContinuation(std::move(onDone), true); }

  // Producer side. The first call that ends the task wins; later ones return false.
  bool complete(T value = T {}) const { return finish(TaskState::Completed, std::move(value), {}); }
  bool cancel() const { return finish(TaskState::Cancelled, std::nullopt, {}); }
  bool fault(std::vector<TaskError> failures) const {
    return finish(TaskState::Faulted, std::nullopt, flatten(failures));
  }

  // For a routine that waits on the task.
  std::shared_ptr<const AsyncOperation> operation() const { return m_state; }

private:
  struct Pending {
    Continuation run;
    bool onMainThread { false };
  };
  struct State : AsyncOperation {
    bool isDone() const override {
      std::lock_guard lock(mutex);
      return state != TaskState::Running;
    }
    mutable std::mutex mutex;
    TaskState state { TaskState::Running };
    std::optional<T> result;
    std::vector<TaskError> errors;
    std::vector<Pending> continuations;
    CompletionQueue* mainThread { nullptr };
  };

  void addContinuation(Continuation onDone, bool onMainThread) const {
    if (!onDone) return;
    {
      std::lock_guard lock(m_state->mutex);
      if (m_state->state == TaskState::Running) {
        m_state->continuations.push_back({ std::move(onDone), onMainThread });
        return;
      }
    }
    dispatch({ std::move(onDone), onMainThread });
  }

  bool finish(TaskState end, std::optional<T> value, std::vector<TaskError> failures) const {
    std::vector<Pending> continuations;
    {
      std::lock_guard lock(m_state->mutex);
      if (m_state->state != TaskState::Running) return false;
      m_state->state = end;
      m_state->result = std::move(value);
      m_state->errors = std::move(failures);
      continuations.swap(m_state->continuations);
    }
    for (auto& c : continuations) dispatch(std::move(c));
    return true;
  }

  void dispatch(Pending c) const {
    PlatformTask self = *this;
    if (c.onMainThread && m_state->mainThread) {
      m_state->mainThread->post([self, run = std::move(c.run)] { run(self); });
      return;
    }
    runGuarded("platform task continuation", [&] { c.run(self); });
  }

  std::shared_ptr<State> m_state;
};

}  // namespace engine
