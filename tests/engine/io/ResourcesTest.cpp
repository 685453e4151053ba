/*
 * Checks that Resources finds assets by kind and extensionless path, decodes them, caches them and
 * refuses bad paths. The fixture points the shared root at a test folder and clears the console,
 * then restores the root and the decoders, because these are global and outlive a test. Load
 * results are judged by the returned pointer together with the console: a path that is not found
 * stays silent, while a file that cannot be decoded leaves a line. Tests that swap a decoder clear
 * the cache wherever an asset loaded earlier would otherwise be returned.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/ImageDecoder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "resources";

// Gives each test the fixture root and an empty console, and undoes the global changes afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::setRoot(kFixtures);
    Console::clear();
  }
  void TearDown() override {
    // Removes any skeleton decoder a test installed, so the next test does not load through it.
    AssetDecoders::set(AssetKind::SkeletonData, nullptr);
    // A test that put in its own picture decoder gives the built-in one back.
    ImageDecoder::registerTextureDecoder();
    Resources::setRoot(m_defaultRoot);
  }

 private:
  // Initialized when the fixture object is built, which GoogleTest does before SetUp, so it
  // captures the root before SetUp replaces it.
  fs::path m_defaultRoot{Resources::root()};
};

}  // namespace

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
  struct Case {
    const char* path;
    AssetKind kind;
    const char* name;
  };
  const Case cases[] = {
      {"Textures/rgba", AssetKind::Texture, "rgba"},
      {"Textures/photo", AssetKind::Texture, "photo"},
      {"Sprites/front", AssetKind::Sprite, "front"},
      {"Text/hello", AssetKind::Text, "hello"},
      {"Text/table", AssetKind::Text, "table"},
      {"Sound/effect/click", AssetKind::AudioClip, "click"},
      {"Materials/Glow", AssetKind::Material, "Glow"},
      {"Fonts/Main", AssetKind::Font, "Main"},
      {"UI/atlas/icons", AssetKind::SpriteAtlas, "icons"},
  };
  // The asset's name is the last part of its path, so "Sound/effect/click" is named "click".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(Resources::exists(c.path, c.kind));
    auto asset = Resources::load(c.path, c.kind);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->kind(), c.kind);
    EXPECT_EQ(asset->name(), c.name);
  }
  EXPECT_EQ(Resources::text("Text/hello")->text(), "안녕 hello\n");
  EXPECT_EQ(Resources::material("Materials/Glow")->shader(), "UI/Glow");
  EXPECT_EQ(Resources::texture("Textures/photo")->format(), PixelFormat::RGB24);
}

TEST_F(ResourcesTest, PicturesKeepTheirPixelsAndAnotherTextureDecoderIsHonoured) {
  const auto rgba = Resources::texture("Textures/rgba");
  ASSERT_TRUE(rgba);
  const auto bytes = files::readBytes(kFixtures / "Textures/rgba.png");
  ASSERT_TRUE(bytes);
  // Decodes the same file directly and compares the pixels, showing that loading through Resources
  // leaves them unchanged.
  EXPECT_EQ(rgba->pixels(), ImageDecoder::decode("rgba", *bytes).texture->pixels());

  AssetDecoders::set(AssetKind::Texture, [](std::string_view name, auto) {
    return std::make_shared<Texture>(std::string(name), 1, 1, PixelFormat::RGB24);
  });
  // Without this the texture cached above would be returned and the replacement decoder would not
  // run.
  Resources::clearCache();
  const auto replaced = Resources::texture("Textures/rgba");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->width(), 1);
}

TEST_F(ResourcesTest, ClipLengthComesFromWavHeaderElseSidecarElseZero) {
  // The lengths differ, 0.1, 2.5 and 0, so each row shows its own source. A clip of unknown length
  // still loads.
  EXPECT_FLOAT_EQ(Resources::clip("Sound/effect/click")->length(), 0.1f);
  EXPECT_FLOAT_EQ(Resources::clip("Sound/bgm/title")->length(), 2.5f);
  EXPECT_FLOAT_EQ(Resources::clip("Sound/effect/silent")->length(), 0.0f);
}

TEST_F(ResourcesTest, SpriteTakesSidecarSettingsAndSharesTheCachedTexture) {
  auto sprite = Resources::sprite("Sprites/front");
  ASSERT_TRUE(sprite);
  // The fixture's pivot and pixels per unit differ from the defaults checked below on
  // "Textures/rgb", so ignored settings would be noticed.
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 8, 4}));
  EXPECT_EQ(sprite->pivot(), (Vec2{0, 0}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);
  // Compares pointers: the sprite must hold the very texture object that the cache hands out, not
  // an equal copy.
  EXPECT_EQ(sprite->texture(), Resources::texture("Sprites/front"));

  auto plain = Resources::sprite("Textures/rgb");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(plain->pixelsPerUnit(), 100.0f);
}

TEST_F(ResourcesTest, MissingOrMiscasedPathGivesNullAndLogsNothing) {
  struct Case {
    const char* path;
    AssetKind kind;
  };
  const Case cases[] = {
      {"Text/Hello", AssetKind::Text},  // case matters
      {"text/hello", AssetKind::Text},
      {"Text/hello.txt", AssetKind::Text},  // no extension in paths
      {"Text/nothing", AssetKind::Text},
      {"Textures/rgba", AssetKind::Material},  // a file of another kind
      {"Materials/Glow", AssetKind::Text},     // ".mat.json" is not ".json"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(Resources::exists(c.path, c.kind));
    EXPECT_FALSE(Resources::load(c.path, c.kind));
  }
  // An absent path is an ordinary answer, not an error, so callers may probe for assets without
  // filling the log.
  EXPECT_TRUE(Console::lines().empty());
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
  // The first and third paths would lead to an existing file if they were followed, yet they are
  // refused. The rule therefore concerns how the path is written, not only where it ends up.
  for (const char* path :
       {"../resources/Text/hello", "/Text/hello", "Text/../Text/hello", "Text//hello", ""}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Resources::exists(path, AssetKind::Text));
    EXPECT_FALSE(Resources::load(path, AssetKind::Text));
  }
}

TEST_F(ResourcesTest, UnreadablePictureGivesNullWithLogLine) {
  // Existence says only that a file is there; whether it decodes shows when it is loaded, here as
  // a texture and as a sprite.
  EXPECT_TRUE(Resources::exists("Textures/broken", AssetKind::Texture));
  EXPECT_FALSE(Resources::texture("Textures/broken"));
  EXPECT_FALSE(Resources::sprite("Textures/broken"));
  EXPECT_TRUE(Console::contains("broken"));
}

TEST_F(ResourcesTest, SamePathLoadsOnceUntilCacheCleared) {
  auto first = Resources::texture("Textures/rgba");
  EXPECT_EQ(Resources::texture("Textures/rgba"), first);
  Resources::clearCache();
  // Since first is still held, its address cannot be reused, so a different pointer proves a new
  // load.
  EXPECT_NE(Resources::texture("Textures/rgba"), first);
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  auto held = Resources::sprite("Sprites/front");
  // The returned shared pointer dies at the end of this statement, and the weak one does not keep
  // the texture alive.
  std::weak_ptr<Asset> dropped = Resources::texture("Textures/rgb");
  // Three assets are involved, but only "Textures/rgb" is free: held owns the sprite, and the
  // sprite owns its texture.
  EXPECT_EQ(Resources::unloadUnused(), 1u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::sprite("Sprites/front"), held);
  EXPECT_EQ(Resources::texture("Sprites/front"), held->texture());

  held.reset();
  EXPECT_EQ(Resources::unloadUnused(), 2u);  // the sprite, then the texture it kept alive
}

TEST_F(ResourcesTest, KindsOwnedElsewhereDecodeThroughTheRegistry) {
  AssetDecoders::set(AssetKind::SkeletonData, nullptr);
  // The file is found even with no decoder registered; only loading it fails, with a log line.
  EXPECT_TRUE(Resources::exists("Skeletons/hero", AssetKind::SkeletonData));
  EXPECT_FALSE(Resources::load("Skeletons/hero", AssetKind::SkeletonData));
  EXPECT_TRUE(Console::contains("no decoder for skeleton"));

  // A minimal asset that records how many bytes its decoder received, to be compared with the file
  // size below.
  struct Skeleton : Asset {
    using Asset::Asset;
    AssetKind kind() const override { return AssetKind::SkeletonData; }
    std::size_t size{0};
  };
  AssetDecoders::set(AssetKind::SkeletonData, [](std::string_view name, auto bytes) {
    auto s = std::make_shared<Skeleton>(std::string(name));
    s->size = bytes.size();
    return s;
  });
  // No cache clear is needed after the failed load above, so a failure is not remembered.
  auto asset = Resources::load("Skeletons/hero", AssetKind::SkeletonData);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->name(), "hero");
  // The cast is valid because the decoder registered above creates this type.
  EXPECT_EQ(static_cast<Skeleton&>(*asset).size,
            fs::file_size(kFixtures / "Skeletons/hero.skel.json"));

  // A decoder that hands back another kind is not trusted.
  AssetDecoders::set(AssetKind::SkeletonData, [](std::string_view name, auto) {
    return std::make_shared<TextAsset>(std::string(name), "");
  });
  // Drops the good skeleton, which would otherwise hide the result of the new decoder.
  Resources::clearCache();
  EXPECT_FALSE(Resources::load("Skeletons/hero", AssetKind::SkeletonData));
}

TEST_F(ResourcesTest, AtlasGivesItsSpritesByNameAndSkipsBadEntries) {
  auto atlas = Resources::atlas("UI/atlas/icons");
  ASSERT_TRUE(atlas);
  // The bad entry is left out and logged, and the atlas still loads with the other two.
  ASSERT_EQ(atlas->sprites().size(), 2u);
  auto skill = atlas->find("skill");
  auto car = atlas->find("car");
  ASSERT_TRUE(skill && car);
  EXPECT_EQ(skill->rect(), (Rect{0, 0, 4, 4}));
  // "skill" shows the default of 100, while "car" carries its own pivot and 32 pixels per unit.
  EXPECT_EQ(skill->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(car->rect(), (Rect{4, 0, 4, 4}));
  EXPECT_EQ(car->pivot(), (Vec2{0, 0}));
  EXPECT_EQ(car->pixelsPerUnit(), 32.0f);
  EXPECT_EQ(skill->texture(), car->texture());
  EXPECT_FALSE(atlas->find("outside"));  // its rectangle leaves the picture
  EXPECT_TRUE(Console::contains("outside"));

  // An atlas yields its sprites in order, a plain picture yields one, and a missing path yields an
  // empty list instead of an error.
  auto all = Resources::loadAllSprites("UI/atlas/icons");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "skill");
  EXPECT_EQ(Resources::loadAllSprites("Textures/rgb").size(), 1u);
  EXPECT_TRUE(Resources::loadAllSprites("UI/atlas/none").empty());
}

// Plain TEST leaves the root alone, so this relies on the fixture above having restored it.
TEST(ResourcesBuiltIn, DefaultRootHoldsGrayMaterialAndDigitSprites) {
  // Asks whether both paths reach the same directory, so a different spelling or a symbolic link
  // does not matter.
  EXPECT_TRUE(fs::equivalent(Resources::root(), fs::path(CLIENT_ASSETS_DIR) / "resources"));
  auto gray = Resources::material("UI/COMMON/GrayMaterial");
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->name(), "GrayMaterial");
  for (int i = 0; i <= 11; ++i) {
    auto digit = Resources::sprite("UI/Image/" + std::to_string(i));
    ASSERT_TRUE(digit) << i;
    EXPECT_EQ(digit->name(), std::to_string(i));
    EXPECT_EQ(digit->rect(), (Rect{0, 0, 4, 4}));
  }
  EXPECT_FALSE(Resources::sprite("UI/Image/12"));
}
