// The item shop and the boutique as the runner installs them, over the
// sample world: the page and its list, a buy that raises the shop's level
// and its notice, a refresh, a dropped list, and a costume bought and worn.

#include <gtest/gtest.h>

#include <sstream>

#include "cards/CardData.h"
#include "shell/Loading.h"
#include "shell/Volatile.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"
#include "shop/Page_Shop.h"
#include "shop/ShopData.h"
#include "shop/ShopListItem.h"
#include "shop/ShopPopups.h"
#include "tests/game/shop/GachaLoopbackSupport.h"

namespace {

using namespace shoptest;

constexpr const char* kShop = "/캔버스/page/shop";
constexpr const char* kBoutique = "/캔버스/page/boutique";

class ItemShopLoopbackTest : public GachaLoopbackTest {
protected:
  Page_Shop* openShop() {
    GameView::loadPage("shop", true);
    EXPECT_TRUE(frameUntil([] { return active(kShop); }));
    settle();
    EXPECT_TRUE(coverDown()) << "textures still asked for: " << TextureLoader::reqCount;
    engine::Object* page = at(kShop);
    return page ? page->getComponent<Page_Shop>() : nullptr;
  }
  // The popup `key` while it tops its layer and shows (an open popup
  // moves under its layer's cover).
  static engine::Object* shownPopup(const std::string& key) {
    for (auto& [layer, popups] : GameView::popupDataDict) {
      if (popups.stack.empty() || popups.stack.back()->key != key) continue;
      engine::Object* go = popups.stack.back()->go.get();
      if (go && go->activeInHierarchy()) return go;
    }
    return nullptr;
  }
  // The cells now shown, in list order.
  static std::vector<ShopListItem*> cells(const Page_Shop& page) {
    std::vector<ShopListItem*> out;
    for (const auto& row : page.curListItem)
      if (engine::Object* r = row.get())
        for (engine::Object* c : r->children())
          if (auto* cell = c->getComponent<ShopListItem>()) out.push_back(cell);
    return out;
  }
};

TEST_F(ItemShopLoopbackTest, ABuyRaisesTheShopLevelAndARefreshAsksTheServer) {
  finishTutorial();
  Page_Shop* page = openShop();
  ASSERT_TRUE(page);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(at(kShop))), "");
  ASSERT_EQ(page->maxTab, 5);
  EXPECT_EQ(ui.isActive(std::string(kShop) + "/tabs/tab5"), false) << "a material shop has no tab";
  EXPECT_EQ(ui.isActive(std::string(kShop) + "/tabs/selTab1"), true);
  auto shown = cells(*page);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(page->curListItem.size(), 1u);
  EXPECT_EQ(ui.text(std::string(kShop) + "/info/textShopExp"), "90/100");
  // The sample table "shop" reached the price lookup: past its last step an
  // id keeps its first dearest row.
  ASSERT_TRUE(ShopData::getShopCostModel(7, 5));
  EXPECT_EQ(ShopData::getShopCostModel(7, 5)->count, 1);
  ASSERT_TRUE(ShopData::getShopCostModel(9, 3));
  EXPECT_EQ(ShopData::getShopCostModel(9, 3)->cost, 50);
  EXPECT_FALSE(ShopData::getShopCostModel(8, 0));

  ASSERT_TRUE(ui.click(shown[0]->btnBuy->object()->path())) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return shownPopup("shop_buy") != nullptr; }));
  engine::Object* buyPopup = shownPopup("shop_buy");
  settle();
  EXPECT_TRUE(coverDown()) << "the goods picture's request ends";
  {
    // The goods picture's own parts (the shared item picture) are not this
    // popup's layout.
    std::istringstream lines(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(buyPopup)));
    std::string line, found;
    while (std::getline(lines, line))
      if (line.find("/shop_buy/img_item/") == std::string::npos) found += line + "\n";
    EXPECT_EQ(found, "");
  }
  ASSERT_TRUE(buyPopup->tryFind("btnBuy"));
  ASSERT_TRUE(ui.click(buyPopup->tryFind("btnBuy")->path())) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return shownPopup("shop_level") != nullptr; }));
  settle();
  const auto buys = world.server().requestsTo("shop/doBuy");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].param("shop_item_id"), "101");
  EXPECT_EQ(buys[0].param("cnt"), "1");
  EXPECT_EQ(ShopData::getShop(1)->level, 2);
  EXPECT_EQ(ShopData::getShop(1)->getItemOne(1)->count, 2);
  EXPECT_EQ(world.shop().shop(1).level, 2);
  EXPECT_FALSE(shownPopup("shop_buy")) << "the buy popup closed";
  shownPopup("shop_level")->getComponent<ShopLevelPopup>()->onYes();
  settle();

  page->onClickRefresh();
  settle();
  GameView::ViewPtr decision;
  for (auto& [layer, popups] : GameView::popupDataDict)
    if (!popups.stack.empty() && popups.stack.back()->key == "Decision") {
      decision = popups.stack.back();
      GameView::unloadPopup(layer);
      break;
    }
  ASSERT_TRUE(decision && decision->data && decision->data->size() > 2) << "the refresh asks first";
  std::any_cast<GameView::Action>(decision->data->at(2))();
  settle();
  const auto refreshes = world.server().requestsTo("shop/doRefresh");
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0].param("shop_id"), "1");
  EXPECT_TRUE(refreshes[0].param("quest").has_value());
  EXPECT_EQ(world.shop().shop(1).buy_count, 1);
}

// The card-piece shop (tab 3) sells pieces of cards 1001 (sword, type 1)
// and 1002 (archer, type 4): an army-type tab lists only held cards of its
// type that still need pieces; with none left, the cover shows and no row.
TEST_F(ItemShopLoopbackTest, ArmyTypeTabsListHeldCardsNeedingPiecesElseTheCover) {
  finishTutorial();
  Page_Shop* page = openShop();
  ASSERT_TRUE(page);
  page->clickTab(3);
  settle();
  ASSERT_EQ(page->curTab, 3);
  const auto listed = [&] {
    std::vector<std::string> out;
    for (ShopListItem* cell : cells(*page))
      if (cell->curItem) out.push_back(cell->curItem->reward);
    return out;
  };
  const auto covered = [&] { return page->coverEmptyCardPiece->activeSelf(); };
  EXPECT_TRUE(page->armyTypeTab->activeSelf());
  ASSERT_TRUE(CardData::get(1001, true));
  ASSERT_TRUE(CardData::get(1002, true));
  EXPECT_EQ(listed(), (std::vector<std::string> { "B1001*1", "B1002*1" }));
  EXPECT_FALSE(covered());

  struct Case {
    int tab;
    std::vector<std::string> goods;
  };
  for (const Case& c : { Case { 1, { "B1001*1" } }, Case { 4, { "B1002*1" } }, Case { 3, {} } }) {
    SCOPED_TRACE("army type " + std::to_string(c.tab));
    page->clickArmyTypeTab(c.tab);
    EXPECT_EQ(listed(), c.goods);
    EXPECT_EQ(covered(), c.goods.empty());
    EXPECT_EQ(page->curListItem.size(), c.goods.empty() ? 0u : 1u);
    for (int t = 0; t < static_cast<int>(page->selectArmyTypeTabs.size()); ++t)
      EXPECT_EQ(page->selectArmyTypeTabs[static_cast<std::size_t>(t)]->activeSelf(), t == c.tab);
  }

  // A sword card that needs no more pieces leaves the sword tab empty.
  auto sword = CardData::get(1001, true);
  const int kept = sword->piece;
  sword->piece = CardData::getCardPieceForGradeUpMax(*sword);
  page->clickArmyTypeTab(1);
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(covered());
  sword->piece = kept;

  // Another shop hides the army-type bar and the cover.
  page->clickTab(1);
  settle();
  EXPECT_FALSE(page->armyTypeTab->activeSelf());
  EXPECT_FALSE(covered());
}

TEST_F(ItemShopLoopbackTest, ADroppedListLeavesNoOverlay) {
  finishTutorial();
  world.server().injectFault("shop/ShopList", testkit::StandInFault::drop());
  GameView::loadPage("shop", true);
  ASSERT_TRUE(frameUntil([] { return active(kShop); }));
  settle();
  EXPECT_TRUE(frameUntil([] { return GameView::loadingObj && GameView::loadingObj->count == 0; }))
      << "the request overlay";
  EXPECT_TRUE(ShopData::shopDict.empty());
}

TEST_F(ItemShopLoopbackTest, ACostumeIsBoughtThenWornAndAnErrorChangesNothing) {
  finishTutorial();
  int fired = 0;
  const auto listener = engine::CallbackList<>::Callback([&fired] { ++fired; });
  CostumeLogic::callbackCostume.add(listener);
  GameView::loadPage("boutique", true);
  ASSERT_TRUE(frameUntil([] { return active(kBoutique); }));
  settle();
  ASSERT_TRUE(coverDown());
  EXPECT_EQ(auditEveryDevice(at(kBoutique)), "");
  EXPECT_EQ(Page_Boutique::selectedCardID, 1001) << "the first character of the grouping";

  CostumeLogic::costumeBuy(1);
  settle();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(CostumeData::getPlayerCostume(1));
  // The bought costume's toast names it.
  std::string toasts;
  if (const Volatile* v = GameView::loadingVola.get()) {
    if (v->isPlay && v->volatileMsg.get()) toasts += v->volatileMsg->text() + "\n";
    for (const std::string& queued : v->queueList) toasts += queued + "\n";
  }
  EXPECT_NE(toasts.find("Red Coat"), std::string::npos) << toasts;
  CostumeLogic::costumeEquip(1001, 1);
  settle();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(CardData::get(1001, true)->costume, 1);
  EXPECT_EQ(world.shop().worn(1001), 1);

  CostumeLogic::costumeBuy(1);  // owned already: refused
  settle();
  EXPECT_EQ(fired, 2);
  CostumeLogic::callbackCostume.remove(listener);
}

}  // namespace
