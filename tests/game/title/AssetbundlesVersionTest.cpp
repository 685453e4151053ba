/*
 * Checks how a list of bundle versions is read from JSON and compared with remembered versions,
 * and how download sizes are summed and scaled. Parsing gives either a list or an error text. The
 * list then names its stale keys by comparing each entry with the integer stored under
 * "assetbundle_" plus the key. The size helpers work on plain 64-bit integers and report overflow
 * through a flag owned by the caller.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "title/AssetbundlesVersion.h"

namespace {

TEST(AssetbundlesVersionTest, ReadsEntriesInFileOrderLowerCased) {
  std::string error;
  auto list = AssetbundlesVersion::fromJson(
      R"({"bundles":[{"key":"ArmyBase","version":3},{"key":"locale_ko","version":1}]})", &error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->bundles.size(), 2u);
  EXPECT_EQ(list->bundles[0].key, "armybase");
  EXPECT_EQ(list->bundles[0].version, 3);
  EXPECT_EQ(list->bundles[1].key, "locale_ko");
}

TEST(AssetbundlesVersionTest, RefusesTextsThatAreNoListAndSkipsUnusableEntries) {
  // Each text is refused as a whole, with a null result and a filled error. The last two are valid
  // JSON objects, but "bundles" is no array in one and absent in the other.
  for (const char* bad : { "", "not json", "[]", R"({"bundles":3})", R"({"other":[]})" }) {
    std::string error;
    EXPECT_FALSE(AssetbundlesVersion::fromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Keys that would leave the cache folder, and versions that are no
  // whole number from 0 up, never reach the downloads.
  auto list = AssetbundlesVersion::fromJson(
      R"({"bundles":[{"key":"../x","version":1},{"key":"a/b","version":1},{"key":"ok","version":-1},
                     {"key":"ok","version":"2"},{"key":"ok","version":1.5},{"key":"","version":1},
                     7,{"version":1},{"key":"good","version":0}]})",
      nullptr);
  ASSERT_TRUE(list);
  // Of the nine entries only the last is kept. One bad entry costs only itself, not the list, and
  // a null error pointer is accepted.
  ASSERT_EQ(list->bundles.size(), 1u);
  EXPECT_EQ(list->bundles[0].key, "good");
}

TEST(AssetbundlesVersionTest, DeeplyNestedListIsRefusedWithoutWalkingIt) {
  // 604 bytes: one good entry, then an entry nested 280 levels deep.
  std::ifstream in(std::string(CLIENT_TESTING_DIR) +
                   "/fixtures/server/titlebundles/src/deepversionlist/assetbundlesversion.json");
  std::stringstream text;
  text << in.rdbuf();
  // Pins the fixture's size, because a file that could not be opened would give an empty text.
  // That is refused too, but for another reason than its depth.
  ASSERT_EQ(text.str().size(), 604u);
  std::string error;
  EXPECT_FALSE(AssetbundlesVersion::fromJson(text.str(), &error));
  EXPECT_NE(error.find("nests too deep"), std::string::npos) << error;

  // Within the limit, an unusable nested entry is skipped and named, not printed.
  auto list = AssetbundlesVersion::fromJson(
      R"({"bundles":[[[[[{"key":"x"}]]]],{"key":"common","version":2}]})", &error);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->bundles.size(), 1u);
  EXPECT_EQ(list->bundles[0].key, "common");
}

TEST(AssetbundlesVersionTest, StaleKeysCompareWithRememberedVersionsOncePerKey) {
  auto store = engine::KeyValueStore::openInMemory();
  AssetbundlesVersion list;
  list.addBundle({ "common", 2 });
  list.addBundle({ "sound", 1 });
  list.addBundle({ "armybase", 3 });
  // A second "common" entry: the key is still reported once, at its first position.
  list.addBundle({ "common", 2 });
  // Nothing remembered: absent reads as -1, so even version 0 is stale.
  list.addBundle({ "zero", 0 });
  EXPECT_EQ(list.staleKeys(*store),
            (std::vector<std::string> { "common", "sound", "armybase", "zero" }));

  // Only a listed version above the remembered one is stale. "sound" is listed as 1 and remembered
  // as 5, so it is left out, while "armybase" with 3 against 2 stays in.
  store->setInt("assetbundle_common", 2);
  store->setInt("assetbundle_sound", 5);
  store->setInt("assetbundle_armybase", 2);
  store->setInt("assetbundle_zero", 0);
  EXPECT_EQ(list.staleKeys(*store), (std::vector<std::string> { "armybase" }));
}

TEST(AssetbundlesVersionTest, ScalesTheDownloadSize) {
  struct Case {
    std::int64_t bytes;
    std::int64_t amount;
    const char* unit;
  };
  // A unit is left only above 1000, and division truncates: 1000 stays plain, 1001 becomes 1 K,
  // 1000999 becomes 1000 K and goes no further. 1500000 gives 1500 K and then 1 M. 2500 M stays as
  // it is, since no larger unit follows.
  for (const Case& c :
       { Case { 0, 0, "" }, Case { 1000, 1000, "" }, Case { 1001, 1, "K" },
         Case { 1000999, 1000, "K" }, Case { 1500000, 1, "M" }, Case { 2500000000, 2500, "M" } }) {
    const auto size = AssetbundlesVersion::scaleSize(c.bytes);
    EXPECT_EQ(size.amount, c.amount) << c.bytes;
    EXPECT_EQ(size.unit, c.unit) << c.bytes;
  }
}

TEST(AssetbundlesVersionTest, DownloadSizesAddUpWithoutOverflow) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  bool overflowed = false;
  // One flag is passed through the whole chain. 1500 and 2500 leave it false; kMax - 10 on top of
  // 4000 would pass the limit by 3990, so it is raised and the sum is held at kMax.
  std::int64_t total = AssetbundlesVersion::addSize(0, 1500, overflowed);
  total = AssetbundlesVersion::addSize(total, 2500, overflowed);
  EXPECT_EQ(total, 4000);
  EXPECT_FALSE(overflowed);
  // Two answers of nearly the largest size: the sum stays at the largest.
  total = AssetbundlesVersion::addSize(total, kMax - 10, overflowed);
  EXPECT_EQ(total, kMax);
  EXPECT_TRUE(overflowed);
  EXPECT_EQ(AssetbundlesVersion::addSize(total, kMax, overflowed), kMax);
  EXPECT_EQ(AssetbundlesVersion::scaleSize(kMax).unit, "M");
}

}  // namespace
