#pragma once
// An ordered list of callbacks (a change notice). Delivery follows the order
// of adding; a callback added twice runs twice; remove takes out the most
// recently added equal entry and ignores an absent one. Each delivery works
// on the list as it stood when the delivery began: what a running handler
// adds or removes counts from the next delivery. Callbacks whose tracked
// target is gone are skipped.
//
// The entries are shared copy-on-write, so a delivery costs no allocation;
// only a change while some delivery holds the old entries copies them.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
  using Callback = Delegate<void(Args...)>;

  CallbackList() = default;
  // A copy made while an object tree is being copied gets entries of its own,
  // so that targets inside the copy can be remapped.
  CallbackList(const CallbackList& o) : m_entries(o.m_entries) {
    if (detail::t_cloneContext && m_entries)
      m_entries = std::make_shared<std::vector<Callback>>(*m_entries);
  }
  CallbackList& operator=(const CallbackList& o) {
    if (this != &o) {
      m_entries = o.m_entries;
      if (detail::t_cloneContext && m_entries)
        m_entries = std::make_shared<std::vector<Callback>>(*m_entries);
    }
    return *this;
  }
  CallbackList(CallbackList&&) noexcept = default;
  CallbackList& operator=(CallbackList&&) noexcept = default;

  // Returns the entry, so that a lambda can be removed later.
  Callback add(Callback callback) {
    if (callback.empty()) return callback;
    writable().push_back(callback);
    return callback;
  }
  // Removes the most recently added entry equal to `callback`; false if none.
  bool remove(const Callback& callback) {
    if (!m_entries) return false;
    const auto& v = *m_entries;
    for (std::size_t i = v.size(); i-- > 0;) {
      if (v[i] == callback) {
        auto& w = writable();
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  CallbackList& operator+=(Callback callback) {
    add(std::move(callback));
    return *this;
  }
  CallbackList& operator-=(const Callback& callback) {
    remove(callback);
    return *this;
  }

  bool contains(const Callback& callback) const {
    if (!m_entries) return false;
    for (const auto& c : *m_entries)
      if (c == callback) return true;
    return false;
  }
  std::size_t size() const { return m_entries ? m_entries->size() : 0; }
  bool empty() const { return size() == 0; }
  void clear() { m_entries.reset(); }

  // Delivers to every entry of the list as it stands now.
  void invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Callback>> snapshot = m_entries;
    if (!snapshot) return;
    for (const auto& c : *snapshot)
      if (c.callable()) c(args...);
  }
  void operator()(Args... args) const { invoke(std::forward<Args>(args)...); }

private:
  std::vector<Callback>& writable() {
    // Copy when a delivery (or another list) still holds these entries.
    if (!m_entries)
      m_entries = std::make_shared<std::vector<Callback>>();
    else if (m_entries.use_count() > 1)
      m_entries = std::make_shared<std::vector<Callback>>(*m_entries);
    return *m_entries;
  }

  std::shared_ptr<std::vector<Callback>> m_entries;
};

// A single callback slot that runs once: fire() clears the slot before it
// calls, so the callback may fill the slot again.
template <class... Args>
class OneShot {
public:
  using Callback = Delegate<void(Args...)>;

  void set(Callback callback) { m_callback = std::move(callback); }
  void clear() { m_callback.reset(); }
  bool isSet() const { return !m_callback.empty(); }
  // False when the slot was empty (or its target gone).
  bool fire(Args... args) {
    Callback c = std::move(m_callback);
    m_callback.reset();
    if (!c.callable()) return false;
    c(std::forward<Args>(args)...);
    return true;
  }

private:
  Callback m_callback;
};

}  // namespace engine
