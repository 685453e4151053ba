#pragma once
// The curve-animation stand-in of an effect: a timed part with no curves,
// only the timing the game looks at. It plays from time 0 each time it
// becomes enabled on an active object (an effect plays when shown), runs for
// duration() seconds of scaled time, and at its end stops and, when asked,
// destroys its object.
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

class CurveAnimation : public Component {
public:
  CurveAnimation() = default;
  // A copy takes the settings and is not playing.
  CurveAnimation(const CurveAnimation& other);
  CurveAnimation& operator=(const CurveAnimation&) = delete;

  float duration() const { return m_duration; }
  // Negative counts as 0; a running play keeps its time and ends at the new
  // duration.
  void setDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }
  bool destroyAtEnd() const { return m_destroyAtEnd; }
  void setDestroyAtEnd(bool destroy) { m_destroyAtEnd = destroy; }

  bool isPlaying() const { return m_playing; }
  // Seconds since the last start.
  float time() const { return m_time; }
  // Starts from time 0 (only while enabled on an active object).
  void play();

  void onEnable() override;
  void onDisable() override;

  template <class T>
  static void describe(ComponentTypeBuilder<T>& type) {
    type.field("duration", &CurveAnimation::m_duration)
        .field("destroyAtEnd", &CurveAnimation::m_destroyAtEnd);
  }

private:
  friend class detail::ActiveList<CurveAnimation>;
  void step();

  float m_duration { 1 };
  bool m_destroyAtEnd { false };
  bool m_playing { false };
  float m_time { 0 };
  std::int64_t m_startedInFrame { 0 };
};

}  // namespace engine
