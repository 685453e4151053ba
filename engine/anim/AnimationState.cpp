#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFaults.h"
#include "engine/core/SlabPool.h"

namespace engine {

namespace {

// Bounds on the work of one step, so that a tiny duration under a huge step
// cannot stall the frame: loops beyond this are skipped without callbacks.
constexpr int kMaxLoopsPerStep = 256;
constexpr int kMaxSwitchesPerStep = 64;

}  // namespace

double TrackEntry::animationTime() const {
  const double d = duration();
  if (d <= 0) return 0;
  const double t = trackTime();
  if (!m_loop) return std::min(t, d);
  return t - d * m_completions;
}

std::int64_t AnimationState::currentFrame() {
  return Time::frameCount();
}

void AnimationState::setData(std::shared_ptr<const SkeletonData> data) {
  clearTracks();
  m_data = std::move(data);
}

AnimationState::Entry AnimationState::makeEntry(int track, std::string_view animation, bool loop,
                                                const char* what) {
  const SkeletonAnimationData* a = m_data ? m_data->findAnimation(animation) : nullptr;
  if (track < 0) {
    Console::warning(std::string(what) + ": track " + std::to_string(track) + " does not exist");
    return nullptr;
  }
  if (!a) {
    SceneFaults::report(SceneFault::MissingAnimation,
                        std::string(what) + ": no animation '" + std::string(animation) +
                            "' in skeleton '" + (m_data ? m_data->name() : std::string("(none)")) +
                            "'");
    return nullptr;
  }
  // Track entries (one per animation set or queued, hundreds a second in a
  // battle) and their shared counts come from the slab pool.
  auto e = std::allocate_shared<TrackEntry>(PoolAllocator<TrackEntry> {});
  e->m_animation = a;
  e->m_data = m_data;
  e->m_track = track;
  e->m_loop = loop;
  e->m_own.madeInFrame = Time::frameCount();
  return e;
}

AnimationState::Track* AnimationState::track(int index) {
  if (index < 0) return nullptr;
  if (index >= m_trackCount) {
    if (index >= kInlineTracks) m_more.resize(index + 1 - kInlineTracks);
    m_trackCount = index + 1;
  }
  return &at(index);
}

AnimationState::Entry AnimationState::setAnimation(int index, std::string_view animation,
                                                   bool loop) {
  settle(true);
  Entry e = makeEntry(index, animation, loop, "setAnimation");
  if (!e) return nullptr;
  Track* t = track(index);
  t->play(e, this);
  t->queue.clear();
  learnQuiet(*e);
  return e;
}

AnimationState::Entry AnimationState::addAnimation(int index, std::string_view animation, bool loop,
                                                   float delay) {
  settle(true);
  Entry e = makeEntry(index, animation, loop, "addAnimation");
  if (!e) return nullptr;
  Track* t = track(index);
  const Entry& last = t->queue.empty() ? t->current : t->queue.back();
  if (!last) {
    t->play(e, this);
    learnQuiet(*e);
    return e;
  }
  double start = delay;
  if (delay <= 0) {
    const double d = last->duration();
    const double played = last->trackTime();
    if (d <= 0)
      start += played;
    else if (last->m_loop)
      start += d * (1 + std::floor(played / d));
    else
      start += std::max(d, played);
  }
  e->m_delay = static_cast<float>(std::max(0.0, start));
  t->queue.push_back(e);
  return e;
}

AnimationState::Entry AnimationState::current(int index) const {
  if (index < 0 || index >= m_trackCount) return nullptr;
  return at(index).current;
}

void AnimationState::clearTrack(int index) {
  if (index < 0 || index >= m_trackCount) return;
  settle(true);
  at(index).clear();
}

void AnimationState::clearTracks() {
  settle(true);
  for (Track& t : m_inline) t.clear();
  m_more.clear();
  m_trackCount = 0;
}

void AnimationState::advanceAt(double dt, std::int64_t frame) {
  if (!(dt > 0)) dt = 0;
  dt *= m_timeScale;
  // Callbacks may add tracks; the ones they add did not exist at the start.
  const int n = trackCount();
  // Most steps only move the time: with no event, completion or switch due,
  // no callback runs, so the track is moved in place without holding its
  // entry.
  for (int i = 0; i < n && i < m_trackCount; ++i)
    if (!quietStep(i, dt, frame)) advanceTrack(i, dt, frame);
}

bool AnimationState::stillCurrent(int index, const Entry& entry) const {
  return index < m_trackCount && at(index).current == entry;
}

namespace {

// The bounds of TrackEntry's quiet steps for its state now (see play()).
void quietBounds(const SkeletonAnimationData& a, bool loop, int completions, double cycleTime,
                 double& base, double& below, bool& held) {
  const double d = a.duration;
  base = 0;
  below = -std::numeric_limits<double>::infinity();
  // A finished one-shot holds its last pose: its events are behind it and it
  // completes once.
  held = !loop && completions > 0 && cycleTime >= d;
  if (held || (loop && d <= 0)) return;  // a loop of no length completes on every move
  double next = d;
  for (const auto& ev : a.events)
    if (ev.time > cycleTime && ev.time < next) next = ev.time;
  base = loop ? d * completions : 0.0;
  below = next;
}

}  // namespace

double AnimationState::quietFor() const {
  if (m_trackCount > kInlineTracks) return 0;
  double span = std::numeric_limits<double>::infinity();
  for (int i = 0; i < m_trackCount; ++i) {
    const Track& t = at(i);
    if (!t.current) continue;
    if (!t.queue.empty()) return 0;
    const TrackEntry::Clock& c = t.clock;
    if (!c.quietKnown) return 0;
    if (c.heldQuiet) continue;
    // quietStep() moves the track while its loop time stays below the bound.
    const double margin =
        c.quietBase + c.quietBelow - c.trackTime -
        1e-9 * (1 + std::abs(c.quietBase) + std::abs(c.quietBelow) + std::abs(c.trackTime));
    if (!(margin > 0)) return 0;
    const double scale = static_cast<double>(m_timeScale) * c.timeScale;
    if (scale > 0) span = std::min(span, margin / scale);
  }
  return span;
}

bool AnimationState::advanceQuietly(const double* dts, std::size_t count,
                                    std::int64_t firstFrame) {
  if (m_trackCount > kInlineTracks) return false;
  for (int i = 0; i < m_trackCount; ++i) {
    const Track& t = m_inline[i];
    if (t.current && (t.clock.madeInFrame >= firstFrame || !t.queue.empty() || !t.clock.quietKnown))
      return false;
  }
  // Worked out aside, and kept only once every track is seen to stay quiet.
  double times[kInlineTracks];
  double cycles[kInlineTracks];
  const float stateScale = m_timeScale;
  for (int i = 0; i < m_trackCount; ++i) {
    const Track& t = m_inline[i];
    if (!t.current) continue;
    const TrackEntry::Clock& c = t.clock;
    const double scale = c.timeScale;
    double time = c.trackTime;
    double cycle = c.cycleTime;
    // As advanceAt() and quietStep() make each step.
    for (std::size_t k = 0; k < count; ++k) {
      double dt = dts[k];
      if (!(dt > 0)) dt = 0;
      dt *= stateScale;
      const double until = time + dt * scale;
      if (!c.heldQuiet) {
        const double upTo = until - c.quietBase;
        if (!(upTo < c.quietBelow)) return false;
        cycle = std::max(cycle, upTo);
      }
      time = until;
    }
    times[i] = time;
    cycles[i] = cycle;
  }
  for (int i = 0; i < m_trackCount; ++i) {
    Track& t = m_inline[i];
    if (!t.current) continue;
    t.clock.trackTime = times[i];
    t.clock.cycleTime = cycles[i];
  }
  return true;
}

void AnimationState::learnQuiet(TrackEntry& e) {
  TrackEntry::Clock& c = *e.m_clock;
  quietBounds(*e.m_animation, e.m_loop, e.m_completions, c.cycleTime, c.quietBase, c.quietBelow,
              c.heldQuiet);
  c.quietKnown = true;
}

bool AnimationState::quietStep(int index, double dt, std::int64_t frame) {
  Track& t = at(index);
  if (!t.current) return true;
  TrackEntry::Clock& c = t.clock;
  if (c.madeInFrame >= frame) return true;
  if (!t.queue.empty()) return false;
  if (!c.quietKnown) learnQuiet(*t.current);
  const double until = c.trackTime + dt * c.timeScale;
  if (c.heldQuiet) {
    c.trackTime = until;
    return true;
  }
  // The same sums play() makes for the loop time.
  const double upTo = until - c.quietBase;
  if (!(upTo < c.quietBelow)) return false;
  c.cycleTime = std::max(c.cycleTime, upTo);
  c.trackTime = until;
  return true;
}

void AnimationState::advanceTrack(int index, double dt, std::int64_t frame) {
  for (int switches = 0; switches < kMaxSwitchesPerStep; ++switches) {
    const Entry entry = at(index).current;
    if (!entry || entry->m_clock->madeInFrame >= frame) return;
    const double scale = entry->m_clock->timeScale;
    const double until = entry->m_clock->trackTime + dt * scale;
    const Entry next = at(index).queue.empty() ? nullptr : at(index).queue.front();
    entry->m_clock->quietKnown = false;
    if (!next || until < next->m_delay) {
      // Learnt while the entry is at hand, not in the next step.
      if (play(index, entry, until))
        learnQuiet(*entry);
      else
        entry->m_clock->quietKnown = false;
      return;
    }
    const double switchAt = std::max<double>(next->m_delay, entry->m_clock->trackTime);
    const bool still = play(index, entry, switchAt);
    entry->m_clock->quietKnown = false;
    if (!still) return;
    dt = scale > 0 ? (until - switchAt) / scale : 0;
    Track& t = at(index);
    t.queue.erase(t.queue.begin());
    t.play(next, this);
    // It was due in this step, so it moves in it.
    next->m_clock->madeInFrame = std::numeric_limits<std::int64_t>::min();
  }
}

bool AnimationState::play(int index, const Entry& entry, double until) {
  const SkeletonAnimationData& a = *entry->m_animation;
  const double d = a.duration;

  // Fires the events of the current loop after the last one fired, up to
  // `upTo` (loop time), each once; false when a callback changed the track.
  auto events = [&](double upTo) {
    for (const auto& ev : a.events) {
      if (ev.time <= entry->m_clock->cycleTime || ev.time > upTo) continue;
      entry->m_clock->cycleTime = ev.time;
      onEvent.invoke(*entry, ev.name);
      if (!stillCurrent(index, entry)) return false;
    }
    entry->m_clock->cycleTime = std::max(entry->m_clock->cycleTime, upTo);
    return true;
  };
  auto complete = [&] {
    ++entry->m_completions;
    onComplete.invoke(*entry);
    return stillCurrent(index, entry);
  };

  if (entry->m_loop && d > 0) {
    for (int loops = 0;; ++loops) {
      const double loopStart = d * entry->m_completions;
      if (until - loopStart < d) {
        if (!events(until - loopStart)) return false;
        entry->m_clock->trackTime = until;
        return true;
      }
      if (loops == kMaxLoopsPerStep) {
        entry->m_completions = static_cast<int>(
            std::min<double>(std::floor(until / d), std::numeric_limits<int>::max()));
        entry->m_clock->cycleTime = until - d * entry->m_completions;
        entry->m_clock->trackTime = until;
        return true;
      }
      if (!events(d)) return false;
      entry->m_clock->trackTime = loopStart + d;
      entry->m_clock->cycleTime = -1;
      if (!complete()) return false;
    }
  }

  // A one-shot, or a loop of no length (which completes once per step that
  // moves it).
  const bool moved = until > entry->m_clock->trackTime;
  const bool reachesEnd = until >= d && (entry->m_completions == 0 || (entry->m_loop && moved));
  if (!events(std::min(until, d))) return false;
  entry->m_clock->trackTime = until;
  if (!reachesEnd) return true;
  if (entry->m_loop) entry->m_clock->cycleTime = -1;
  return complete();
}

}  // namespace engine
