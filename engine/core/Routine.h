#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//   Routine Blink::run(float period) {
//     while (true) {
//       image->setEnabled(!image->enabled());
//       co_await wait::seconds(period);
//     }
//   }
//   startRoutine(run(0.5f));
//
// A routine runs synchronously, inside startRoutine, up to its first wait;
// afterwards the frame loop resumes it (see Engine.h for the phase). Waits:
//   co_await wait::nextFrame();        the next frame's routine phase
//   co_await wait::endOfFrame();       this frame, after the layout pass
//   co_await wait::seconds(t);         scaled time (0 while paused)
//   co_await wait::unscaledSeconds(t); frame time ignoring the time scale
//   co_await wait::realSeconds(t);     the engine's real clock
//   co_await wait::fixedStep();        after the next fixed step
//   co_await wait::until(condition);   polled once a frame; no wait if true now
//   co_await operation;                an AsyncOperation (shared_ptr or ref) done
//   co_await handle;                   another routine finished or stopped
// A timed wait resumes in the first later frame in which the time since the
// wait began reaches t; the leftover is lost, so repeated waits drift late.
//
// Routine bodies must not rely on a lambda's captures: the coroutine outlives
// the lambda object. Use member functions or pass what is needed as
// parameters.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/SlabPool.h"

namespace engine {

class Component;

namespace detail {

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  Scaled,
  Unscaled,
  Real,
  FixedStep,
  Until,
  Operation,
  Routine,
};

struct RoutineState;

struct WaitSpec {
  WaitKind kind { WaitKind::None };
  double seconds { 0 };
  std::function<bool()> condition;
  std::shared_ptr<const AsyncOperation> operation;
  const AsyncOperation* rawOperation { nullptr };
  Handle<RoutineState> routine;
};

// The bookkeeping of one routine; lives inside its coroutine frame.
struct RoutineState : Tracked {
  // What the frame's passes over the routines read comes first, together:
  // the flags, when the wait began and the wait's kind and seconds.
  bool started { false };
  bool finished { false };
  bool stopped { false };
  bool resuming { false };
  bool stopRequested { false };
  std::int64_t waitFrame { 0 };
  double waitStart { 0 };
  std::uint64_t waitFixedStep { 0 };
  WaitSpec wait;

  std::coroutine_handle<> coroutine;
  Component* owner { nullptr };
  std::string name;
  std::uint64_t sequence { 0 };
  std::size_t listIndex { 0 };
  std::exception_ptr error;
};

bool waitReady(const WaitSpec& waitSpec);
void beginWait(RoutineState& state, WaitSpec&& waitSpec);
// A wait for a frame or a time, which carries nothing else.
void beginWait(RoutineState& state, WaitKind kind, double seconds);
bool routineRunning(const Handle<RoutineState>& h);

}  // namespace detail

// What a waiting expression evaluates to; made by the functions in `wait`.
struct WaitFor {
  detail::WaitSpec waitSpec;

  static WaitFor of(detail::WaitKind kind, double seconds = 0) {
    WaitFor w;
    w.waitSpec.kind = kind;
    w.waitSpec.seconds = seconds;
    return w;
  }

  bool await_ready() const { return detail::waitReady(waitSpec); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) {
    detail::beginWait(h.promise(), std::move(waitSpec));
  }
  void await_resume() const noexcept {}
};

// A wait for a frame or a time, made by the functions in `wait`: what most
// waits are (a battle's routines wait a frame or a time by the thousand a
// second), so it is made and awaited in place, without the callable,
// operation and routine a WaitFor carries.
struct FrameWait {
  detail::WaitKind kind { detail::WaitKind::NextFrame };
  double seconds { 0 };

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) {
    detail::beginWait(h.promise(), kind, seconds);
  }
  void await_resume() const noexcept {}
  operator WaitFor() const { return WaitFor::of(kind, seconds); }
};

// A started routine, by weak reference.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(Handle<detail::RoutineState> state) : m_state(std::move(state)) {}

  // Started and neither finished nor stopped.
  bool running() const { return detail::routineRunning(m_state); }
  explicit operator bool() const { return running(); }
  // Never resumes it again. Safe on a finished or empty handle.
  void stop();
  // The name it was started with ("" when none).
  std::string name() const;

  bool operator==(const RoutineHandle& o) const { return m_state == o.m_state; }

  const Handle<detail::RoutineState>& state() const { return m_state; }

private:
  Handle<detail::RoutineState> m_state;
};

// The return type of a routine body.
class Routine {
public:
  struct promise_type : detail::RoutineState {
    // Frames come from the slab pool: a battle starts routines by the
    // hundred a second (hit flashes, delayed returns, fades), and a freed
    // frame's slot serves the next frame of its size.
    static void* operator new(std::size_t size) { return detail::SlabPool::allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::SlabPool::deallocate(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitFor await_transform(const std::shared_ptr<AsyncOperation>& op) {
      detail::WaitSpec s;
      s.kind = detail::WaitKind::Operation;
      s.operation = op;
      return { std::move(s) };
    }
    template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op> WaitFor
    await_transform(const std::shared_ptr<Op>& op) {
      return await_transform(std::static_pointer_cast<AsyncOperation>(op));
    }
    template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op> WaitFor await_transform(Op& op) {
      detail::WaitSpec s;
      s.kind = detail::WaitKind::Operation;
      s.rawOperation = &op;
      return { std::move(s) };
    }
    WaitFor await_transform(const RoutineHandle& other) {
      detail::WaitSpec s;
      s.kind = detail::WaitKind::Routine;
      s.routine = other.state();
      return { std::move(s) };
    }
    WaitFor await_transform(WaitFor w) { return w; }
    FrameWait await_transform(FrameWait w) { return w; }
  };

  Routine(Routine&& o) noexcept : m_coroutine(std::exchange(o.m_coroutine, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_coroutine) m_coroutine.destroy();
      m_coroutine = std::exchange(o.m_coroutine, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine never handed to startRoutine is dropped without running.
  ~Routine() {
    if (m_coroutine) m_coroutine.destroy();
  }

  // For the engine: takes over the coroutine.
  std::coroutine_handle<promise_type> release() { return std::exchange(m_coroutine, {}); }

private:
  explicit Routine(std::coroutine_handle<promise_type> h) : m_coroutine(h) {}
  std::coroutine_handle<promise_type> m_coroutine;
};

namespace wait {

inline FrameWait nextFrame() {
  return { detail::WaitKind::NextFrame };
}
inline FrameWait endOfFrame() {
  return { detail::WaitKind::EndOfFrame };
}
inline FrameWait seconds(double t) {
  return { detail::WaitKind::Scaled, t };
}
inline FrameWait unscaledSeconds(double t) {
  return { detail::WaitKind::Unscaled, t };
}
inline FrameWait realSeconds(double t) {
  return { detail::WaitKind::Real, t };
}
inline FrameWait fixedStep() {
  return { detail::WaitKind::FixedStep };
}
WaitFor until(std::function<bool()> condition);
// Wait while the condition holds.
WaitFor whileTrue(std::function<bool()> condition);

}  // namespace wait

}  // namespace engine
