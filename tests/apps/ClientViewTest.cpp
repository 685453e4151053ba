// The runner drawn: a window under SDL's offscreen video driver,
// screenshots by frame and at each change of scene, page and popups.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/client/ClientView.h"
#include "engine/io/Files.h"
#include "engine/io/ImageDecoder.h"
#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

// The runner is a child process started through the shell, so it inherits the video driver set
// here, and it plays against the sample world served by this test, which must be up before the run
// and outlive it.
TEST(ClientViewTest, AWindowedRunKeepsTheAskedScreenshotAndOneAtEachChange) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path base = fs::path(::testing::TempDir()) / ("view-" + std::to_string(getpid()));
  fs::remove_all(base);
  // The shell opens the run's capture file, base/data.out, before the runner starts and makes no
  // folders itself, so base has to exist by now.
  fs::create_directories(base);
  const fs::path shots = base / "shots", still = base / "still.png";
  const ClientRun run = runClientOn(base / "data", world.baseUrl(),
                                    "--quiet --no-play --window --size 1024x768 --frames 40 --shots '" +
                                        shots.string() + "' --screenshot '20:" + still.string() +
                                        "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto bytes = engine::files::readBytes(still);
  ASSERT_TRUE(bytes) << run.output;
  const auto picture = engine::ImageDecoder::decode("still", *bytes);
  ASSERT_TRUE(picture.texture) << picture.error;
  // The game draws a 4:3 screen at its canvas width (1280 x 960); the
  // picture is the screen's.
  EXPECT_EQ(picture.texture->width(), 1024);
  EXPECT_EQ(picture.texture->height(), 768);
  bool titleShot = false, endShot = false;
  for (const auto& f : fs::directory_iterator(shots)) {
    // The title shot is matched by part of its name, leaving its frame number open; the closing
    // one is matched whole, since --frames 40 fixes its six-digit prefix at 000040.
    const std::string name = f.path().filename().string();
    titleShot = titleShot || name.find("-scene-scTitle") != std::string::npos;
    endShot = endShot || name == "000040-end.png";
  }
  EXPECT_TRUE(titleShot) << run.output;
  EXPECT_TRUE(endShot) << run.output;
  fs::remove_all(base);
}

TEST(ClientViewTest, BadDrawingOptionsAreRefused) {
  // In turn: a zero width, a missing height, frame 0, a frame with no file, and an oversized
  // width.
  for (const char* bad : { "--size 0x720", "--size 1280", "--screenshot 0:a.png",
                           "--screenshot 12", "--size 99999x10" }) {
    const std::string command = std::string("'") + CLIENT_RUNNER + "' " + bad + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0) << bad;
  }
}

TEST(ClientViewTest, ShotNamesKeepLettersAndReplaceTheRest) {
  EXPECT_EQ(ClientView::fileSafe("popups-daily_quest+reward"), "popups-daily_quest-reward");
  // The space becomes one hyphen and the four characters of "/../" become four, while the
  // multi-byte Hangul letters stay whole.
  EXPECT_EQ(ClientView::fileSafe("page 캐릭터/../x"), "page-캐릭터----x");
}

}  // namespace
