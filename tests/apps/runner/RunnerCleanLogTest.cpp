// The runner's main job in its own sample world logs no warning of a broken
// scene (a component a page expects, a copy that cannot be made, a missing
// animation or animator parameter), and a scene object stripped of the
// component its page expects shows up in that count.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLine = "[runner] broken-scene warnings: ";

std::string warningsLine(const std::string& output) {
  const auto at = output.find(kLine);
  if (at == std::string::npos) return {};
  return output.substr(at + std::string(kLine).size(),
                       output.find('\n', at) - at - std::string(kLine).size());
}

nlohmann::json* child(nlohmann::json& object, const std::string& name) {
  for (auto& c : object["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

}  // namespace

TEST(RunnerCleanLogTest, TheMainJobLogsNoBrokenSceneWarning) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_EQ(warningsLine(run.output), "none") << run.errors;
}

TEST(RunnerCleanLogTest, AHomePanelWithoutItsComponentIsCounted) {
  const fs::path base =
      fs::path(::testing::TempDir()) / ("runner-stripped-" + std::to_string(::getpid()));
  const fs::path scenes = base / "scenes";
  const fs::path data = base / "data";
  fs::remove_all(base);
  fs::create_directories(scenes);
  fs::copy(fs::path(CLIENT_ASSETS_DIR) / "scenes", scenes, fs::copy_options::recursive);

  nlohmann::json main = nlohmann::json::parse(readWhole(scenes / "scMain.scene.json"));
  nlohmann::json* panel = nullptr;
  for (auto& root : main["objects"])
    if (root.value("name", "") == "캔버스")
      if (nlohmann::json* page = child(root, "page"))
        if (nlohmann::json* home = child(*page, "main"))
          if (nlohmann::json* top = child(*home, "top")) panel = child(*top, "apPanel");
  ASSERT_NE(panel, nullptr);
  auto& components = (*panel)["components"];
  const auto before = components.size();
  components.erase(std::remove_if(components.begin(), components.end(),
                                  [](const nlohmann::json& c) { return c["type"] == "ApPanel"; }),
                   components.end());
  ASSERT_EQ(components.size() + 1, before);
  std::ofstream(scenes / "scMain.scene.json") << main.dump();

  const ClientRun run =
      runClientWith("--data '" + data.string() + "' --scenes '" + scenes.string() + "'");
  fs::remove_all(base);
  std::filesystem::remove(testkit::SampleWorld::memoryFileFor(data));
  EXPECT_NE(warningsLine(run.output).find("missing component"), std::string::npos) << run.output;
  EXPECT_NE(run.errors.find("캔버스/page/main/top/apPanel has no ApPanel"), std::string::npos)
      << run.errors;
}
