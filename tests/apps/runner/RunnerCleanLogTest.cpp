// The runner's main job in its own sample world writes nothing on standard
// error and logs no warning of a broken scene (a child a component binds by
// path, a field value that cannot be used, a component a page expects, a
// copy that cannot be made, a missing animation or animator parameter), and
// a scene object stripped of the component its page expects, or of a child
// its component binds, shows up in that count.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// Runs the client in its own world on a copy of the shipped scenes whose
// home panel `edit` changes.
ClientRun runWithHomePanel(const std::string& tag,
                           const std::function<void(nlohmann::json&)>& edit) {
  const fs::path base =
      fs::path(::testing::TempDir()) / ("runner-" + tag + "-" + std::to_string(::getpid()));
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
  EXPECT_NE(panel, nullptr);
  if (!panel) return {};
  edit(*panel);
  std::ofstream(scenes / "scMain.scene.json") << main.dump();

  ClientRun run =
      runClientWith("--data '" + data.string() + "' --scenes '" + scenes.string() + "'");
  fs::remove_all(base);
  std::filesystem::remove(testkit::SampleWorld::memoryFileFor(data));
  return run;
}

}  // namespace

TEST(RunnerCleanLogTest, TheMainJobLogsNoBrokenSceneWarning) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_EQ(warningsLine(run.output), "none") << run.errors;
}

// Standard error carries warnings, errors and the reasons of a run that
// ends short; a clean main job has none of them.
TEST(RunnerCleanLogTest, TheMainJobWritesNothingOnStandardError) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_EQ(run.errors, "");
}

TEST(RunnerCleanLogTest, AHomePanelWithoutItsComponentIsCounted) {
  const ClientRun run = runWithHomePanel("stripped", [](nlohmann::json& panel) {
    auto& components = panel["components"];
    const auto before = components.size();
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const nlohmann::json& c) { return c["type"] == "ApPanel"; }),
                     components.end());
    EXPECT_EQ(components.size() + 1, before);
  });
  EXPECT_NE(warningsLine(run.output).find("missing component"), std::string::npos) << run.output;
  EXPECT_NE(run.errors.find("캔버스/page/main/top/apPanel has no ApPanel"), std::string::npos)
      << run.errors;
}

// A child the panel's component binds by path, taken out of the scene: the
// loader makes nothing in its place and the line counts it.
TEST(RunnerCleanLogTest, AHomePanelMissingAChildItBindsIsCounted) {
  const ClientRun run = runWithHomePanel("unbound", [](nlohmann::json& panel) {
    auto& children = panel["children"];
    const auto before = children.size();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const nlohmann::json& c) { return c["name"] == "text"; }),
                   children.end());
    EXPECT_EQ(children.size() + 1, before);
  });
  EXPECT_NE(warningsLine(run.output).find("missing object"), std::string::npos) << run.output;
  EXPECT_NE(run.errors.find("/캔버스/page/main/top/apPanel: ApPanel expects 'text'"),
            std::string::npos)
      << run.errors;
}
