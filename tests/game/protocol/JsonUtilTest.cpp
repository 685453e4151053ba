/*
 * Checks that the bundle version list is created once and afterwards only read, and that a sample
 * record survives being written to a JSON file and loaded again. Each test works in its own
 * temporary folder through a tool component whose dataPath points there. What the tool read is
 * judged by the lines it leaves on the engine console.
 */
#include "protocol/JsonUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "protocol/JsonClass.h"
#include "title/AssetbundlesVersion.h"
#include "title/BUNDLE_KEY.h"

namespace fs = std::filesystem;

class JsonUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    // The process id keeps runs in parallel processes apart; the folder is removed before use in
    // case an earlier run left one behind.
    folder = fs::temp_directory_path() / ("jsonutil-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    tool = engine::Object::create("tool")->addComponent<JsonUtil>();
    tool->dataPath = folder;
  }
  void TearDown() override {
    engine::Engine::reset();
    fs::remove_all(folder);
  }
  // Counts lines that contain the text anywhere. The console is cleared only in SetUp, so counts
  // add up over several runs within one test.
  static int linesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Console::lines())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }
  fs::path folder;
  JsonUtil* tool { nullptr };
};

TEST_F(JsonUtilTest, FirstRunWritesEveryBundleAtVersionOneLaterRunsOnlyRead) {
  ASSERT_TRUE(tool->makeAndCheckVersionList());
  const fs::path file = folder / "AssetBundles" / "Input" / "AssetbundlesVersion.json";
  const auto text = engine::files::readText(file);
  ASSERT_TRUE(text);
  std::string error;
  const auto list = AssetbundlesVersion::fromJson(*text, &error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->bundles.size(), kBundleKeyNames.size());
  for (std::size_t i = 0; i < kBundleKeyNames.size(); ++i) {
    // The list follows the order of the enum, so an index converts straight to its key.
    EXPECT_EQ(list->bundles[i].key, bundleName(static_cast<BUNDLE_KEY>(i)));
    EXPECT_EQ(list->bundles[i].version, 1);
  }
  EXPECT_EQ(linesWith("armybase/1"), 1);

  // A list edited by hand is read, not replaced.
  ASSERT_TRUE(JsonUtil::CreateJsonFile(file.parent_path(), "AssetbundlesVersion",
                                       R"({"bundles":[{"key":"equip","version":7}]})"));
  ASSERT_TRUE(tool->makeAndCheckVersionList());
  EXPECT_EQ(linesWith("equip/7"), 1);
  // This is still the line from the first run; a second one would mean that the edited list had
  // been replaced or extended.
  EXPECT_EQ(linesWith("armybase/1"), 1);
}

TEST_F(JsonUtilTest, TheSampleRecordGoesThroughAFileUnchanged) {
  const JsonClass sample(true);
  ASSERT_TRUE(JsonUtil::CreateJsonFile(folder, "sample", JsonUtil::ObjectToJson(sample)));
  const auto back = JsonUtil::LoadJsonFile<JsonClass>(folder, "sample");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->i, 10);
  EXPECT_FLOAT_EQ(back->f, 99.9f);
  EXPECT_TRUE(back->b);
  EXPECT_FLOAT_EQ(back->v.y, 21.2f);
  EXPECT_EQ(back->str, "JSON Test String");
  EXPECT_EQ(back->iArray, sample.iArray);
  EXPECT_EQ(back->iList, (std::vector<std::int32_t> { 0, 2, 4, 6, 8 }));
  // A file that does not exist gives an empty result.
  EXPECT_FALSE(JsonUtil::LoadJsonFile<JsonClass>(folder, "missing"));
}
