/*
 * Takes each console line through a listener set by the constructor and passes it through take(),
 * which either stores it or hands it to write() for the file and stderr. One mutex guards the
 * file, the holding flag and the held lines.
 */
#include "RunLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

RunLog::RunLog(Echo echo) : m_echo(echo) {
  engine::Console::setEcho(false);
  engine::Console::setListener([this](const engine::ConsoleLine& line) { take(line); });
}

RunLog::~RunLog() {
  // The listener goes first, so that no later line is sent to a closed file.
  engine::Console::setListener(nullptr);
  const std::lock_guard lock(m_mutex);
  if (m_file) std::fclose(m_file);
}

bool RunLog::echoed(engine::LogLevel level, Echo echo) {
  // Tested before quiet, so errors get through; quiet in turn outweighs verbose.
  if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) return true;
  if (echo.quiet) return false;
  if (echo.verbose) return true;
  return level == engine::LogLevel::Warning;
}

std::optional<std::string> RunLog::open(const std::filesystem::path& dataFolder) {
  const std::filesystem::path path = dataFolder / kFileName;
  // Made new each run; a link planted at its name is not followed.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "the log file " + path.string() + " cannot be made: " + std::strerror(errno);
  const std::lock_guard lock(m_mutex);
  m_file = ::fdopen(fd, "w");
  if (!m_file) {
    ::close(fd);
    return "the log file " + path.string() + " cannot be written";
  }
  return std::nullopt;
}

void RunLog::holdBack() {
  const std::lock_guard lock(m_mutex);
  m_holding = true;
}

void RunLog::release() {
  std::vector<engine::ConsoleLine> held;
  {
    const std::lock_guard lock(m_mutex);
    m_holding = false;
    held = std::exchange(m_held, {});
  }
  // Replayed after the lock is let go: take() locks m_mutex itself, and a std::mutex cannot be
  // locked twice by one thread.
  for (const engine::ConsoleLine& line : held) take(line);
}

void RunLog::keepToFile() {
  const std::lock_guard lock(m_mutex);
  m_holding = false;
  for (const engine::ConsoleLine& line : std::exchange(m_held, {}))
    if (m_file) std::fprintf(m_file, "[%s] %s\n", engine::toString(line.level), line.text.c_str());
}

void RunLog::take(const engine::ConsoleLine& line) {
  const std::lock_guard lock(m_mutex);
  if (m_holding) {
    m_held.push_back(line);
    return;
  }
  write(line);
}

// The caller must hold m_mutex, as take() does.
void RunLog::write(const engine::ConsoleLine& line) {
  const char* level = engine::toString(line.level);
  if (m_file) {
    std::fprintf(m_file, "[%s] %s\n", level, line.text.c_str());
    // What led to a failure is kept should the run end abruptly.
    if (line.level >= engine::LogLevel::Warning) std::fflush(m_file);
  }
  if (echoed(line.level, m_echo)) std::fprintf(stderr, "[%s] %s\n", level, line.text.c_str());
}
