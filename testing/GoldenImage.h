#pragma once
// Golden screenshots: a drawn frame compared with a kept PNG, channel by
// channel within a small tolerance. With CLIENT_UPDATE_GOLDENS set in the
// environment (scripts/update-goldens) the frame is written as the new kept
// picture instead, and the comparison passes.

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

}  // namespace testkit
