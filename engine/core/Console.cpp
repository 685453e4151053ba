/*
 * Keeps the process's log in one mutex-guarded buffer that drops its oldest lines once it exceeds
 * its capacity. Writers append under the lock, while readers copy or search under the same lock.
 * The listener runs outside it, so it can call back into the console.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct State {
  std::deque<ConsoleLine> lines;
  std::size_t capacity { 4096 };
  bool echo { false };
  Console::Listener listener;
};

// Built on first use, so other static initialisers can already log. Callers hold mutex() while
// they touch the result.
State& state() {
  static State s;
  return s;
}

}  // namespace

std::mutex& Console::mutex() {
  static std::mutex m;
  return m;
}

void Console::write(LogLevel level, std::string_view text) {
  Listener listener;
  ConsoleLine line { level, std::string(text) };
  {
    std::lock_guard lock(mutex());
    auto& s = state();
    // The precision argument bounds the print, since a string_view need not end in a null.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
    s.lines.push_back(line);
    while (s.lines.size() > s.capacity) s.lines.pop_front();
    listener = s.listener;
  }
  // Calling the copy after unlocking avoids a deadlock, as the mutex is not recursive.
  if (listener) listener(line);
}

std::vector<ConsoleLine> Console::lines() {
  std::lock_guard lock(mutex());
  return { state().lines.begin(), state().lines.end() };
}

bool Console::contains(std::string_view fragment) {
  std::lock_guard lock(mutex());
  for (const auto& l : state().lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Console::clear() {
  std::lock_guard lock(mutex());
  state().lines.clear();
}

void Console::setEcho(bool echo) {
  std::lock_guard lock(mutex());
  state().echo = echo;
}

void Console::setCapacity(std::size_t lines) {
  std::lock_guard lock(mutex());
  // With 10 lines kept, a capacity of 3 drops the oldest 7 at once.
  state().capacity = lines == 0 ? 1 : lines;
  while (state().lines.size() > state().capacity) state().lines.pop_front();
}

void Console::setListener(Listener listener) {
  std::lock_guard lock(mutex());
  state().listener = std::move(listener);
}

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

}  // namespace engine
