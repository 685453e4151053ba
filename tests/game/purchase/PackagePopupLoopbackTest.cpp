// The package shop ("pay_package") and its beginner and gift tabs over
// loopback: which tab an opening shows under the purchase rules, the "new"
// marks behind the refund notice, and what each beginner or gift view
// draws for its purchase counts.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "lobby/EventMain.h"
#include "protocol/PlayerData.h"
#include "purchase/BeginnerPackViews.h"
#include "purchase/InfoPopups.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"
#include "purchase/PayPopupPackage.h"
#include "shell/L.h"
#include "testing/LayoutAudit.h"
#include "tests/game/purchase/PurchasePopupTest.h"

namespace {

// These cases cover the tabbed "pay_package" popup as a whole and, through host(), single beginner
// and gift views without it. Both draw from shared state: the catalogue and purchase records in
// IapLogic, the level steps, the player record and EventMain's list. A case sets that state first
// and then opens the popup or calls build(). buttons() and shownViews() boil the popup's state
// down to a string and a list, so that one comparison covers all tabs.
class PackagePopupTest : public PurchasePopupTest {
protected:
  void SetUp() override {
    PurchasePopupTest::SetUp();
    if (HasFatalFailure()) return;
    L::dict = L::Dict { { "ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY", "Bought" },
                        { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" } };
    // Level-package steps not yet taken (the world's player has taken step
    // 1): the level-package tab shows.
    IapLogic::setLevelRewardModel({ purchasetest::step(101, 5, 16),
                                    purchasetest::step(102, 10, 16),
                                    purchasetest::step(103, 5, 17) });
  }
  void TearDown() override {
    // The list is static, so an event row left in it would show the event tab in a later case.
    EventMain::eventList.clear();
    PurchasePopupTest::TearDown();
  }

  // The tab travels as std::any, so a case can also pass something that is no int, as the table
  // below does with a string.
  PayPopupPackage* open(std::any tab) {
    return openPopup<PayPopupPackage>("pay_package", GameView::Args { std::move(tab) });
  }
  void close(PayPopupPackage* p) {
    p->onClose();
    waitClosed("pay_package");
  }
  // "n" a normal tab button shown, "S" its selected twin, "-" neither.
  static std::string buttons(const PayPopupPackage& p) {
    std::string out;
    for (int i = 0; i < PayPopupPackage::kTabCount; ++i) {
      const bool normal = p.tab_buttons[i]->object()->activeSelf();
      const bool selected = p.tab_buttons_select[i]->object()->activeSelf();
      out += selected ? (normal ? '?' : 'S') : (normal ? 'n' : '-');
    }
    return out;
  }
  // Tabs without a view are passed over. A sound popup gives exactly one entry, the chosen tab.
  static std::vector<int> shownViews(const PayPopupPackage& p) {
    std::vector<int> out;
    for (int tab = 1; tab <= PayPopupPackage::kTabCount; ++tab)
      if (PackView* v = p.viewOf(tab); v && v->object()->activeSelf()) out.push_back(tab);
    return out;
  }
  // The catalogue with the offer keyed `key` renamed (empty: dropped).
  void rekey(const std::string& key, const std::string& to) {
    BeanList list;
    for (const auto& [seq, iap] : IapLogic::iapDict) {
      if (iap->key != key) {
        list.push_back(iap);
      } else if (!to.empty()) {
        // The offer is copied before it is renamed, because the catalogue shares its objects and
        // other holders would see the new key.
        auto copy = std::make_shared<Iap>(*iap);
        copy->key = to;
        list.push_back(copy);
      }
    }
    // Setting the catalogue starts the store again, so the helper waits until the store is ready
    // to sell.
    IapLogic::init(list);
    ASSERT_TRUE(
        frameUntil([] { return engine::Platform::instance().playStore().isInitialized(); }));
  }
  // Adds the row that makes the event tab show. It appends, so callers clear the list first when
  // they need a known state.
  static void runEventCard() {
    auto row = std::make_shared<GameEvent>();
    row->type = "check";
    row->value1 = "eventCard";
    row->value2 = "aos";
    EventMain::eventList.push_back(row);
  }
  // Asks for the record each time instead of keeping a reference, since an answer from the server
  // may replace it.
  static Player& me() { return *PlayerData::get(); }
  // The mark sits on both the normal button and its selected twin, and the two must agree
  // whichever is visible.
  static bool marksShown(const PayPopupPackage& p) {
    return p.imgNewLevel->activeSelf() && p.imgNewLevel_select->activeSelf();
  }
};

TEST_F(PackagePopupTest, TheOpeningTabFollowsThePurchaseRules) {
  struct Case {
    const char* name;
    std::any tab;
    bool eventCard;
    int beginner1Bought;
    int premiumGetCount3;
    std::string buttons;
  };
  // A wanted tab that is hidden gives way to the first one shown. With beginner pack 1 bought out,
  // a request for tab 1 opens tab 3, or tab 2 while the event runs. The pass tab still shows at 29
  // days and is gone at 30.
  const std::vector<Case> cases {
    { "below 1 opens tab 1", 0, false, 0, 0, "S-nnnn--n" },
    { "no int counts as 0", std::string("4"), false, 0, 0, "S-nnnn--n" },
    { "the SSR tab is never shown", 7, false, 0, 0, "S-nnnn--n" },
    { "nor the equipment tab", 8, false, 0, 0, "S-nnnn--n" },
    { "above 9 counts as hidden", 12, false, 0, 0, "S-nnnn--n" },
    { "the event tab needs its event", 2, false, 0, 0, "S-nnnn--n" },
    { "the event running", 2, true, 0, 0, "nSnnnn--n" },
    { "beginner pack 1 bought out", 1, false, 1, 0, "--Snnn--n" },
    { "bought out, the event running", 1, true, 1, 0, "-Snnnn--n" },
    { "29 pass days keep tab 4", 4, false, 0, 29, "n-nSnn--n" },
    { "30 hide it", 4, false, 0, 30, "S-n-nn--n" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Events, purchases and pass days are set anew for each row, so no row depends on the one
    // before.
    EventMain::eventList.clear();
    if (c.eventCard) runEventCard();
    IapLogic::setBuyClear();
    if (c.beginner1Bought) IapLogic::setBuyOne(purchasetest::buy("kr.beginner1", c.beginner1Bought));
    me().premiumGetCount3 = c.premiumGetCount3;
    PayPopupPackage* p = open(c.tab);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(buttons(*p), c.buttons);
    // The position is counted from 0 and tabs from 1: in "--Snnn--n" the S is at 2, so tab 3 is
    // expected.
    const int selected = static_cast<int>(c.buttons.find('S')) + 1;
    EXPECT_EQ(p->cur_tab, selected);
    EXPECT_EQ(shownViews(*p), std::vector<int> { selected });
    EXPECT_TRUE(IapLogic::isPayPopup);
    // Closing has to clear the open flag and the tab callback, or a later shortage would call into
    // a popup that is gone.
    close(p);
    EXPECT_FALSE(IapLogic::isPayPopup);
    EXPECT_FALSE(IapLogic::callbackTab);
  }
}

TEST_F(PackagePopupTest, AShortageSwitchesTheTabAndTheRefundNoticeHidesTheMarks) {
  // A bought second beginner pack whose level-5 step is due: the mark shows.
  me().level = 6;
  IapLogic::setBuyOne(purchasetest::buy("kr.beginner2", 1));
  PayPopupPackage* p = open(3);
  ASSERT_NE(p, nullptr);
  // The home page's answers may bring the player record anew meanwhile.
  me().level = 6;
  // Choosing the tab again redraws the marks with the level just set.
  p->onClickTab(3);
  // Level 6 reaches step 101 for level 5 but not step 102 for level 10.
  ASSERT_EQ(me().getLevelPackageGet(), 1);
  EXPECT_TRUE(marksShown(*p));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");

  // A currency read-out's buy button while open switches this popup's tab.
  IapLogic::callbackTab(5);
  EXPECT_EQ(p->cur_tab, 5);
  EXPECT_EQ(shownViews(*p), std::vector<int> { 5 });
  // While this popup is open a shortage is handled inside it, so the other shop must not open on
  // top.
  EXPECT_FALSE(isOpen("pay_new"));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");

  p->onClickRefundInfo();
  ASSERT_TRUE(frameUntil([] { return isOpen("refund_info"); }));
  EXPECT_FALSE(p->imgNewLevel->activeSelf());
  EXPECT_FALSE(p->imgNewLevel_select->activeSelf());
  popupObject("refund_info")->getComponent<RefundInfoPopup>()->onClose();
  settle();
  EXPECT_TRUE(marksShown(*p));
  EXPECT_TRUE(isOpen("pay_package"));
}

TEST_F(PackagePopupTest, TheFirstBeginnerPackGreysOnceBoughtOut) {
  struct Case {
    int condBuy, bought;
    bool sells;
    std::string caption;
  };
  auto offer = IapLogic::getIapByCode("kr.beginner1");
  ASSERT_NE(offer, nullptr);
  const std::string price = packview::priceCaption(offer);
  // One allowed and one bought closes the sale. Two allowed with one bought, or one allowed with
  // none bought, still sells at the price.
  for (const Case& c : { Case { 1, 1, false, "Bought" }, Case { 2, 1, true, price },
                         Case { 1, 0, true, price } }) {
    SCOPED_TRACE(c.condBuy * 10 + c.bought);
    offer->cond_buy = c.condBuy;
    IapLogic::setBuyClear();
    if (c.bought) IapLogic::setBuyOne(purchasetest::buy("kr.beginner1", c.bought));
    auto* view = host<BeginnerPack1View>("BeginnerPack1View", "beginner1");
    ASSERT_NE(view, nullptr);
    view->build();
    EXPECT_EQ(view->isBuy, c.sells);
    EXPECT_EQ(view->btn_pay->enabled(), c.sells);
    EXPECT_EQ(view->txt_btn_pay->text(), c.caption);
    world.server().clearRequests();
    // Called directly, so the view's own check is tested and not just the disabled button: a
    // sold-out pack sends no restriction check.
    view->onClickPay();
    settle();
    EXPECT_EQ(world.server().requestsTo("iap/doCheckPlayerRestrict").size(), c.sells ? 1u : 0u);
    view->object()->setActive(false);
  }
  // Not in the catalogue: nothing to sell, no price.
  rekey("beginnerPack1", "");
  auto* view = host<BeginnerPack1View>("BeginnerPack1View", "beginner1_missing");
  view->build();
  EXPECT_FALSE(view->isBuy);
  EXPECT_EQ(view->txt_btn_pay->text(), "");
}

TEST_F(PackagePopupTest, TheLevelBeginnerPacksShowClaimsOnceBoughtAndReadModeBefore) {
  // The views find their offers by key while building, so the catalogue is renamed before the view
  // is made.
  rekey("beginnerPack3", "begginerPack3");
  me().level = 6;
  IapLogic::setBuyOne(purchasetest::buy("kr.beginner2", 1));
  auto* view = host<BeginnerPack23View>("BeginnerPack23View", "beginner23");
  ASSERT_NE(view, nullptr);
  view->build();
  ASSERT_NE(view->select_iap2, nullptr);
  EXPECT_EQ(view->select_iap2->code, "kr.beginner3") << "the misspelt key is pack 3";
  // Pack 2 bought: its claims, its buy button closed.
  EXPECT_FALSE(view->btn_pay1->interactable());
  EXPECT_FALSE(view->go_levelup1->activeSelf());
  EXPECT_TRUE(view->go_list_levelup1->activeSelf());
  // SetUp() gives pack 2 two steps, for levels 5 and 10, and pack 3 one for level 5. The counts
  // are asserted before rows are read by index.
  ASSERT_EQ(view->dic_level_reward_slot1.size(), 2u);
  auto rowOf = [](packview::RowMap& rows, int k) {
    return rows[k]->getComponent<LevelupPackRewardSlot>();
  };
  EXPECT_TRUE(rowOf(view->dic_level_reward_slot1, 0)->btn_reward->interactable());  // level 5
  EXPECT_FALSE(rowOf(view->dic_level_reward_slot1, 1)->btn_reward->interactable());  // level 10
  // Pack 3 not bought: the offer, then its rewards to read and back.
  EXPECT_TRUE(view->btn_pay2->interactable());
  EXPECT_TRUE(view->go_levelup2->activeSelf());
  view->onClickInfo(2);
  EXPECT_TRUE(view->go_list_levelup2->activeSelf());
  EXPECT_TRUE(view->btnListBack2->object()->activeSelf());
  ASSERT_EQ(view->dic_level_reward_slot2.size(), 1u);
  // Level 6 has reached this step, yet it cannot be claimed because pack 3 is not bought. The list
  // is there only to read.
  EXPECT_FALSE(rowOf(view->dic_level_reward_slot2, 0)->btn_reward->interactable());
  view->onClickBack(2);
  EXPECT_TRUE(view->go_levelup2->activeSelf());
  EXPECT_FALSE(view->go_list_levelup2->activeSelf());
  // Pack 3 missing from the catalogue: no price, nothing to press.
  rekey("begginerPack3", "");
  view->build();
  EXPECT_EQ(view->txt_pay2->text(), "");
  EXPECT_FALSE(view->btn_pay2->interactable());
}

TEST_F(PackagePopupTest, AGiftPackSoldOutIgnoresPressesWhileTheOtherSells) {
  auto gift1 = purchasetest::offer(95, "kr.gift1", 20, "giftPack1", 30);
  auto gift2 = purchasetest::offer(96, "kr.gift2", 20, "giftPack2", 31);
  // One purchase each is allowed, so the single record for kr.gift1 below sells out that pack and
  // leaves the other open.
  for (const auto& g : { gift1, gift2 }) std::static_pointer_cast<Iap>(g)->cond_buy = 1;
  addOffers({ gift1, gift2 });
  IapLogic::setBuyOne(purchasetest::buy("kr.gift1", 1));
  auto* view = host<GiftPackView>("GiftPackView", "gift");
  ASSERT_NE(view, nullptr);
  view->build();
  EXPECT_FALSE(view->isBuy);
  EXPECT_TRUE(view->isBuy2);
  EXPECT_EQ(view->txt_btn_pay->text(), "Bought");
  EXPECT_NE(view->txt_btn_pay2->text(), "Bought");
  world.server().clearRequests();
  view->onClickPay(1);
  settle();
  EXPECT_TRUE(world.server().requestsTo("iap/doCheckPlayerRestrict").empty());
  view->onClickPay(2);
  settle();
  // The requests were cleared before both presses, so the one check found here belongs to pack 2.
  EXPECT_EQ(world.server().requestsTo("iap/doCheckPlayerRestrict").size(), 1u);
}

}  // namespace
