/*
 * Checks the handlers that put a loaded texture or skeleton on a waiting target, then web pictures
 * and built-in lookups. A caller raises TextureLoader::reqCount for a load and the handler lowers
 * it, even when nothing was delivered or the target is gone, so a screen can wait for 0. Web
 * pictures go out through requestWebHook, which the tests replace in order to answer by hand.
 * Pictures found are kept in static maps, and later calls are served from there.
 */
#include <functional>
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteRenderer.h"
#include "title/ImageLoader.h"

using namespace loadertest;

namespace {

using TexturePtr = std::shared_ptr<const engine::Texture>;

// The default sides differ, so a mix-up of width and height would show in the sprite's rect.
TexturePtr texture(const std::string& name, int w = 8, int h = 4) {
  return std::make_shared<engine::Texture>(name, w, h, engine::PixelFormat::RGBA32);
}

// Carries both animations the portrait handlers ask for. With a material it gets an atlas of two,
// so a test can tell that the first one is taken.
std::shared_ptr<engine::SkeletonData> skeleton(bool withMaterial) {
  auto s = std::make_shared<engine::SkeletonData>("unit");
  s->addAnimation({ "idle", 1.0f, {} });
  s->addAnimation({ "basic", 1.0f, {} });
  if (withMaterial) {
    auto m = std::make_shared<engine::Material>("unit_Material");
    s->addAtlas({ "unit", { m, std::make_shared<engine::Material>("second") } });
  }
  return s;
}

class ImageLoaderTest : public LoaderTest {
protected:
  template <class W>
  W* widget(const std::string& name = "w") {
    auto* w = engine::Object::create(name)->addComponent<W>();
    // Starts disabled, so a widget found enabled later was switched on by the handler.
    w->setEnabled(false);
    return w;
  }
};

TEST_F(ImageLoaderTest, TextureHandlersPutThePictureOnTheirTarget) {
  auto* raw = widget<engine::RawImage>();
  auto* image = widget<engine::Image>();
  auto* renderer = widget<engine::SpriteRenderer>();
  renderer->setEnabled(true);
  auto list = std::make_shared<ImageLoader::SpriteList>();
  const TexturePtr t = texture("sword");

  // One for each of the four handlers below, which must bring it to exactly 0.
  TextureLoader::reqCount = 4;
  ImageLoader::procImgMain(t, raw);
  ImageLoader::procImg(t, image);
  ImageLoader::procTexture2Sprite(t, renderer);
  ImageLoader::procSprTexture(t, list);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  EXPECT_EQ(raw->texture(), t);
  EXPECT_TRUE(raw->enabled());
  // Each sprite shares the delivered texture, covers all of it and has its pivot in the middle.
  for (const auto& sprite : { image->sprite(), renderer->sprite(), list->at(0) }) {
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), t);
    EXPECT_EQ(sprite->rect(), (engine::Rect { 0, 0, 8, 4 }));
    EXPECT_EQ(sprite->pivot(), (engine::Vec2 { 0.5f, 0.5f }));
  }
  EXPECT_TRUE(image->enabled());
}

TEST_F(ImageLoaderTest, NothingDeliveredClearsRawImageButLeavesSpriteTargets) {
  auto* raw = widget<engine::RawImage>();
  raw->setTexture(texture("old"));
  auto* image = widget<engine::Image>();
  // Null is handled by kind of target: the raw image loses its old texture and is enabled, while
  // the sprite image is not switched on. The count starts at 0 and goes to -2, as it is not held
  // at zero.
  ImageLoader::procImgMain(nullptr, raw);
  ImageLoader::procImg(nullptr, image);
  EXPECT_FALSE(raw->hasTexture());
  EXPECT_TRUE(raw->enabled());
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(TextureLoader::reqCount, -2);
}

TEST_F(ImageLoaderTest, GoneTargetsAreSkippedButStillCounted) {
  auto* raw = widget<engine::RawImage>();
  auto* image = widget<engine::Image>();
  auto* graphic = widget<engine::SkeletonGraphic>();
  auto list = std::make_shared<ImageLoader::SpriteList>();
  // The targets are made while the widgets and the list still exist, as a running load would hold
  // them. The step after the destroy calls lets the engine carry out the removal before the
  // handlers run.
  LoadTarget rawTarget(raw), imageTarget(image), graphicTarget(graphic), listTarget(list);
  engine::destroy(raw->object());
  engine::destroy(image->object());
  engine::destroy(graphic->object());
  list.reset();
  step();

  // Five handlers follow, and each must lower the count although its target is gone; a skipped one
  // would keep a waiting screen from ever reaching 0.
  TextureLoader::reqCount = 5;
  ImageLoader::procImgMain(texture("a"), rawTarget);
  ImageLoader::procImg(texture("a"), imageTarget);
  ImageLoader::procSprTexture(texture("a"), listTarget);
  ImageLoader::procArmySpineUI(skeleton(true), graphicTarget);
  ImageLoader::procCharSpine(skeleton(true), nullptr, graphicTarget);
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(ImageLoaderTest, WidgetDestroyedDuringLoadIsSkipped) {
  addBundle("equip");
  auto* kept = widget<engine::RawImage>("kept");
  auto* dropped = widget<engine::RawImage>("dropped");
  for (auto* w : { kept, dropped }) {
    // Raised by hand before each request and lowered by the handler, so reaching 0 below shows
    // that the dropped widget's answer was counted too.
    ++TextureLoader::reqCount;
    TextureLoader::request("Equip", "shield", &ImageLoader::procImgMain, w, "png");
  }
  // Happens after both requests are out and before a step can deliver them.
  engine::destroy(dropped->object());
  ASSERT_TRUE(stepUntil([] { return TextureLoader::reqCount == 0; }));
  EXPECT_TRUE(kept->hasTexture());
}

TEST_F(ImageLoaderTest, SpriteMapKeepsTheFirstSpriteOfAName) {
  auto dict = std::make_shared<ImageLoader::SpriteDict>();
  ImageLoader::procSprDictTexture(texture("icon", 2, 2), dict);
  // The name is taken, so this 6 by 6 picture is dropped and the 2 by 2 one stays. Keys keep the
  // order in which they first arrived.
  ImageLoader::procSprDictTexture(texture("icon", 6, 6), dict);
  ImageLoader::procSprDictTexture(texture("gem", 4, 4), dict);
  ASSERT_EQ(dict->size(), 2u);
  EXPECT_EQ((*dict->get("icon"))->rect().width, 2);
  EXPECT_EQ(dict->keys(), (std::vector<std::string> { "icon", "gem" }));
}

TEST_F(ImageLoaderTest, UnitSkeletonGraphicLoopsShowsAndTakesFirstAtlasMaterial) {
  auto* graphic = widget<engine::SkeletonGraphic>();
  // The unit handler turns looping on but leaves the animation name to the widget, whereas the
  // portrait handlers set a name themselves.
  graphic->setStartingAnimation("idle");
  graphic->object()->setActive(false);
  ImageLoader::procArmySpineUI(skeleton(true), graphic);
  EXPECT_TRUE(graphic->object()->activeSelf());
  EXPECT_TRUE(graphic->hasSkeletonData());
  EXPECT_TRUE(graphic->startingLoop());
  EXPECT_EQ(graphic->startingAnimation(), "idle");
  ASSERT_TRUE(graphic->material());
  EXPECT_EQ(graphic->material()->name(), "unit_Material");
  EXPECT_TRUE(graphic->isValid());

  // Nothing delivered: the data is cleared and the material left alone.
  ImageLoader::procArmySpineUI(nullptr, graphic);
  EXPECT_FALSE(graphic->hasSkeletonData());
  EXPECT_EQ(graphic->material()->name(), "unit_Material");
}

// procCharSpine starts "basic" and the two leader handlers "idle"; only the one for the lord
// raises completeLoadLord.
TEST_F(ImageLoaderTest, PortraitHandlersStartTheirAnimationAndKeepTheirCounts) {
  struct Case {
    void (*handler)(ImageLoader::SkeletonPtr, ImageLoader::MaterialPtr, const LoadTarget&);
    const char* animation;
    bool lord;
  } cases[] = {
    { &ImageLoader::procCharSpine, "basic", false },
    { &ImageLoader::procCharSpineLeader, "idle", false },
    { &ImageLoader::procCharSpineLeaderInLord, "idle", true },
  };
  for (const auto& c : cases) {
    TextureLoader::reqCount = 1;
    TextureLoader::completeLoadLord = false;
    auto* graphic = widget<engine::SkeletonGraphic>();
    auto material = std::make_shared<engine::Material>("portrait");
    // The skeleton has no atlas here, so the material on the widget can only be the one passed in.
    c.handler(skeleton(false), material, graphic);
    EXPECT_EQ(TextureLoader::reqCount, 0) << c.animation;
    EXPECT_EQ(graphic->startingAnimation(), c.animation);
    EXPECT_TRUE(graphic->startingLoop());
    EXPECT_EQ(graphic->material(), material);
    EXPECT_TRUE(graphic->object()->activeSelf());
    EXPECT_EQ(TextureLoader::completeLoadLord, c.lord);
  }
}

// Each handler lowers the general count and the relation count together, so two calls take both
// from 2 to 0.
TEST_F(ImageLoaderTest, RelationHandlersLowerBothCounts) {
  TextureLoader::reqCount = 2;
  TextureLoader::reqCountInRelation = 2;
  ImageLoader::procImgMainInRelation(texture("room"), widget<engine::RawImage>());
  ImageLoader::procArmySpineUIInRelation(skeleton(false), widget<engine::SkeletonGraphic>());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_EQ(TextureLoader::reqCountInRelation, 0);
}

class WebImageTest : public ImageLoaderTest {
protected:
  void SetUp() override {
    ImageLoaderTest::SetUp();
    // Stores the answer functions instead of calling them, so a test decides when and how the
    // server replies.
    ImageLoader::requestWebHook = [this](const std::string& path, auto answer) {
      paths.push_back(path);
      pending.push_back(std::move(answer));
    };
  }
  // Answers the oldest request first. The entry is removed before it is called, because the
  // callback may start another request that appends to the same vector.
  void answer(bool ok, TexturePtr image) {
    auto next = std::move(pending.front());
    pending.erase(pending.begin());
    next({ ok, std::move(image) });
  }

  std::vector<std::string> paths;
  std::vector<std::function<void(const ImageLoader::WebImageAnswer&)>> pending;
};

TEST_F(WebImageTest, PictureIsFetchedOnceByNameUnderTheLocale) {
  Setting::locale = "JP";
  auto* first = widget<engine::RawImage>();
  auto* second = widget<engine::RawImage>();
  // Two for two widgets: the first is lowered by the web answer, the second by the picture already
  // stored.
  TextureLoader::reqCount = 2;
  ImageLoader::LoadTextureWeb("event/banner_01.png", first);
  ASSERT_EQ(paths, (std::vector<std::string> { "/images/JP/event/banner_01.png" }));
  const TexturePtr t = texture("banner");
  answer(true, t);
  EXPECT_EQ(first->texture(), t);
  EXPECT_TRUE(first->enabled());

  // Served from the stored picture, at once and without a second request.
  ImageLoader::LoadTextureWeb("event/banner_01.png", second);
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_EQ(second->texture(), t);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  TexturePtr got;
  ImageLoader::LoadTextureWebSet("event/banner_01.png", [&](TexturePtr p) { got = p; });
  EXPECT_EQ(got, t);
  // LoadTextureWebSet leaves the count alone and reports only through its callback.
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(WebImageTest, FailedPictureDisablesWidgetAndIsAskedForAgain) {
  auto* raw = widget<engine::RawImage>();
  raw->setEnabled(true);
  ImageLoader::LoadTextureWeb("shop/offer.png", raw);
  answer(false, nullptr);
  EXPECT_FALSE(raw->enabled());
  // Lowered also for a screen that did not raise it first.
  EXPECT_EQ(TextureLoader::reqCount, -1);
  // A failure is not remembered, so the next call for the same name sends a new request.
  EXPECT_TRUE(ImageLoader::_web_images.empty());

  int calls = 0;
  // Begins as a real picture, so the null check below proves that the callback delivered null.
  TexturePtr got = texture("stale");
  ImageLoader::LoadTextureWebSet("shop/offer.png", [&](TexturePtr p) {
    ++calls;
    got = p;
  });
  ASSERT_EQ(paths.size(), 2u);
  answer(true, nullptr);  // answered, but no picture in it
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(got);
  EXPECT_EQ(TextureLoader::reqCount, -1);
}

TEST_F(WebImageTest, ANameWithoutAPictureIsNotAskedFor) {
  auto* raw = widget<engine::RawImage>();
  raw->setEnabled(true);
  TextureLoader::reqCount = 1;
  // A product without a picture names its folder only.
  ImageLoader::LoadTextureWeb("/payment/", raw);
  EXPECT_TRUE(paths.empty());
  EXPECT_FALSE(raw->enabled());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  int calls = 0;
  // Adds 1 for null and 2 for a picture, so a total of 1 means exactly one call, without a
  // picture.
  ImageLoader::LoadTextureWebSet("", [&](TexturePtr p) { calls += p ? 2 : 1; });
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(calls, 1);
}

TEST_F(WebImageTest, WithoutTheRequestServiceEveryPictureFails) {
  // With no hook set, the load ends as a failure straight away and the widget is disabled.
  ImageLoader::requestWebHook = nullptr;
  auto* raw = widget<engine::RawImage>();
  raw->setEnabled(true);
  ImageLoader::LoadTextureWeb("a.png", raw);
  EXPECT_FALSE(raw->enabled());
}

TEST_F(ImageLoaderTest, InitLoadsTheSharedBuiltInPictures) {
  engine::Resources::setRoot(kAssetResources);
  ImageLoader::init();
  ASSERT_TRUE(ImageLoader::grayMaterial);
  EXPECT_EQ(ImageLoader::grayMaterial->shader(), "UI/Gray");
  for (const auto& s : ImageLoader::numSprite) EXPECT_TRUE(s);
  for (const auto& s : ImageLoader::vipNumSprite) EXPECT_TRUE(s);
  EXPECT_NE(ImageLoader::numSprite[10]->texture(), ImageLoader::numSprite[11]->texture());
}

TEST_F(ImageLoaderTest, BuiltInLookupsCacheWhatTheyFoundOrNothing) {
  // Both call forms join to the key "COMMON/builtin_bg", so the second returns the very sprite the
  // first one stored.
  auto first = ImageLoader::LoadSprite("COMMON/", "builtin_bg");
  ASSERT_TRUE(first);
  EXPECT_EQ(ImageLoader::LoadSprite("COMMON", "", "builtin_bg"), first);
  EXPECT_EQ(ImageLoader::_images.count("COMMON/builtin_bg"), 1u);

  // A miss is stored as well, as an entry without a sprite, unlike a failed web picture.
  EXPECT_FALSE(ImageLoader::LoadSprite("COMMON/", "missing"));
  EXPECT_EQ(ImageLoader::_images.count("COMMON/missing"), 1u);

  EXPECT_TRUE(ImageLoader::LoadSpineObjSd("ArmyBase", "builtin_unit"));
  // The portrait lookup lowers the count even when it finds nothing. Its key repeats the name, as
  // folder/name/name_SkeletonData.
  TextureLoader::reqCount = 1;
  EXPECT_FALSE(ImageLoader::LoadSpineObjMain("CharMain", "nobody"));
  EXPECT_EQ(ImageLoader::_spine_obj.count("CharMain/nobody/nobody_SkeletonData"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  // A name that is a path is refused and not remembered.
  EXPECT_FALSE(ImageLoader::LoadSprite("COMMON/", "../COMMON/builtin_bg"));
  EXPECT_EQ(ImageLoader::_images.count("COMMON/../COMMON/builtin_bg"), 0u);
}

}  // namespace
