#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace fs = std::filesystem;

namespace {

// The errand lines of a run's closing summary.
std::vector<std::string> errands(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[summary] errand ", 0) == 0) out.push_back(line);
  return out;
}

// Sets of the kept file that only grow: what one run claimed or cleared
// stays claimed or cleared in the next.
bool carriedOn(const nlohmann::json& before, const nlohmann::json& after, const char* entry) {
  if (!before.contains(entry)) return true;
  if (!after.contains(entry)) return false;
  for (const auto& item : before[entry])
    if (std::find(after[entry].begin(), after[entry].end(), item) == after[entry].end())
      return false;
  return true;
}

// Ten runs of the main job on one data folder, each in its own world: each
// ends on the home page with exit 0, every errand done or with nothing to
// do, and each starts from what the one before kept.
TEST(RunnerTenRunsTest, TenRunsOnOneDataFolderEachEndHomeWithEveryErrandDoneOrNothingToDo) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-ten-runs-" + std::to_string(getpid()));
  fs::remove_all(data);
  const fs::path kept = testkit::SampleWorld::memoryFileFor(data);
  fs::remove(kept);
  nlohmann::json last;
  for (int run = 1; run <= 10; ++run) {
    const ClientRun one = runClientWith("--data '" + data.string() + "'");
    ASSERT_EQ(one.exitCode, 0) << "run " << run << "\n" << one.output << one.errors;
    EXPECT_NE(one.output.find("[summary] end: page main (scene scMain), exit 0"), std::string::npos)
        << "run " << run << "\n"
        << one.output;
    if (run > 1) {
      EXPECT_NE(one.output.find("[summary] player: returning"), std::string::npos) << run;
    }
    const auto lines = errands(one.output);
    EXPECT_FALSE(lines.empty()) << run;
    for (const std::string& line : lines)
      EXPECT_TRUE(line.find(": done (") != std::string::npos ||
                  line.find(": nothing to do (") != std::string::npos)
          << "run " << run << ": " << line;
    const auto now = nlohmann::json::parse(readWhole(kept), nullptr, false);
    ASSERT_TRUE(now.is_object()) << run;
    for (const char* entry : { "cleared_stages", "claimed_quests", "claimed_mail", "costumes",
                               "opened_episodes", "taken_collections", "taken_puzzles" })
      EXPECT_TRUE(carriedOn(last, now, entry)) << "run " << run << " lost " << entry;
    last = now;
  }
  fs::remove_all(data);
  fs::remove(kept);
}

}  // namespace
