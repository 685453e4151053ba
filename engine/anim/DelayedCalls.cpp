#include "engine/anim/DelayedCalls.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/anim/Messages.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Scaled time is a sum of float steps; a delay written as 1.0 must be met
// after ten steps of 0.1f, whose sum lands a hair either side of 1.
constexpr double kSlack = 1e-6;

struct Call {
  Handle<Component> owner;
  const Component* ownerAddress { nullptr };
  std::string name;
  // Empty: send `name` as a message to the owner.
  std::function<void()> call;
  double due { 0 };
  std::int64_t madeInFrame { 0 };
  bool dropped { false };
};

class Scheduler {
public:
  static Scheduler& get() {
    static Scheduler s;
    return s;
  }

  // Room for a battle's pending calls from the start, so that the first peak
  // of them in a running battle does not grow the list.
  static constexpr std::size_t kReserved = 256;

  Scheduler() { m_calls.reserve(kReserved); }

  void add(Component& owner, std::string name, double delay, std::function<void()> call) {
    ensureSystem();
    if (!(delay >= 0)) delay = 0;
    Call c;
    c.owner = &owner;
    c.ownerAddress = &owner;
    c.name = std::move(name);
    c.call = std::move(call);
    c.due = Time::time() + delay;
    c.madeInFrame = Time::frameCount();
    m_calls.push_back(std::move(c));
  }

  int drop(const Component& owner, const std::string_view* name) {
    int n = 0;
    for (auto& c : m_calls)
      if (!c.dropped && c.ownerAddress == &owner && c.owner.alive() && (!name || c.name == *name)) {
        c.dropped = true;
        ++n;
      }
    return n;
  }

  bool pending(const Component& owner, const std::string_view* name) const {
    for (const auto& c : m_calls)
      if (!c.dropped && c.ownerAddress == &owner && c.owner.alive() && (!name || c.name == *name))
        return true;
    return false;
  }

  int count() const {
    int n = 0;
    for (const auto& c : m_calls)
      if (!c.dropped && c.owner.alive()) ++n;
    return n;
  }

private:
  void ensureSystem() {
    if (m_registered) return;
    m_registered = true;
    Engine::get().addSystem(
        Phase::Animation, "calls", [] { Scheduler::get().run(); }, -1000);
  }

  void run() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::time();
    // Calls made by a running call are appended and wait for a later frame.
    const std::size_t n = m_calls.size();
    for (std::size_t i = 0; i < n; ++i) {
      Call& c = m_calls[i];
      if (c.dropped) continue;
      if (!c.owner.alive() || c.owner->isDestroying()) {
        c.dropped = true;
        continue;
      }
      if (frame <= c.madeInFrame || now + kSlack < c.due) continue;
      c.dropped = true;
      // The vector may grow while the call runs.
      Handle<Component> owner = c.owner;
      std::string name = std::move(c.name);
      std::function<void()> call = std::move(c.call);
      fire(owner, name, call);
    }
    std::erase_if(m_calls, [](const Call& c) { return c.dropped; });
  }

  static void fire(const Handle<Component>& owner, const std::string& name,
                   const std::function<void()>& call) {
    try {
      if (call)
        call();
      else if (Component* c = owner.get())
        Messages::call(*c, name);
    } catch (const std::exception& e) {
      Console::write(LogLevel::Exception, "delayed call '" + name + "' failed: " + e.what());
    } catch (...) {
      Console::write(LogLevel::Exception, "delayed call '" + name + "' failed");
    }
  }

  std::vector<Call> m_calls;
  bool m_registered { false };
};

}  // namespace

void DelayedCalls::invoke(Component& owner, std::string method, double delay) {
  Scheduler::get().add(owner, std::move(method), delay, {});
}

void DelayedCalls::invoke(Component& owner, std::string name, double delay,
                          std::function<void()> call) {
  if (!call) {
    Console::warning("delayed call '" + name + "' without anything to call ignored");
    return;
  }
  Scheduler::get().add(owner, std::move(name), delay, std::move(call));
}

int DelayedCalls::cancel(const Component& owner, std::string_view name) {
  return Scheduler::get().drop(owner, &name);
}

int DelayedCalls::cancelAll(const Component& owner) {
  return Scheduler::get().drop(owner, nullptr);
}

bool DelayedCalls::isPending(const Component& owner, std::string_view name) {
  return Scheduler::get().pending(owner, &name);
}

bool DelayedCalls::isPending(const Component& owner) {
  return Scheduler::get().pending(owner, nullptr);
}

int DelayedCalls::pendingCount() {
  return Scheduler::get().count();
}

}  // namespace engine
