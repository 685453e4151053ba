/*
 * Runs LoaderStartup::install and then calls the hooks it filled, checking that they load real
 * materials, prefabs and atlas sprites.
 */
#include "LoaderTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "shell/StartupHooks.h"
#include "title/LoaderStartup.h"

using namespace loadertest;

namespace {

class LoaderStartupTest : public LoaderTest {
protected:
  void TearDown() override {
    StartupHooks::reset();
    LoaderTest::TearDown();
  }
};

TEST_F(LoaderStartupTest, FillsTheLoaderSlotsAndRegistersTheComponents) {
  // Slots left filled by an earlier test would satisfy the checks below, so they are cleared
  // first.
  StartupHooks::reset();
  LoaderStartup::install();
  StartupHooks& hooks = StartupHooks::get();
  ASSERT_TRUE(hooks.imageLoaderInit && hooks.textureLoaderInit && hooks.prefabLoaderInit &&
              hooks.atlasMgrInit);

  // The base SetUp chose the fixture root; the loaders need the client's assets, so this precedes
  // the hooks.
  engine::Resources::setRoot(kAssetResources);
  hooks.imageLoaderInit();
  hooks.prefabLoaderInit();
  hooks.atlasMgrInit();
  EXPECT_TRUE(ImageLoader::grayMaterial);
  EXPECT_TRUE(PrefabLoader::load("card_main"));
  EXPECT_TRUE(AtlasMgr::getAtlasSprite("card_main", "car"));

  for (const char* name : { "AtlasSprite", "SetImageFromAssetBundle", "SpriteEffect", "SpineTest" })
    EXPECT_TRUE(engine::ComponentRegistry::find(name)) << name;
}

}  // namespace
