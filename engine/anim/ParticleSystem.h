#pragma once
// The particles stand-in: no particles, only the timing the game looks at.
// A system plays for duration() seconds of scaled time (for ever when it
// loops) and then stops by itself. With playOnAwake it starts each time it
// becomes enabled on an active object; every such start after the first
// adds one to restartCount(), which is how tests see that an effect was
// restarted by hiding and showing its object. "Scales with the transform" is
// kept as a flag for the game to set and read.
//
// Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace detail {
template <class T>
class ActiveList;
}

class ParticleSystem : public Component {
public:
  ParticleSystem() = default;
  // A copy takes the settings and is not playing.
  ParticleSystem(const ParticleSystem& other);
  // As a copy, so a recycled template copy's system starts as a fresh one.
  ParticleSystem& operator=(const ParticleSystem& other);

  // Starts from time 0; with `withChildren` the systems below it as well.
  // A system that is disabled or on an inactive object does not start.
  void play(bool withChildren = true);
  void stop(bool withChildren = true);
  bool isPlaying() const { return m_playing; }
  // Seconds since the last start (within the loop, for a looping system).
  float time() const { return m_time; }

  float duration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  bool playOnAwake() const { return m_playOnAwake; }
  void setPlayOnAwake(bool play) { m_playOnAwake = play; }
  bool scalesWithTransform() const { return m_scalesWithTransform; }
  void setScalesWithTransform(bool scales) { m_scalesWithTransform = scales; }

  // Starts by play() or on enable.
  int playCount() const { return m_plays; }
  // Enables after the first.
  int restartCount() const { return m_restarts; }

  void onEnable() override;
  void onDisable() override;

  template <class T>
  static void describe(ComponentTypeBuilder<T>& type) {
    type.field("duration", &ParticleSystem::m_duration)
        .field("loop", &ParticleSystem::m_loop)
        .field("playOnAwake", &ParticleSystem::m_playOnAwake)
        .field("scalesWithTransform", &ParticleSystem::m_scalesWithTransform);
  }

private:
  friend class detail::ActiveList<ParticleSystem>;
  void step();
  void begin();

  float m_duration { 5 };
  bool m_loop { false };
  bool m_playOnAwake { true };
  bool m_scalesWithTransform { true };

  bool m_playing { false };
  float m_time { 0 };
  std::int64_t m_startedInFrame { 0 };
  bool m_everEnabled { false };
  int m_plays { 0 };
  int m_restarts { 0 };
};

}  // namespace engine
