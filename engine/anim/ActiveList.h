#pragma once
// The running components of one kind that the animation phase steps (the
// skeletons, animators, particles, audio sources): they join in onEnable and
// leave in onDisable, and one system of the kind, registered on first use,
// steps them in the order they joined, by their own step() (a kind names
// the list its friend), called directly so that a short step is made in
// the loop. Entries are weak, so an engine reset that drops objects without
// hooks leaves nothing dangling, and components may join or leave while the
// list runs (joiners wait for the next run).
//
// A member with nothing to do for a while (an effect played out, a system
// stopped) may rest: it keeps its place and is passed over until it wakes,
// so waking keeps the order of joining; one woken while the list runs waits
// for the next run, as a joiner does. A run walks a list of the members
// awake, gathered again only after some member joined, left, rested or
// woke: resting members scattered among the others would otherwise cost a
// mispredicted branch each. A kind whose resting members must all be
// looked at again when something they read changes gives
// `static std::uint64_t restEpoch()`; a run that finds it moved wakes them.
//
// A kind that gives `static constexpr bool kDefersSteps` may also put off a
// member's steps: a member whose coming steps would only move its time is
// passed over (without its memory being touched) until the sum of the runs'
// scaled frame times reaches a bound it names, or a number of runs has gone
// by. The list keeps each run's frame time and frame number for the last
// kHistory runs, so that the member can make up the steps it was passed over
// in, as they would have been made, before anything reads or changes it.
// Internal to engine/anim and engine/audio.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine::detail {

template <class T>
class ActiveList {
public:
  // Each running member's step() is called once a frame, in
  // Phase::Animation at `order`. Keep `name` to six characters or fewer: the
  // frame loop makes a label of it every frame, and a short one is made
  // without allocating.
  ActiveList(const char* name, int order) : m_name(name), m_order(order) {}

  void join(T* member) {
    if (!m_registered) {
      m_registered = true;
      Engine::get().addSystem(
          Phase::Animation, m_name, [this] { run(); }, m_order);
    }
    remember(member, m_members.size());
    m_members.emplace_back(member);
    m_keys.push_back(member->trackIndex());
    m_places.push_back(kAwake);
    if constexpr (kDefers) {
      m_deferClock.push_back(0);
      m_deferRun.push_back(0);
    }
    m_awakeStale = true;
  }

  // Passes the member over from the next run on (or from the next member,
  // when it rests in its own step) until it wakes. Constant time; a member
  // not on the list is left alone.
  void rest(T* member) { setPlace(member, kResting); }
  void wake(T* member) { setPlace(member, kAwake); }

  // The scaled clock (Time::time()) at the start of the last run: up to
  // there, resting members have had their time.
  double lastRunTime() const { return m_lastRunTime; }

  // Put-off steps (kinds with kDefersSteps). Runs are numbered from 1; a
  // record is kept for the last kHistory of them.
  static constexpr std::uint64_t kHistory = 256;
  struct RunRecord {
    float deltaTime { 0 };
    std::int64_t frame { 0 };
  };
  // The number of the run under way, or of the last one.
  std::uint64_t runs() const { return m_runs; }
  const RunRecord& record(std::uint64_t run) const {
    static_assert(kDefers);
    return m_history[run % kHistory];
  }
  // The oldest run whose record is still kept.
  std::uint64_t firstKept() const { return m_runs >= kHistory ? m_runs - kHistory + 1 : 1; }
  // The last run in which the member has had (or been passed over for) its
  // step: during a run, the run itself once the walk is past its place.
  std::uint64_t lastRunFor(const T* member) const {
    if (!m_running) return m_runs;
    const std::size_t at = slotOf(member);
    return at == kNone || at < m_at ? m_runs : m_runs - 1;
  }
  // Passes the member over from the next run on while its steps of `span`
  // seconds of scaled frame time from now only count time (infinity: as
  // long as the records last), less a slack far above the rounding of the
  // clock's sum, and for at most kHistory - 1 runs, so that its records are
  // still kept when it steps again. The run it has had its step in, or 0
  // when the span passes no run over (or the member is not on the list).
  std::uint64_t defer(T* member, double span) {
    static_assert(kDefers);
    double until = std::numeric_limits<double>::infinity();
    if (span < until) {
      until = m_clock + span - 1e-9 * (1 + std::abs(m_clock) + span);
      if (!(until > m_clock)) return 0;
    }
    const std::size_t at = slotOf(member);
    if (at == kNone) return 0;
    m_deferClock[at] = until;
    m_deferRun[at] = m_runs + kHistory - 1;
    return m_runs;
  }
  // Steps the member again from its next place in a run on.
  void undefer(T* member) {
    static_assert(kDefers);
    const std::size_t at = slotOf(member);
    if (at != kNone) m_deferRun[at] = 0;
  }

  // Constant time: the member's slot is found by its track index (pooled
  // effects leave by the dozen a frame while thousands of others run); a
  // slot that does not match falls back to a search.
  void leave(T* member) {
    const std::size_t at = slotOf(member);
    if (at != kNone) {
      m_members[at].reset();
      holeAt(at);
    } else {
      for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].address() == member) {
          m_members[i].reset();
          holeAt(i);
        }
    }
    // Emptied slots are dropped after a run once they are a quarter of the
    // list, or here once they are half, so the list stays short without a
    // sweep per leave.
    if (!m_running && m_holes * 2 > m_members.size()) compact();
  }

  // Running members, in order.
  std::vector<T*> members() const {
    std::vector<T*> out;
    for (const auto& h : m_members)
      if (T* m = h.get()) out.push_back(m);
    return out;
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // What a place in m_members holds.
  static constexpr std::uint8_t kAwake = 0;
  static constexpr std::uint8_t kResting = 1;
  static constexpr std::uint8_t kEmpty = 2;
  static constexpr std::size_t kAhead = 4;
  // A shorter list stays in the cache from frame to frame: loading ahead
  // costs more than it saves.
  static constexpr std::size_t kWarmFrom = 128;
  static constexpr bool kDefers = requires { T::kDefersSteps; };

  // Whether the member at place i is passed over in this run.
  bool deferred(std::size_t i) const {
    if constexpr (kDefers)
      return m_runs < m_deferRun[i] && m_clock < m_deferClock[i];
    else
      return false;
  }

  // The member's place by its track index, or kNone when it is not there.
  std::size_t slotOf(const T* member) const {
    const std::uint32_t key = member->trackIndex();
    const std::size_t at = key < m_slot.size() ? m_slot[key] : kNone;
    return at < m_members.size() && m_members[at].address() == member ? at : kNone;
  }

  void setPlace(T* member, std::uint8_t place) {
    const std::size_t at = slotOf(member);
    if (at == kNone || m_places[at] == place) return;
    m_places[at] = place;
    m_awakeStale = true;
  }

  void holeAt(std::size_t at) {
    if constexpr (kDefers) m_deferRun[at] = 0;
    m_places[at] = kEmpty;
    m_awakeStale = true;
    ++m_holes;
    m_firstHole = std::min(m_firstHole, at);
  }

  void remember(T* member, std::size_t at) {
    const std::uint32_t key = member->trackIndex();
    if (key >= m_slot.size())
      m_slot.resize(std::max<std::size_t>(key + 1, m_slot.size() * 2), kNone);
    m_slot[key] = at;
  }

  void run() {
    m_running = true;
    m_lastRunTime = Time::time();
    if constexpr (kDefers) {
      m_at = 0;
      ++m_runs;
      const float dt = Time::deltaTime();
      m_clock += dt;
      m_history[m_runs % kHistory] = { dt, Time::frameCount() };
    }
    if constexpr (requires { T::restEpoch(); }) {
      if (T::restEpoch() != m_restEpoch) {
        m_restEpoch = T::restEpoch();
        for (std::uint8_t& place : m_places)
          if (place == kResting) place = kAwake;
        // What the members passed over counted on may have changed too.
        if constexpr (kDefers) std::fill(m_deferRun.begin(), m_deferRun.end(), 0);
        m_awakeStale = true;
      }
    }
    if (m_awakeStale) gatherAwake();
    const std::size_t n = m_awake.size();
    const std::size_t warmTo = n >= kWarmFrom ? n : 0;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = m_awake[k];
      // A step is short next to the wait for memory: the liveness entries of
      // the members (scattered over the engine's table) and the members
      // themselves (apart on the heap). So the entry of the member two
      // strides on starts loading, and a kind that can starts loading what
      // its step reads for the member one stride on, whose entry has come.
      if (k + 2 * kAhead < warmTo) {
        const Generations& g = g_generations;
        if (const std::uint32_t key = m_keys[m_awake[k + 2 * kAhead]]; key < g.size)
          __builtin_prefetch(g.data + key);
      }
      if constexpr (requires(const T& t) { t.prefetchStep(); })
        if (k + kAhead < warmTo && !deferred(m_awake[k + kAhead]))
          if (const T* ahead = m_members[m_awake[k + kAhead]].get()) ahead->prefetchStep();
      if constexpr (kDefers) {
        m_at = i;
        if (deferred(i)) continue;
      }
      // Gone to rest, or left, since the run began.
      if (m_places[i] != kAwake) continue;
      // Read before the step: a step may make members join, which can move
      // the vector.
      if (T* m = m_members[i].get()) {
        m->step();
      } else if (m_members[i].address()) {
        // Gone without leaving (an engine reset drops objects without hooks).
        m_members[i].reset();
        holeAt(i);
      }
    }
    m_running = false;
    // Emptied slots are closed up once they are a quarter of the list:
    // pooled effects leave by the dozen a second, and each closing walks
    // the list behind the first hole, while a hole costs a run one look.
    if (m_holes * 4 > m_members.size()) compact();
  }

  // The places of the awake members, in order. Eight places are looked at
  // at once: the awake ones (a few among many resting) are found by the
  // bits of their zero bytes, without a branch per place and without a
  // chain of one place's count waiting for the last one's.
  void gatherAwake() {
    static_assert(kAwake == 0 && kResting < 4 && kEmpty < 4, "a place fits in two bits");
    const std::size_t size = m_places.size();
    // Grown as the list grows, by doubling: resized from the last gather's
    // few awake places, the vector would grow only to the list's new size,
    // and take new storage each time the list outgrew its peak by one.
    if (m_awake.capacity() < size) m_awake.reserve(std::max(size, 2 * m_awake.capacity()));
    m_awake.resize(size);
    std::size_t k = 0;
    std::size_t i = 0;
    constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, m_places.data() + i, sizeof word);
      // Bit 0 of each byte: set where the place is not awake.
      const std::uint64_t notAwake = (word | (word >> 1)) & kLowBits;
      for (std::uint64_t awake = ~notAwake & kLowBits; awake; awake &= awake - 1)
        m_awake[k++] = static_cast<std::uint32_t>(i + (std::countr_zero(awake) >> 3));
    }
    for (; i < size; ++i) {
      m_awake[k] = static_cast<std::uint32_t>(i);
      k += m_places[i] == kAwake ? 1 : 0;
    }
    m_awake.resize(k);
    m_awakeStale = false;
  }

  // Keeps the order of joining. The members before the first hole stay
  // where they are, so only the rest is walked.
  void compact() {
    std::size_t j = std::min(m_firstHole, m_members.size());
    for (std::size_t i = j; i < m_members.size(); ++i) {
      T* m = m_members[i].get();
      if (!m) continue;
      if (i != j) {
        m_members[j] = m_members[i];
        m_keys[j] = m_keys[i];
        m_places[j] = m_places[i];
        if constexpr (kDefers) {
          m_deferClock[j] = m_deferClock[i];
          m_deferRun[j] = m_deferRun[i];
        }
      }
      remember(m, j);
      ++j;
    }
    m_members.resize(j);
    m_keys.resize(j);
    m_places.resize(j);
    if constexpr (kDefers) {
      m_deferClock.resize(j);
      m_deferRun.resize(j);
    }
    m_awakeStale = true;
    m_holes = 0;
    m_firstHole = kNone;
  }

  const char* m_name;
  int m_order;
  std::vector<Handle<T>> m_members;
  // Each member's track index and place (kAwake...), beside m_members.
  std::vector<std::uint32_t> m_keys;
  std::vector<std::uint8_t> m_places;
  // The places of the members awake when it was gathered, in order.
  std::vector<std::uint32_t> m_awake;
  bool m_awakeStale { false };
  // Track index -> position in m_members (kNone when unknown).
  std::vector<std::size_t> m_slot;
  std::size_t m_holes { 0 };
  // No member before it is empty (kNone: none known).
  std::size_t m_firstHole { kNone };
  double m_lastRunTime { 0 };
  std::uint64_t m_restEpoch { 0 };
  // Put-off steps: per place, the bounds below which it is passed over.
  std::vector<double> m_deferClock;
  std::vector<std::uint64_t> m_deferRun;
  std::uint64_t m_runs { 0 };
  double m_clock { 0 };
  RunRecord m_history[kDefers ? kHistory : 1];
  // The place the run has reached.
  std::size_t m_at { 0 };
  bool m_registered { false };
  bool m_running { false };
};

}  // namespace engine::detail
