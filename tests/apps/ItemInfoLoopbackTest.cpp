// The item information popup over loopback, in the client booted as the
// runner boots it (RunnerBootTest). The scripted login downloads the world's
// bundles, the gift pictures among them; an item cell placed under the home
// page then opens the shipped "item_info", which shows once its picture has
// come from that bundle, and shows without a picture for the gift the
// bundle leaves out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "growth/RelationData.h"
#include "rewards/ImageItem.h"
#include "rewards/ItemInfoPopup.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"
#include "rewards/imgItem.h"
#include "shell/GameView.h"
#include "tests/apps/RunnerBootTest.h"
#include "title/TextureLoader.h"

namespace {

class ItemInfoLoopbackTest : public RunnerBootTest {
protected:
  // The scripted player answers only on the way to the home page.
  void afterStep() override { playerOn = !home; }

  // Plays to the home page, noting every item widget shown on the way.
  // The login road only: the player's errand at home is left out.
  void playToHome() {
    player.skipErrand();
    ASSERT_TRUE(frameUntil(
        [this] {
          for (std::string& name : shownItemWidgets()) seenOnTheWay.push_back(std::move(name));
          return player.reachedHome();
        },
        4000))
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
