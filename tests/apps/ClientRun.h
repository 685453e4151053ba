#pragma once
// Runs the built client runner as a child process against a server and keeps
// what it printed, for the tests of the runner's main job.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ClientRun {
  int exitCode { -1 };
  // The trace, and the log lines unless the run was quiet.
  std::string output;
};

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
