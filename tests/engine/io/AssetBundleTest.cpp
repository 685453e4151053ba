/*
 * Opens asset bundles, which are zip archives with an index.json naming each asset's kind and
 * file, and checks what they list, load and refuse. Some bundles are fixtures on disk; the others
 * are zipped by the test with libzip and opened from memory. An asset loads either at once or
 * through an operation that completes when the shared load poller is next polled. Bad bundles come
 * back as an error text and bad assets as null, so the tests look at values and expect no
 * exceptions.
 */
#include "engine/io/AssetBundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds the built bundles and, under src, the files they were made from, which some tests read to
// compare with.
const fs::path kBundles = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "bundles";

using Files = std::vector<std::pair<std::string, std::string>>;

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's directory.
    m_dir = fs::temp_directory_path() / ("asset_bundle_test_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    // Lets a later Console::contains see only what this test has logged.
    Console::clear();
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    // The skeleton test registers a decoder that refers to a local variable of its own. Left
    // registered, it would point at a dead variable once that test has returned.
    AssetDecoders::set(AssetKind::SkeletonData, nullptr);
  }

  // An archive holding the given files in that order, as bytes.
  std::vector<std::uint8_t> makeZip(const Files& files) {
    // The counter gives each archive of a test its own file, as several are made within one test.
    fs::path path = m_dir / ("made" + std::to_string(m_made++) + ".zip");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_TRUE(archive);
    for (const auto& [name, body] : files) {
      // The last argument, 0, means that libzip neither copies nor frees the buffer. It reads the
      // body only in zip_close, so the files must outlive that call, as the caller's argument
      // does.
      zip_source_t* source = zip_source_buffer(archive, body.data(), body.size(), 0);
      EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Nothing is written to disk before this call, so the bytes can only be read back after it.
    EXPECT_EQ(zip_close(archive), 0);
    return files::readBytes(path).value_or(std::vector<std::uint8_t>{});
  }

  fs::path m_dir;
  int m_made{0};
};

// A failed open is recorded with its error text and gives a null pointer, which callers can assert
// on.
std::shared_ptr<AssetBundle> openFixture(const std::string& name) {
  auto opened = AssetBundle::openFile(kBundles / (name + ".bundle"));
  EXPECT_TRUE(opened.bundle) << opened.error;
  return opened.bundle;
}

// The entries go in as raw JSON, already joined by commas and not checked, so that tests can also
// put malformed ones into the list.
std::string index(const std::string& entries) {
  return "{\"assets\":[" + entries + "]}";
}

}  // namespace

TEST_F(AssetBundleTest, OpensScriptMadeBundleAndListsTypedEntries) {
  auto bundle = openFixture("common");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "common");
  ASSERT_EQ(bundle->entries().size(), 4u);
  EXPECT_EQ(bundle->entries()[0].name, "bg_main");
  EXPECT_EQ(bundle->entries()[0].file, "textures/bg_main.png");

  struct Case {
    const char* name;
    AssetKind kind;
    bool found;
  };
  // An asset is found by name and kind together: "icon" is both a texture and a sprite, but no
  // text. The case of the name does not matter, as "ICON" shows.
  const Case cases[] = {
      {"icon", AssetKind::Texture, true},    {"icon", AssetKind::Sprite, true},
      {"icon", AssetKind::Text, false},      {"ICON", AssetKind::Texture, true},
      {"bg_main", AssetKind::Sprite, false}, {"nothing", AssetKind::Texture, false},
  };
  for (const auto& c : cases) EXPECT_EQ(bundle->contains(c.name, c.kind), c.found) << c.name;
}

TEST_F(AssetBundleTest, AsyncLoadCompletesOnALaterPollWithTheAssetOfThatKindOnly) {
  struct Case {
    const char* bundle;
    const char* name;
    AssetKind kind;
    bool found;
  };
  // The name must match the index in full: "click.wav" is found, while "click" without its ending
  // is not.
  const Case cases[] = {
      {"common", "bg_main", AssetKind::Texture, true},
      {"common", "icon", AssetKind::Sprite, true},
      {"common", "notice", AssetKind::Text, true},
      {"sound", "click.wav", AssetKind::AudioClip, true},
      {"assetbundlesversion", "assetbundlesversion", AssetKind::Text, true},
      {"common", "bg_main", AssetKind::Sprite, false},
      {"common", "notice", AssetKind::Texture, false},
      {"sound", "click", AssetKind::AudioClip, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test keeps no pointer to the bundle after this statement, yet the load must still
    // complete, so the pending operation cannot depend on the caller holding the bundle.
    auto op = openFixture(c.bundle)->loadAssetAsync(c.name, c.kind);
    int calls = 0;
    // Setting the callback after the load has started misses nothing, because no operation
    // completes before the poll below.
    op->onCompleted = [&](const AssetLoadOperation& done) {
      ++calls;
      EXPECT_EQ(&done, op.get());
    };
    EXPECT_FALSE(op->isDone());
    AssetBundle::loadPoller().poll();
    ASSERT_TRUE(op->isDone());
    // A load that finds nothing calls back just the same, once and with a null asset, so a waiting
    // caller always gets its answer.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bool(op->asset()), c.found);
    if (c.found) {
      EXPECT_EQ(op->asset()->kind(), c.kind);
    }
  }
}

TEST_F(AssetBundleTest, DecodedAssetsCarryTheirContent) {
  auto common = openFixture("common");
  auto texture =
      std::dynamic_pointer_cast<Texture>(common->loadAsset("bg_main", AssetKind::Texture));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->format(), PixelFormat::RGB24);
  auto text = std::dynamic_pointer_cast<TextAsset>(common->loadAsset("notice", AssetKind::Text));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "점검 안내\n");

  auto sound = openFixture("sound");
  auto click =
      std::dynamic_pointer_cast<AudioClip>(sound->loadAsset("click.wav", AssetKind::AudioClip));
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->length(), 0.2f);
  auto title =
      std::dynamic_pointer_cast<AudioClip>(sound->loadAsset("title.mp3", AssetKind::AudioClip));
  ASSERT_TRUE(title);
  // The mp3 gives a clip as the wav does, but its length reads as 0, so a zero length does not
  // mean that the load failed.
  EXPECT_EQ(title->length(), 0.0f);
}

TEST_F(AssetBundleTest, LoadStartedFromACompletionWaitsForTheNextPoll) {
  auto bundle = openFixture("common");
  std::shared_ptr<AssetLoadOperation> second;
  auto first = bundle->loadAssetAsync("notice", AssetKind::Text);
  // Runs inside poll(), while the poller is working through its operations. The load added here
  // must be left for the next round, so a chain of loads cannot keep one poll going.
  first->onCompleted = [&](const AssetLoadOperation&) {
    second = bundle->loadAssetAsync("icon", AssetKind::Texture);
  };
  AssetBundle::loadPoller().poll();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->isDone());
  AssetBundle::loadPoller().poll();
  EXPECT_TRUE(second->assetAs<Texture>());
}

TEST_F(AssetBundleTest, OpensFromBytesInMemory) {
  std::shared_ptr<AssetBundle> bundle;
  {
    // The bytes are freed at the end of this block, before the asset is loaded. As the bundle only
    // received a view of them, it must have made its own copy when it opened.
    auto bytes = files::readBytes(kBundles / "sound.bundle").value();
    auto opened = AssetBundle::openBytes(std::span<const std::uint8_t>(bytes), "sound");
    ASSERT_TRUE(opened.bundle) << opened.error;
    bundle = opened.bundle;
  }
  EXPECT_EQ(bundle->name(), "sound");
  EXPECT_TRUE(bundle->loadAsset("click.wav", AssetKind::AudioClip));
}

TEST_F(AssetBundleTest, BadArchiveOrIndexIsAnErrorValue) {
  const std::string png = files::readText(kBundles / "src/common/textures/icon.png").value();
  const std::string good = "{\"name\":\"a\",\"kind\":\"text\",\"file\":\"a.txt\"}";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* fragment;
  };
  // Begins with the signature of a zip entry, so looking at the first bytes alone would let it
  // pass. The space after \x04 also ends the hex escape.
  const std::string garbage = "PK\x03\x04 this is not really an archive";
  // Each case pairs a broken archive with a piece of text its error must contain, so a bundle
  // refused for some other reason does not pass.
  const Case cases[] = {
      {"no bytes", {}, "index.json"},
      {"not an archive", std::vector<std::uint8_t>(garbage.begin(), garbage.end()), "archive"},
      {"first half of an archive",
       [&] {
         // A zip keeps its directory at the end. The first half still starts with a sound entry
         // but has lost the table that lists the entries.
         auto whole = makeZip({{"index.json", index(good)}, {"a.txt", "x"}});
         return std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2);
       }(),
       "archive"},
      {"no index", makeZip({{"a.png", png}}), "no index.json"},
      {"index not JSON", makeZip({{"index.json", "{assets"}}), "not JSON"},
      {"index without list", makeZip({{"index.json", "{\"assets\":{}}"}}), "\"assets\""},
      {"index is a list", makeZip({{"index.json", "[]"}}), "\"assets\""},
      {"entry not an object", makeZip({{"index.json", index("3")}}), "entry 0"},
      {"entry without name",
       makeZip({{"index.json", index("{\"kind\":\"text\",\"file\":\"a.txt\"}")}, {"a.txt", ""}}),
       "no name"},
      {"name not text",
       makeZip({{"index.json", index("{\"name\":7,\"kind\":\"text\",\"file\":\"a.txt\"}")},
                {"a.txt", ""}}),
       "no name"},
      {"unknown kind",
       makeZip({{"index.json", index("{\"name\":\"a\",\"kind\":\"movie\",\"file\":\"a.txt\"}")},
                {"a.txt", ""}}),
       "movie"},
      {"file not in archive", makeZip({{"index.json", index(good)}}), "a.txt"},
      {"listed twice", makeZip({{"index.json", index(good + "," + good)}, {"a.txt", ""}}), "twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = AssetBundle::openBytes(std::span<const std::uint8_t>(c.bytes), "b");
    EXPECT_FALSE(opened.bundle);
    EXPECT_NE(opened.error.find(c.fragment), std::string::npos) << opened.error;
  }
  auto missing = AssetBundle::openFile(m_dir / "none.bundle");
  EXPECT_FALSE(missing.bundle);
  EXPECT_FALSE(missing.error.empty());
}

// A small archive may unpack to much: one large file named by many index
// entries would be read once per entry. What all entries unpack to is
// capped when the bundle opens, each naming counted, so such a bundle is
// refused as a damaged one is, before anything is read.
TEST_F(AssetBundleTest, AnIndexNamingOneLargeFileManyTimesIsRefusedAtOpen) {
  // 160 MiB. Six namings come to 960 MiB and fit under the cap, eight come to 1280 MiB and do not;
  // the two assertions below tie these numbers to the constant.
  constexpr std::size_t kLarge = 160u << 20;
  static_assert(8 * std::uint64_t(kLarge) > AssetBundle::kMaxUnpackedBytes);
  static_assert(6 * std::uint64_t(kLarge) <= AssetBundle::kMaxUnpackedBytes);
  auto entries = [](int names) {
    std::string list;
    // Every entry gets a name of its own, big0, big1 and so on, so the refusal cannot come from
    // the rule against listing an asset twice.
    for (int i = 0; i < names; ++i)
      list += std::string(i ? "," : "") + "{\"name\":\"big" + std::to_string(i) +
              "\",\"kind\":\"text\",\"file\":\"big.bin\"}";
    return index(list);
  };
  // Equal bytes compress to almost nothing, which keeps the archive under 1 MiB although it
  // unpacks to 160.
  const std::string large(kLarge, '\0');
  const auto eight = makeZip({{"index.json", entries(8)}, {"big.bin", large}});
  const auto six = makeZip({{"index.json", entries(6)}, {"big.bin", large}});
  EXPECT_LT(eight.size(), 1u << 20) << "the archive itself is small";

  auto refused = AssetBundle::openBytes(std::span<const std::uint8_t>(eight), "eight");
  EXPECT_FALSE(refused.bundle);
  // Entries count from 0, so entry 6 is the seventh naming: 7 times 160 MiB is 1120 MiB, the first
  // sum above the cap.
  EXPECT_NE(refused.error.find("bad bundle 'eight': index entry 6: the entries unpack to more than"),
            std::string::npos)
      << refused.error;
  // Below the cap, a file named by several entries stays one bundle's (a
  // texture and its sprite share one picture).
  auto opened = AssetBundle::openBytes(std::span<const std::uint8_t>(six), "six");
  EXPECT_TRUE(opened.bundle) << opened.error;
}

TEST_F(AssetBundleTest, DamagedEntryDataGivesNull) {
  const std::string body(2000, 'a');
  // The blob goes in first, so its local header starts at byte 0 and the offsets below can be
  // counted from there.
  auto bytes = makeZip(
      {{"blob.txt", body},
       {"index.json", index("{\"name\":\"blob\",\"kind\":\"text\",\"file\":\"blob.txt\"}")}});
  // The first local header is blob.txt's; its data follows the name and extra field.
  ASSERT_EQ(bytes[0], 'P');
  // A local header has 30 fixed bytes, with the lengths of the name and the extra field as
  // little-endian 16-bit numbers at 26 and 28. "blob.txt" has 8 letters, so without an extra field
  // the data would start at 38.
  const std::size_t nameLength = bytes[26] | bytes[27] << 8;
  const std::size_t extraLength = bytes[28] | bytes[29] << 8;
  const std::size_t data = 30 + nameLength + extraLength;
  // XOR with a value other than zero is sure to change the byte, whatever it was. The headers, the
  // index and the directory stay intact.
  bytes[data + 2] ^= 0x5A;

  auto opened = AssetBundle::openBytes(std::move(bytes), "damaged");
  // Opening still succeeds, because the index is sound and the entry's data is not verified at
  // this point. The damage shows when the asset is loaded, as null and a console line naming the
  // file.
  ASSERT_TRUE(opened.bundle) << opened.error;
  EXPECT_TRUE(opened.bundle->contains("blob", AssetKind::Text));
  EXPECT_FALSE(opened.bundle->loadAsset("blob", AssetKind::Text));
  EXPECT_TRUE(Console::contains("blob.txt"));
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedAssetsAndNullsLaterAndPendingLoads) {
  auto bundle = openFixture("common");
  auto kept = bundle->loadAsset("notice", AssetKind::Text);
  auto pending = bundle->loadAssetAsync("bg_main", AssetKind::Texture);
  bundle->unload();
  EXPECT_FALSE(bundle->isLoaded());
  AssetBundle::loadPoller().poll();
  // Unloading does not strand a pending load: it still completes at the next poll, but with no
  // asset.
  EXPECT_TRUE(pending->isDone());
  EXPECT_FALSE(pending->asset());
  EXPECT_FALSE(bundle->loadAsset("notice", AssetKind::Text));
  // An asset handed out earlier belongs to whoever holds it and keeps its content after the bundle
  // is unloaded.
  ASSERT_TRUE(kept);
  EXPECT_EQ(static_cast<TextAsset&>(*kept).text(), "점검 안내\n");
}

TEST_F(AssetBundleTest, SkeletonEntriesAreBytesForTheRegisteredDecoder) {
  auto bundle = openFixture("armybase");
  EXPECT_TRUE(bundle->contains("hero_SkeletonData.asset", AssetKind::SkeletonData));
  // The entry is listed but cannot be loaded while no decoder is registered for its kind.
  EXPECT_FALSE(bundle->loadAsset("hero_SkeletonData.asset", AssetKind::SkeletonData));

  std::string seen;
  // Copies the bytes into seen, since the view is only certain to be good during the call. The
  // comparison below then shows that the decoder got the source file unaltered.
  AssetDecoders::set(AssetKind::SkeletonData, [&](std::string_view name, auto bytes) {
    seen.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The least an asset needs here: the inherited constructor for its name, and a kind.
    struct Skeleton : Asset {
      using Asset::Asset;
      AssetKind kind() const override { return AssetKind::SkeletonData; }
    };
    return std::make_shared<Skeleton>(std::string(name));
  });
  auto skeleton = bundle->loadAsset("hero_SkeletonData.asset", AssetKind::SkeletonData);
  ASSERT_TRUE(skeleton);
  EXPECT_EQ(seen, files::readText(kBundles / "src/armybase/skeletons/hero.skel.json").value());

  auto material =
      std::dynamic_pointer_cast<Material>(bundle->loadAsset("hero_Material", AssetKind::Material));
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader(), "Spine/Skeleton");
}
