/*
 * Exercises the Spine loading half of TextureLoader: plain and lottery requests for a skeleton,
 * portrait requests for a skeleton with its material, and the per-folder memory cache behind them.
 * A request is answered from memory within the call when it can be; otherwise it waits for frames
 * to be stepped while a bundle is read. The counters matter as much as the assets, because other
 * code waits on them: a delivery callback lowers reqCount itself, while the loader lowers it when
 * a bundle is absent.
 */
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "title/TextureLoaderCallback.h"

using namespace loadertest;

namespace {

using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
using MaterialPtr = std::shared_ptr<const engine::Material>;

class SkeletonLoadingTest : public LoaderTest {
protected:
  // Lowers reqCount as a real requester must, since the loader leaves that to the callback on
  // delivery. The label shows which request was answered, and a null skeleton is noted as "none".
  TextureLoader::SpineCallback noteSkeleton(const std::string& label) {
    return [this, label](SkeletonPtr s, const LoadTarget&) {
      --TextureLoader::reqCount;
      got.push_back(label + ":" + (s ? s->name() : "none"));
    };
  }
  TextureLoader::SpineMaterialCallback notePortrait() {
    return [this](SkeletonPtr s, MaterialPtr m, const LoadTarget&) {
      --TextureLoader::reqCount;
      portraits.push_back({ s, m });
    };
  }

  std::vector<std::string> got;
  std::vector<std::pair<SkeletonPtr, MaterialPtr>> portraits;
};

TEST_F(SkeletonLoadingTest, UnitSkeletonLoadsOnceThenComesFromMemory) {
  addBundle("armybase");
  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject("ArmyBase", "hero", noteSkeleton("unit"), nullptr);
  // Battle preparation waits while this is above 0.
  ASSERT_TRUE(stepUntil([] { return TextureLoader::reqSpineCount > 0; }));
  // The count is already up while nothing has been delivered, so waiting on it does cover the
  // load.
  EXPECT_TRUE(got.empty());
  ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(TextureLoader::reqSpineCount, 0);
  // The bundle is searched for hero_SkeletonData.asset, while the cache entry is filed under the
  // plain model name hero.
  EXPECT_EQ(got, (std::vector<std::string> { "unit:hero_SkeletonData.asset" }));
  EXPECT_TRUE(TextureLoader::loadSpineFromMemory("ArmyBase", "hero"));

  ++TextureLoader::reqCount;
  TextureLoader::requestDSpineObject("ArmyBase", "hero", noteSkeleton("again"), nullptr);
  // No frame was stepped since the request, so the callback ran inside the call, from memory.
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(SkeletonLoadingTest, LotteryAndUnitRequestsForOneModelShareTheLoad) {
  addBundle("armybase");
  TextureLoader::requestGachaSpineObject("ArmyBase", "hero", noteSkeleton("gacha"), nullptr);
  TextureLoader::requestDSpineObject("ArmyBase", "hero", noteSkeleton("unit"), nullptr);
  // Both kinds of request queue under the same folder/model key; the answers then go out in the
  // order of asking.
  EXPECT_EQ(SpineWaiting::waitingCount("ArmyBase/hero"), 2u);
  ASSERT_TRUE(stepUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string> { "gacha:hero_SkeletonData.asset",
                                             "unit:hero_SkeletonData.asset" }));
  int starts = 0;
  // Counting the start line shows that one load served both waiting requests.
  for (const auto& line : engine::Console::lines())
    if (line.text.find("requestOnCoroutitneSpine Start:: key1 - ArmyBase/ key1 - "
                       "hero_SkeletonData.asset") != std::string::npos)
      ++starts;
  EXPECT_EQ(starts, 1);
}

TEST_F(SkeletonLoadingTest, MissingModelArrivesAsNothingWithTheRequestersLine) {
  addBundle("armybase");
  struct Case {
    bool gacha;
    const char* line;
  } cases[] = {
    { false, "## Request Spine : skelAnim is null, key1=ArmyBase/key2=ghost_SkeletonData.asset" },
    { true,
      "## Request Spine To Gacha : skelAnim is null, key1=ArmyBase/key2=ghost_SkeletonData.asset" },
  };
  for (const auto& c : cases) {
    // Both cases expect the same "x:none", so leftovers from the first would let the second pass
    // without doing anything.
    got.clear();
    engine::Console::clear();
    if (c.gacha)
      TextureLoader::requestGachaSpineObject("ArmyBase", "ghost", noteSkeleton("x"), nullptr);
    else
      TextureLoader::requestDSpineObject("ArmyBase", "ghost", noteSkeleton("x"), nullptr);
    ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0], "x:none");
    EXPECT_TRUE(engine::Console::contains(c.line)) << c.line;
    EXPECT_EQ(TextureLoader::reqSpineCount, 0);
  }
}

TEST_F(SkeletonLoadingTest, ARequestWithAFailureHandlerHearsOfEveryMiss) {
  using Request = void (*)(const std::string&, const std::string&, TextureLoader::SpineCallback,
                           LoadTarget, TextureLoader::TextureFailure);
  // The lottery's request and the plain one (the relation room's figure).
  for (const Request request : { Request(&TextureLoader::requestGachaSpineObject),
                                 Request(&TextureLoader::requestDSpineObject) }) {
    got.clear();
    int failures = 0;
    const auto failed = [&](const LoadTarget&) { ++failures; };
    // The key is refused within the call, before any frame; the two misses that follow need frames
    // to surface.
    request("ArmyBase", "../x", noteSkeleton("bad"), nullptr, failed);
    EXPECT_EQ(failures, 1) << "a refused key";
    request("RelationSD", "girl", noteSkeleton("gone"), nullptr, failed);
    ASSERT_TRUE(stepUntil([&] { return failures == 2; })) << "an absent bundle";
    addBundle("armybase");
    request("ArmyBase", "ghost", noteSkeleton("x"), nullptr, failed);
    ASSERT_TRUE(stepUntil([&] { return failures == 3; })) << "a model the bundle lacks";
    EXPECT_TRUE(got.empty()) << "the failure runs in place of the delivery";
    request("ArmyBase", "hero", noteSkeleton("hero"), nullptr, failed);
    ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
    // failures grew 1, 2, 3 over the three kinds of miss, and the good request must leave it at 3.
    EXPECT_EQ(failures, 3);
  }
}

TEST_F(SkeletonLoadingTest, AbsentBundleLowersBothCounts) {
  // Set by hand for the two requests below. Their callbacks do not run when the bundle is absent,
  // so the loader has to take the count from 2 to 0 itself.
  TextureLoader::reqCount = 2;
  TextureLoader::requestDSpineObject("RelationSD", "girl", noteSkeleton("a"), nullptr);
  TextureLoader::requestDSpineObject("RelationSD", "girl", noteSkeleton("b"), nullptr);
  step(5);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(TextureLoader::reqSpineCount, 0);
  EXPECT_FALSE(TextureLoader::isLoadingSpine);
}

TEST_F(SkeletonLoadingTest, BuiltInSkeletonArrivesAtOnceAndIsNotKept) {
  // No bundle was added and no frame is stepped, so the skeleton comes from the built-in resources
  // during the call. It is not cached, so a later request has to look there again.
  TextureLoader::requestDSpineObject("ArmyBase", "builtin_unit", noteSkeleton("b"), nullptr);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0], "b:none");
  EXPECT_FALSE(TextureLoader::loadSpineFromMemory("ArmyBase", "builtin_unit"));
}

TEST_F(SkeletonLoadingTest, FolderHoldsAtMostItsLimitUnlessTold) {
  struct Case {
    const char* folder;
    // Folder names are matched by exact case: CharMain may hold 31 entries, but charmain gets the
    // ordinary 15.
    std::size_t limit;
  } cases[] = { { "ArmyBase", 15 }, { "CharMain", 31 }, { "CharLeader", 31 }, { "charmain", 15 } };
  auto asset = std::make_shared<engine::SkeletonData>("s");
  for (const auto& c : cases) {
    // The last argument false applies the limit, and filling a folder exactly to it drops nothing.
    for (std::size_t i = 0; i < c.limit; ++i)
      TextureLoader::saveSpineToMemory(c.folder, "m" + std::to_string(i), asset, false);
    EXPECT_EQ(TextureLoader::spineCache[c.folder].size(), c.limit) << c.folder;
    // An entry already there is never replaced, and does not count again.
    TextureLoader::saveSpineToMemory(c.folder, "m0", nullptr, false);
    EXPECT_EQ(TextureLoader::loadSpineFromMemory(c.folder, "m0"), asset);

    // A new name beyond the limit empties the folder and is not stored either: 15 entries and one
    // more leave 0, not 1.
    TextureLoader::saveSpineToMemory(c.folder, "one_more", asset, false);
    EXPECT_TRUE(TextureLoader::spineCache[c.folder].empty()) << c.folder;
    EXPECT_FALSE(TextureLoader::loadSpineFromMemory(c.folder, "one_more"));

    // With true the limit is ignored, so ArmyBase grows to 20 entries and CharMain to 36.
    for (std::size_t i = 0; i < c.limit + 5; ++i)
      TextureLoader::saveSpineToMemory(c.folder, "s" + std::to_string(i), asset, true);
    EXPECT_EQ(TextureLoader::spineCache[c.folder].size(), c.limit + 5) << c.folder;
  }
}

TEST_F(SkeletonLoadingTest, PortraitDeliversSkeletonAndMaterialThenFromMemory) {
  addBundle("armybase");
  ++TextureLoader::reqCount;
  TextureLoader::requestObjectDialoge("ArmyBase", "hero", notePortrait(), nullptr, false);
  ASSERT_TRUE(stepUntil([&] { return !portraits.empty(); }));
  ASSERT_TRUE(portraits[0].first);
  ASSERT_TRUE(portraits[0].second);
  EXPECT_EQ(portraits[0].second->shader(), "Spine/Skeleton");
  EXPECT_EQ(TextureLoader::reqSpineCount, 0);
  // A portrait is cached as two entries with suffixed names, unlike the plain name used by a unit
  // request for the same model.
  EXPECT_TRUE(TextureLoader::loadSpineFromMemory("ArmyBase", "hero_SkeletonData"));
  EXPECT_TRUE(TextureLoader::loadSpineFromMemory("ArmyBase", "hero_Material"));

  ++TextureLoader::reqCount;
  TextureLoader::requestObjectDialoge("ArmyBase", "hero", notePortrait(), nullptr, false);
  ASSERT_EQ(portraits.size(), 2u);
  // The pairs hold shared pointers, so equality means the very same two objects were handed out
  // again.
  EXPECT_EQ(portraits[1], portraits[0]);
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(SkeletonLoadingTest, PortraitWithoutMaterialStillDeliversItsSkeleton) {
  addBundle("armybase");
  // Without its material the portrait is still delivered, with a null second pointer that the
  // callback must be ready for.
  TextureLoader::requestObjectDialoge("ArmyBase", "bare", notePortrait(), nullptr, false);
  ASSERT_TRUE(stepUntil([&] { return !portraits.empty(); }));
  EXPECT_TRUE(portraits[0].first);
  EXPECT_FALSE(portraits[0].second);
  // Only one half is cached, so the next request loads again.
  TextureLoader::requestObjectDialoge("ArmyBase", "bare", notePortrait(), nullptr, false);
  // Still 1 right after the call: an answer from memory would already have made it 2.
  EXPECT_EQ(portraits.size(), 1u);
}

TEST_F(SkeletonLoadingTest, PortraitWithoutBundleIsLoggedAndReleased) {
  // Stands for the one request below, whose callback will not run, so the loader has to bring this
  // back to 0.
  TextureLoader::reqCount = 1;
  TextureLoader::requestObjectDialoge("CharLeader", "lord", notePortrait(), nullptr, false);
  step(5);
  EXPECT_TRUE(portraits.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(engine::Console::contains("[TextureLoader spine and material request fail]"));
  // The loading flag has to fall after a failure too, not only after a delivery.
  EXPECT_FALSE(TextureLoader::isLoadingSpineMaterial);
}

}  // namespace
