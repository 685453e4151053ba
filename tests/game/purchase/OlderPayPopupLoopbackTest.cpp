// The older cash shop ("pay") over loopback: which list each opening shows
// on each platform, the row widths, the dia read-out's cap, the AP-full
// notice, the web-point price of a yen offer, and a running pass collected
// from its large slot at one press.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "protocol/PlayerData.h"
#include "purchase/IapData.h"
#include "purchase/PayPopup.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "testing/LayoutAudit.h"
#include "tests/game/purchase/PurchasePopupTest.h"

namespace {

using purchasetest::playerAnswer;
using testkit::StandInAnswer;

// Adds to the shared purchase fixture a small text table and helpers that read a PayPopup back as
// plain strings and lists, so a test can compare a whole opening with one expected value.
class OlderPayPopupTest : public PurchasePopupTest {
protected:
  void SetUp() override {
    PurchasePopupTest::SetUp();
    // A fatal assertion inside the base SetUp only returns from that function, so without this
    // check the set-up would go on with a half-made client.
    if (HasFatalFailure()) return;
    // $0 marks the place where an amount is put in: "AP for $0?" is read back as "AP for 0?" in
    // the AP test below.
    L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" },
                        { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER", "Spend $0 dia?" },
                        { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_AP", "AP for $0?" },
                        { "ID_COMMON_ERROR_MSG_AP_FULL", "AP is full" },
                        { "ID_POPUP_PAYMENT_MSG_PREMIUM_GET", "Collect" } };
  }
  void TearDown() override {
    // These flags are static and outlive the fixture. Clearing them here also covers a test that a
    // failed ASSERT ends halfway through its platform cases.
    Game::webMBGA = Game::webR18 = false;
    PurchasePopupTest::TearDown();
  }

  // The tab travels as std::any, the popup's single argument, so a test can also hand in a value
  // of the wrong type, such as a string.
  PayPopup* open(std::any tab) {
    return openPopup<PayPopup>("pay", GameView::Args { std::move(tab) });
  }
  // Waits for the popup to be gone, because the platform test opens the same "pay" key again in
  // its next turn.
  void close(PayPopup* p) {
    p->onClose();
    waitClosed("pay");
  }
  // The codes of the slots on the row, in order.
  static std::vector<std::string> row(const PayPopup& p) {
    std::vector<std::string> out;
    // A slot left over from a longer list stays in base_slots, so presence in the map is not
    // enough: it must also be active and hold an offer.
    for (const auto& [pos, slot] : p.base_slots)
      if (slot.get() && slot->object()->activeSelf() && slot->curIap)
        out.push_back(slot->curIap->code);
    return out;
  }
  // 'n' a tab button shown, '-' hidden; the selected tab's mark as 'S' on a
  // shown button, 's' on a hidden one.
  static std::string tabs(const PayPopup& p) {
    std::string out;
    // Index i stands for tab i + 1: in "n---nS-" the S is at index 5, which is tab 6.
    for (int i = 0; i < PayPopup::kTabCount; ++i) {
      const bool mark = p.btnSelectTab[i]->activeSelf();
      const bool shown = p.btnClickTab[i]->object()->activeSelf();
      out += mark ? (shown ? 'S' : 's') : shown ? 'n' : '-';
    }
    return out;
  }
  static std::vector<std::string> codesOfList(int tab) {
    std::vector<std::string> out;
    // A tab without a list gives an empty vector and no failure, so two missing lists would
    // compare equal. The platform test therefore also checks that list 3 is not empty.
    if (auto list = IapLogic::getIapList(tab))
      for (const auto& iap : *list) out.push_back(iap->code);
    return out;
  }
  static Player& me() { return *PlayerData::get(); }
};

// Opens the popup afresh for each case and compares the tab it settles on, its buttons and its
// row. The same request, 3, ends on tab 6 with webNHN and on tab 7 with webMBGA.
TEST_F(OlderPayPopupTest, TheOpeningTabPicksTheListOnEachPlatform) {
  struct Case {
    std::any tab;
    bool nhn, mbga, r18;
    int shown;
    std::string tabs;
  };
  const std::vector<Case> cases {
    { 1, false, false, false, 1, "Snn-n--" },
    { 0, false, false, false, 1, "Snn-n--" },
    { std::string("2"), false, false, false, 1, "Snn-n--" },  // no int counts as 0
    { 4, false, false, false, 4, "nnnsn--" },                 // vigor: its button stays hidden
    { 4, false, false, true, 4, "nnnSn--" },
    { 3, true, false, false, 6, "n---nS-" },
    { 3, false, true, false, 7, "----n-n" },  // no mark on this platform
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    // The flags are set before the opening, since the popup picks its tab and buttons while it
    // opens.
    Game::webNHN = c.nhn;
    Game::webMBGA = c.mbga;
    Game::webR18 = c.r18;
    PayPopup* p = open(c.tab);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->curTab, c.shown);
    EXPECT_EQ(tabs(*p), c.tabs);
    EXPECT_EQ(row(*p), codesOfList(c.shown));
    EXPECT_TRUE(IapLogic::isPayPopup);
    close(p);
    // What the popup registers in IapLogic must go with it: a callback still set after closing
    // would reach a popup that is no longer shown.
    EXPECT_FALSE(IapLogic::isPayPopup);
    EXPECT_FALSE(IapLogic::callbackTab);
    EXPECT_FALSE(IapLogic::popupCallback);
  }
  EXPECT_EQ(codesOfList(6), codesOfList(3));
  EXPECT_EQ(codesOfList(7), codesOfList(3));
  EXPECT_FALSE(codesOfList(3).empty());
}

TEST_F(OlderPayPopupTest, RowWidthsFollowTheOffersAndTheDiaReadOutIsCapped) {
  addOffers({ purchasetest::offer(90, "silver2000", 3, "silver2000", 2, "CASH"),
              purchasetest::offer(91, "silver3000", 3, "silver3000", 3, "CASH") });
  // Nine digits, above the cap, so the read-out must stop at 99,999,999 and not show the real
  // amount.
  me().cash = 123'456'789;
  PayPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(row(*p), (std::vector<std::string> { "silver1000", "silver2000", "silver3000" }));
  EXPECT_FLOAT_EQ(p->rectBase->width(), 871);
  EXPECT_FLOAT_EQ(p->rectBig->width(), 1753);
  EXPECT_EQ(p->payPanel->textPoint->text(), "99,999,999");
  // The audit's findings come back as text, so an empty string means that it found nothing to
  // report.
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");

  // A shortage while open switches the list; a smaller list reuses the first
  // slots and detaches the rest.
  me().cash = 1234;
  // Called directly, in place of a real shortage. The read-out must follow the new cash amount in
  // the same step.
  IapLogic::callbackTab(4);
  EXPECT_EQ(row(*p), codesOfList(4));
  EXPECT_EQ(p->payPanel->textPoint->text(), "1,234");
  // The entries made for the three silver offers remain in the map after the switch; row() leaves
  // out those no longer in use.
  EXPECT_EQ(p->base_slots.size(), 3u);
}

TEST_F(OlderPayPopupTest, APurchaseOfAPWhileFullShowsTheNoticeAndAsksNothing) {
  PayPopup* p = open(4);
  ASSERT_NE(p, nullptr);
  p->onClickTab(3);
  // Found by its code and not by its position, so the test does not depend on where the catalogue
  // places the offer.
  PaySlot* ap = nullptr;
  for (const auto& [pos, slot] : p->base_slots)
    if (slot.get() && slot->curIap && slot->curIap->code == "ap30") ap = slot.get();
  ASSERT_NE(ap, nullptr);
  // Equal amounts already count as full: 50 of 50 brings the notice.
  me().max_ap = 50;
  me().ap = 50;
  // Forgets the requests made by the opening, so that the check below sees only what the press
  // sends.
  world.server().clearRequests();
  ASSERT_TRUE(press(ap->btnBuy->object()));
  settle();
  EXPECT_TRUE(isOpen("Base"));
  EXPECT_FALSE(isOpen("Decision"));
  EXPECT_TRUE(actionsSent().empty());

  // Room for more: the question carries the plain price.
  popupObject("Base")->setActive(false);
  me().ap = 10;
  ASSERT_TRUE(press(ap->btnBuy->object()));
  settle();
  ASSERT_TRUE(isOpen("Decision"));
  EXPECT_EQ(popupChild("Decision", "detail")->getComponent<engine::Text>()->text(), "AP for 0?");
}

// An offer finds its yen price through its tier: 7 matches the row with 1200, while 99 matches
// none and leaves its slot without a price.
TEST_F(OlderPayPopupTest, AYenOfferPricedInWebPointsShowsTheIconOnTheQuestion) {
  auto yen = std::make_shared<IapMoney>();
  yen->tier = 7;
  yen->JPY = 1200;
  IapData::setIapMoney({ yen });
  auto points = purchasetest::offer(92, "3points", 3, "points", 9, "JPY");
  auto coins = purchasetest::offer(93, "2coins", 3, "coins", 10, "JPY");
  auto orphan = purchasetest::offer(94, "3orphan", 3, "orphan", 11, "JPY");
  for (const auto& o : { points, coins }) std::static_pointer_cast<Iap>(o)->tier = 7;
  std::static_pointer_cast<Iap>(orphan)->tier = 99;
  addOffers({ points, coins, orphan });
  const std::string locale = Setting::locale;
  Setting::locale = "JP";
  PayPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  std::map<std::string, PaySlot*> slots;
  for (const auto& [pos, slot] : p->base_slots) slots[slot->curIap->code] = slot.get();
  // The three offers added here and the silver1000 that the tab already holds.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots["3points"]->textPrice->text(), "1,200 pt");
  EXPECT_TRUE(slots["3points"]->imgBtnIconMixi->object()->activeSelf());
  EXPECT_EQ(slots["2coins"]->textPrice->text(), "コイン 1,200");
  EXPECT_FALSE(slots["2coins"]->imgBtnIconMixi->object()->activeSelf());
  // No price row: no price, nothing to buy.
  EXPECT_EQ(slots["3orphan"]->textPrice->text(), "");
  EXPECT_FALSE(slots["3orphan"]->btnBuy->interactable());

  ASSERT_TRUE(press(slots["3points"]->btnBuy->object()));
  settle();
  ASSERT_TRUE(isOpen("Decision"));
  EXPECT_TRUE(popupChild("Decision", "btnOk/icon")->activeSelf());
  popupObject("Decision")->setActive(false);
  // Asked after the question with the icon, so an icon left switched on from that one would show
  // here.
  ASSERT_TRUE(press(slots["2coins"]->btnBuy->object()));
  settle();
  ASSERT_TRUE(isOpen("Decision"));
  EXPECT_FALSE(popupChild("Decision", "btnOk/icon")->activeSelf());
  Setting::locale = locale;
}

// Walks one slot through three states of a pass: running with a reward open, running with the
// reward taken, and not running. Build is called again after each change, as it sets the slot's
// texts and button from the player's fields.
TEST_F(OlderPayPopupTest, ARunningPassInTheLargeSlotCollectsAtOnce) {
  auto* slot = host<PayBigSlot>("PayBigSlot", "big_slot");
  ASSERT_NE(slot, nullptr);
  me().premium = 5;
  me().premiumPoss = 1;
  me().premiumAt = 1'700'000'000'000;
  slot->Build(IapLogic::getIapByCode("kr.premium1"));
  EXPECT_TRUE(slot->isPremiumGet);
  // A running pass shows a time where other offers show their price.
  EXPECT_EQ(slot->textPrice->text(), ClientTime::getTimeToStr(me().premiumAt));
  EXPECT_EQ(slot->textBtnName->text(), "Collect");
  world.server().setAnswer("iap/doPremium", StandInAnswer::xml(playerAnswer("<cash>550</cash>")));
  world.server().clearRequests();
  ASSERT_TRUE(press(slot->btnBuy->object()));
  settle();
  // The exact list proves that the claim skips the restriction check that a purchase begins with.
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doPremium" }));
  EXPECT_FALSE(isOpen("Decision"));

  // Today's reward taken: greyed and closed.
  me().premiumPoss = 0;
  slot->Build(IapLogic::getIapByCode("kr.premium1"));
  EXPECT_FALSE(slot->isPremiumGet);
  EXPECT_FALSE(slot->btnBuy->interactable());
  // Not running: the whole road, the check first.
  me().premium = 0;
  slot->Build(IapLogic::getIapByCode("kr.premium1"));
  EXPECT_EQ(slot->textBtnName->text(), "");
  world.server().clearRequests();
  ASSERT_TRUE(press(slot->btnBuy->object()));
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict" }));
}

}  // namespace
