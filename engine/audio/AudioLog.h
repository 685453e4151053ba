#pragma once
// What the headless audio played: every play, one-shot, stop and change of
// mute of every audio source, with the clip's name and the frame number, in
// the order it happened. Tests read it; nothing is audible.
//
// The log keeps the most recent records up to its capacity (10000 unless
// set), so a long run stays bounded. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioEvent { Play, OneShot, Stop, Mute, Unmute };

const char* toString(AudioEvent event);

struct AudioRecord {
  std::int64_t frame { 0 };
  AudioEvent event { AudioEvent::Play };
  // The clip's name; for Stop, Mute and Unmute the source's clip at the
  // time ("" when it has none).
  std::string clip;
  // The name of the source's object.
  std::string source;
  // The source's state when it happened.
  bool muted { false };
  bool loop { false };

  bool operator==(const AudioRecord&) const = default;
};

class AudioLog {
public:
  static void add(AudioRecord record);
  static const std::vector<AudioRecord>& records();
  // Records of one kind, oldest first; with a clip name, only that clip's.
  static std::vector<AudioRecord> find(AudioEvent event, std::string_view clip = {});
  static int count(AudioEvent event, std::string_view clip = {});
  static void clear();
  // No records and the default capacity, as at start (tests).
  static void reset();
  static void setCapacity(std::size_t records);
  // One line per record ("12 play bgm/title on 음악"), for failure messages.
  static std::string describe();
};

}  // namespace engine
