#pragma once
// The client's log: four levels over one threshold, lines made of the
// caller's values joined by tabs. No time or level tag is added; callers
// write their own prefixes ("[Comm #3 request] ...").

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/Numbers.h"

class Log {
public:
  // Lowest level written: 1 (or less) every level, 2 info and above,
  // 3 warnings and errors, 4 or more errors only.
  static void setLogLevel(int level) { logLevel.store(level); }
  // 0 the engine's console, 1 `callback`, anything else nowhere.
  static void setLogOutput(int output) { logOutput.store(output); }

  template <class... Values>
  static void d(const Values&... values) {
    if (logLevel.load() < 2) write(Level::Debug, { text(values)... });
  }
  template <class... Values>
  static void i(const Values&... values) {
    if (logLevel.load() < 3) write(Level::Info, { text(values)... });
  }
  template <class... Values>
  static void w(const Values&... values) {
    if (logLevel.load() < 4) write(Level::Warning, { text(values)... });
  }
  template <class... Values>
  static void e(const Values&... values) {
    write(Level::Error, { text(values)... });
  }

  // The line for a list of value texts: tab-joined; "NULL" when there is
  // no list at all.
  static std::string joinValues(const std::vector<std::string>* values);

  // Appends "yyyy-MM-dd HH:mm:ss " (local time) + text + LF to
  // ERROR_LOG.txt in the data folder, UTF-16 LE with a byte-order mark
  // at the start of a new file.
  static bool WriteLogFile(std::string_view text);

  // Text from outside (another player's chat line or name) as a log line
  // holds it: a backslash and every control character are escaped ("\\",
  // "\n", "\r", "\t", "\x1b"), so the text can fake no line of its own.
  static std::string escaped(std::string_view text);

  // The text form of one value. Absent values (null pointers, empty
  // optionals) are the empty text.
  template <class T>
  static std::string text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return {};
      }
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, char>) {
      return std::string(1, value);
    } else if constexpr (std::is_floating_point_v<T>) {
      if constexpr (std::is_same_v<T, float>)
        return engine::numbers::formatFloat(value);
      else
        return engine::numbers::formatDouble(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (requires {
                           value.has_value();
                           *value;
                         }) {
      return value.has_value() ? text(*value) : std::string();
    } else {
      static_assert(
          requires { value.toString(); }, "Log needs a text form for this type");
      return value.toString();
    }
  }

  // Where output 1 sends lines. While it is unset, such lines are dropped.
  static std::function<void(const std::string&)> callback;

  // The process starts with every level going to the console.
  static std::atomic<int> logLevel;
  static std::atomic<int> logOutput;

private:
  enum class Level { Debug, Info, Warning, Error };
  static void write(Level level, const std::vector<std::string>& values);
};
