/*
 * Turns value lists into log lines and sends each to the console or to the callback, as logOutput
 * says. The level threshold is tested before write is called, so write itself drops nothing by
 * level. WriteLogFile stands apart: it appends to a file whatever the level and output settings.
 */
#include "shell/Log.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

std::function<void(const std::string&)> Log::callback;
std::atomic<int> Log::logLevel { 1 };
std::atomic<int> Log::logOutput { 0 };

std::string Log::joinValues(const std::vector<std::string>* values) {
  if (values == nullptr) return "NULL";
  std::string line;
  for (const auto& v : *values) {
    if (!line.empty()) line += '\t';
    line += v;
  }
  return line;
}

std::string Log::escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
    // be escaped as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (byte < 0x20 || byte == 0x7f) {
      // For 0x1b the high half gives kHex[1] and the low half kHex[11], so the text becomes \x1b.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

void Log::write(Level level, const std::vector<std::string>& values) {
  const std::string line = joinValues(&values);
  switch (logOutput.load()) {
    case 0:
      // The console line keeps the level, so that an error reads as one.
      switch (level) {
        case Level::Debug:
          engine::Console::debug(line);
          break;
        case Level::Info:
          engine::Console::info(line);
          break;
        case Level::Warning:
          engine::Console::warning(line);
          break;
        case Level::Error:
          engine::Console::error(line);
          break;
      }
      break;
    case 1:
      if (callback) callback(line);
      break;
    default:
      break;
  }
}

bool Log::WriteLogFile(std::string_view text) {
  const engine::CivilTime t = engine::Clock::localCivilNow();
  char stamp[32];
  // Twenty characters with a four-digit year, so the buffer has room.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  std::string line = stamp;
  line += text;
  line += '\n';
  return engine::files::appendUtf16(engine::files::dataFolder() / "ERROR_LOG.txt", line);
}
