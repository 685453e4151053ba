#pragma once
// Start-up registration of the audio components for scene files; the
// runner calls it once before scenes are read. Calling again is harmless.

namespace engine {

class AudioModule {
public:
  // "AudioSource" (fields clip, loop, playOnAwake, mute, volume, pitch) and
  // "AudioListener".
  static void registerComponents();
};

}  // namespace engine
