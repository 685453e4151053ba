#pragma once
// The animation state of a skeleton: numbered tracks, each playing one entry
// (an animation of the skeleton data, looping or once) with a queue of
// entries to follow, and the callbacks that game logic waits on.
//
// Time. advance(dt) moves every track by dt times the state's time scale
// times the entry's own. An entry made in frame N first moves in frame N+1
// (an entry made between frames moves in the next one).
//
// Events and completions. An event fires when its entry's time passes it:
// once per play of a one-shot entry, once per loop of a looping one (events
// at 0 and at the very end included). A one-shot entry completes once, when
// it reaches its end, and then holds its last pose; a looping entry
// completes at the end of every loop. Within one step the order is: the
// entry's events up to the moment, then its completion, then (if a queued
// entry was due) the switch. A step long enough for several loops fires
// each loop's events and completion. A callback that sets, adds or clears
// animations takes effect at once; the changed track does not move further
// in that step.
//
// Queued entries. addAnimation(track, name, loop, delay) starts the entry
// when the entry before it has played `delay` seconds of its own time; for a
// delay of 0 or less, at the end of the loop that entry is in (a one-shot:
// its end, or at once when it is past it), moved by the delay. The time left
// over carries into the new entry.
//
// Mixing: the default mix is stored and read but always acts as 0, the one
// value the game uses.
//
// Put-off steps. The owner of a state may leave steps that would only move
// the tracks' time to be made later (quietFor() says for how long that
// holds); it then names itself as the state's Deferral, and every read of a
// track's time and every change of the state or of an entry it plays first
// has the owner make them up. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/CallbackList.h"

namespace engine {

class AnimationState;

class TrackEntry {
public:
  TrackEntry() = default;
  // An entry is shared by handle; a copy would point at its original's time.
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  int trackIndex() const { return m_track; }
  const std::string& animationName() const { return m_animation->name; }
  float duration() const { return m_animation->duration; }
  bool loop() const { return m_loop; }
  inline void setLoop(bool loop);
  float timeScale() const { return m_clock->timeScale; }
  // Negative counts as 0.
  inline void setTimeScale(float scale);
  // Seconds of its own time since it started, loops included.
  inline double trackTime() const;
  // Where in the animation it is (0..duration).
  double animationTime() const;
  // Completed loops (a one-shot: 1 once it has reached its end).
  int completions() const { return m_completions; }
  bool isComplete() const { return m_completions > 0; }
  float delay() const { return m_delay; }

private:
  friend class AnimationState;

  // What every step reads and writes. While the entry is the one its track
  // plays, these live in the track, inside the state, so that a step which
  // only moves time reads no entry: hundreds of skeletons step each frame,
  // and a second block per skeleton was most of a step's cost.
  struct Clock {
    double trackTime { 0 };
    // Time within the current loop up to which events have fired; below 0
    // before any.
    double cycleTime { -1 };
    // Until the next event, completion or change of loop: a step whose loop
    // time (track time less quietBase) stays below quietBelow fires
    // nothing; a finished one-shot (heldQuiet) fires nothing at all. Worked
    // out again after every step that fires something.
    double quietBase { 0 };
    double quietBelow { 0 };
    std::int64_t madeInFrame { 0 };
    float timeScale { 1 };
    bool quietKnown { false };
    bool heldQuiet { false };
  };

  const SkeletonAnimationData* m_animation { nullptr };
  // Keeps m_animation valid when the state's data is swapped.
  std::shared_ptr<const SkeletonData> m_data;
  int m_track { 0 };
  bool m_loop { false };
  float m_delay { 0 };
  int m_completions { 0 };
  // The state whose track plays the entry, or null.
  AnimationState* m_owner { nullptr };
  // The clock when no track plays the entry (queued, or dropped while a
  // caller still holds it); m_clock points here or at its track's copy.
  Clock m_own;
  Clock* m_clock { &m_own };
};

class AnimationState {
public:
  using Entry = std::shared_ptr<TrackEntry>;

  // The owner that has put off steps: make them up (and with `resume`, step
  // every frame again) before the state is read or changed.
  class Deferral {
  public:
    virtual void makeUp(bool resume) = 0;

  protected:
    ~Deferral() = default;
  };

  AnimationState() = default;
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}
  // The entries it plays point into it.
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const std::shared_ptr<const SkeletonData>& data() const { return m_data; }
  // Clears every track (without callbacks) and takes the new data.
  void setData(std::shared_ptr<const SkeletonData> data);

  // Plays the animation on the track at once, dropping what the track played
  // and queued. Null (and a warning) when the data has no such animation or
  // the track is negative.
  Entry setAnimation(int track, std::string_view animation, bool loop);
  // Queues the animation after the track's last entry (plays at once on an
  // empty track).
  Entry addAnimation(int track, std::string_view animation, bool loop, float delay = 0);
  // Null when the track plays nothing.
  Entry current(int track) const;
  int trackCount() const { return m_trackCount; }
  void clearTrack(int track);
  void clearTracks();

  bool hasAnimation(std::string_view animation) const {
    return m_data && m_data->hasAnimation(animation);
  }

  float timeScale() const { return m_timeScale; }
  void setTimeScale(float scale) {
    settle(true);
    m_timeScale = scale > 0 ? scale : 0;
  }
  float defaultMix() const { return m_defaultMix; }
  void setDefaultMix(float seconds) { m_defaultMix = seconds; }

  // Moves every track by dt seconds (before the time scales).
  void advance(double dt) {
    settle(true);
    advanceAt(dt, currentFrame());
  }
  // The same as the step of frame `frame` made it (for steps made up later).
  void advanceAt(double dt, std::int64_t frame);
  // The steps of `count` frames in a row, the first of them `firstFrame`,
  // each of dts[i] as advance() takes it, when none of them fires anything:
  // the same sums as advanceAt() makes frame by frame, with each track's
  // time kept in hand from one frame to the next. False, with nothing
  // changed, when one of them might fire something (or the state is not
  // one quietFor() looks at); then they are made one by one.
  bool advanceQuietly(const double* dts, std::size_t count, std::int64_t firstFrame);

  // For how many seconds of advance() time from now every step would only
  // move the tracks' time: no event, completion or switch can come before
  // (a margin far above the sums' rounding is kept off). 0 when the next
  // step may fire something, or the state is not one that is looked at
  // this way (more tracks than it keeps inside itself, queued entries);
  // infinity when nothing ever fires.
  double quietFor() const;
  // See Deferral; null to step every frame again.
  void setDeferral(Deferral* owner) { m_deferral = owner; }
  void settle(bool resume) const {
    if (m_deferral) m_deferral->makeUp(resume);
  }
  // Starts loading what advance() reads for a quiet step, for a caller that
  // steps many states and knows which comes next.
  void prefetch() const {
    const char* p = reinterpret_cast<const char*>(&m_trackCount);
    for (std::size_t at = 0; at < kStepBytes; at += 64) __builtin_prefetch(p + at);
  }

  // (entry, event name), in time order.
  CallbackList<const TrackEntry&, const std::string&> onEvent;
  // (entry): trackIndex() and animationName() say which.
  CallbackList<const TrackEntry&> onComplete;

private:
  // The entry a track plays keeps its clock here (see TrackEntry::Clock);
  // the track hands it back to the entry when it lets the entry go, and
  // takes it along when it moves.
  struct Track {
    Track() = default;
    Track(Track&& other) noexcept
        : current(std::move(other.current)), queue(std::move(other.queue)), clock(other.clock) {
      if (current) current->m_clock = &clock;
    }
    Track& operator=(Track&&) = delete;
    ~Track() { release(); }

    void play(Entry entry, AnimationState* owner) {
      release();
      current = std::move(entry);
      if (!current) return;
      clock = current->m_own;
      current->m_clock = &clock;
      current->m_owner = owner;
    }
    void clear() {
      play(nullptr, nullptr);
      queue.clear();
    }
    void release() {
      if (!current) return;
      current->m_own = clock;
      current->m_clock = &current->m_own;
      current->m_owner = nullptr;
    }

    Entry current;
    std::vector<Entry> queue;
    TrackEntry::Clock clock;
  };

  static std::int64_t currentFrame();
  Entry makeEntry(int track, std::string_view animation, bool loop, const char* what);
  Track* track(int index);
  // `frame` is the frame being stepped: callbacks cannot change it.
  void advanceTrack(int index, double dt, std::int64_t frame);
  // Moves the track as play() would when the step fires nothing: true when
  // it did (or nothing plays), false when the full step must run.
  bool quietStep(int index, double dt, std::int64_t frame);
  // Works out the entry's quiet bounds from where it is now.
  static void learnQuiet(TrackEntry& e);
  // Plays `entry` up to its own time `until`, firing events and completions.
  // False when a callback changed the track.
  bool play(int index, const Entry& entry, double until);
  bool stillCurrent(int index, const Entry& entry) const;

  Track& at(int index) {
    return index < kInlineTracks ? m_inline[index] : m_more[index - kInlineTracks];
  }
  const Track& at(int index) const {
    return index < kInlineTracks ? m_inline[index] : m_more[index - kInlineTracks];
  }

  // What a step reads first, then the tracks it reads: the game plays on
  // tracks 0 to 2, and those sit in the state itself, so a step reads no
  // block of its own for them.
  int m_trackCount { 0 };
  float m_timeScale { 1 };
  static constexpr int kInlineTracks = 3;
  Track m_inline[kInlineTracks];
  static constexpr std::size_t kStepBytes = 2 * sizeof(int) + sizeof(m_inline);
  std::vector<Track> m_more;
  std::shared_ptr<const SkeletonData> m_data;
  float m_defaultMix { 0 };
  Deferral* m_deferral { nullptr };
};

void TrackEntry::setLoop(bool loop) {
  if (m_owner) m_owner->settle(true);
  m_loop = loop;
  m_clock->quietKnown = false;
}

void TrackEntry::setTimeScale(float scale) {
  if (m_owner) m_owner->settle(true);
  m_clock->timeScale = scale > 0 ? scale : 0;
}

double TrackEntry::trackTime() const {
  if (m_owner) m_owner->settle(false);
  return m_clock->trackTime;
}

}  // namespace engine
