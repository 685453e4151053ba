/*
 * Checks that a LocaleImage replaces its object's sprite with one cut from a locale picture.
 * Pictures are put into TextureLoader's memory under a folder and a key, and activating the object
 * starts the request; no engine step is run, so the outcome is there when make returns. Setting
 * and TextureLoader hold static state, so both are reset around each test.
 */
#include "shell/LocaleImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/ImageDecoder.h"
#include "engine/ui/Image.h"
#include "protocol/Setting.h"
#include "title/TextureLoader.h"

namespace {

class LocaleImageTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    Setting::reset();
    TextureLoader::reset();
    picture = std::make_shared<engine::Texture>("banner", 256, 128, engine::PixelFormat::RGBA32);
    own = engine::makeSprite(
        std::make_shared<engine::Texture>("own", 64, 32, engine::PixelFormat::RGBA32));
  }
  void TearDown() override {
    Setting::reset();
    TextureLoader::reset();
    engine::Engine::reset();
  }
  // Creating the object makes the component ask for its picture.
  std::pair<engine::Image*, LocaleImage*> make(const std::string& key, float w, float h) {
    auto* o = engine::Object::create("image");
    // Kept inactive while it is filled in, so that key, width and height are already set when
    // activation makes the component read them.
    o->setActive(false);
    auto* image = o->addComponent<engine::Image>();
    image->setSprite(own);
    auto* locale = o->addComponent<LocaleImage>();
    locale->key = key;
    locale->width = w;
    locale->height = h;
    o->setActive(true);
    return { image, locale };
  }

  std::shared_ptr<engine::Texture> picture;
  std::shared_ptr<engine::Sprite> own;
};

TEST_F(LocaleImageTest, CutsTheSpriteAtTheWholeWantedSize) {
  // Only the locale is set; the folder name LOCALE_JP is derived from it during the request, so
  // the picture has to be stored under that name.
  Setting::locale = "JP";
  TextureLoader::saveToMemory("LOCALE_JP", "banner", picture);
  // Fractions are dropped: 120.7 by 80.2 gives a 120 by 80 rectangle.
  auto [image, locale] = make("banner", 120.7f, 80.2f);

  EXPECT_EQ(Setting::locale_image, "LOCALE_JP") << "the folder is set when still unset";
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->texture(), picture);
  EXPECT_EQ(image->sprite()->rect(), (engine::Rect { 0, 0, 120, 80 }));
  EXPECT_EQ(image->sprite()->pivot(), (engine::Vec2 { 0.5f, 0.5f }));
  EXPECT_EQ(locale->rect, (engine::Rect { 0, 0, 120, 80 }));
  EXPECT_EQ(TextureLoader::reqCount, 0) << "the handler takes its request off";
}

TEST_F(LocaleImageTest, WithoutASizeKeepsTheRectangleOfTheCurrentSprite) {
  Setting::locale_image = "LOCALE_KO";
  TextureLoader::saveToMemory("LOCALE_KO", "banner", picture);
  // A width of 0 is enough to count as no size: the height of 80 is ignored and the 64 by 32
  // rectangle of the old sprite is used.
  auto [image, _] = make("banner", 0, 80);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->texture(), picture);
  EXPECT_EQ(image->sprite()->rect(), (engine::Rect { 0, 0, 64, 32 }));
}

TEST_F(LocaleImageTest, KeepsItsSpriteWhenNoPictureComesOrNoKeyIsSet) {
  Setting::locale_image = "LOCALE_KO";
  auto [missing, _1] = make("absent", 10, 10);
  EXPECT_EQ(missing->sprite(), own);
  EXPECT_EQ(TextureLoader::reqCount, 0) << "a request that cannot load is taken off";

  TextureLoader::saveToMemory("LOCALE_KO", "", picture);
  auto [keyless, _2] = make("", 10, 10);
  EXPECT_EQ(keyless->sprite(), own);
}

}  // namespace
