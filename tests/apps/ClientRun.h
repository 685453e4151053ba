#pragma once
// Runs the built client runner as a child process against a server and keeps
// what it printed, for the tests of the runner's main job.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"

struct ClientRun {
  int exitCode { -1 };
  // The trace, and the log lines (quiet: the closing summary and errors).
  std::string output;
  // Standard error on its own, for runClientWith.
  std::string errors;
};

inline std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `client <arguments>` with standard output and standard error kept
// apart. `wrap`, when given, is a shell command with "@RUN@" where the
// runner's command goes (as `unshare ... sh -c '...; @RUN@'`).
inline ClientRun runClientWith(const std::string& arguments, const std::string& wrap = "@RUN@") {
  // Runs may go side by side in one test: each keeps its own files.
  static std::atomic<int> runs { 0 };
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() /
      ("client-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".out");
  const std::filesystem::path err = out.string() + ".err";
  std::string command = wrap;
  const std::string run = std::string(CLIENT_RUNNER) + " " + arguments;
  if (const auto at = command.find("@RUN@"); at != std::string::npos) command.replace(at, 5, run);
  command += " > '" + out.string() + "' 2> '" + err.string() + "'";
  ClientRun result;
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = readWhole(out);
  result.errors = readWhole(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

// `client --wait-ms 5 --data <data> --server <server> <options>`, its
// standard output and error captured; the data folder is left as the run
// left it.
inline ClientRun runClientOn(const std::filesystem::path& data, const std::string& server,
                             const std::string& options) {
  const std::filesystem::path out = data.string() + ".out";
  const std::string command = std::string("'") + CLIENT_RUNNER + "' --wait-ms 5 --data '" +
                              data.string() + "' --server '" + server + "' " + options + " > '" +
                              out.string() + "' 2>&1";
  ClientRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  std::filesystem::remove(out);
  return run;
}

// The runner's main job with no server given: it plays in its own sample
// world, on a fresh data folder removed afterwards with what the world kept
// of the player. The tests of the errands of that one job read one run:
// made on first use, kept for the process.
inline const ClientRun& ownWorldRun() {
  static const ClientRun run = [] {
    const std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / ("runner-own-world-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::remove(testkit::SampleWorld::memoryFileFor(data));
    ClientRun made = runClientWith("--data '" + data.string() + "'");
    std::filesystem::remove_all(data);
    std::filesystem::remove(testkit::SampleWorld::memoryFileFor(data));
    return made;
  }();
  return run;
}

// The position of each part in order in the text; npos for the first part
// missing from there on, named in `missing`.
inline std::size_t inOrder(const std::string& text, const std::vector<std::string>& parts,
                           std::string* missing) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) {
      *missing = part;
      return at;
    }
  }
  return at;
}
