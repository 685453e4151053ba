#pragma once
// A headless audio source: plays one clip at a time (looping or once) and
// any number of one-shots over it, on the frame time that ignores the time
// scale. Nothing is heard; AudioLog records every play, one-shot, stop and
// change of mute. Volume, pitch and the rest keep their defaults unless set.
//
//   music:   setLoop(true), setPlayOnAwake(true): starts when enabled
//   effects: play() replaces what the source plays; playOneShot() overlaps it
//
// A muted source keeps playing (its position moves on), so unmuting resumes
// where the music is. A source that is disabled or on an inactive object
// refuses to play (with a warning, nothing recorded); disabling it stops it.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace detail {
template <class T>
class ActiveList;
}

class AudioSource : public Component {
public:
  AudioSource() = default;
  // A copy takes the settings and is silent.
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource&) = delete;

  const std::shared_ptr<const AudioClip>& clip() const { return m_clip.asset; }
  // Does not start or stop anything.
  void setClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  bool playOnAwake() const { return m_playOnAwake; }
  void setPlayOnAwake(bool play) { m_playOnAwake = play; }
  bool mute() const { return m_mute; }
  // Recorded when it changes.
  void setMute(bool mute);
  float volume() const { return m_volume; }
  // Clamped to 0..1.
  void setVolume(float volume);
  float pitch() const { return m_pitch; }
  // Negative counts as 0.
  void setPitch(float pitch) { m_pitch = pitch > 0 ? pitch : 0; }

  // Starts the clip from its beginning, replacing what the source played.
  void play();
  // Plays `clip` once over whatever the source plays.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // Stops the clip and the one-shots.
  void stop();

  // The clip is playing (one-shots aside).
  bool isPlaying() const { return m_playing; }
  // Seconds into the clip.
  float time() const { return m_time; }
  int oneShotsPlaying() const { return static_cast<int>(m_oneShots.size()); }

  void onEnable() override;
  void onDisable() override;

  template <class T>
  static void describe(ComponentTypeBuilder<T>& type) {
    type.field("clip", &AudioSource::m_clip)
        .field("loop", &AudioSource::m_loop)
        .field("playOnAwake", &AudioSource::m_playOnAwake)
        .field("mute", &AudioSource::m_mute)
        .field("volume", &AudioSource::m_volume)
        .field("pitch", &AudioSource::m_pitch);
  }

private:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float left { 0 };
  };

  friend class detail::ActiveList<AudioSource>;
  void step();
  bool refuses(const char* what) const;
  void record(AudioEvent event, const std::string& clip) const;

  AssetRef<AudioClip> m_clip;
  bool m_loop { false };
  bool m_playOnAwake { true };
  bool m_mute { false };
  float m_volume { 1 };
  float m_pitch { 1 };

  bool m_playing { false };
  float m_time { 0 };
  std::vector<OneShot> m_oneShots;
};

// Where the sound is heard from; headless it only marks the object.
class AudioListener : public Component {};

}  // namespace engine
