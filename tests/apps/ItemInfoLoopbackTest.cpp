// The item information popup over loopback, in the client booted as the
// runner boots it: the runner's transport, bundle cache and pollers, every
// part installed, the shipped scenes, the scripted player, and the sample
// world's stand-in server. The scripted login downloads the world's
// bundles, the gift pictures among them; an item cell placed under the home
// page then opens the shipped "item_info", which shows once its picture has
// come from that bundle, and shows without a picture for the gift the
// bundle leaves out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "growth/RelationData.h"
#include "protocol/Setting.h"
#include "rewards/ImageItem.h"
#include "rewards/ItemInfoPopup.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"
#include "rewards/imgItem.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/Web.h"
#include "testing/SampleWorld.h"
#include "title/TextureLoader.h"

namespace {

namespace fs = std::filesystem;

class ItemInfoLoopbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    data = fs::path(::testing::TempDir()) / ("item-info-loopback-" + std::to_string(getpid()));
    fs::remove_all(data);
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");
    engine::files::setDataFolder(data);
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    ASSERT_TRUE(Setting::loadSettings(CLIENT_RUNNER_SETTINGS).fileRead);
    ASSERT_TRUE(world.start());
    const std::string pair =
        R"({"login":")" + world.baseUrl() + R"(","game":")" + world.baseUrl() + R"("})";
    ASSERT_TRUE(
        Setting::loadSettingsText(R"({"servers":{"dev":)" + pair + R"(,"live":)" + pair + "}}")
            .problems.empty());

    engine::Platform::install(std::make_unique<engine::Platform>(engine::PlatformSettings {}));
    Web::setTransport(&curl);
    bundleCache = std::make_unique<engine::BundleCache>(curl);
    engine::BundleCache::setCurrent(bundleCache.get());
    engine::Engine& e = engine::Engine::get();
    e.addPoller(&engine::Platform::instance().mainThread());
    e.addPoller(&curl);
    e.addPoller(bundleCache.get());
    e.addPoller(&engine::AssetBundle::loadPoller());
    e.setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::installEngineModules();
    installGameModules();
    player.install();
    e.loadScene("scLoading");
  }

  void TearDown() override {
    GameView::reset();
    engine::Engine& e = engine::Engine::get();
    e.removePoller(&engine::AssetBundle::loadPoller());
    e.removePoller(bundleCache.get());
    e.removePoller(&curl);
    world.stop();
    e.removePoller(&engine::Platform::instance().mainThread());
    engine::BundleCache::setCurrent(nullptr);
    Web::setTransport(nullptr);
    engine::Engine::reset();
    engine::Platform::reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  // One frame as the runner steps it; the scripted player answers only on
  // the way to the home page.
  void frame() {
    if (curl.pending() > 0) curl.waitForActivity(std::chrono::milliseconds(5));
    engine::Engine::get().step(1.0f / 60.0f);
    if (!home) player.afterFrame(engine::Engine::get().frameCount());
  }
  bool frameUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // Plays to the home page, noting every item widget shown on the way.
  // The login road only: the player's errand at home is left out.
  void playToHome() {
    player.skipErrand();
    ASSERT_TRUE(frameUntil(
        [this] {
          for (std::string& name : shownItemWidgets()) seenOnTheWay.push_back(std::move(name));
          return player.reachedHome();
        },
        3000))
        << trace.str();
    home = true;
  }

  // Item cells and item pictures shown anywhere in the live scenes.
  static std::vector<std::string> shownItemWidgets() {
    std::vector<std::string> out;
    for (engine::Scene* scene : engine::Engine::get().scenes())
      for (engine::Object* root : scene->roots()) {
        for (auto* c : root->getComponentsInChildren<ItemSlot>())
          out.push_back(c->object()->name());
        for (auto* c : root->getComponentsInChildren<imgItem>()) out.push_back(c->object()->name());
        for (auto* c : root->getComponentsInChildren<ImageItem>())
          out.push_back(c->object()->name());
        for (auto* c : root->getComponentsInChildren<ItemInfoPopup>())
          out.push_back(c->object()->name());
      }
    return out;
  }

  void placeSlotUnderMain() {
    engine::Scene* main = engine::Engine::get().findScene("scMain");
    ASSERT_NE(main, nullptr);
    engine::Object* page = main->tryFind("캔버스/page/main");
    ASSERT_NE(page, nullptr);
    slot = engine::Object::create("slot", page)->addComponent<ItemSlot>();
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("item_info")) popup = (*entry)->go.get();
    ASSERT_TRUE(popup) << "item_info is registered by the shipped main scene";
    info = popup->getComponent<ItemInfoPopup>();
    ASSERT_TRUE(info);
  }

  void tap(const RewardItem& item) {
    slot->onBuild(item, false);
    slot->onClick();
  }
  bool shown() const { return !GameView::isOpenPopup && popup && popup->activeInHierarchy(); }
  void closeInfo() {
    info->onClose();
    ASSERT_TRUE(frameUntil([] { return !GameView::isOpenPopup; }, 120));
  }

  fs::path data;
  testkit::SampleWorld world;
  engine::CurlTransport curl;
  std::unique_ptr<engine::BundleCache> bundleCache;
  std::stringstream trace;
  AutoPlayer player { trace, "Sample" };
  bool home { false };
  std::vector<std::string> seenOnTheWay;
  ItemSlot* slot { nullptr };
  engine::ObjectHandle popup;
  engine::Handle<ItemInfoPopup> info;
};

TEST_F(ItemInfoLoopbackTest, TheLoginsGiftBundleFeedsTheShippedPopupAndItsGapShowsNoPicture) {
  playToHome();
  // The login meets no item cell on any screen: only the shipped popup is
  // there, and it stays hidden.
  EXPECT_TRUE(seenOnTheWay.empty()) << ::testing::PrintToString(seenOnTheWay) << "\n"
                                    << trace.str();
  ASSERT_TRUE(TextureLoader::cacheAssetBundle.count("gift")) << "downloaded by the login";
  placeSlotUnderMain();

  // Gift 1 (the player holds 3): its picture is in the bundle.
  ASSERT_NE(RelationData::getGift(1), nullptr);
  tap(RewardItem("Gift", 1, 1));
  frame();
  EXPECT_TRUE(GameView::isOpenPopup) << "held while the picture loads";
  ASSERT_TRUE(frameUntil([this] { return shown(); }, 120));
  ASSERT_TRUE(info->imgItem);
  EXPECT_TRUE(info->imgItem->enabled());
  EXPECT_TRUE(info->imgItem->hasTexture());
  EXPECT_EQ(info->textName->text(), RelationData::getGift(1)->GetName());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(TextureLoader::loadFromMemory("Gift", "gift_flower"));
  // What the walk over the scenes finds once a cell and the popup show.
  EXPECT_EQ(shownItemWidgets(), (std::vector<std::string> { "slot", "item_info" }));
  closeInfo();

  // Gift 3 (held too): the bundle leaves its picture out on purpose.
  ASSERT_NE(RelationData::getGift(3), nullptr);
  tap(RewardItem("Gift", 3, 1));
  ASSERT_TRUE(frameUntil([this] { return shown(); }, 120));
  EXPECT_FALSE(info->imgItem->hasTexture());
  EXPECT_EQ(info->textName->text(), RelationData::getGift(3)->GetName());
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_FALSE(TextureLoader::loadFromMemory("Gift", "gift_book"));
}

}  // namespace
