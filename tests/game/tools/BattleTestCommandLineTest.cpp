// battle-test as a command-line tool: usage errors, help and version, the
// refused --out, a stopped batch and its resumption, one batch sharded by
// GNU parallel and merged, and the guide's command lines
// (apps/battle-test/README.md) as written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Batch.h"
#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(CLIENT_ASSETS_DIR).parent_path();

struct ToolRun {
  int exitCode { -1 };
  std::string output, errors;
};

// `command` through the shell from the source folder, its standard output
// and error kept apart.
ToolRun shell(const std::string& command) {
  static std::atomic<int> runs { 0 };
  const fs::path out = engine::files::dataFolder() / ("run-" + std::to_string(++runs) + ".out");
  const fs::path err = out.string() + ".err";
  const std::string line = "cd '" + kSource.string() + "' && " + command + " > '" + out.string() +
                           "' 2> '" + err.string() + "'";
  ToolRun run;
  const int status = std::system(line.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = engine::files::readText(out).value_or("");
  run.errors = engine::files::readText(err).value_or("");
  // Without its capture files the command never ran: say so, not that the
  // tool printed nothing.
  if (!fs::exists(out) || !fs::exists(err))
    ADD_FAILURE() << "the shell did not run (status " << status << ", data folder "
                  << (fs::exists(engine::files::dataFolder()) ? "present" : "gone")
                  << "): " << command;
  fs::remove(out);
  fs::remove(err);
  return run;
}

ToolRun battleTest(const std::string& arguments) {
  return shell(std::string("'") + BATTLE_TEST + "' " + arguments);
}

long lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool haveParallel() {
  return std::system("parallel --version > /dev/null 2>&1") == 0;
}

class BattleTestCommandLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    scratch = engine::files::dataFolder() / "battle-test-cli";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
  }
  void TearDown() override { fs::remove_all(scratch); }
  std::string at(const std::string& name) const { return "'" + (scratch / name).string() + "'"; }
  // Digests of a batch folder by deck and seed.
  static std::map<std::pair<std::string, std::uint64_t>, std::string> digests(const fs::path& d) {
    std::map<std::pair<std::string, std::uint64_t>, std::string> m;
    for (const batch::Row& r : batch::readResults(d / "results.tsv", nullptr))
      m[{ r.deck, r.seed }] = r.digest;
    return m;
  }

  // battle-test started from the source folder, not waited for: its
  // output thrown away, its errors into `errors`.
  static pid_t startBattleTest(const std::string& arguments, const fs::path& out,
                               const fs::path& errors = "/dev/null") {
    const std::string command = "cd '" + kSource.string() + "' && exec '" + BATTLE_TEST + "' " +
                                arguments + " --out '" + out.string() + "' > /dev/null 2> '" +
                                errors.string() + "'";
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  // Until a battle's folder is made: the battles before it played.
  static void waitForBattle(const fs::path& battle) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < until && !fs::exists(battle, ec))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A batch folder's table, each row without its wall time.
  static std::vector<std::string> rowsBarWallTimes(const fs::path& d) {
    std::vector<std::string> rows;
    for (batch::Row r : batch::readResults(d / "results.tsv", nullptr)) {
      r.wallMs = 0;
      rows.push_back(batch::rowLine(r));
    }
    return rows;
  }

  fs::path scratch;
  const std::string set = "--setup testing/tool --deck testing/tool/deck-guard.txt";
};

TEST_F(BattleTestCommandLineTest, EachUsageErrorExitsTwoWithOneLine) {
  fs::create_directories(scratch / "used");
  ASSERT_TRUE(engine::files::writeAtomic(scratch / "used" / "results.tsv", "stale\n"));
  struct Case {
    std::string arguments;
    const char* says;
  };
  const std::vector<Case> cases {
    { "--no-such-option", "--no-such-option" },
    { set + " --battles 0", "--battles: expected a whole number from 1 to 100000000, not \"0\"" },
    { set + " --battles 99999999999999999999", "from 1 to 100000000, not" },
    { set + " --step 0", "--step: expected seconds above 0 and at most 1" },
    { set + " --step 1/0", "not \"1/0\"" },
    { set + " --shard 4/4", "--shard: expected K/N with 0 <= K < N, not \"4/4\"" },
    { set + " --mode war", "--mode" },
    { set + " --jobs -1", "--jobs: expected a whole number from 0 to 4096" },
    { "--setup testing/no-such-set --deck testing/tool/deck-guard.txt", "no-such-set" },
    { "--deck testing/tool/deck-guard.txt", "--setup and --deck are needed" },
    { "merge", "dirs" },
    { set + " --out " + at("used"),
      "is not empty (it holds a batch's table of 0 battles): a batch writes to a new or empty "
      "folder" },
    { set + " --resume --out " + at("used"),
      "is not a batch's folder (it has no batch.tsv): --resume continues a batch it started" },
  };
  for (const Case& c : cases) {
    const ToolRun run = battleTest(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(run.output.empty()) << c.arguments << "\n" << run.output;
  }
  EXPECT_EQ(engine::files::readText(scratch / "used" / "results.tsv"), "stale\n")
      << "a refused --out is left as it was";
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "used"), fs::directory_iterator()), 1);
}

TEST_F(BattleTestCommandLineTest, HelpGivesEveryDefaultAndVersionNamesTheBuild) {
  const ToolRun help = battleTest("--help");
  EXPECT_EQ(help.exitCode, 0) << help.errors;
  for (const char* part : { "--out TEXT=battle-test-out", "--step TEXT:seconds=1/60",
                            "--shard TEXT:K/N=0/1", "=defence", "--seed", "=1767225600",
                            "--unit-cap", "=500", "--jobs", "Exit codes:", "2  usage error" })
    EXPECT_TRUE(has(help.output, part)) << part << "\n" << help.output;
  // Each option with a value shows a default, bar the two a batch must name.
  for (const char* name : { "--mode", "--waves", "--unit-cap", "--time", "--seed", "--battles",
                            "--step", "--jobs", "--out", "--clock-start", "--shard" }) {
    const std::regex withDefault(std::string("\n *") + name + " [^\n]*=[^ \n]+");
    EXPECT_TRUE(std::regex_search(help.output, withDefault)) << name << "\n" << help.output;
  }
  const ToolRun version = battleTest("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(
      has(version.output, std::string("battle-test ") + CLIENT_VERSION + " (built with the "))
      << version.output;
}

TEST_F(BattleTestCommandLineTest, AnEmptyOutIsUsedAndTheTableIsAligned) {
  fs::create_directories(scratch / "empty");
  const ToolRun run =
      battleTest(set + " --deck testing/tool/deck-sword.txt --battles 2 --time 30 " +
                 "--quiet --out " + at("empty"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.errors.empty()) << run.errors;
  // Three lines of one width: the header and a row a deck, no tab.
  ASSERT_EQ(lines(run.output), 3) << run.output;
  EXPECT_FALSE(has(run.output, "\t")) << run.output;
  const std::size_t width = run.output.find('\n');
  for (std::size_t at = 0; at < run.output.size(); at = run.output.find('\n', at) + 1)
    EXPECT_EQ(run.output.find('\n', at) - at, width) << run.output;
  EXPECT_TRUE(has(run.output, "deck        battles  wins  losses  timeouts  win_rate"))
      << run.output;
  EXPECT_EQ(batch::readResults(scratch / "empty" / "results.tsv", nullptr).size(), 4u);
  EXPECT_TRUE(
      has(engine::files::readText(scratch / "empty" / "batch.tsv").value_or(""), "\nseed\t1\n"));
}

TEST_F(BattleTestCommandLineTest, FourShardsByGnuParallelMergeIntoTheOneRun) {
  if (!haveParallel()) GTEST_SKIP() << "GNU parallel is not installed (scripts/install-deps)";
  const std::string batchArgs = set + " --deck testing/tool/deck-sword.txt --battles 9 " +
                                "--time 40 --seed 5 --jobs 2 --quiet";
  const ToolRun one = battleTest(batchArgs + " --out " + at("one"));
  ASSERT_EQ(one.exitCode, 0) << one.errors;
  const ToolRun shards = shell(std::string("parallel '") + BATTLE_TEST + "' " + batchArgs +
                               " --shard {}/4 --out " + at("shard{}") + " ::: 0 1 2 3");
  ASSERT_EQ(shards.exitCode, 0) << shards.errors;
  const ToolRun merged = battleTest("merge " + at("shard0") + " " + at("shard1") + " " +
                                    at("shard2") + " " + at("shard3"));
  ASSERT_EQ(merged.exitCode, 0) << merged.errors;
  EXPECT_EQ(merged.output, one.output);
  const auto whole = digests(scratch / "one");
  EXPECT_EQ(whole.size(), 18u);
  std::map<std::pair<std::string, std::uint64_t>, std::string> parts;
  for (int k = 0; k < 4; ++k) {
    const auto part = digests(scratch / ("shard" + std::to_string(k)));
    EXPECT_EQ(part.size(), k == 0 ? 6u : 4u) << "seeds 5 + i, i mod 4 = " << k;
    parts.insert(part.begin(), part.end());
  }
  EXPECT_EQ(parts, whole);
}

// The tool's guide's command lines, run as written from the source
// folder with few battles: the build's own binary, outputs under this test's
// folder, and the remote machines GNU parallel is shown with replaced by
// this one (":").
// A signal stops the workers and writes the table of the battles done,
// said in one line; the folder is then refused with a line that says what
// it holds. Off a terminal the progress meter writes whole lines, no
// carriage returns.
TEST_F(BattleTestCommandLineTest, ASignalWritesTheTableOfTheBattlesDoneAndExitsByIt) {
  struct Case {
    int signal;
    int exitCode;
    const char* name;
  };
  for (const Case& c : { Case { SIGINT, 130, "SIGINT" }, Case { SIGTERM, 143, "SIGTERM" } }) {
    SCOPED_TRACE(c.name);
    const fs::path out = scratch / c.name;
    const fs::path err = scratch / (std::string(c.name) + ".err");
    const pid_t pid = startBattleTest(set + " --battles 100000 --jobs 2", out, err);
    waitForBattle(out / "deck-guard" / "battle-000004");
    kill(pid, c.signal);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);

    const std::string errors = engine::files::readText(err).value_or("");
    EXPECT_FALSE(has(errors, "\r")) << errors;
    const std::size_t done = batch::readResults(out / "results.tsv", nullptr).size();
    EXPECT_GE(done, 1u);
    EXPECT_LT(done, 100000u);
    EXPECT_TRUE(has(errors, std::string("battle-test: interrupted by ") + c.name + ": " +
                                std::to_string(done) + " of 100000 battles done"))
        << errors;
    const ToolRun again = battleTest(set + " --out '" + out.string() + "'");
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(
        has(again.errors, "it holds a batch's table of " + std::to_string(done) + " battles"))
        << again.errors;
  }
}

// A stopped batch goes on with --resume: the battles its table holds are
// kept, the others played (one stopped half-way from its start), and the
// table is the one an uninterrupted batch writes, bar the wall times.
// --resume refuses the folder of a batch of other settings.
TEST_F(BattleTestCommandLineTest, AResumedBatchWritesTheTableOfAnUninterruptedOne) {
  auto batchOf = [&](int battles, int seed) {
    return set + " --battles " + std::to_string(battles) + " --seed " + std::to_string(seed) +
           " --jobs 2 --quiet";
  };
  const ToolRun whole = battleTest(batchOf(12, 3) + " --out " + at("whole"));
  ASSERT_EQ(whole.exitCode, 0) << whole.errors;
  const std::vector<std::string> expected = rowsBarWallTimes(scratch / "whole");
  ASSERT_EQ(expected.size(), 12u);

  const ToolRun other = battleTest(batchOf(12, 4) + " --resume --out " + at("whole"));
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_EQ(lines(other.errors), 1) << other.errors;
  EXPECT_TRUE(has(other.errors,
                  "holds a batch of seed 3, not seed 4: --resume takes the options "
                  "the batch was started with"))
      << other.errors;
  const ToolRun plain = battleTest(batchOf(12, 3) + " --out " + at("whole"));
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_TRUE(has(plain.errors, "or continue its batch with --resume")) << plain.errors;

  // What a stop leaves: the table of the battles done, and the folders of
  // the battles then in play with part of their logs.
  auto keepRows = [](const fs::path& folder, std::size_t count) {
    const std::vector<batch::Row> rows = batch::readResults(folder / "results.tsv", nullptr);
    std::string tsv = "deck\tseed\tresult\tsimulated_s\twall_ms\tlog_bytes\tdigest\n";
    for (std::size_t i = 0; i < count && i < rows.size(); ++i)
      tsv += batch::rowLine(rows[i]) + "\n";
    EXPECT_TRUE(engine::files::writeAtomic(folder / "results.tsv", tsv));
  };
  // Every balance log of the two deck folders, byte for byte.
  auto sameLogs = [](const fs::path& a, const fs::path& b) {
    auto files = [](const fs::path& d) {
      std::map<std::string, std::string> m;
      for (const auto& entry : fs::recursive_directory_iterator(d))
        if (entry.is_regular_file())
          m[fs::relative(entry.path(), d).string()] =
              engine::files::readText(entry.path()).value_or("");
      return m;
    };
    return files(a) == files(b);
  };
  auto cutLogs = [](const fs::path& battle) {
    for (const auto& entry : fs::recursive_directory_iterator(battle))
      if (entry.is_regular_file()) fs::resize_file(entry.path(), entry.file_size() / 2);
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> stop;
  };
  const std::vector<Case> cases {
    { "its table cut to five battles, the sixth's logs half written",
      [&](const fs::path& folder) {
        keepRows(folder, 5);
        cutLogs(folder / "deck-guard" / "battle-000006");
      } },
    { "stopped before its first table",
      [&](const fs::path& folder) {
        fs::remove(folder / "results.tsv");
        cutLogs(folder / "deck-guard" / "battle-000001");
      } },
    { "every battle done", [](const fs::path&) {} },
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = scratch / ("resumed" + std::to_string(++n));
    fs::copy(scratch / "whole", folder, fs::copy_options::recursive);
    c.stop(folder);
    const ToolRun resumed =
        battleTest(batchOf(12, 3) + " --resume --out '" + folder.string() + "'");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
    EXPECT_EQ(resumed.output, whole.output);
    EXPECT_EQ(rowsBarWallTimes(folder), expected);
    EXPECT_TRUE(sameLogs(folder / "deck-guard", scratch / "whole" / "deck-guard"));
  }

  // Stopped by a signal in earnest, then resumed: the table of a batch run
  // straight through.
  const fs::path stopped = scratch / "stopped";
  const pid_t pid = startBattleTest(batchOf(40, 3), stopped);
  waitForBattle(stopped / "deck-guard" / "battle-000003");
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const std::size_t done = batch::readResults(stopped / "results.tsv", nullptr).size();
  EXPECT_EQ(WEXITSTATUS(status), done < 40 ? 130 : 0);
  const ToolRun resumed = battleTest(batchOf(40, 3) + " --resume --out '" + stopped.string() + "'");
  EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
  const ToolRun straight = battleTest(batchOf(40, 3) + " --out " + at("straight"));
  ASSERT_EQ(straight.exitCode, 0) << straight.errors;
  EXPECT_EQ(resumed.output, straight.output);
  EXPECT_EQ(rowsBarWallTimes(stopped), rowsBarWallTimes(scratch / "straight"));
}

TEST_F(BattleTestCommandLineTest, TheReadmesCommandLinesRunAsWritten) {
  const std::string readme =
      engine::files::readText(kSource / "apps/battle-test/README.md").value_or("");
  const std::size_t from = readme.find("\n## Running a batch\n");
  ASSERT_NE(from, std::string::npos);
  const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
  std::vector<std::string> commands;
  const std::regex block("```sh\n([^`]*)```");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), block);
       it != std::sregex_iterator(); ++it) {
    std::string text = (*it)[1];
    text = std::regex_replace(text, std::regex("\\\\\n *"), "");
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      if (line.empty() || line[0] == '#' || line.rfind("cmake ", 0) == 0) continue;
      commands.push_back(line);
    }
  }
  const bool parallel = haveParallel();
  int ran = 0, parallels = 0;
  for (std::string c : commands) {
    ASSERT_TRUE(has(c, "build/debug/apps/battle-test/battle-test")) << c;
    if (c.rfind("parallel ", 0) == 0) {
      if (!parallel) continue;
      ++parallels;
    }
    // README's own folders first: the binary's path (any checkout's) is
    // put in after and left as it is.
    c = std::regex_replace(c, std::regex("/tmp/"), scratch.string() + "/");
    c = std::regex_replace(c, std::regex("--battles [0-9]+"), "--battles 2");
    c = std::regex_replace(c, std::regex("--sshlogin [^ ]+"), "--sshlogin :");
    c = std::regex_replace(c, std::regex("build/debug/apps/battle-test/battle-test"),
                           std::string("'") + BATTLE_TEST + "'");
    const ToolRun run = shell(c);
    EXPECT_EQ(run.exitCode, 0) << c << "\n" << run.errors;
    EXPECT_FALSE(has(run.output, "battle-test:") || has(run.errors, "battle-test:")) << c << "\n"
                                                                                     << run.errors;
    if (has(c, " merge ")) {
      EXPECT_TRUE(has(run.output, "deck-guard")) << c << "\n" << run.output;
    }
    ++ran;
  }
  EXPECT_GE(ran, parallel ? 6 : 2);
  if (!parallel) GTEST_SKIP() << "GNU parallel is not installed: its command lines were not run";
  EXPECT_EQ(parallels, 2);
}

}  // namespace
