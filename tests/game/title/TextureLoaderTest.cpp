/*
 * Drives TextureLoader through whole requests for textures, texts and sounds, with bundles
 * registered by the fixture and frames advanced by step and stepUntil. A request either answers
 * inside the call, from memory or the built-in resources, or joins a waiting list until its load
 * ends in a later frame. TextureLoader::reqCount is the balance most tests check: the requester
 * raises it, and either the completion callback or the loader lowers it, so zero means nobody was
 * left waiting. The loader's state is static and shared by its requests, so tests compare
 * deliveries, waiting counts, the memory cache and the loading flag side by side.
 */
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "engine/ui/RawImage.h"
#include "title/ImageLoader.h"
#include "title/TextureLoaderCallback.h"

using namespace loadertest;
using engine::Texture;

namespace {

using TexturePtr = std::shared_ptr<const Texture>;

// One callback as it happened. An entry with a null texture means the callback ran with nothing,
// which is a different outcome from no entry at all.
struct Delivery {
  int requester { 0 };
  TexturePtr texture;
  // Frame in which the callback ran; equal values show one load answering several waiters, a
  // larger one shows a later load.
  std::int64_t frame { 0 };
};

// Collects callbacks in a member because many run frames after requestNoted has returned, so the
// list must outlive the call that caused it.
class TextureLoaderTest : public LoaderTest {
protected:
  // A texture request whose callback notes who got what, and when.
  void requestNoted(const std::string& key1, const std::string& key2, int requester) {
    // Raised before the call, because a cached, built-in or refused request can lower the count
    // before request returns.
    ++TextureLoader::reqCount;
    TextureLoader::request(
        key1, key2,
        [this, requester](TexturePtr t, const LoadTarget&) {
          // The callback takes its own request off the count. Where the load ends without a
          // callback the loader does this instead, so each request is counted down by one side
          // only.
          --TextureLoader::reqCount;
          deliveries.push_back({ requester, std::move(t), frame() });
        },
        nullptr, "png");
  }

  engine::RawImage* rawImage(const std::string& name) {
    return engine::Object::create(name)->addComponent<engine::RawImage>();
  }

  std::vector<Delivery> deliveries;
};

// Three requests for one picture must end in one shared texture object, with each widget handed
// back to the callback that was given for it.
TEST_F(TextureLoaderTest, RequestsForOneLoadingTextureShareTheLoadAndKeepTheirTargets) {
  addBundle("equip");
  std::vector<engine::RawImage*> widgets { rawImage("a"), rawImage("b"), rawImage("c") };
  for (auto* w : widgets) {
    // Switched off first, so that the enabled check after the load proves the completion step
    // reached this widget.
    w->setEnabled(false);
    ++TextureLoader::reqCount;
    TextureLoader::request("Equip", "sword", &ImageLoader::procImgMain, w, "png");
  }
  // The requests said "Equip" but wait under "equip/sword": the folder is lower-cased for the
  // waiting key.
  EXPECT_EQ(TextureWaiting::waitingCount("equip/sword"), 3u);
  EXPECT_FALSE(widgets[0]->hasTexture());

  ASSERT_TRUE(stepUntil([&] { return TextureLoader::reqCount == 0; }));
  const TexturePtr first = widgets[0]->texture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 4);
  for (auto* w : widgets) {
    // Compares pointers, not pixels: equal handles prove that one decoded texture serves all
    // three.
    EXPECT_EQ(w->texture(), first) << w->object()->name();
    EXPECT_TRUE(w->enabled());
  }
  EXPECT_EQ(TextureWaiting::waitingCount("equip/sword"), 0u);
  EXPECT_EQ(TextureLoader::loadFromMemory("Equip", "sword"), first);
  EXPECT_FALSE(TextureLoader::isLoadingTexture);
}

// Requests 0, 1 and 2 wait on the same key, so one load answers them within one frame, first come
// first served.
TEST_F(TextureLoaderTest, WaitersAreServedInJoiningOrder) {
  addBundle("equip");
  for (int i = 0; i < 3; ++i) requestNoted("equip", "shield", i);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 3; }));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(deliveries[i].requester, i);
    EXPECT_EQ(deliveries[i].texture, deliveries[0].texture);
    EXPECT_EQ(deliveries[i].frame, deliveries[0].frame);
  }
}

TEST_F(TextureLoaderTest, CachedAndBuiltInTexturesArriveBeforeRequestReturns) {
  addBundle("equip");
  requestNoted("equip", "sword", 0);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 1; }));

  requestNoted("equip", "sword", 1);
  // No step lies between the request and this check, so the second delivery must have come from
  // memory inside the call.
  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[1].texture, deliveries[0].texture);

  // Built-in results are not kept by the loader: each request looks again.
  for (int i = 2; i < 4; ++i) {
    requestNoted("COMMON", "builtin_bg", i);
    // The two earlier deliveries make this an index count: after request i there are i + 1
    // entries, again without a step.
    ASSERT_EQ(deliveries.size(), static_cast<std::size_t>(i + 1));
    ASSERT_TRUE(deliveries.back().texture);
    EXPECT_EQ(deliveries.back().texture->width(), 6);
  }
  EXPECT_FALSE(TextureLoader::loadFromMemory("COMMON", "builtin_bg"));
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

// Different pictures do not load side by side. The strict comparison of frames fails if both loads
// finish together, even when their order is right.
TEST_F(TextureLoaderTest, SecondTextureWaitsUntilFirstIsDelivered) {
  addBundle("equip");
  requestNoted("equip", "sword", 0);
  requestNoted("equip", "shield", 1);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 2; }));
  EXPECT_EQ(deliveries[0].requester, 0);
  EXPECT_EQ(deliveries[1].requester, 1);
  EXPECT_GT(deliveries[1].frame, deliveries[0].frame);
}

TEST_F(TextureLoaderTest, OnePictureUnderTwoFolderSpellingsLoadsAndCachesOnce) {
  addBundle("equip");
  requestNoted("Equip", "sword", 0);
  requestNoted("equip", "sword", 1);
  // One load, both waiting on it.
  EXPECT_EQ(TextureWaiting::waitingCount("equip/sword"), 2u);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 2; }));
  ASSERT_TRUE(deliveries[0].texture);
  EXPECT_EQ(deliveries[1].texture, deliveries[0].texture);
  EXPECT_EQ(deliveries[0].frame, deliveries[1].frame);
  // The cache is nested, folder first and then name. Two spellings of the folder must leave one
  // outer entry with one inner entry.
  ASSERT_EQ(TextureLoader::cache.size(), 1u);
  EXPECT_EQ(TextureLoader::cache.begin()->second.size(), 1u);
  // A third spelling is served from memory before the request returns.
  requestNoted("EQUIP", "sword", 2);
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[2].texture, deliveries[0].texture);
  EXPECT_EQ(TextureLoader::loadFromMemory("eQuIp", "sword"), deliveries[0].texture);
  // The name keeps its case.
  EXPECT_FALSE(TextureLoader::loadFromMemory("Equip", "SWORD"));
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

// The folder matches in any case but as a whole word, so "commons" misses; the name must match
// exactly, so "BUILTIN_BG" misses even in the right folder.
TEST_F(TextureLoaderTest, BuiltInFolderIsFoundInAnyCaseAndRefusedKeysStayRefused) {
  struct Case {
    std::string folder, name;
    bool found;
  };
  const std::vector<Case> cases {
    { "COMMON", "builtin_bg", true },   { "common", "builtin_bg", true },
    { "CoMmOn", "builtin_bg", true },   { "common", "BUILTIN_BG", false },
    { "ui/slot", "builtin_bg", false }, { "commons", "builtin_bg", false },
  };
  int requester = 0;
  for (const Case& c : cases) {
    // Emptied for each case so that one entry, or none, speaks for this case alone.
    deliveries.clear();
    requestNoted(c.folder, c.name, requester++);
    if (c.found) {
      ASSERT_EQ(deliveries.size(), 1u) << c.folder;
      ASSERT_TRUE(deliveries[0].texture) << c.folder;
      EXPECT_EQ(deliveries[0].texture->width(), 6);
    } else {
      // No built-in picture and no bundle: the load ends without callback.
      EXPECT_TRUE(deliveries.empty()) << c.folder << "/" << c.name;
    }
  }
  // The misses may need some frames to end. Found pictures were already counted down by their
  // callbacks, so the loader has to account for the rest.
  step(5);
  EXPECT_EQ(TextureLoader::reqCount, 0);
  deliveries.clear();
  // Both keys lead back to the built-in picture through a parent step. They are turned away within
  // the call, as no frame is stepped before the checks.
  requestNoted("common/..", "builtin_bg", 99);
  requestNoted("COMMON", "../COMMON/builtin_bg", 98);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

// A folder without a bundle differs from a bundle without the asset: here no callback runs, and
// the loader itself takes all three waiters off the count.
TEST_F(TextureLoaderTest, AbsentBundleReleasesEveryWaiterWithoutCallback) {
  for (int i = 0; i < 3; ++i) requestNoted("Gift", "rose", i);
  EXPECT_EQ(TextureLoader::reqCount, 3);
  step(5);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(TextureWaiting::waitingCount("Gift/rose"), 0u);
  EXPECT_FALSE(TextureLoader::isLoadingTexture);

  // The key is free again: once the bundle is there, a new request loads.
  TextureLoader::addAssetBundle("gift", bundle("equip"));
  // The bundle registered as "gift" is the one named equip, which is why a sword can be found
  // under the folder "Gift".
  requestNoted("Gift", "sword", 9);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 1; }));
  EXPECT_TRUE(deliveries[0].texture);
}

// When the bundle exists but cannot give a texture, the callback does run, with null. That covers
// both an asset of another kind and a name the bundle lacks.
TEST_F(TextureLoaderTest, AssetMissingOrOfAnotherKindArrivesAsNothing) {
  addBundle("equip");
  requestNoted("equip", "readme", 0);
  requestNoted("equip", "nothing_here", 1);
  ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 2; }));
  EXPECT_FALSE(deliveries[0].texture);
  EXPECT_FALSE(deliveries[1].texture);
  EXPECT_TRUE(engine::Console::contains("##assetbundle texture is null : key1=equip, key2=readme"));
  // The failed texture request must not leave the text asset, or anything else, under these keys.
  EXPECT_FALSE(TextureLoader::loadFromMemory("equip", "readme"));

  // A text cached under the same keys answers a texture request with
  // nothing, at once and without a load.
  TextureLoader::saveToMemory("equip", "story", std::make_shared<engine::TextAsset>("story", "x"));
  requestNoted("equip", "story", 2);
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_FALSE(deliveries[2].texture);
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(TextureLoaderTest, KeysThatLookLikePathsAreRefused) {
  addBundle("equip");
  // Covers a parent step in front and in the middle, a backslash, a leading slash and an embedded
  // zero. The explicit length 5 matters: without it the string would end at the zero and become
  // the ordinary key "sw".
  const std::string refused[] = { "../equip", "a\\b", "/etc", std::string("sw\0rd", 5), "x/../y" };
  int calls = 0;
  for (const auto& bad : refused) {
    // The bad key goes into a different place for each kind: the name for textures, the folder for
    // texts and Spine objects, the last of three keys for sounds.
    for (int kind = 0; kind < 4; ++kind) {
      engine::Console::clear();
      // Plays the part of the caller's own raise. Setting it anew for each kind means zero shows
      // exactly one decrease, where a second one would give -1.
      TextureLoader::reqCount = 1;
      switch (kind) {
        case 0:
          TextureLoader::request(
              "equip", bad, [&](TexturePtr, const LoadTarget&) { ++calls; }, nullptr);
          break;
        case 1:
          TextureLoader::requestText(bad, "notice", [&](auto) { ++calls; });
          break;
        case 2:
          TextureLoader::requestSound("Sound", "effect", bad, [&](auto) { ++calls; });
          break;
        case 3:
          TextureLoader::requestDSpineObject(
              bad, "hero", [&](auto, const LoadTarget&) { ++calls; }, nullptr);
          break;
      }
      EXPECT_EQ(TextureLoader::reqCount, 0) << "kind " << kind;
      EXPECT_TRUE(engine::Console::contains("##TextureLoader refused asset key"))
          << "kind " << kind;
    }
  }
  // Gives a callback that was merely delayed the chance to show up before the count of calls is
  // checked.
  step(5);
  EXPECT_EQ(calls, 0);
}

// "equip" and "Equip" are one key, and the second registration is dropped rather than replacing a
// bundle that loads may already be using.
TEST_F(TextureLoaderTest, FirstRegisteredBundleStays) {
  auto first = bundle("equip");
  TextureLoader::addAssetBundle("equip", first);
  TextureLoader::addAssetBundle("Equip", bundle("sound"));
  ASSERT_EQ(TextureLoader::cacheAssetBundle.size(), 1u);
  EXPECT_EQ(TextureLoader::cacheAssetBundle.at("equip"), first);
}

TEST_F(TextureLoaderTest, TextLoadsFromBundleThenFromMemory) {
  addBundle("equip");
  std::vector<std::shared_ptr<const engine::TextAsset>> got;
  auto note = [&](std::shared_ptr<const engine::TextAsset> t) { got.push_back(std::move(t)); };
  TextureLoader::requestText("equip", "notice", note);
  // A texture of the same path does not join the text's load.
  requestNoted("equip", "notice", 0);
  // Each kind of asset has its own waiting list, so the same path counts once in each and neither
  // request is answered with the other's type.
  EXPECT_EQ(TextWaiting::waitingCount("equip/notice"), 1u);
  EXPECT_EQ(TextureWaiting::waitingCount("equip/notice"), 1u);
  ASSERT_TRUE(stepUntil([&] { return got.size() == 1 && deliveries.size() == 1; }));
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->text(), "장비 안내\n");
  EXPECT_FALSE(deliveries[0].texture);

  // The text is in memory by now, so the answer is there on return and is the same object as
  // before.
  TextureLoader::requestText("equip", "notice", note);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], got[0]);
}

// The name of the clip delivered reveals which asset was loaded, and with it which request chose
// the file extension.
TEST_F(TextureLoaderTest, PlainAndBattleSoundOfOneKeyShareTheLoad) {
  addBundle("sound");
  std::vector<std::string> got;
  TextureLoader::requestSound("Sound", "effect", "click", [&](auto clip) {
    got.push_back(clip ? "plain " + clip->name() : "");
  });
  TextureLoader::requestDefenceSound(
      "Sound", "effect", "click",
      [&](auto clip) { got.push_back(clip ? "battle " + clip->name() : ""); }, "wav");
  // Nobody asked for this clip before, so its own "wav" counts, unlike the click request above,
  // which joins a load already chosen.
  TextureLoader::requestDefenceSound(
      "Sound", "effect", "hit",
      [&](auto clip) { got.push_back(clip ? "battle " + clip->name() : ""); }, "wav");
  ASSERT_TRUE(stepUntil([&] { return got.size() == 3; }));
  // The plain request came first, so its ".mp3" asset served both.
  EXPECT_EQ(got,
            (std::vector<std::string> { "plain click.mp3", "battle click.mp3", "battle hit.wav" }));
  // A clip loaded by a battle request is found by the plain lookup too; ClearCache then drops it.
  EXPECT_TRUE(TextureLoader::loadSoundFromMemory("Sound", "effect", "hit"));
  TextureLoader::ClearCache();
  EXPECT_FALSE(TextureLoader::loadSoundFromMemory("Sound", "effect", "hit"));
}

// No bundle is registered here, yet clips arrive within the call. They come from the built-in
// resources and, as the lookup afterwards shows, are not kept in memory.
TEST_F(TextureLoaderTest, TitleAndMinigameClipsNeverTouchABundle) {
  std::vector<TextureLoader::ClipPtr> got;
  auto note = [&](TextureLoader::ClipPtr clip) { got.push_back(std::move(clip)); };
  TextureLoader::requestSound("Sound", "bgm", "title", note);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0]);
  EXPECT_FALSE(TextureLoader::loadSoundFromMemory("Sound", "bgm", "title"));

  TextureLoader::requestSound("Sound", "effect", "mgClick", note);
  EXPECT_EQ(got.size(), 2u);

  // Missing from the built-in resources: no callback, the count drops.
  TextureLoader::reqCount = 1;
  TextureLoader::requestSound("Sound", "effect", "mgBomb", note);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(SoundWaiting::waitingCount("Sound/effect/mgBomb"), 0u);
}

// Stopping the host must undo everything a running load holds: the loading flag, the waiting list
// and the count. A flag left set would block later textures.
TEST_F(TextureLoaderTest, StoppedLoadOpensItsGateAndReleasesItsWaiters) {
  addBundle("equip");
  requestNoted("equip", "sword", 0);
  requestNoted("equip", "sword", 1);
  step();  // the cache is ready and the load has begun
  ASSERT_TRUE(TextureLoader::isLoadingTexture);
  // Switching the host off stops its routines at once.
  hostObject->setActive(false);
  // No step follows the switch-off, so the release has to happen inside setActive.
  EXPECT_TRUE(deliveries.empty());
  EXPECT_FALSE(TextureLoader::isLoadingTexture);
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(TextureWaiting::waitingCount("equip/sword"), 0u);
}

// With no host there is nothing to run the load on; the request must still be taken off the count
// instead of waiting forever.
TEST_F(TextureLoaderTest, RequestWithoutHostEndsWithoutCallback) {
  TextureLoader::host = nullptr;
  addBundle("equip");
  requestNoted("equip", "sword", 0);
  step(3);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(engine::Console::contains("##TextureLoader no host to load on"));
}

TEST_F(TextureLoaderTest, InitEmptiesCachesAndPointsCallbackAtOverlayRemoval) {
  addBundle("equip");
  TextureLoader::saveToMemory("a", "b", std::make_shared<engine::TextAsset>("b", ""));
  // One entry of each sort is stored, because ClearCache treats them differently: the Spine entry
  // goes, while the text stays until init.
  TextureLoader::saveSpineToMemory("ArmyBase", "hero", std::make_shared<engine::Material>("m"),
                                   false);
  TextureLoader::ClearCache();
  EXPECT_TRUE(TextureLoader::loadFromMemory("a", "b"));
  EXPECT_FALSE(TextureLoader::loadSpineFromMemory("ArmyBase", "hero"));

  // A leftover count from an earlier session, which init has to reset.
  TextureLoader::reqCount = 4;
  TextureLoader::init(host);
  EXPECT_FALSE(TextureLoader::loadFromMemory("a", "b"));
  EXPECT_TRUE(TextureLoader::cacheAssetBundle.empty());
  EXPECT_EQ(TextureLoader::reqCount, 0);

  // The page manager may fill its slot after init.
  int removed = 0;
  TextureLoader::removePageLoadingHook = [&] { ++removed; };
  ASSERT_TRUE(TextureLoader::callback);
  // The hook was filled after init, so this passes only if callback looks it up when it runs.
  TextureLoader::callback();
  EXPECT_EQ(removed, 1);
}

}  // namespace

TEST_F(TextureLoaderTest, AFailureHandlerHearsOfEveryPictureThatCannotCome) {
  // Each requester hears with its own target, in place of its completion
  // callback; the loader takes every such requester off the count.
  std::vector<std::string> failed;
  std::vector<std::string> delivered;
  // Names each target after its keys, so the two lists read as paths. The failure handler leaves
  // reqCount alone because the loader lowers it for failed requests; only the completion callback
  // does so itself.
  auto request = [&](const std::string& key1, const std::string& key2) {
    ++TextureLoader::reqCount;
    engine::RawImage* target = rawImage(key1 + "/" + key2);
    TextureLoader::request(
        key1, key2,
        [&delivered](TexturePtr t, const LoadTarget& to) {
          --TextureLoader::reqCount;
          if (t) delivered.push_back(to.get<engine::RawImage>()->object()->name());
        },
        target, "png",
        [&failed](const LoadTarget& to) {
          failed.push_back(to.get<engine::RawImage>()->object()->name());
        });
  };

  request("equip", "../sword");  // refused at once
  EXPECT_EQ(failed, (std::vector<std::string> { "equip/../sword" }));
  addBundle("equip");
  request("Gift", "rose");                   // no bundle for the folder
  request("equip", "nothing_here");          // the bundle lacks it
  // Same missing asset as the request before. The one with a handler hears of a failure, this one
  // gets its callback with a null texture.
  requestNoted("equip", "nothing_here", 7);  // no handler: nothing delivered
  request("equip", "sword");                 // comes
  ASSERT_TRUE(stepUntil([&] { return failed.size() == 3 && !delivered.empty(); }));
  EXPECT_EQ(failed,
            (std::vector<std::string> { "equip/../sword", "Gift/rose", "equip/nothing_here" }));
  EXPECT_EQ(delivered, (std::vector<std::string> { "equip/sword" }));
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_FALSE(deliveries[0].texture);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  // A load stopped with its host.
  failed.clear();
  request("equip", "shield");
  // No step is needed here: the earlier loads left the cache ready, so the load begins within the
  // request.
  ASSERT_TRUE(TextureLoader::isLoadingTexture);
  hostObject->setActive(false);
  // The handler runs during the switch-off itself, with its target still alive.
  EXPECT_EQ(failed, (std::vector<std::string> { "equip/shield" }));
  EXPECT_EQ(TextureLoader::reqCount, 0);
}
