#pragma once
// Golden screenshots: a drawn frame compared with a kept PNG. The kept
// pictures are drawn by this build's renderer and font, so they are held
// almost exactly: a channel may be off by the rounding of a blend, and a
// handful of pixels may differ, fewer than one badge or one digit of a
// number has. With CLIENT_UPDATE_GOLDENS set in the environment
// (scripts/update-goldens) the frame is written as the new kept picture
// instead, and the comparison passes.

#include <filesystem>
#include <string>

namespace engine {
class Frame;
}

namespace testkit {

// Where the kept pictures live (testing/fixtures/golden).
std::filesystem::path goldenFolder();

// "" when the frame matches `name`.png; else why not (missing file, other
// size, how many pixels differ and where the first is).
std::string compareGolden(const engine::Frame& frame, const std::string& name);
// The same, never writing: for a frame that must not match (a test that the
// comparison notices a change).
std::string compareGoldenOnly(const engine::Frame& frame, const std::string& name);

}  // namespace testkit
