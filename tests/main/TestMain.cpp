// The main of every test program that links the engine's files: GoogleTest
// and GoogleMock as their own main would set them up, and a data folder of
// the process's own under the system's temporary folder, so what a test
// keeps there (the compiled-scene cache, the key-value store, the error
// log) never lands in the user's home. The process's temporary folder
// (TMPDIR, and GoogleTest's TEST_TMPDIR) is a folder inside it, inherited by
// the client runs a test starts: names a test makes there from its process
// number cannot meet what an earlier run with the same number left behind.
// The folder goes when the program ends; a test that needs a folder of its
// own still sets one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder "client-test-XXXXXX" under the temporary folder; empty
// when none could be made.
fs::path makeDataFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "client-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const fs::path data = makeDataFolder();
  if (data.empty()) {
    std::perror("test main: no temporary data folder");
    return 1;
  }
  engine::files::setDataFolder(data);
  const fs::path temporary = data / "tmp";
  std::error_code made;
  fs::create_directory(temporary, made);
  if (made) {
    std::perror("test main: no temporary folder");
    return 1;
  }
  ::setenv("TMPDIR", temporary.c_str(), 1);
  ::setenv("TEST_TMPDIR", temporary.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(data, ec);
  return result;
}
