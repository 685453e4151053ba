#pragma once
// The running components of one kind that the animation phase steps (the
// skeletons, animators, particles, audio sources): they join in onEnable and
// leave in onDisable, and one system of the kind, registered on first use,
// steps them in the order they joined. Entries are weak, so an engine reset
// that drops objects without hooks leaves nothing dangling, and components
// may join or leave while the list runs (joiners wait for the next run).
// Internal to engine/anim and engine/audio.

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine::detail {

template <class T>
class ActiveList {
public:
  // `step` is called for each running member, once a frame, in
  // Phase::Animation at `order`. Keep `name` to six characters or fewer: the
  // frame loop makes a label of it every frame, and a short one is made
  // without allocating.
  ActiveList(const char* name, int order, void (T::*step)())
      : m_name(name), m_order(order), m_step(step) {}

  void join(T* member) {
    if (!m_registered) {
      m_registered = true;
      Engine::get().addSystem(
          Phase::Animation, m_name, [this] { run(); }, m_order);
    }
    m_members.emplace_back(member);
  }

  void leave(T* member) {
    for (auto& h : m_members)
      if (h.address() == member) h.reset();
    if (!m_running) compact();
  }

  // Running members, in order.
  std::vector<T*> members() const {
    std::vector<T*> out;
    for (const auto& h : m_members)
      if (T* m = h.get()) out.push_back(m);
    return out;
  }

private:
  void run() {
    m_running = true;
    const std::size_t n = m_members.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Copied: a step may make members join, which can move the vector.
      const Handle<T> h = m_members[i];
      if (T* m = h.get()) (m->*m_step)();
    }
    m_running = false;
    compact();
  }

  void compact() {
    std::erase_if(m_members, [](const Handle<T>& h) { return !h.alive(); });
  }

  const char* m_name;
  int m_order;
  void (T::*m_step)();
  std::vector<Handle<T>> m_members;
  bool m_registered { false };
  bool m_running { false };
};

}  // namespace engine::detail
