// The shipped "item_info" of the main scene, opened by a tap on an item
// cell under "main", waits for its picture from a downloaded bundle; a
// picture the bundle lacks, and a folder without a bundle, leave it shown
// without a picture. Each request is counted once and lowered once.

#include <filesystem>

#include "../title/LoaderTestSupport.h"
#include "battle/requests/InterDefence.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "rewards/ItemInfoPopup.h"
#include "rewards/ItemSlot.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"

using namespace loadertest;

namespace {

const fs::path kRewardFixtures = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "rewards";

class ItemInfoSceneTest : public LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    engine::Resources::setRoot(kAssetResources);
    GameView::reset();
    StartupHooks::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    installGameModules();
    TextureLoader::init(host);
    GameView::init();
    // As after the loading scene: the main scene stays.
    SceneControl::isInit = true;
    engine::Engine::get().setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    ASSERT_TRUE(stepUntil([&] { return op->isDone(); }));
    ASSERT_FALSE(op->failed()) << op->error();
    // Without a player the main scene asks for the tutorial battle, which
    // this test does not play: no battle runs.
    InterDefence::onDefence = false;
    auto opened = engine::AssetBundle::openFile(kRewardFixtures / "resourceslarge.bundle");
    ASSERT_TRUE(opened.bundle) << opened.error;
    TextureLoader::addAssetBundle("ResourcesLarge", opened.bundle);

    engine::Object* main = engine::Engine::get().findScene("scMain")->tryFind("캔버스/page/main");
    ASSERT_NE(main, nullptr);
    slot = engine::Object::create("slot", main)->addComponent<ItemSlot>();
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("item_info")) popup = (*entry)->go.get();
    ASSERT_TRUE(popup) << "item_info is registered by the shipped scene";
    info = popup->getComponent<ItemInfoPopup>();
    ASSERT_TRUE(info);
  }
  void TearDown() override {
    GameView::reset();
    SceneControl::reset();
    LoaderTest::TearDown();
  }

  void tap(const RewardItem& item) {
    slot->onBuild(item, false);
    slot->onClick();
  }
  bool shown() const { return !GameView::isOpenPopup && popup && popup->activeInHierarchy(); }

  ItemSlot* slot { nullptr };
  engine::ObjectHandle popup;
  engine::Handle<ItemInfoPopup> info;
};

TEST_F(ItemInfoSceneTest, PopupShowsOnceItsPictureHasCome) {
  tap(RewardItem("LordPoint", 0, 3));
  step(2);
  EXPECT_TRUE(GameView::isOpenPopup) << "held while the picture loads";
  ASSERT_TRUE(stepUntil([&] { return shown(); }, 40));
  ASSERT_TRUE(info->imgItem->hasTexture());
  EXPECT_TRUE(info->imgItem->enabled());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(TextureLoader::loadFromMemory("resourceslarge", "LordPoint"));
}

TEST_F(ItemInfoSceneTest, MissingPictureOrBundleStillShowsThePopup) {
  // The bundle lacks this picture: the handler runs without a texture.
  tap(RewardItem("GradeUpArmyItem", 0, 3));
  ASSERT_TRUE(stepUntil([&] { return shown(); }, 40));
  EXPECT_FALSE(info->imgItem->hasTexture());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  info->onClose();
  ASSERT_TRUE(stepUntil([&] { return !GameView::isOpenPopup; }, 40));

  // No bundle for "COMMON": the loader lowers the count itself.
  tap(RewardItem("Silver", 0, 3));
  ASSERT_TRUE(stepUntil([&] { return shown(); }, 40));
  EXPECT_FALSE(info->imgItem->enabled());
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

}  // namespace
