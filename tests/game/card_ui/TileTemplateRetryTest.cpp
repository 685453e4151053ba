// The card page and the awakening popup shown before the card tile
// templates are loaded: the tiles they could not make are made on their
// next showing, the strip's in place order.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "campaign/MapData.h"
#include "card_ui/AwakePopup.h"
#include "card_ui/CardDiff.h"
#include "card_ui/CharMain.h"
#include "card_ui/Page_Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiModule.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "tests/game/card_ui/CardPageTest.h"
#include "title/PrefabLoader.h"

namespace {

// Both screens are first shown with no tile templates, which must leave their tiles null without
// failing. The tests then load the templates and show the screen again, which must create the
// tiles. One more showing must add nothing, so a retry may fill only what is still absent. The
// screens are made inactive so that each test decides when the first showing happens.
class TileTemplateRetryTest : public cardtest::CardPageTest {
protected:
  void SetUp() override {
    CardPageTest::SetUp();
    givePlayer();
  }
  void registerTypes() override {
    CharMain::registerType();
    CardDiff::registerType();
    Page_Card::registerType();
    AwakePopup::registerType();
  }
  // Leaves the loading to the tests, which call PrefabLoader::init between two showings.
  bool templatesLoaded() const override { return false; }
  // Hides first, so that the object really goes from inactive to active.
  static void reshow(engine::Object* o) {
    o->setActive(false);
    o->setActive(true);
  }
};

TEST_F(TileTemplateRetryTest, CardPageMakesItsTilesOnTheNextShow) {
  auto* page = makeInactive<Page_Card>("card");
  engine::Object* o = page->object();
  o->setActive(true);
  for (int k = 0; k < Page_Card::kPlaces; ++k) EXPECT_EQ(page->stripTile(k), nullptr) << k;
  EXPECT_EQ(page->panel(true), nullptr);

  PrefabLoader::init();
  reshow(o);
  engine::Object* strip = page->midScrollContent.get();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->childCount(), static_cast<std::size_t>(Page_Card::kPlaces));
  for (int k = 0; k < Page_Card::kPlaces; ++k) {
    ASSERT_NE(page->stripTile(k), nullptr) << k;
    EXPECT_EQ(strip->child(static_cast<std::size_t>(k)), page->stripTile(k)->object()) << k;
  }
  ASSERT_NE(page->panel(true), nullptr);
  ASSERT_NE(page->panel(false), nullptr);
  // The panels are made along with the tiles, but this one must stay hidden.
  EXPECT_FALSE(page->panel(true)->object()->activeSelf());
  // A third showing makes no second set.
  reshow(o);
  EXPECT_EQ(strip->childCount(), static_cast<std::size_t>(Page_Card::kPlaces));
}

TEST_F(TileTemplateRetryTest, AwakeningPopupBindsItsRequirementTilesOnTheNextOpen) {
  auto* popup = makeInactive<AwakePopup>("awake");
  engine::Object* o = popup->object();
  // The slots exist before the first showing, so only the absent templates can explain the null
  // tiles.
  for (int i = 0; i < AwakePopup::kTiles; ++i)
    popup->charSlotList.emplace_back(engine::Object::create("slot" + std::to_string(i), o));
  o->setActive(true);
  for (int i = 0; i < AwakePopup::kTiles; ++i) EXPECT_EQ(popup->tile(i), nullptr) << i;

  PrefabLoader::init();
  reshow(o);
  for (int i = 0; i < AwakePopup::kTiles; ++i) {
    ASSERT_NE(popup->tile(i), nullptr) << i;
    EXPECT_EQ(popup->tile(i)->object()->parent(), popup->charSlotList[static_cast<std::size_t>(i)].get());
  }
  reshow(o);
  // Tiles are parented to their slots, so a second set would make this count 2.
  EXPECT_EQ(popup->charSlotList[0].get()->childCount(), 1u);
}

}  // namespace
