#pragma once
// The engine's console: where every log line of the process ends up.
// Safe to call from any thread. Keeps the most recent lines in memory so
// tests can read what was written; also echoes to stderr when asked.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Debug, Warning, Error, Exception };

struct ConsoleLine {
  LogLevel level { LogLevel::Info };
  std::string text;
};

class Console {
public:
  static void write(LogLevel level, std::string_view text);
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  // A copy of the retained lines, oldest first.
  static std::vector<ConsoleLine> lines();
  // True when some retained line contains the fragment.
  static bool contains(std::string_view fragment);
  static void clear();

  static void setEcho(bool echo);
  static void setCapacity(std::size_t lines);

  // Called for every line, on the writing thread, after it is stored.
  using Listener = std::function<void(const ConsoleLine&)>;
  static void setListener(Listener listener);

private:
  static std::mutex& mutex();
};

const char* toString(LogLevel level);

}  // namespace engine
