// The runner as a command-line tool: usage errors, help and version, and
// the start-up checks of the data folder and the files a run writes, each
// refused with one line and its exit code before any request is sent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

long lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

fs::path scratch(const std::string& name) {
  const fs::path path =
      fs::path(::testing::TempDir()) / ("runner-cli-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(path);
  return path;
}

// A server no run may reach: a start-up check that lets a run through would
// show in the exit code.
constexpr const char* kNowhere = "--server http://127.0.0.1:9 --frames 5";

TEST(RunnerCommandLineTest, EachUsageErrorExitsTwoWithOneLine) {
  const fs::path settings = scratch("settings") += ".json";
  std::ofstream(settings) << R"({"servers":{"live":{"login":"ftp://a","game":"ftp://a"}}})";
  struct Case {
    const char* arguments;
    const char* says;
  };
  const std::vector<Case> cases {
    { "--frames 0", "--frames: expected a whole number from 1 to 100000000, not \"0\"" },
    { "--frames 99999999999999999999999", "from 1 to 100000000, not" },
    { "--seconds nan", "--seconds: expected a number above 0" },
    { "--seconds 0.001", "less than one frame" },
    { "--step -1", "--step: expected a number above 0 and at most 1" },
    { "--name ''", "the name must not be empty" },
    { "--battle 1-x", "not SECTION-STAGE" },
    { "--battle-log x.log", "--battle-log requires --battle" },
    { "--battle-seed -3", "from 0 to 18446744073709551615" },
    { "--server ftp://host", "not an http or https address" },
    { "--no-such-option", "--no-such-option" },
    { "--retry-answer later", "--retry-answer" },
  };
  for (const Case& c : cases) {
    const ClientRun run = runClientWith(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(run.output.empty()) << c.arguments << "\n" << run.output;
  }
  // A settings file's unusable address fails as --server does, instead of
  // falling back to the sample world.
  const ClientRun run =
      runClientWith("--data '" + scratch("settings-data").string() +
                    "' --quiet --frames 5 --settings '" + settings.string() + "'");
  EXPECT_EQ(run.exitCode, 2) << run.errors;
  EXPECT_EQ(lines(run.errors), 1) << run.errors;
  EXPECT_TRUE(has(run.errors, "expected an http or https address")) << run.errors;
  EXPECT_FALSE(has(run.output, "sample world")) << run.output;
  fs::remove(settings);
  fs::remove_all(scratch("settings-data"));
}

TEST(RunnerCommandLineTest, HelpListsTheDefaultsAndExitCodesAndVersionNamesTheBuild) {
  const ClientRun help = runClientWith("--help");
  EXPECT_EQ(help.exitCode, 0);
  // The data folder comes first of the run's options, with its default.
  const auto data = help.output.find("-d,--data TEXT=./client-data");
  ASSERT_NE(data, std::string::npos) << help.output;
  EXPECT_LT(data, help.output.find("--frames")) << help.output;
  for (const char* text : { "=30000", "--step FLOAT", "=1/60", "--name TEXT=Sample", "Exit codes:",
                            "  2  usage error", "  5  the server failed", "  6  the data folder" })
    EXPECT_TRUE(has(help.output, text)) << text << "\n" << help.output;

  const ClientRun version = runClientWith("--version");
  EXPECT_EQ(version.exitCode, 0);
  // The preset is the build folder's name: build/<preset>/apps/client/client.
  const std::string preset =
      fs::path(CLIENT_RUNNER).parent_path().parent_path().parent_path().filename().string();
  EXPECT_TRUE(has(version.output, "client 0.1.0 (built with the " + preset + " preset)"))
      << version.output;
}

TEST(RunnerCommandLineTest, AnUnusableDataFolderOrLogFileEndsTheRunBeforeAnyRequest) {
  const fs::path file = scratch("file");
  std::ofstream(file) << "not a folder";
  const fs::path folder = scratch("folder");
  fs::create_directories(folder);
  struct Case {
    std::string arguments;
    const char* says;
  };
  const std::vector<Case> cases {
    { "--data '" + file.string() + "'", "is not a folder" },
    { "--data '" + (file / "below").string() + "'", "cannot be made" },
    { "--data '" + folder.string() + "' --battle 1-1 --battle-log '" + folder.string() + "'",
      "the battle log " },
    { "--data '" + folder.string() + "' --battle 1-1 --battle-log '" + (file / "x.log").string() +
          "'",
      "the battle log " },
  };
  for (const Case& c : cases) {
    const ClientRun run = runClientWith(c.arguments + " " + kNowhere);
    EXPECT_EQ(run.exitCode, 6) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.arguments << "\n" << run.errors;
    EXPECT_FALSE(has(run.output, "[http]")) << "no request\n" << run.output;
  }
  fs::remove(file);
  fs::remove_all(folder);
}

// A read-only file system and a full one, each a tmpfs mounted in a mount
// namespace of the test's own.
TEST(RunnerCommandLineTest, AReadOnlyOrFullDataFolderIsReportedNotRunInMemory) {
  const fs::path mount = scratch("mount");
  fs::create_directories(mount);
  if (std::system(
          ("unshare -rm sh -c 'mount -t tmpfs tmpfs \"" + mount.string() + "\"' 2>/dev/null")
              .c_str()) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs in a user and mount namespace here";
  struct Case {
    const char* mountOptions;
    // Run inside the namespace before the runner.
    const char* before;
    const char* says;
  };
  const std::vector<Case> cases {
    { "ro", "true", "cannot be written: Read-only file system" },
    { "size=8k", "head -c 65536 /dev/zero > \"$M/fill\" 2>/dev/null; true",
      "cannot be written: No space left on device" },
  };
  for (const Case& c : cases) {
    const std::string wrap = "M='" + mount.string() + "' unshare -rm sh -c 'mount -t tmpfs -o " +
                             c.mountOptions + " tmpfs \"$M\" && " + c.before + " && exec @RUN@'";
    const ClientRun run = runClientWith("--data \"$M\" " + std::string(kNowhere), wrap);
    EXPECT_EQ(run.exitCode, 6) << c.mountOptions << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.mountOptions << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.mountOptions << "\n" << run.errors;
    EXPECT_FALSE(has(run.output, "[http]")) << run.output;
  }
  fs::remove_all(mount);
}

}  // namespace
