// The cash shop popup over loopback: which tab an opening shows, the tab
// buttons, the banner strip and its release test, shortages while it is
// open, and a dia pack bought from its dia tab.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "campaign/StageScreenHooks.h"
#include "engine/core/Input.h"
#include "engine/platform/SystemBrowser.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "engine/ui/Screen.h"
#include "engine/ui/HitTest.h"
#include "protocol/GameData.h"
#include "purchase/CashPanel.h"
#include "purchase/OfferSlots.h"
#include "purchase/PackViews.h"
#include "purchase/PayPopupNew.h"
#include "purchase/ShopListViews.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "purchase/InfoPopups.h"
#include "testing/LayoutAudit.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"
#include "title/TextureLoader.h"

namespace {

class CashShopTest : public PurchaseLoopbackTest {
protected:
  void SetUp() override {
    PurchaseLoopbackTest::SetUp();
    // A fatal failure in the base SetUp() ends just that function, so it has to be asked for here
    // before going on with a half-built world.
    if (HasFatalFailure()) return;
    Log::setLogOutput(1);
    // The callback captures this, which is why TearDown() removes it before the fixture goes away.
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
    L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" } };
  }
  void TearDown() override {
    // The address is static and would otherwise carry over into the next test.
    Setting::webShopUrl.clear();
    Log::setLogOutput(0);
    Log::callback = nullptr;
    PurchaseLoopbackTest::TearDown();
  }

  // The tab travels as std::any so that a test can pass a value that is no int. A popup that does
  // not appear in time is not reported here; callers check the result for null.
  PayPopupNew* open(std::any tab) {
    GameView::loadPopupSimple("pay_new", GameView::Args { std::move(tab) });
    // Waits until the popup is visible and the loading overlay has gone.
    frameUntil([] { return shop() && shop()->object()->activeInHierarchy() && overlayCount() <= 0; });
    settle();
    return shop();
  }
  // Returns the popup even when it is closed, as long as its object exists; isOpen() also asks
  // whether it is active.
  static PayPopupNew* shop() {
    engine::Object* o = popupObject("pay_new");
    return o ? o->getComponent<PayPopupNew>() : nullptr;
  }
  static bool isOpen() { return shop() && shop()->object()->activeInHierarchy(); }
  void close() {
    // Does nothing when the popup was never built, and the wait after it then ends at once.
    if (PayPopupNew* p = shop()) p->onClose(0);
    frameUntil([] { return !isOpen(); });
    settle();
  }
  // The tabs whose view is shown.
  static std::vector<int> shownViews(const PayPopupNew& p) {
    // Tabs count from 1, and a tab may have no view.
    std::vector<int> out;
    for (int tab = 1; tab <= PayPopupNew::kTabCount; ++tab)
      if (PackView* v = p.viewOf(tab); v && v->object()->activeSelf()) out.push_back(tab);
    return out;
  }
  // "n" for a normal tab button shown, "S" for a selected one, "-" neither.
  static std::string buttons(const PayPopupNew& p) {
    // One character per tab, in tab order. "nSnn-" means tab 2 is selected and tab 5 has no button
    // showing. A "?" marks a tab with both buttons on, which matches none of the expected strings.
    std::string out;
    for (int i = 0; i < PayPopupNew::kTabCount; ++i) {
      const bool normal = p.tab_buttons[i]->object()->activeSelf();
      const bool selected = p.tab_buttons_select[i]->object()->activeSelf();
      out += selected ? (normal ? '?' : 'S') : (normal ? 'n' : '-');
    }
    return out;
  }
  // The catalogue without its Monday pack.
  void dropMondayPack() {
    BeanList list;
    for (const auto& [seq, iap] : IapLogic::iapDict)
      if (iap->key.find("mondayPack") == std::string::npos) list.push_back(iap);
    // Starting over with the shortened list sets the store up again, hence the wait for it below.
    IapLogic::init(list);
    ASSERT_TRUE(
        frameUntil([] { return engine::Platform::instance().playStore().isInitialized(); }));
  }
  bool logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string cashShown() {
    PayPopupNew* p = shop();
    CashPanel* c = p ? p->cashPanel.get() : nullptr;
    return c && c->textCash.get() ? c->textCash->text() : "<none>";
  }

  std::vector<std::string> logLines;
};

TEST_F(CashShopTest, TheOpeningTabPicksTheViewAndTheButtons) {
  struct Case {
    std::any tab;
    std::vector<int> views;
    std::string buttons;
  };
  // Tab 5 gets a button only when the shop opens on it. For 9 the buttons are those of an ordinary
  // opening with none selected.
  const std::vector<Case> cases {
    { 0, { 2 }, "nSnn-" },  // below 1: silver
    { -1, { 2 }, "nSnn-" },
    { std::string("3"), { 2 }, "nSnn-" },  // no int counts as 0
    { 3, { 3 }, "nnSn-" },
    { 4, { 4 }, "nnnS-" },
    { 5, { 5 }, "nnnnS" },  // the weekly tab shows only so
    { 1, { 1 }, "Snnn-" },
    { 9, {}, "nnnn-" },  // above 5: no view, no button changes look
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    PayPopupNew* p = open(c.tab);
    ASSERT_NE(p, nullptr);
    // The overlay lifted: the load was reported on every road.
    EXPECT_LE(overlayCount(), 0);
    EXPECT_TRUE(IapLogic::isPayPopup);
    EXPECT_EQ(shownViews(*p), c.views);
    EXPECT_EQ(buttons(*p), c.buttons);
    close();
    // A closed shop must leave neither the flag nor the tab callback behind, since the shortage
    // calls act differently while the shop is open.
    EXPECT_FALSE(IapLogic::isPayPopup);
    EXPECT_FALSE(IapLogic::callbackTab);
  }

  // Without a Monday pack its button hides, yet tab 1 still shows its view.
  dropMondayPack();
  PayPopupNew* p = open(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(shownViews(*p), std::vector<int> { 1 });
  // The hidden state concerns the normal button of tab 1: its selected one still shows while the
  // tab is open. Once tab 2 is chosen, nothing is left in its place.
  EXPECT_EQ(buttons(*p), "Snnn-");
  p->onClickTab(2);
  EXPECT_EQ(buttons(*p), "-Snn-");
  // The layout is checked with that button missing; an empty description means no findings.
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
}

TEST_F(CashShopTest, TheBannerStripTurnsRoundAndIgnoresPressesWhileMovingOrBehindTheRefundText) {
  PayPopupNew* p = open(3);
  ASSERT_NE(p, nullptr);
  engine::Object* centre = p->go_img_banner2.get();
  // Kept to check that the centre picture is back in its place after a move.
  const engine::Vec3 home = centre->position();
  auto* raw = centre->getComponent<engine::RawImage>();
  ASSERT_TRUE(raw->enabled());
  const auto first = raw->texture();

  // Going right steps the index down and wraps: from 1 to 4. Going left from 4 wraps back to 1.
  p->goRight();
  EXPECT_EQ(p->cur_banner_idx, 4);
  EXPECT_FALSE(p->click_enable);
  p->goRight();
  p->goLeft();
  EXPECT_EQ(p->cur_banner_idx, 4) << "presses during a move do nothing";
  // Presses count again once the move has ended, which must happen within 240 frames.
  ASSERT_TRUE(frameUntil([&] { return p->click_enable; }, 240));
  EXPECT_EQ(centre->position(), home);
  // The fourth banner's picture comes from the server in place of the first.
  EXPECT_TRUE(frameUntil([&] { return raw->texture() && raw->texture() != first; }, 600));
  EXPECT_TRUE(raw->enabled());
  const auto fourth = raw->texture();

  p->goLeft();
  EXPECT_EQ(p->cur_banner_idx, 1);
  ASSERT_TRUE(frameUntil([&] { return p->click_enable; }, 240));
  EXPECT_TRUE(frameUntil([&] { return raw->texture() && raw->texture() != fourth; }, 600));
  EXPECT_TRUE(raw->enabled());

  // The refund text open: arrows and the banner do nothing; closing it
  // gives them back.
  p->onClickRefundInfo();
  ASSERT_TRUE(frameUntil([] { return popupObject("refund_info")->activeInHierarchy(); }));
  p->goLeft();
  // The index must not change while the refund text covers the shop.
  EXPECT_EQ(p->cur_banner_idx, 1);
  popupObject("refund_info")->getComponent<RefundInfoPopup>()->onClose();
  settle();
  EXPECT_TRUE(p->click_enable);
  EXPECT_TRUE(isOpen());
}

TEST_F(CashShopTest, ReleasingThePointerOverTheBannerOpensThePackagePopup) {
  // A fixed screen size, as the points to press are computed in screen coordinates.
  engine::Screen::setSize(1280, 720);
  PayPopupNew* p = open(2);
  ASSERT_NE(p, nullptr);
  const auto centre = engine::HitTest::screenCenter(*p->go_img_banner2.get());
  ASSERT_TRUE(centre);
  engine::Input& input = engine::Input::current();

  // Released over a tab button: nothing.
  const auto tab = engine::HitTest::screenCenter(*p->tab_buttons[2]->object());
  ASSERT_TRUE(tab);
  // The release reaches the tab button, index 2 and so tab 3, but lies outside the banner, so the
  // shop stays open.
  input.pointerDown(tab->x, tab->y);
  frame();
  input.pointerUp(tab->x, tab->y);
  settle();
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(p->cur_tab, 3);

  logLines.clear();
  input.pointerDown(centre->x, centre->y);
  // A frame passes between press and release so that each is processed as a step of its own.
  frame();
  input.pointerUp(centre->x, centre->y);
  frameUntil([] { return !isOpen(); });
  settle();
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(logged("loadPopup start pay_package"));
}

TEST_F(CashShopTest, AShortageWhileOpenSwitchesTheTabInsteadOfASecondCopy) {
  PayPopupNew* p = open(2);
  ASSERT_NE(p, nullptr);
  // Opening the shop has already logged its own load, so the lines are cleared before checking
  // that no second one follows.
  logLines.clear();
  // An AP shortage moves the open shop to tab 4, and a silver shortage then moves it to tab 3,
  // both in the same popup object.
  GameData::openPayPopupAp();
  EXPECT_EQ(p->cur_tab, 4);
  EXPECT_EQ(shownViews(*p), std::vector<int> { 4 });
  GameData::openPayPopupSilver();
  EXPECT_EQ(p->cur_tab, 3);
  EXPECT_FALSE(logged("loadPopup start pay_new"));
  close();

  // Closed, the shortage opens the shop on its own tab.
  GameData::openPayPopupDia();
  ASSERT_TRUE(frameUntil([] { return isOpen() && overlayCount() <= 0; }));
  EXPECT_EQ(shop()->cur_tab, 3);
}

TEST_F(CashShopTest, ADiaPackBoughtOnTheDiaTabRedrawsTheReadOutsAndTheTab) {
  PayPopupNew* p = open(3);
  ASSERT_NE(p, nullptr);
  DiaView* view = p->dia_view.get();
  engine::Object* row = view->dic_pay_new_dia_slot[0].get();
  auto* slot = row ? row->getComponent<PayNewDiaSlot>() : nullptr;
  ASSERT_NE(slot, nullptr);
  // Fixes which pack is sold, since the amounts below rely on it adding 100.
  ASSERT_EQ(slot->cur_iap->code, "kr.dia100");
  const int before = player().cash;
  EXPECT_EQ(cashShown(), Number::commaInt(before));

  ASSERT_TRUE(press(slot->btn_reward->object()));
  ASSERT_TRUE(frameUntil([] { return popupObject("Decision")->activeInHierarchy(); }));
  // Overwritten while the confirmation is open: the right title can come back only if the purchase
  // redraws the slot.
  slot->txt_title->setText("stale");
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  EXPECT_EQ(player().cash, before + 100);
  // The server granted the pack exactly once, so the 100 were not added twice.
  EXPECT_EQ(world.grantCount(), 1);
  EXPECT_EQ(cashShown(), Number::commaInt(before + 100));
  EXPECT_EQ(slot->txt_title->text(), slot->cur_iap->getTitle("100"));
  EXPECT_EQ(p->cur_tab, 3);
  EXPECT_TRUE(isOpen());
}

TEST_F(CashShopTest, TheWebFlavoursDiaShortageOpensOnlyAWebShopAddress) {
  // With this flag set a dia shortage leads to the system browser and not to the shop popup.
  Game::webNHN = true;
  auto& browser =
      *engine::Platform::local<engine::LocalSystemBrowser>(engine::Platform::instance().browser());
  // An empty address and other schemes are refused: the browser records no opening, a log line
  // says so, and the shop does not open in its place.
  for (const char* url : { "", "ftp://shop.example/", "javascript:alert(1)" }) {
    SCOPED_TRACE(url);
    Setting::webShopUrl = url;
    logLines.clear();
    GameData::openPayPopupDia();
    settle();
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(logged("nothing opens"));
    EXPECT_FALSE(isOpen());
  }
  Setting::webShopUrl = "https://shop.example/buy";
  GameData::openPayPopupDia();
  settle();
  // The whole record is compared, so the address must have been opened once and unchanged.
  EXPECT_EQ(browser.opened(), std::vector<std::string> { "https://shop.example/buy" });
  EXPECT_FALSE(isOpen());

  // The stage pages' buy road opens the shop on the tab they name.
  Game::webNHN = false;
  // With the flag off again, openPay() brings up the popup itself.
  StageScreenHooks::get().openPay(4);
  ASSERT_TRUE(frameUntil([] { return isOpen() && overlayCount() <= 0; }));
  EXPECT_EQ(shop()->cur_tab, 4);
}

}  // namespace
