// cmake --install puts the runner and battle-test in <prefix>/bin and their
// data in <prefix>/share/client; the installed runner plays its main job
// from there, started outside the checkout, with the resources beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(RunnerInstallTest, TheInstalledRunnerPlaysItsMainJobFromItsPrefix) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // prefix.
  const fs::path prefix =
      fs::path(::testing::TempDir()) / ("runner-install-" + std::to_string(getpid()));
  // A folder left under the same process id would let the file checks below pass on old files.
  fs::remove_all(prefix);
  const std::string install = std::string("cmake --install '") + CLIENT_BUILD_DIR + "' --prefix '" +
                              prefix.string() + "' > /dev/null";
  // A fatal check, since everything after it needs the installed tree; the message is the command
  // itself, ready to run by hand.
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  for (const char* file : { "bin/client", "bin/battle-test", "share/client/settings.json",
                            "share/client/assets/scenes/scLoading.scene.json",
                            "share/client/testing/tool/deck-guard.txt" })
    EXPECT_TRUE(fs::exists(prefix / file)) << file;

  // Kept under the prefix, so the one removal at the end clears the run's data too.
  const fs::path data = prefix / "data";
  const std::string client = (prefix / "bin" / "client").string();
  // Starting from / means a path relative to the checkout would not resolve, so the program and
  // data paths are passed in full.
  const ClientRun run =
      runClientWith("", "cd / && '" + client + "' -q --data '" + data.string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(has(run.output, "[summary] end: page main (scene scMain), exit 0")) << run.output;
  const std::string log = readWhole(data / "client.log");
  // Exit 0 alone would not show which resources were used; the logged path must lie under this
  // prefix.
  EXPECT_TRUE(has(log, "resources " + (prefix / "share/client/assets/resources").string()))
      << log.substr(0, 2000);

  const std::string tool = (prefix / "bin" / "battle-test").string();
  const std::string set = (prefix / "share/client/testing/tool").string();
  const ClientRun batch = runClientWith(
      "", "cd / && '" + tool + "' -q --setup '" + set + "' --deck '" + set +
              "/deck-guard.txt' --battles 2 --out '" + (prefix / "out").string() + "'");
  EXPECT_EQ(batch.exitCode, 0) << batch.errors;
  fs::remove_all(prefix);
}

}  // namespace
