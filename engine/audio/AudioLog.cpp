/*
 * Keeps the audio records in one shared vector, oldest first. add() appends and then trims from
 * the front, so once the log is full each new record pushes out the oldest. find() and count()
 * scan the whole log with the same filter, where an empty clip name matches every clip. clear()
 * keeps the capacity that was set.
 */
#include "engine/audio/AudioLog.h"

namespace engine {
namespace {

struct Log {
  std::vector<AudioRecord> records;
  std::size_t capacity { 10000 };
};

Log& log() {
  static Log l;
  return l;
}

void trim(Log& l) {
  if (l.records.size() <= l.capacity) return;
  // The return above keeps this unsigned subtraction from wrapping. With 5 records and a capacity
  // of 3, the first 2 go.
  l.records.erase(l.records.begin(),
                  l.records.begin() + static_cast<std::ptrdiff_t>(l.records.size() - l.capacity));
}

}  // namespace

const char* toString(AudioEvent event) {
  switch (event) {
    case AudioEvent::Play:
      return "play";
    case AudioEvent::OneShot:
      return "one-shot";
    case AudioEvent::Stop:
      return "stop";
    case AudioEvent::Mute:
      return "mute";
    case AudioEvent::Unmute:
      return "unmute";
  }
  return "?";
}

void AudioLog::add(AudioRecord record) {
  auto& l = log();
  l.records.push_back(std::move(record));
  trim(l);
}

// Refers to the live vector, so a later add() or clear() can invalidate iterators and element
// references taken from it.
const std::vector<AudioRecord>& AudioLog::records() {
  return log().records;
}

std::vector<AudioRecord> AudioLog::find(AudioEvent event, std::string_view clip) {
  std::vector<AudioRecord> out;
  for (const auto& r : log().records)
    if (r.event == event && (clip.empty() || r.clip == clip)) out.push_back(r);
  return out;
}

int AudioLog::count(AudioEvent event, std::string_view clip) {
  int n = 0;
  for (const auto& r : log().records)
    if (r.event == event && (clip.empty() || r.clip == clip)) ++n;
  return n;
}

void AudioLog::clear() {
  log().records.clear();
}

void AudioLog::reset() {
  log() = Log {};
}

void AudioLog::setCapacity(std::size_t records) {
  auto& l = log();
  l.capacity = records;
  trim(l);
}

std::string AudioLog::describe() {
  std::string out;
  for (const auto& r : log().records) {
    out += std::to_string(r.frame) + " " + toString(r.event) + " " + r.clip + " on " + r.source;
    if (r.muted) out += " (muted)";
    out += "\n";
  }
  return out;
}

}  // namespace engine
