// The runner as a command-line tool: usage errors, help and version, and
// the start-up checks of the data folder and the files a run writes (the
// battle log, the pictures, the sample world's player beside the folder),
// each refused with one line and its exit code before any request is sent.
// Then the runner as a process among others: signals end a run with its
// summary and a store that the next run logs in from, a data folder serves
// one run at a time, the pictures are the screen's size, and every command
// line README shows runs as written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
  fs::remove(testkit::SampleWorld::memoryFileFor(path));
  return path;
}

// A server no run may reach: a start-up check that lets a run through would
// show in the exit code.
constexpr const char* kNowhere = "--server http://127.0.0.1:9 --frames 5";

TEST(RunnerCommandLineTest, EachUsageErrorExitsTwoWithOneLine) {
  const fs::path settings = scratch("settings") += ".json";
  std::ofstream(settings) << R"({"servers":{"live":{"login":"ftp://a","game":"ftp://a"}}})";
  struct Case {
    std::string arguments;
    const char* says;
  };
  const std::vector<Case> cases {
    { "--frames 0", "--frames: expected a whole number from 1 to 100000000, not \"0\"" },
    { "--frames 99999999999999999999999", "from 1 to 100000000, not" },
    { "--seconds nan", "--seconds: expected a number above 0" },
    { "--seconds 0.001", "less than one frame" },
    { "--step -1", "--step: expected seconds above 0 and at most 1" },
    { "--step 1/0", "--step: expected seconds above 0 and at most 1, or a fraction" },
    { "--name ''", "the name must not be empty" },
    { "--battle 1-x", "not SECTION-STAGE" },
    { "--battle-log x.log", "--battle-log requires --battle" },
    { "--battle-seed -3", "from 0 to 18446744073709551615" },
    { "--server ftp://host", "not an http or https address" },
    { "--server http://127.0.0.1:99999", "--server: the port 99999 is not a whole number" },
    { "--server http://:80/game", "--server: no host in" },
    { "--data ''", "--data: no folder named" },
    { "--settings nosuch.json", "--settings: no such file: nosuch.json; leave --settings out" },
    { "--platform nosuch.json", "--platform: no such file: nosuch.json; leave --platform out" },
    { "--settings /tmp", "--settings: not a file: /tmp" },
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
  // A window needs a display; without one the run would play unseen.
  const ClientRun window = runClientWith(
      "--window --frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER @RUN@");
  EXPECT_EQ(window.exitCode, 2) << window.errors;
  EXPECT_EQ(lines(window.errors), 1) << window.errors;
  EXPECT_TRUE(has(window.errors, "client: --window: no display")) << window.errors;

  // Files that are there but cannot be used, each told in the runner's one
  // line; a settings file's unusable address fails as --server does,
  // instead of falling back to the sample world.
  const fs::path badPort = scratch("port") += ".json";
  std::ofstream(badPort)
      << R"({"servers":{"live":{"login":"http://127.0.0.1:0","game":"http://127.0.0.1:0"}}})";
  const fs::path notJson = scratch("not-json") += ".json";
  std::ofstream(notJson) << "{ half";
  const std::vector<Case> files {
    { "--settings '" + settings.string() + "'", "expected an http or https address" },
    { "--settings '" + badPort.string() + "'", "servers.live.login: the port 0 is not" },
    { "--settings '" + notJson.string() + "'", "the settings file is not a JSON object" },
    { "--platform '" + notJson.string() + "'", "not a JSON object; give a JSON file" },
  };
  for (const Case& c : files) {
    const ClientRun run = runClientWith("--data '" + scratch("settings-data").string() +
                                        "' --quiet --frames 5 " + c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.arguments << "\n" << run.errors;
    EXPECT_FALSE(has(run.output, "sample world")) << run.output;
  }
  for (const fs::path& file : { settings, badPort, notJson }) fs::remove(file);
  fs::remove_all(scratch("settings-data"));
}

// Plain http to another machine would carry the session, the guest id and
// receipts in the clear: refused unless an option or the settings say it
// is meant. This machine's addresses stay allowed, as the sample world's.
TEST(RunnerCommandLineTest, PlainHttpToAnotherMachineIsRefusedUnlessMeant) {
  const fs::path remote = scratch("remote") += ".json";
  std::ofstream(remote) << R"({"servers":{"live":{"login":"http://192.0.2.1:9","game":"https://a"}}})";
  const fs::path allowed = scratch("allowed") += ".json";
  std::ofstream(allowed) << R"({"allowPlainHttp":true,)"
                            R"("servers":{"live":{"login":"http://192.0.2.1:9","game":"http://192.0.2.1:9"}}})";
  const fs::path data = scratch("plain-http-data");
  struct Case {
    std::string arguments;
    bool refused;
  };
  const std::vector<Case> cases {
    { "--server http://192.0.2.1:9", true },
    { "--server http://Cdn.Example.com", true },
    { "--settings '" + remote.string() + "'", true },
    { "--server http://192.0.2.1:9 --allow-plain-http", false },
    { "--settings '" + allowed.string() + "'", false },
    { "--server http://localhost:9", false },
    { "--server http://[::1]:9", false },
    { "--server http://127.0.0.2:9", false },
    // An address the settings text could not hold as spliced JSON.
    { "--server 'http://127.0.0.1:9/a\"b\\c'", false },
  };
  for (const Case& c : cases) {
    const ClientRun run =
        runClientWith("--data '" + data.string() + "' --frames 5 --quiet " + c.arguments);
    EXPECT_EQ(run.exitCode == 2, c.refused) << c.arguments << "\n" << run.errors;
    if (!c.refused) continue;
    EXPECT_EQ(lines(run.errors), 1) << c.arguments << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, "is plain http to another machine")) << run.errors;
    EXPECT_TRUE(has(run.errors, "--allow-plain-http")) << run.errors;
  }
  for (const fs::path& file : { remote, allowed }) fs::remove(file);
  fs::remove_all(data);
}

TEST(RunnerCommandLineTest, HelpListsTheDefaultsAndExitCodesAndVersionNamesTheBuild) {
  const ClientRun help = runClientWith("--help");
  EXPECT_EQ(help.exitCode, 0);
  // The data folder comes first of the run's options, with its default.
  const auto data = help.output.find("-d,--data TEXT=./client-data");
  ASSERT_NE(data, std::string::npos) << help.output;
  EXPECT_LT(data, help.output.find("--frames")) << help.output;
  for (const char* text :
       { "=30000", "--step TEXT:seconds=1/60", "--name TEXT=Sample",
         "Exit codes:", "  2  usage error", "  5  the server failed", "  6  the data folder" })
    EXPECT_TRUE(has(help.output, text)) << text << "\n" << help.output;

  const ClientRun version = runClientWith("--version");
  EXPECT_EQ(version.exitCode, 0);
  // The preset is the build folder's name: build/<preset>/apps/client/client.
  const std::string preset =
      fs::path(CLIENT_RUNNER).parent_path().parent_path().parent_path().filename().string();
  EXPECT_TRUE(has(version.output, "client 0.1.0 (built with the " + preset + " preset)"))
      << version.output;
}

// What the README and --help promise of a run's end: the defaults as
// written, a closing summary in every mode (also quiet), and a one-line
// reason on stderr for every exit short of done.
TEST(RunnerCommandLineTest, EveryModeEndsWithItsSummaryAndEveryShortEndWithItsLine) {
  struct Case {
    std::string arguments;
    int exitCode;
    const char* summary;
    const char* says;  // the one line on stderr; none when empty
  };
  const std::vector<Case> cases {
    { "-q --step 1/60 --frames 1", 3, "[summary] end: page (none) (scene (loading)), exit 3\n",
      "client: the home page was not reached within 1 frames" },
    { "-q --step 0.02 --frames 2", 3, " s wall, 2 frames (0.0 game s)\n",
      "client: the home page was not reached within 2 frames" },
    { "-q --frames 4000", 7, "[summary] end: page ", "client: an errand was not done (" },
    { "-q --defence-test", 0, "[summary] defence test: played, back in \"scDefenceTest\"", "" },
    { "-q --no-play --frames 5", 0, "[summary] errands: none run\n", "" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path data = scratch("ends");
    const ClientRun run = runClientWith("--data '" + data.string() + "' " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_TRUE(has(run.output, c.summary)) << run.output;
    EXPECT_TRUE(has(run.output, "exit " + std::to_string(c.exitCode) + "\n")) << run.output;
    if (*c.says) {
      EXPECT_EQ(lines(run.errors), 1) << run.errors;
      EXPECT_TRUE(run.errors.starts_with(c.says)) << run.errors;
    } else {
      EXPECT_TRUE(run.errors.empty()) << run.errors;
    }
    // The log, whole, in the data folder, for its owner only.
    EXPECT_TRUE(fs::exists(data / "client.log"));
    EXPECT_EQ(fs::status(data / "client.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    fs::remove_all(data);
    fs::remove(testkit::SampleWorld::memoryFileFor(data));
  }
}

TEST(RunnerCommandLineTest, AnUnusableDataFolderLogOrPictureEndsTheRunBeforeAnyRequest) {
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
    { "--data '" + folder.string() + "' --shots '" + file.string() + "'", "--shots: the folder " },
    { "--data '" + folder.string() + "' --screenshot '60:" + (file / "a.png").string() + "'",
      "--screenshot 60:" },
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

// A read-only file system, a full one, and a data folder that can be
// written in one that cannot, each a tmpfs mounted in a mount namespace of
// the test's own.
TEST(RunnerCommandLineTest, AReadOnlyOrFullDataFolderOrItsParentIsReportedNotRunInMemory) {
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
    const char* run;
  };
  const std::vector<Case> cases {
    { "ro", "true", "cannot be written: Read-only file system", kNowhere },
    { "size=8k", "head -c 65536 /dev/zero > \"$M/fill\" 2>/dev/null; true",
      "cannot be written: No space left on device", kNowhere },
    // A data folder that can be written inside a folder that cannot: the
    // sample world's player, kept beside it, would be lost at each change.
    { "rw", "mkdir \"$M/data\" && mount -t tmpfs -o mode=700 tmpfs \"$M/data\" && mount -o remount,ro \"$M\"",
      "the sample world's player file", "--frames 5" },
  };
  for (const Case& c : cases) {
    // A tmpfs is world-writable unless told: the data folder must not be.
    const std::string wrap = "M='" + mount.string() + "' unshare -rm sh -c 'mount -t tmpfs -o " +
                             c.mountOptions + ",mode=700 tmpfs \"$M\" && " + c.before +
                             " && exec @RUN@'";
    const std::string data = c.mountOptions == std::string("rw") ? "\"$M/data\"" : "\"$M\"";
    const ClientRun run = runClientWith("--data " + data + " " + c.run, wrap);
    EXPECT_EQ(run.exitCode, 6) << c.mountOptions << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.mountOptions << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.mountOptions << "\n" << run.errors;
    EXPECT_FALSE(has(run.output, "[http]")) << run.output;
  }
  fs::remove_all(mount);
}

void removeRun(const fs::path& data) {
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  fs::remove(data.string() + ".out");
  fs::remove(data.string() + ".err");
}

// Another user's folder, and one that others can write (where they could
// have planted links at the names the client writes): refused before
// anything is written there, the lock included.
TEST(RunnerCommandLineTest, ADataFolderOfAnotherUserOrThatOthersCanWriteIsRefusedUntouched) {
  struct Case {
    const char* name;
    unsigned mode;
    // Handed to user or group 65534 (nobody, nogroup) when not -1.
    uid_t owner;
    gid_t group;
    const char* says;
  };
  const uid_t same = static_cast<uid_t>(-1);
  const gid_t sameGroup = static_cast<gid_t>(-1);
  const std::vector<Case> cases {
    { "world-writable", 0777, same, sameGroup, "can be written by other users (mode 0777)" },
    { "sticky", 01777, same, sameGroup, "can be written by other users (mode 1777)" },
    { "group-writable", 0770, same, 65534, "can be written by other users (mode 0770)" },
    { "another-users", 0755, 65534, 65534, "belongs to another user (uid 65534)" },
  };
  for (const Case& c : cases) {
    const fs::path data = scratch(std::string("refused-") + c.name);
    fs::create_directories(data);
    if ((c.owner != same || c.group != sameGroup) && ::chown(data.c_str(), c.owner, c.group) != 0) {
      fs::remove_all(data);
      continue;  // Only root can hand a folder to any user or group.
    }
    fs::permissions(data, static_cast<fs::perms>(c.mode));
    const ClientRun run = runClientWith("--data '" + data.string() + "' " + kNowhere);
    EXPECT_EQ(run.exitCode, 6) << c.name << "\n" << run.errors;
    EXPECT_EQ(lines(run.errors), 1) << c.name << "\n" << run.errors;
    EXPECT_TRUE(has(run.errors, c.says)) << c.name << "\n" << run.errors;
    EXPECT_TRUE(fs::is_empty(data)) << c.name << ": something was written there";
    EXPECT_FALSE(fs::exists(testkit::SampleWorld::memoryFileFor(data))) << c.name;
    EXPECT_FALSE(has(run.output, "[http]")) << run.output;
    fs::remove_all(data);
  }
}

// A fresh data folder is made private, and one the user alone can write
// but others can read is made private too.
TEST(RunnerCommandLineTest, TheDataFolderAndTheStoreAreTheUsersAlone) {
  auto modeOf = [](const fs::path& p) {
    struct stat info {};
    EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
    return info.st_mode & 07777;
  };
  const fs::path fresh = scratch("private-fresh");
  const fs::path readable = scratch("private-readable");
  fs::create_directories(readable);
  fs::permissions(readable, static_cast<fs::perms>(0755));
  for (const fs::path& data : { fresh, readable }) {
    const ClientRun run = runClientWith("--data '" + data.string() + "' --no-play " + kNowhere);
    EXPECT_EQ(run.errors.find("client: the data folder"), std::string::npos) << run.errors;
    EXPECT_EQ(modeOf(data), 0700u) << data;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (entry.is_directory())
        EXPECT_EQ(modeOf(entry.path()), 0700u) << entry.path();
      else
        EXPECT_EQ(modeOf(entry.path()) & 077, 0u) << entry.path();
    }
    removeRun(data);
  }
}

// Links planted at the names a run writes, inside the data folder and
// beside it, each at a file of another's: every one is replaced or
// refused, the file behind it never written.
TEST(RunnerCommandLineTest, ALinkPlantedAtANameTheRunWritesIsNeverWrittenThrough) {
  const fs::path data = scratch("planted");
  const fs::path victim = scratch("planted-victim");
  std::ofstream(victim) << "precious";
  fs::create_directories(data / "platform");
  fs::create_directories(data / "SceneCache");
  fs::permissions(data, static_cast<fs::perms>(0700));
  for (const fs::path& at :
       { data / "keyvalues.sqlite", data / "keyvalues.sqlite-wal", data / "ERROR_LOG.txt",
         data / "platform" / "notifications.json", data / "SceneCache" / "scTitle.scene.json.bin" })
    fs::create_symlink(victim, at);
  const ClientRun run = runClientWith("--data '" + data.string() + "' --frames 300 --quiet");
  EXPECT_NE(run.exitCode, 6) << run.errors;
  EXPECT_EQ(readWhole(victim), "precious");
  // The sample world's player file beside the folder is refused as a link.
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  fs::create_symlink(victim, testkit::SampleWorld::memoryFileFor(data));
  const ClientRun beside = runClientWith("--data '" + data.string() + "' --frames 300 --quiet");
  EXPECT_EQ(beside.exitCode, 6) << beside.errors;
  EXPECT_TRUE(has(beside.errors, "the sample world's player file")) << beside.errors;
  EXPECT_EQ(readWhole(victim), "precious");
  removeRun(data);
  fs::remove(victim);
}

// The runner started in the background on `data`, its output in
// <data>.out and <data>.err.
class Background {
public:
  Background(const fs::path& data, const std::string& arguments) : m_data(data) {
    const std::string command = "exec '" + std::string(CLIENT_RUNNER) + "' --data '" +
                                data.string() + "' " + arguments + " > '" + data.string() +
                                ".out' 2> '" + data.string() + ".err'";
    m_pid = fork();
    if (m_pid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Background() {
    if (!m_exit && m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  // Waits until the trace holds `text`; false when the run ended first or
  // the time ran out.
  bool waitFor(const std::string& text, std::chrono::seconds atMost = 180s) {
    const auto until = std::chrono::steady_clock::now() + atMost;
    while (std::chrono::steady_clock::now() < until) {
      if (has(output(), text)) return true;
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return has(output(), text);
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  int signalAndWait(int signal) {
    if (m_exit) return *m_exit;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *m_exit;
  }

  std::string output() const { return readWhole(m_data.string() + ".out"); }
  std::string errors() const { return readWhole(m_data.string() + ".err"); }

private:
  fs::path m_data;
  pid_t m_pid { -1 };
  std::optional<int> m_exit;
};

TEST(RunnerCommandLineTest, ASignalEndsTheRunWithItsSummaryAndTheNextRunReturns) {
  const fs::path data = scratch("signal");
  {
    // Without waiting for the network between frames, as fast as it goes.
    Background run(data, "--wait-ms 0");
    ASSERT_TRUE(run.waitFor("[runner] stored at home: ")) << run.output() << run.errors();

    // One run per data folder: a second one is refused at once.
    const auto started = std::chrono::steady_clock::now();
    const ClientRun second = runClientWith("--frames 5 --data '" + data.string() + "'");
    EXPECT_EQ(second.exitCode, 6) << second.errors;
    EXPECT_EQ(lines(second.errors), 1) << second.errors;
    EXPECT_TRUE(
        has(second.errors, "the data folder " + data.string() + " is in use by another run"))
        << second.errors;
    EXPECT_FALSE(has(second.output, "[http]")) << second.output;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s) << "refused at once";

    EXPECT_EQ(run.signalAndWait(SIGINT), 130) << run.errors();
    EXPECT_TRUE(has(run.output(), "[summary] end: interrupted by SIGINT on page ")) << run.output();
    EXPECT_TRUE(has(run.output(), ", exit 130\n")) << run.output();
    EXPECT_TRUE(has(run.errors(), "client: interrupted by SIGINT after ")) << run.errors();
  }
  // The store and the kept player were left whole: the player returns.
  const ClientRun next = runClientWith("-q --data '" + data.string() + "'");
  EXPECT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_TRUE(has(next.output, "[summary] player: returning")) << next.output;
  removeRun(data);

  // SIGTERM alike, early in the login.
  const fs::path early = scratch("term");
  {
    Background run(early, "");
    ASSERT_TRUE(run.waitFor("[http] ")) << run.output() << run.errors();
    EXPECT_EQ(run.signalAndWait(SIGTERM), 143) << run.errors();
    EXPECT_TRUE(has(run.output(), "[summary] end: interrupted by SIGTERM on ")) << run.output();
  }
  removeRun(early);
}

// Width and height from a PNG's header.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const fs::path& file) {
  const std::string bytes = readWhole(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
  auto number = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return std::pair { number(16), number(20) };
}

TEST(RunnerCommandLineTest, EveryPictureIsTheSizeOfTheScreen) {
  struct Case {
    const char* size;
    std::uint32_t width, height;
  };
  // Without --size, the picture is the game's own drawing.
  for (const Case& c : { Case { "--size 1024x768", 1024, 768 },
                         Case { "--size 2400x1080", 2400, 1080 }, Case { "", 1280, 720 } }) {
    const fs::path data = scratch("size");
    const fs::path picture = data.string() + ".png";
    const ClientRun run = runClientWith(
        std::string(c.size) + " --data '" + data.string() +
        "' --server http://127.0.0.1:9 --frames 5 --screenshot 5:'" + picture.string() + "'");
    EXPECT_TRUE(has(run.output, "[view] screenshot ")) << c.size << "\n"
                                                       << run.output << run.errors;
    EXPECT_EQ(pngSize(picture), std::pair(c.width, c.height)) << c.size;
    fs::remove(picture);
    removeRun(data);
  }
}

// The command lines of README.md and the runner's guide (apps/client) that
// start with the runner: the lines of their shell blocks that call
// build/debug/apps/client/client and their inline `client ...` examples,
// each with the runner's own path.
std::vector<std::string> readmeCommandLines() {
  std::vector<std::string> found;
  const fs::path readme = CLIENT_README;
  std::istringstream text(readWhole(readme) +
                          readWhole(readme.parent_path() / "apps/client/README.md"));
  const std::regex inline_(R"(`client( [^`]*)?`)");
  bool inBlock = false;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      continue;
    }
    if (inBlock) {
      const std::string program = "build/debug/apps/client/client";
      if (line.rfind(program, 0) == 0)
        found.push_back(line.substr(program.size(), line.find(" #") - program.size()));
      continue;
    }
    for (std::sregex_iterator it(line.begin(), line.end(), inline_), end; it != end; ++it)
      found.push_back((*it)[1].str());
  }
  return found;
}

TEST(RunnerCommandLineTest, EveryReadmeCommandLineRunsAsWritten) {
  const std::vector<std::string> commands = readmeCommandLines();
  ASSERT_GE(commands.size(), 4u) << "README shows the runner's command lines";
  const fs::path folder = scratch("readme");
  fs::create_directories(folder);
  for (const std::string& arguments : commands) {
    // A short run, in a folder of its own, where relative outputs land.
    const bool framed = has(arguments, "--frames") || has(arguments, "--seconds");
    const ClientRun run =
        runClientWith(arguments + (framed ? "" : " --frames 90"),
                      "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen @RUN@");
    EXPECT_NE(run.exitCode, 2) << "client" << arguments << "\n" << run.errors;
    EXPECT_NE(run.exitCode, 6) << "client" << arguments << "\n" << run.errors;
    EXPECT_GE(run.exitCode, 0) << "client" << arguments << "\n" << run.errors;
    EXPECT_FALSE(has(run.errors, "client --help lists the options"))
        << "client" << arguments << "\n"
        << run.errors;
    fs::remove_all(folder / "client-data");
    fs::remove(folder / "client-data.sample-player");
  }
  fs::remove_all(folder);
}

}  // namespace
