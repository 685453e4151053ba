// What the runner prints at each output level, on a run in the sample world
// the runner starts itself: the trace on stdout, the log's warnings and
// errors on stderr with each line's level and the whole log in the data
// folder's client.log; quiet leaves the closing summary and errors,
// verbose echoes the whole log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every line of `text` starts with `prefix`.
bool allLinesStartWith(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) != 0) return false;
  return true;
}

TEST(RunnerOutputTest, QuietVerboseAndTheDefaultEachPrintTheirShare) {
  struct Case {
    const char* option;
    ClientRun run;
    // The data folder's log file.
    std::string log;
  };
  std::vector<Case> cases { { "" }, { "-q" }, { "-v" } };
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < cases.size(); ++i)
    runs.emplace_back([&c = cases[i], i] {
      const fs::path data = fs::path(::testing::TempDir()) /
                            ("runner-output-" + std::to_string(i) + "-" + std::to_string(getpid()));
      fs::remove_all(data);
      c.run = runClientWith(std::string(c.option) + " --battle 1-1 --data '" + data.string() + "'");
      c.log = readWhole(data / "client.log");
      fs::remove_all(data);
      fs::remove(data.string() + ".sample-player");
    });
  for (std::thread& t : runs) t.join();
  const ClientRun& normal = cases[0].run;
  const ClientRun& quiet = cases[1].run;
  const ClientRun& verbose = cases[2].run;
  for (const Case& c : cases) ASSERT_EQ(c.run.exitCode, 0) << c.option << "\n" << c.run.errors;

  // The trace on stdout, the log on stderr.
  EXPECT_TRUE(has(normal.output, "[play ")) << normal.output;
  EXPECT_TRUE(has(normal.output, "[http] GET ")) << normal.output;
  EXPECT_FALSE(has(normal.output, "[info] ")) << normal.output;
  EXPECT_TRUE(allLinesStartWith(normal.errors, "[")) << normal.errors;
  // On stderr only warnings and errors; the info and debug lines go to the
  // log file in the data folder, and with -v to stderr too.
  for (const char* routine : { "[info] [runner] start: ", "paramStack.Count", "[debug] " }) {
    EXPECT_FALSE(has(normal.errors, routine)) << routine;
    EXPECT_TRUE(has(verbose.errors, routine)) << routine;
    for (const Case& c : cases) EXPECT_TRUE(has(c.log, routine)) << c.option << " " << routine;
  }
  // Quiet: the summary and nothing else.
  EXPECT_TRUE(allLinesStartWith(quiet.output, "[summary] ")) << quiet.output;
  EXPECT_TRUE(has(quiet.output, "[summary] end: page main (scene scMain), exit 0\n"))
      << quiet.output;
  EXPECT_TRUE(quiet.errors.empty()) << quiet.errors;
  // The summary closes every level's trace alike.
  // (The request count may differ by a ticker poll, which runs on wall time.)
  const std::string summary = quiet.output.substr(0, quiet.output.find("[summary] requests: "));
  EXPECT_TRUE(has(normal.output, summary.substr(summary.find("[summary] errand"))))
      << summary << "\nthe default run's summary:\n"
      << normal.output.substr(std::min(normal.output.size(), normal.output.find("[summary] ")));
}

// The runner's guide's summary lines (apps/client/README.md) as patterns:
// its figures (port, counts, times) stand for any figures.
std::vector<std::regex> readmeSummary() {
  std::vector<std::regex> patterns;
  std::istringstream lines(
      readWhole(std::filesystem::path(CLIENT_README).parent_path() / "apps/client/README.md"));
  const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  const std::regex figures(R"(\d+)");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("[summary] ", 0) != 0) continue;
    const std::string escaped = std::regex_replace(line, special, R"(\$&)");
    patterns.emplace_back(std::regex_replace(escaped, figures, R"(\d+)"));
  }
  return patterns;
}

TEST(RunnerOutputTest, TheClosingSummaryIsTheOneReadmeShows) {
  const std::vector<std::regex> patterns = readmeSummary();
  ASSERT_GE(patterns.size(), 8u) << "the runner's guide shows the summary of a first run";
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-readme-" + std::to_string(getpid()));
  fs::remove_all(data);
  // The run scripts/run-client makes, on a data folder of its own.
  const ClientRun run = runClientWith("-q --data '" + data.string() + "'");
  fs::remove_all(data);
  fs::remove(data.string() + ".sample-player");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> summary;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) summary.push_back(line);
  ASSERT_EQ(summary.size(), patterns.size()) << run.output;
  for (std::size_t i = 0; i < summary.size(); ++i)
    EXPECT_TRUE(std::regex_match(summary[i], patterns[i])) << summary[i];
}

}  // namespace
