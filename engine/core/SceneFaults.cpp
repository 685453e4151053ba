/*
 * Keeps process-wide tallies of scene faults and the texts of the earliest ones, and passes every
 * report on to the console. Counts are atomics, while the texts sit behind a mutex, so reports may
 * come from several threads. Both live in function-local statics, built on first use.
 */
#include "engine/core/SceneFaults.h"

#include <array>
#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::array<std::atomic<std::size_t>, SceneFaults::kKinds>& counts() {
  static std::array<std::atomic<std::size_t>, SceneFaults::kKinds> c {};
  return c;
}

// Indexed by the enum's value, so the order must follow SceneFault.
constexpr const char* kNames[SceneFaults::kKinds] = { "missing component", "not copyable",
                                                      "missing animation",
                                                      "missing animator parameter", "missing object",
                                                      "broken field" };

struct Kept {
  std::mutex mutex;
  std::vector<std::string> lines;
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

void SceneFaults::report(SceneFault kind, std::string_view text, LogLevel level) {
  ++counts()[static_cast<std::size_t>(kind)];
  {
    // The block ends the lock before the console is called. Past kMaxKept the text is no longer
    // stored, but still counted and logged.
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (k.lines.size() < kMaxKept) k.lines.emplace_back(text);
  }
  Console::write(level, text);
}

std::vector<std::string> SceneFaults::lines() {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  return k.lines;
}

std::size_t SceneFaults::count(SceneFault kind) {
  return counts()[static_cast<std::size_t>(kind)];
}

std::size_t SceneFaults::total() {
  std::size_t n = 0;
  for (const auto& c : counts()) n += c;
  return n;
}

std::string SceneFaults::summary() {
  std::string out;
  // Counts of 2 and 1 for the first and last kinds give "missing component 2, broken field 1".
  for (std::size_t k = 0; k < kKinds; ++k)
    if (const std::size_t n = counts()[k])
      out += (out.empty() ? "" : ", ") + std::string(kNames[k]) + " " + std::to_string(n);
  return out.empty() ? "none" : out;
}

void SceneFaults::reset() {
  for (auto& c : counts()) c = 0;
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  k.lines.clear();
}

const char* SceneFaults::name(SceneFault kind) {
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace engine
