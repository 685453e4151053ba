// The Black Friday and event pack popups over loopback: what the stock and
// purchase records draw, the Black Friday road (question, check, stock
// request, store), a refused stock request that never reaches the store,
// the event packs with their close action, and the event card sale of the
// crawl's variant world walked by taps: the package popup's event tab, its
// groups, the event pack popup and a pack bought at the price it shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/EventMain.h"
#include "purchase/EventPackPopups.h"
#include "purchase/GroupPackViews.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PayPopupPackage.h"
#include "shell/DecisionPopup.h"
#include "shell/L.h"
#include "testing/FrameStepper.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"
#include "tests/game/purchase/PurchasePopupTest.h"

namespace {

using testkit::StandInAnswer;

class EventPackPopupsTest : public PurchasePopupTest {
protected:
  void SetUp() override {
    PurchasePopupTest::SetUp();
    if (HasFatalFailure()) return;
    L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" },
                        { "ID_POPUP_BLACK_FRIDAY_MSG_REMAIN_COUNT", "$0 left" },
                        { "ID_POPUP_BLACK_FRIDAY_MSG_SOLD_OUT", "Sold out" },
                        { "ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE", "A bought" },
                        { "ID_POPUP_MAIN_BANNER_MSG_PAY2_COMPLETE", "B bought" } };
  }

  template <class P>
  P* open(const std::string& key, GameView::Args args) {
    return openPopup<P>(key, std::move(args));
  }
  static void stock(const std::string& key, int remain) {
    auto pack = std::make_shared<EventPack>();
    pack->key = key;
    pack->remain = remain;
    IapLogic::setEventPack(pack);
  }
};

TEST_F(EventPackPopupsTest, BlackFridayButtonsFollowStockAndPurchases) {
  auto* p = open<BlackfridayPopup>("blackfriday", {});
  ASSERT_NE(p, nullptr);
  const std::string priceA = packview::priceCaption(p->select_iap1);
  const std::string priceB = packview::priceCaption(p->select_iap2);
  ASSERT_FALSE(priceA.empty());
  struct Case {
    int remainA, remainB;
    bool boughtA, boughtB;
    std::string captionA, countA, captionB;
    bool sellsA, sellsB;
  };
  const std::vector<Case> cases {
    { 0, 3, false, true, "Sold out", "0 left", "B bought", false, false },
    { 5, 0, false, true, priceA, "5 left", "Sold out", true, false },
    { 5, 3, true, false, "A bought", "5 left", priceB, false, true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countA + " " + c.captionB);
    stock("blackA", c.remainA);
    stock("blackB", c.remainB);
    IapLogic::setBuyClear();
    if (c.boughtA) IapLogic::setBuyOne(purchasetest::buy("kr.blackA", 1));
    if (c.boughtB) IapLogic::setBuyOne(purchasetest::buy("kr.blackB", 1));
    p->build();
    EXPECT_EQ(p->txt_pay1->text(), c.captionA);
    EXPECT_EQ(p->txt_count1->text(), c.countA);
    EXPECT_EQ(p->txt_pay2->text(), c.captionB);
    EXPECT_EQ(p->btn_pay1->interactable(), c.sellsA);
    EXPECT_EQ(p->btn_pay2->interactable(), c.sellsB);
  }
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  // No stock record: nothing to sell.
  IapLogic::eventPackDict.erase("blackB");
  p->build();
  EXPECT_EQ(p->txt_pay2->text(), "");
  EXPECT_EQ(p->txt_count2->text(), "");
  EXPECT_FALSE(p->btn_pay2->interactable());
}

TEST_F(EventPackPopupsTest, ABlackFridayPurchaseAsksThenTakesStockThenGoesToTheStore) {
  auto* p = open<BlackfridayPopup>("blackfriday", {});
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->btn_pay1->interactable());
  const int before = IapLogic::getEventPack("blackA")->remain;

  // "no" ends it before any request.
  ASSERT_TRUE(press(p->btn_pay1->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  ASSERT_TRUE(press(popupChild("Decision", "btnNo")));
  settle();
  EXPECT_TRUE(actionsSent().empty());

  // A refused stock request redraws and never reaches the store.
  world.server().setAnswer(
      "iap/doBuyEventPack",
      StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result><message type=\"3\">"
                         "ID_COMMON_CONST_MSG_REQUEST_ERROR</message></result>"));
  p->txt_pay1->setText("stale");
  ASSERT_TRUE(press(p->btn_pay1->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  settle();
  EXPECT_EQ(actionsSent(),
            (std::vector<std::string> { "iap/doCheckPlayerRestrict", "iap/doBuyEventPack" }));
  EXPECT_NE(p->txt_pay1->text(), "stale");
  EXPECT_TRUE(playStore().confirmed().empty());

  // Accepted: the stock goes down by one, then the store purchase.
  world.server().clearAnswer("iap/doBuyEventPack");
  world.server().clearRequests();
  while (isOpen("Base")) popupObject("Base")->setActive(false);
  ASSERT_TRUE(press(p->btn_pay1->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  const auto sent = actionsSent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], "iap/doCheckPlayerRestrict");
  EXPECT_EQ(sent[1], "iap/doBuyEventPack");
  EXPECT_EQ(world.server().requestsTo("iap/doBuyEventPack")[0].param("key"), "blackA");
  EXPECT_EQ(sent[2], "iap/doIap");
  EXPECT_EQ(IapLogic::getEventPack("blackA")->remain, before - 1);
}

TEST_F(EventPackPopupsTest, TheEventPacksOfOneEventAndTheCloseActionRunOnce) {
  addOffers({ purchasetest::offer(97, "kr.e2a", 11, "event2pack1", 43),
              purchasetest::offer(98, "kr.e2b", 11, "event2pack2", 44),
              purchasetest::offer(99, "kr.e2c", 11, "event2pack3", 45),
              purchasetest::offer(100, "kr.e1a", 11, "event1pack1", 46) });
  IapLogic::setBuyOne(purchasetest::buy("kr.e2b", 1));
  int closed = 0;
  auto* p = open<EventPackPopup>("eventpack", { 2, GameView::Action([&closed] { ++closed; }) });
  ASSERT_NE(p, nullptr);
  std::vector<std::string> codes;
  for (const auto& iap : p->select_iap) codes.push_back(iap ? iap->code : "-");
  EXPECT_EQ(codes, (std::vector<std::string> { "kr.e2a", "kr.e2b", "kr.e2c" }));
  EXPECT_FALSE(p->go_cover[0]->activeSelf());
  EXPECT_TRUE(p->go_cover[1]->activeSelf());
  EXPECT_FALSE(p->btn_pay[1]->enabled());
  EXPECT_TRUE(p->btn_pay[2]->enabled());
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  p->onClose();
  settle();
  EXPECT_EQ(closed, 1);
  // Opened again with no action: nothing more runs; a missing event's
  // packs leave every button off.
  p = open<EventPackPopup>("eventpack", { 5, std::string("no action") });
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->btn_pay[0]->enabled());
  EXPECT_EQ(p->txt_pay[0]->text(), "");
  p->onClose();
  settle();
  EXPECT_EQ(closed, 1);
}

// The player past the tutorial, so that the home page locks no button,
// in the world whose event card sale runs.
class EventCardSaleTest : public EventPackPopupsTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    EventMain::Clear();
    EventPackPopupsTest::TearDown();
  }
  // The sale starts as the crawl's variant world runs it: its event in the
  // event list, its packs in the catalogue.
  bool startSale() {
    world.takeVariantState();
    EventMain::reqEventList();
    if (!frameUntil([] { return EventMain::isEventActive("eventCard"); })) return false;
    if (!loadCatalogue()) return false;
    settle();
    return true;
  }
  std::string tap(engine::Object* control) {
    if (!control) return "no control";
    if (!ui.tap(*control)) return ui.lastError();
    settle();
    return "";
  }
  template <class P>
  P* shown(const std::string& key) {
    frameUntil([&] { return isOpen(key) && overlayCount() <= 0; });
    settle();
    engine::Object* o = isOpen(key) ? popupObject(key) : nullptr;
    return o ? o->getComponent<P>() : nullptr;
  }
  static std::vector<std::string> codes(const std::vector<IapPtr>& offers) {
    std::vector<std::string> out;
    for (const IapPtr& iap : offers) out.push_back(iap ? iap->code : "-");
    return out;
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(EventCardSaleTest, TheSaleTabLeadsToItsPacksWhichSellAtThePriceShown) {
  ASSERT_TRUE(startSale());
  ASSERT_EQ(tap(mainObject("캔버스/page/main/events/btnPackageKo")), "");
  auto* shop = shown<PayPopupPackage>("pay_package");
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(tap(popupChild("pay_package", "tabs/tab2")), "");
  EventCardPackView* view = shop->event_card_pack_view.get();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->object()->activeInHierarchy());
  EXPECT_EQ(codes(view->list_pack_event1),
            (std::vector<std::string> { "kr.event1pack1", "kr.event1pack2", "kr.event1pack3" }));
  EXPECT_EQ(codes(view->list_pack_event2),
            (std::vector<std::string> { "kr.event2pack1", "kr.event2pack2", "kr.event2pack3" }));
  EXPECT_TRUE(view->btn_pay1->isInteractable());
  EXPECT_TRUE(view->btn_pay2->isInteractable());

  // The first group's pay button opens its packs.
  ASSERT_EQ(tap(view->btn_pay1->object()), "");
  auto* packs = shown<EventPackPopup>("eventpack");
  ASSERT_NE(packs, nullptr);
  EXPECT_EQ(packs->cur_idx, 1);
  EXPECT_EQ(codes({ packs->select_iap.begin(), packs->select_iap.end() }),
            (std::vector<std::string> { "kr.event1pack1", "kr.event1pack2", "kr.event1pack3" }));
  for (int i = 0; i < EventPackPopup::kPackCount; ++i) {
    EXPECT_FALSE(packs->txt_pay[i]->text().empty()) << i;
    EXPECT_EQ(packs->txt_pay[i]->text(), packview::priceCaption(packs->select_iap[i])) << i;
    EXPECT_TRUE(packs->btn_pay[i]->enabled()) << i;
  }
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(packs->object())), "");

  // A pack is asked for at its caption's price and the world sells it.
  const std::string price = packs->txt_pay[0]->text();
  ASSERT_EQ(tap(packs->btn_pay[0]->object()), "");
  auto* question = shown<DecisionPopup>("Decision");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->detail->text(), "Pay " + price + "?");
  ASSERT_EQ(tap(question->btnOk->object()), "");
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  ASSERT_TRUE(frameUntil([this] { return world.grantCount() == 1; }));
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/GetIapList",
                                                       "iap/doCheckPlayerRestrict", "iap/doIap" }));
  EXPECT_TRUE(packs->go_cover[0]->activeSelf());
  EXPECT_FALSE(packs->btn_pay[0]->enabled());
  EXPECT_TRUE(packs->btn_pay[1]->enabled());

  // Closed, the shop stands on its event tab again.
  ASSERT_EQ(tap(popupChild("eventpack", "btnClose")), "");
  EXPECT_FALSE(isOpen("eventpack"));
  EXPECT_TRUE(isOpen("pay_package"));
  EXPECT_TRUE(view->object()->activeInHierarchy());
}

}  // namespace
