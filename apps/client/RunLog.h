#pragma once
// The log of one run of the client runner: every line, with its level, goes
// to "client.log" in the data folder (made new for each run, readable by its
// owner only), and to stderr as far as the run asks: errors always,
// warnings unless quiet, the info and debug lines only when verbose.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Console.h"

class RunLog {
public:
  struct Echo {
    bool quiet { false };
    bool verbose { false };
  };

  static constexpr const char* kFileName = "client.log";

  // Takes the console's lines from now on; the file is opened by open().
  explicit RunLog(Echo echo);
  // Gives the console back, with the file written whole.
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // Opens the data folder's log file; the problem when it cannot be made.
  std::optional<std::string> open(const std::filesystem::path& dataFolder);

  // Lines the run's own checks hold back (so that a file named on the
  // command line that cannot be used is told in one line of the runner's
  // own) are held until release(), then written as any other; lines held
  // when the run ends are dropped.
  void holdBack();
  void release();
  // Held lines that a run expects and answers itself: to the file only.
  void keepToFile();

  // Whether a line of that level reaches stderr.
  static bool echoed(engine::LogLevel level, Echo echo);

private:
  void take(const engine::ConsoleLine& line);
  void write(const engine::ConsoleLine& line);

  Echo m_echo;
  // Lines may come from any thread.
  std::mutex m_mutex;
  std::FILE* m_file { nullptr };
  bool m_holding { false };
  std::vector<engine::ConsoleLine> m_held;
};
