/*
 * Runs three scene components on objects built in code: one fills an image from a built-in atlas,
 * one requests a bundle picture, one drives an effect. The tests set the components' public fields
 * and let activation or engine steps run their own code. The shared TextureLoader::reqCount tells
 * when a bundle load has finished.
 */
#include "LoaderTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "title/AtlasSprite.h"
#include "title/SetImageFromAssetBundle.h"
#include "title/SpriteEffect.h"

using namespace loadertest;

namespace {

class AssetComponentsTest : public LoaderTest {};

TEST_F(AssetComponentsTest, AtlasSpriteFillsItsImageWhenCreated) {
  engine::Resources::setRoot(kAssetResources);
  AtlasMgr::init();
  struct Case {
    const char* key;
    const char* imgName;
    // Both fields are needed: an empty key or an empty name leaves the image without a sprite.
    bool filled;
  } cases[] = { { "equip", "bow", true }, { "", "bow", false }, { "equip", "", false } };
  for (const auto& c : cases) {
    // Inactive while set up, as a scene file's object is until it loads.
    engine::Object* o = engine::Object::create("icon");
    o->setActive(false);
    auto* image = o->addComponent<engine::Image>();
    auto* atlasSprite = o->addComponent<AtlasSprite>();
    atlasSprite->key = c.key;
    atlasSprite->imgName = c.imgName;
    // The fields must be set by now, since activation is when they are read. The check follows
    // without an engine step, so the fill has to happen at once.
    o->setActive(true);
    EXPECT_EQ(image->hasSprite(), c.filled) << c.key << "/" << c.imgName;
  }
}

TEST_F(AssetComponentsTest, SetImageFromAssetBundleRequestsItsPictureOnce) {
  addBundle("equip");
  engine::Object* o = engine::Object::create("banner");
  auto* image = o->addComponent<engine::Image>();
  auto* setter = o->addComponent<SetImageFromAssetBundle>();
  setter->imagePath = "Equip";
  setter->imageName = "sword";
  step();  // start runs: one request in the page's count
  EXPECT_EQ(TextureLoader::reqCount, 1);
  // The count drops back to 0 only when the request has been answered, so the sprite may not be
  // read before this wait.
  ASSERT_TRUE(stepUntil([] { return TextureLoader::reqCount == 0; }));
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->rect().width, 4);

  // Without an image widget nothing is asked for.
  engine::Object::create("bare")->addComponent<SetImageFromAssetBundle>()->imageName = "sword";
  step();
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(AssetComponentsTest, SpriteEffectRemovesItsObjectOnceEnded) {
  engine::Object* o = engine::Object::create("effect");
  auto* effect = o->addComponent<SpriteEffect>();
  engine::ObjectHandle handle(o);
  step(3);
  EXPECT_TRUE(handle.alive());
  // Three steps with the flag down leave the object alive, and one step after raising it the
  // object is gone. From then on only the handle may be used, as o and effect point at a destroyed
  // object.
  effect->isEnd = true;
  step();
  EXPECT_FALSE(handle.alive());
}

TEST_F(AssetComponentsTest, SpriteEffectTakesTheCardUseAnimator) {
  engine::Resources::setRoot(kAssetResources);
  engine::Object* o = engine::Object::create("effect");
  auto* animator = o->addComponent<engine::Animator>();
  auto* effect = o->addComponent<SpriteEffect>();
  // An unknown name is still stored in animName. The animator found on the same object gets a
  // controller and enters "play" regardless.
  effect->initEffect("no_such_animation");
  EXPECT_EQ(effect->animName, "no_such_animation");
  EXPECT_EQ(effect->animator.get(), animator);
  ASSERT_TRUE(animator->controller());
  EXPECT_EQ(animator->currentStateName(), "play");
  EXPECT_FALSE(effect->animation);
}

}  // namespace
