// The package list ("package") over loopback: the "new" marks it keeps in
// the key-value store, what the purchase conditions draw, a running pass
// claimed at one press, the web builds' buy button, the level rewards of an
// owned level package, and a once-only pack bought from the home page's
// package button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/HitTest.h"
#include "purchase/IapData.h"
#include "purchase/PackViews.h"
#include "purchase/PackagePopup.h"
#include "shell/ClientTime.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/TabButton.h"
#include "testing/LayoutAudit.h"
#include "tests/game/purchase/PurchasePopupTest.h"

namespace {

using purchasetest::playerAnswer;
using testkit::StandInAnswer;

// These cases open the "package" popup, change the offer, the player or the purchase records, and
// read the popup's fields, the key-value store and the requests sent. SetUp() loads short texts
// whose $0 and $1 slots make the filled-in values visible. The popup draws when it opens and again
// on Build(), so a case sets its state first and then opens or rebuilds. Case tables reuse one
// open popup, while a change to the list itself needs close() and a new open(). Globals such as
// the callback and the web flag outlive a case, and TearDown() puts them back.
class PackageListTest : public PurchasePopupTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    PurchasePopupTest::SetUp();
    // A fatal assertion inside the base SetUp() only returns from that function, so without this
    // check the rest would run on a half-built world.
    if (HasFatalFailure()) return;
    // The whole dictionary is replaced. A limit of level 30 and 3 purchases fills the first
    // condition text as "Lv 30, 3 times".
    L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" },
                        { "ID_POPUP_PAYMENT_MSG_BUY_BTN_NAME", "Buy" },
                        { "ID_POPUP_PACKAGE_MSG_LEVEL_COND_CHK_NOTICE1", "Lv $0, $1 times" },
                        { "ID_POPUP_PACKAGE_MSG_COND_CHK_NOTICE2", "$0 times" },
                        { "ID_POPUP_PACKAGE_MSG_NHN_BUYALL", "all bought" },
                        { "ID_POPUP_PACKAGE_MSG_NHN_REMAIN", "some left" },
                        { "ID_POPUP_PACKAGE_MSG_NHN_UNDERLV30", "level too high" },
                        { "ID_POPUP_PACKAGE_MSG_NHN_FULL", "all left" },
                        { "ID_POPUP_NEWBATTLE_MSG_NHN_ONEBUY", "bought once" },
                        { "ID_POPUP_NEWBATTLE_MSG_NHN_ONLYONE", "once only" },
                        { "ID_POPUP_PACKAGE_MSG_LEVEL_PACKAGE_DETAIL", "one purchase" },
                        { "ID_POPUP_PACKAGE_MSG_GET_REWARD_NOTICE", "$0 dia today" },
                        { "ID_POPUP_PACKAGE_MSG_PREMIUM_DETAIL", "$0 days left" },
                        { "ID_POPUP_PACKAGE_MSG_LEVEL_REWARD_NAME", "Lv $0" } };
  }
  void TearDown() override {
    // A case may leave a lambda here that captured its local counter by reference, so it goes
    // before the base teardown runs anything that could call it.
    GameView::onCallbackPackageStatus = nullptr;
    Game::webMBGA = false;
    PurchasePopupTest::TearDown();
  }

  // With no arguments the popup chooses tab 1; with an offer as the argument it chooses that
  // offer's tab.
  PackagePopup* open(GameView::Args args = {}) {
    return openPopup<PackagePopup>("package", std::move(args));
  }
  // Waits until the popup has closed, so a following open() starts a new opening. Callers take
  // their pointer from that open() and stop using the old one.
  void close(PackagePopup* p) {
    p->onClose();
    waitClosed("package");
  }
  // Searches by the offer's key, not its code, and returns 0 when no tab holds it. Tabs count from
  // 1, so callers can assert a result above 0.
  static int tabOf(const PackagePopup& p, const std::string& key) {
    for (const auto& [k, iap] : p.tabDict)
      if (iap && iap->key == key) return k;
    return 0;
  }
  // A missing button, a missing mark object and an inactive mark all read as false.
  static bool newMark(const PackagePopup& p, int tab) {
    auto found = p.curTabButtonItemList.find(tab);
    const TabButton* t = found != p.curTabButtonItemList.end() ? found->second.get() : nullptr;
    return t && t->objImgNew.get() && t->objImgNew->activeSelf();
  }
  // Reads the object's own flag, not its parents', and takes null as not shown.
  static bool shown(const engine::Object* o) { return o && o->activeSelf(); }
  // The layout audit of the popup, leaving out the tabs scrolled below the
  // list (the catalogue has more than the list shows at once).
  static std::string layoutProblems(const PackagePopup& p) {
    std::vector<testkit::LayoutAudit::Problem> problems;
    // A problem is dropped only if it lies in the tab list's content and is also an "off screen"
    // one. Any other problem on a tab is still reported, and an off-screen object elsewhere too.
    for (auto& problem : testkit::LayoutAudit::check(p.object()))
      if (problem.path.find("scrollTab/view/content") == std::string::npos ||
          !problem.what.starts_with("off screen"))
        problems.push_back(problem);
    return testkit::LayoutAudit::describe(problems);
  }
  // The marker for a missing text differs from an empty text, which the case without a price row
  // expects.
  static std::string textOf(const engine::Handle<engine::Text>& t) {
    return t ? t->text() : std::string("<none>");
  }
  // The code doubles as the key, so tabOf() finds these offers by the same string that
  // getIapByCode() takes. The cast gives the cases the fields they set, such as cond_buy and
  // ccode.
  static IapPtr package(int seq, const std::string& code) {
    auto iap = std::static_pointer_cast<Iap>(purchasetest::offer(seq, code, 13, code, 1));
    iap->sub_title = code;
    return iap;
  }
  // The stored key is the prefix followed by the offer's code, so a mark belongs to the offer and
  // not to its place in the list.
  static void storeNew(const std::string& code, int value) {
    engine::KeyValueStore::current().setInt(std::string(PackagePopup::kNewPrefix) + code, value);
  }
  static int storedNew(const std::string& code) {
    return engine::KeyValueStore::current().getInt(std::string(PackagePopup::kNewPrefix) + code);
  }
};

// Two marks are stored before the opening, a text for kr.gift1 and 10 for kr.gift2, because the
// popup reads them while it builds its tabs.
TEST_F(PackageListTest, TheFirstOpeningMarksOnlyTheShownOfferSeen) {
  // A value that is no number reads as not seen.
  engine::KeyValueStore::current().setString(std::string(PackagePopup::kNewPrefix) + "kr.gift1",
                                             "yes");
  storeNew("kr.gift2", 10);
  PackagePopup* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_GE(p->tabCount, 5);
  ASSERT_EQ(p->tabCount, static_cast<int>(IapLogic::packageList->size()));
  EXPECT_EQ(p->curIdx, 1);
  const IapPtr first = p->tabDict.at(1);
  EXPECT_EQ(storedNew(first->code), PackagePopup::kSeen);
  EXPECT_FALSE(newMark(*p, 1));
  for (const auto& [k, iap] : p->tabDict) {
    if (k == 1) continue;
    SCOPED_TRACE(iap->code);
    // The stored 10 counts as seen, so kr.gift2 has no mark. kr.gift1, with "yes" stored, is
    // marked like the offers never stored.
    EXPECT_EQ(newMark(*p, k), iap->code != "kr.gift2");
    // Drawing a mark must not write the offer as seen; otherwise it would be gone at the next
    // opening without the player having chosen the tab.
    if (iap->code != "kr.gift2") {
      EXPECT_LT(storedNew(iap->code), 1);
    }
  }
  EXPECT_EQ(layoutProblems(*p), "");
  // The first tabs show inside the list.
  const engine::Object* viewport = p->scrollRectTab->viewport();
  ASSERT_NE(viewport, nullptr);
  // An active button can still be scrolled out of view, so the test asks whether its centre on the
  // screen falls inside the viewport.
  for (int tab : { 1, 2, 3 }) {
    const auto centre =
        engine::HitTest::screenCenter(*p->curTabButtonItemList.at(tab)->btnClick->object());
    EXPECT_TRUE(centre && engine::HitTest::contains(*viewport, *centre)) << tab;
  }
  // The chosen tab's own button is closed to presses while the others stay open.
  EXPECT_FALSE(p->curTabButtonItemList.at(1)->btnClick->interactable());
  EXPECT_TRUE(p->curTabButtonItemList.at(2)->btnClick->interactable());

  // A tab shown stays seen for good; the one before keeps its state.
  const int gift1 = tabOf(*p, "giftPack1");
  // Tab 1 is already seen from the opening, so the step below needs another tab to prove anything.
  ASSERT_GT(gift1, 1);
  p->onClickTab(gift1);
  EXPECT_EQ(storedNew("kr.gift1"), PackagePopup::kSeen);
  EXPECT_FALSE(newMark(*p, gift1));
  EXPECT_FALSE(newMark(*p, 1));
  // Closing lets the home page redraw its package badge.
  int redraws = 0;
  GameView::onCallbackPackageStatus = [&] { ++redraws; };
  close(p);
  EXPECT_EQ(redraws, 1);

  // Opened on an offer: its tab is chosen.
  p = open({ IapLogic::getIapByCode("kr.event2pack2") });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curIdx, tabOf(*p, "event2pack2"));
  EXPECT_EQ(storedNew("kr.event2pack2"), PackagePopup::kSeen);
  // This offer was on the list in both openings but never chosen, so it is still new.
  EXPECT_TRUE(newMark(*p, tabOf(*p, "event2pack3")));
}

// The first opening proves that the sample list does give tabs, so the zero after clearing comes
// from the empty list and not from a popup that failed to build.
TEST_F(PackageListTest, AnEmptyPackageListShowsNoTabsAndNoSide) {
  PackagePopup* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->tabCount, 0);
  close(p);
  IapLogic::packageList->clear();
  p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tabCount, 0);
  // Buttons may remain in the map although tabCount is 0. What counts is that none is visible, by
  // its own flag or through a hidden parent.
  for (const auto& [k, tab] : p->curTabButtonItemList)
    EXPECT_FALSE(tab->object()->activeInHierarchy()) << k;
  EXPECT_FALSE(shown(p->objBanner.get()));
  EXPECT_FALSE(shown(p->objLevelView.get()));
  world.server().clearRequests();
  // With no offer chosen the handler has to return before it sends a request or raises the waiting
  // overlay.
  p->onClickBuy();
  settle();
  EXPECT_TRUE(actionsSent().empty());
  EXPECT_EQ(overlayCount(), 0);
}

TEST_F(PackageListTest, ALimitedPackDrawsItsCountAndLevelRule) {
  auto iap = package(90, "kr.limit");
  iap->cond_type = 2;
  iap->cond_buy = 3;
  struct Case {
    int maxLevel;
    int bought;  // -1: no record
    int level;
    std::string detail, state;
    bool active;
  };
  // A limit of 0 means no level rule, so level 50 still buys. The limit is inclusive: with 30,
  // level 30 buys and level 31 does not. With 3 allowed, 3 bought reads "all bought", 1 or 2 "some
  // left", and a record of 0 the same as no record, "all left".
  const std::vector<Case> cases {
    { 0, 3, 10, "3 times", "all bought", false },
    { 30, 3, 10, "Lv 30, 3 times", "all bought", false },
    { 0, 1, 50, "3 times", "some left", true },
    { 30, 1, 31, "Lv 30, 3 times", "level too high", false },
    { 30, 2, 25, "Lv 30, 3 times", "some left", true },
    { 30, 0, 25, "Lv 30, 3 times", "all left", true },
    { 0, -1, 50, "3 times", "all left", true },
    { 30, -1, 31, "Lv 30, 3 times", "level too high", false },
    { 30, -1, 30, "Lv 30, 3 times", "all left", true },
  };
  addOffers({ iap });
  PackagePopup* p = open({ IapLogic::getIapByCode("kr.limit") });
  ASSERT_NE(p, nullptr);
  // The loop writes through selectedIap, so the case stops here if another offer was chosen.
  ASSERT_EQ(p->selectedIap->code, "kr.limit");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxLevel << " " << c.bought << " " << c.level);
    p->selectedIap->cond_level = c.maxLevel;
    player().level = c.level;
    // Drops the record of the row before. Without it a row with -1 would still see the earlier
    // count instead of no record.
    IapLogic::setBuyClear();
    if (c.bought >= 0) IapLogic::setBuyOne(purchasetest::buy("kr.limit", c.bought));
    p->Build();
    EXPECT_EQ(textOf(p->textDetail), c.detail);
    EXPECT_EQ(textOf(p->textDetailNHN), c.state);
    EXPECT_EQ(p->btnBuy->interactable(), c.active);
    // isBuy and the button's state must agree in each row, for the same rule decides both.
    EXPECT_EQ(p->isBuy, c.active);
    // Off the web builds the button shows and the state line does not.
    EXPECT_TRUE(shown(p->btnBuy->object()));
    EXPECT_FALSE(shown(p->textDetailNHN->object()));
  }
}

// Runs from the home page's own button through to the consumed purchase, and then checks that the
// open popup shows the pack as sold.
TEST_F(PackageListTest, AOnceOnlyPackBoughtFromThePackageButtonGreysItsButton) {
  engine::Object* button = mainObject("캔버스/page/main/events/package");
  ASSERT_TRUE(press(button));
  // The popup can be open while the waiting overlay is still up, so both are awaited before
  // anything is pressed.
  ASSERT_TRUE(frameUntil([] { return isOpen("package") && overlayCount() <= 0; }));
  settle();
  auto* p = popupObject("package")->getComponent<PackagePopup>();
  world.server().clearRequests();
  const int once = tabOf(*p, "onePack1");
  ASSERT_GT(once, 0);
  ASSERT_TRUE(press(p->curTabButtonItemList.at(once)->btnClick->object()));
  EXPECT_EQ(p->curIdx, once);
  EXPECT_EQ(textOf(p->textDetail), "one purchase");
  EXPECT_EQ(textOf(p->textDetailNHN), "once only");
  EXPECT_EQ(textOf(p->textPrice), IapData::getIapMoney(2)->getMoneyToString());
  EXPECT_FALSE(shown(p->imgIcon->object()));
  EXPECT_FALSE(shown(p->btnDetail->object()));

  ASSERT_TRUE(press(p->btnBuy->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  // Before the player answers the confirmation only the restriction check has gone out.
  EXPECT_EQ(actionsSent(), std::vector<std::string> { "iap/doCheckPlayerRestrict" });
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  // The store's confirmation comes after the server's answer, so once it is there the grant can be
  // counted.
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  EXPECT_EQ(world.grantCount(), 1);
  ASSERT_TRUE(IapLogic::getBuyOne("kr.onepack1"));
  // The purchase's answer redrew the popup on the same tab.
  EXPECT_TRUE(isOpen("package"));
  EXPECT_EQ(p->curIdx, once);
  EXPECT_EQ(textOf(p->textDetailNHN), "bought once");
  EXPECT_FALSE(p->btnBuy->interactable());
  world.server().clearRequests();
  // The handler is called directly because a grey button takes no press. It has to refuse by
  // itself.
  p->onClickBuy();
  settle();
  EXPECT_TRUE(actionsSent().empty());
}

// The pass fields are set before opening: 10 days running, today's claim still possible, and 50
// dia a day. The popup then shows a time where the price stands and "50 dia today" on the button.
TEST_F(PackageListTest, ARunningPassClaimsItsDayAtOnePress) {
  player().premium = 10;
  player().premiumPoss = 1;
  player().premiumCash = 50;
  player().premiumAt = 1'700'000'000'000;
  PackagePopup* p = open({ IapLogic::getIapByCode("kr.premium1") });
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->selectedIap->key, "premium1");
  EXPECT_TRUE(p->isPremiumGet);
  EXPECT_EQ(textOf(p->textPrice), ClientTime::getTimeToStr(player().premiumAt));
  EXPECT_EQ(textOf(p->textBtn), "50 dia today");
  EXPECT_EQ(textOf(p->textDetail), "10 days left");
  // Its reward mark shows on its tab once another tab is chosen.
  EXPECT_EQ(p->selectedIap->isGet, 1);

  world.server().setAnswer("iap/doPremium", StandInAnswer::xml(playerAnswer("<cash>550</cash>")));
  world.server().clearRequests();
  ASSERT_TRUE(press(p->btnBuy->object()));
  settle();
  EXPECT_EQ(actionsSent(), std::vector<std::string> { "iap/doPremium" });
  EXPECT_EQ(world.server().requestsTo("iap/doPremium")[0].param("key"), "premium1");
  // A claim is no purchase, so it goes out without the restriction check or the confirmation.
  EXPECT_FALSE(isOpen("Decision"));

  // Claimed for today: grey, and nothing is sent.
  player().premiumPoss = 0;
  p->Build();
  EXPECT_FALSE(p->isPremiumGet);
  EXPECT_FALSE(p->btnBuy->interactable());
  // Not running: the offer is sold as usual.
  player().premium = 0;
  p->Build();
  EXPECT_EQ(textOf(p->textDetail), "1 times");
  EXPECT_EQ(textOf(p->textBtn), "Buy");
  EXPECT_TRUE(p->btnBuy->interactable());
}

// The price table is cut down to one row of tier 7. The offer of tier 99 therefore finds no price,
// while the CASH offer takes its price from its own money field.
TEST_F(PackageListTest, WebBuildsHideAStoreBuyButNotADiaOne) {
  auto yen = std::make_shared<IapMoney>();
  yen->tier = 7;
  yen->JPY = 1200;
  IapData::setIapMoney({ yen });
  auto cash = package(91, "dia.pack");
  cash->ccode = "CASH";
  cash->money = 1234;
  auto points = package(92, "3points");
  points->ccode = "JPY";
  points->tier = 7;
  auto orphan = package(93, "3orphan");
  orphan->ccode = "JPY";
  orphan->tier = 99;
  addOffers({ cash, points, orphan });
  const std::string locale = Setting::locale;
  Setting::locale = "JP";
  // Locale and web flag are set before the opening because the prices and the button are drawn
  // while the popup builds.
  Game::webMBGA = true;
  PackagePopup* p = open({ IapLogic::getIapByCode("dia.pack") });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(textOf(p->textPrice), "1,234");
  EXPECT_TRUE(shown(p->imgIcon->object()));
  EXPECT_TRUE(shown(p->btnBuy->object()));
  EXPECT_FALSE(shown(p->textDetailNHN->object()));

  p->onClickTab(tabOf(*p, "3points"));
  // The tier 7 row holds 1200 for JPY, which is written with a thousands separator and "pt".
  EXPECT_EQ(textOf(p->textPrice), "1,200 pt");
  EXPECT_TRUE(shown(p->imgBtnIconMixi->object()));
  EXPECT_FALSE(shown(p->imgIcon->object()));
  // For this offer the web build swaps the button for the state line; the CASH offer above kept
  // its button.
  EXPECT_FALSE(shown(p->btnBuy->object()));
  EXPECT_TRUE(shown(p->textDetailNHN->object()));

  Game::webMBGA = false;
  // The flag is read at each build, so the same tab gets its button back without reopening.
  p->Build();
  ASSERT_TRUE(shown(p->btnBuy->object()));
  ASSERT_TRUE(press(p->btnBuy->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  EXPECT_TRUE(popupChild("Decision", "btnOk/icon")->activeSelf());
  // Hides the confirmation without answering it, so no purchase starts and the popup behind can be
  // used again.
  popupObject("Decision")->setActive(false);

  // No price row: no price, nothing to buy.
  p->onClickTab(tabOf(*p, "3orphan"));
  EXPECT_EQ(textOf(p->textPrice), "");
  EXPECT_FALSE(p->btnBuy->interactable());
  world.server().clearRequests();
  p->onClickBuy();
  settle();
  EXPECT_TRUE(actionsSent().empty());
  Setting::locale = locale;
}

// Five steps are given out of level order to a player of level 12 who owns the package.
TEST_F(PackageListTest, AnOwnedLevelPackageListsItsRewardsByLevel) {
  IapLogic::setLevelRewardModel({ purchasetest::step(201, 20, 1), purchasetest::step(202, 5, 1),
                                  purchasetest::step(203, 20, 2), purchasetest::step(204, 10, 2),
                                  purchasetest::step(205, 5, 3) });
  player().level_reward = 1;
  player().level = 12;
  PackagePopup* p = open({ IapLogic::getIapByCode("kr.levelup1") });
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(shown(p->objBanner.get()));
  EXPECT_TRUE(shown(p->objLevelView.get()));
  // Checked before the loop below, which looks the rows up by number from 1.
  ASSERT_EQ(p->levelCount, 5);
  std::vector<int> ids;
  for (int n = 1; n <= p->levelCount; ++n) ids.push_back(p->curLevelItemList.at(n)->curModel->id);
  // Equal levels keep the catalogue's order.
  EXPECT_EQ(ids, (std::vector<int> { 202, 205, 204, 201, 203 }));
  // Each row takes 108 and 300 is added below them, so five rows make 840.
  EXPECT_FLOAT_EQ(p->trContentLevel->height(), 108 * 5 + 300);
  EXPECT_EQ(layoutProblems(*p), "");
  EXPECT_EQ(textOf(p->curLevelItemList.at(1)->textName), "Lv 5");
  // Row 3 is step 204 for level 10, which level 12 has reached. Row 4 is step 201 for level 20,
  // which it has not.
  EXPECT_TRUE(p->curLevelItemList.at(3)->btnReward->interactable());
  EXPECT_FALSE(p->curLevelItemList.at(4)->btnReward->interactable());
  // A step waiting marks the level-package tab.
  EXPECT_EQ(p->tabDict.at(p->curIdx)->isGet, 1);

  // Not owned: the banner instead.
  player().level_reward = 0;
  p->Build();
  EXPECT_TRUE(shown(p->objBanner.get()));
  EXPECT_FALSE(shown(p->objLevelView.get()));
}

}  // namespace
