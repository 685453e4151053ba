// The shop's offer lists, the grouped package views, the event-AP read-out
// and the AP pass banner over loopback, hosted here by test objects until
// their popups land; the restriction popup is a stand-in that answers yes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/StageModel.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemBrowser.h"
#include "lobby/EventMain.h"
#include "purchase/EventApPanel.h"
#include "purchase/GroupPackViews.h"
#include "purchase/MainBannerPopup.h"
#include "purchase/OfferSlots.h"
#include "purchase/ShopListViews.h"
#include "shell/ClientTime.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"

namespace {

using purchasetest::setValues;

// Checks that each shop view redraws from the stores it reads. A test sets offers, bought counts,
// values or player state in the static stores, hosts a view under the main canvas, calls its build
// and reads the widgets back. What a view should show must therefore be in the stores before that
// build, and a later change needs another build, a player callback or a timer tick to be seen. The
// fixture adds readers for row maps and popup arguments, so that tests can compare plain codes and
// counts.
class ShopViewsTest : public PurchaseLoopbackTest {
protected:
  // The banner events are static as well, and the purchase fixture's own TearDown does not reset
  // them, so they are dropped here before the world goes down.
  void TearDown() override {
    EventMain::reset();
    PurchaseLoopbackTest::TearDown();
  }

  // The world's catalogue with `extra` offers, the store ready again.
  void addOffers(const std::vector<BeanPtr>& extra) {
    // The present offers are copied out before init runs, because init is handed the whole
    // catalogue and not just the additions. An empty `extra` loads the same offers once more.
    BeanList list;
    for (const auto& [seq, iap] : IapLogic::iapDict) list.push_back(iap);
    list.insert(list.end(), extra.begin(), extra.end());
    IapLogic::init(list);
    ASSERT_TRUE(
        frameUntil([] { return engine::Platform::instance().playStore().isInitialized(); }));
  }

  // The offers on a list's shown rows, by code, appended to `out`.
  template <class Slot>
  static void drawnOn(const packview::RowMap& rows, std::vector<std::string>& out) {
    // Hidden rows are skipped: lists reuse their rows, so a leftover row may still hold the offer
    // it drew earlier.
    for (const auto& [index, row] : rows) {
      Slot* slot = row.get() && row->activeSelf() ? row->template getComponent<Slot>() : nullptr;
      if (slot && slot->cur_iap) out.push_back(slot->cur_iap->code);
    }
  }

  // The arguments of the latest opening of a popup.
  static std::optional<GameView::Args> openedWith(const std::string& key) {
    // The key alone does not tell the layer, so each one is searched. An unregistered key gives
    // nullopt, which the argument readers are handed as it is.
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->data;
    return std::nullopt;
  }

  static std::size_t shownRows(const packview::RowMap& rows) {
    std::size_t n = 0;
    for (const auto& [index, row] : rows)
      if (row.get() && row->activeSelf()) ++n;
    return n;
  }
};

TEST_F(ShopViewsTest, OfferListsDrawEachOfferOnItsRowAndHideTheRowsLeftOver) {
  L::dict = L::Dict { { "ID_POPUP_PAY_NEW_MSG_DIA_FIRST_INFO", "First purchase doubles" },
                      { "ID_POPUP_PACKAGE_MSG_TAB_INFO_EQUIP_PACK", "Equipment packs" } };
  auto* dia = host<DiaView>("DiaView", "dia_view");
  auto* silver = host<SilverView>("SilverView", "silver_view");
  auto* packs = host<ScrollPayView>("ScrollPayView", "scroll_pay_view");
  ASSERT_TRUE(dia && silver && packs);
  dia->build();
  silver->build();
  packs->build("equipPack");
  // The three calls append to one vector, so the comparison checks the split between the lists as
  // well as the codes: two diamond offers, one silver, one pack.
  std::vector<std::string> drawn;
  drawnOn<PayNewDiaSlot>(dia->dic_pay_new_dia_slot, drawn);
  drawnOn<PayNewSilverSlot>(silver->dic_pay_new_silver_slot, drawn);
  drawnOn<PayItemSlot>(packs->dic_item_slot, drawn);
  EXPECT_EQ(drawn,
            (std::vector<std::string> { "kr.dia100", "kr.dia550", "silver1000", "equippack1" }));
  EXPECT_EQ(dia->txt_dia_info->text(), "First purchase doubles");
  EXPECT_EQ(packs->txt_tab_info->text(), "Equipment packs");
  EXPECT_EQ(shownRows(dia->dic_pay_new_dia_slot), 2u);

  // Rows are reused by index; a shorter list hides the rest.
  engine::Object* first = dia->dic_pay_new_dia_slot[0].get();
  // Loading again and then taking one offer off the live list leaves one offer for two existing
  // rows. The count of 1 also needs init to start diaList afresh: appending would give 4 - 1 = 3.
  addOffers({});
  IapLogic::diaList->pop_back();
  dia->build();
  EXPECT_EQ(dia->dic_pay_new_dia_slot[0].get(), first);
  EXPECT_EQ(shownRows(dia->dic_pay_new_dia_slot), 1u);
  // A word that matches no offer must also clear the tab text left by the "equipPack" build.
  packs->build("nothingSells");
  EXPECT_EQ(shownRows(packs->dic_item_slot), 0u);
  EXPECT_TRUE(packs->txt_tab_info->text().empty());

  // A player change runs the first host's redraw, then rebuilds with the
  // word last given.
  int redraws = 0;
  // The list has to be built with "equipPack" again, since the rebuild on a player change repeats
  // the last word, which was "nothingSells".
  packs->build("equipPack");
  packs->initPlayerDataCallback([&] { ++redraws; });
  // The odd step of 100 tells the outcomes apart: 1 means only the first callback was kept, 100
  // that the second replaced it, 101 that both ran.
  packs->initPlayerDataCallback([&] { redraws += 100; });
  auto* row = packs->dic_item_slot[0]->getComponent<PayItemSlot>();
  // Emptying the row by hand makes the rebuild visible; otherwise the old offer would pass the
  // check below without any redraw.
  row->cur_iap = nullptr;
  PlayerData::callBack();
  EXPECT_EQ(redraws, 1);
  ASSERT_TRUE(row->cur_iap);
  EXPECT_EQ(row->cur_iap->code, "equippack1");
  // Hidden, a list no longer follows the player.
  packs->object()->setActive(false);
  PlayerData::callBack();
  EXPECT_EQ(redraws, 1);
}

TEST_F(ShopViewsTest, ThreePackViewsDrawUpToTheFirstMissingOfferAndCoverWhatIsDone) {
  // Both groups get a gap at their second pack. "startPack1" is already in the world's catalogue,
  // as the price checked below shows.
  addOffers({ purchasetest::offer(90, "kr.startpack3", 11, "startPack3", 30),
              purchasetest::offer(91, "kr.piece1", 12, "leveluppiece1", 31),
              purchasetest::offer(92, "kr.piece3", 12, "leveluppiece3", 32) });
  // Two purchases are allowed, so a count of 1 keeps the pack on sale and a count of 2 covers it.
  std::static_pointer_cast<Iap>(IapLogic::getIapByCode("kr.piece1"))->cond_buy = 2;

  // "startPack2" is missing: the third pack is not shown although listed.
  auto* layer = host<Layer3PackView>("Layer3PackView", "layer3_view");
  ASSERT_NE(layer, nullptr);
  layer->build("startPack");
  ASSERT_NE(layer->view_iap[0], nullptr);
  EXPECT_EQ(layer->view_iap[1], nullptr);
  EXPECT_EQ(layer->view_iap[2], nullptr);
  EXPECT_EQ(layer->txt_pay_btn[0]->text(), "\xE2\x82\xA9 5,500");
  EXPECT_TRUE(layer->txt_pay_btn[2]->text().empty());
  EXPECT_FALSE(layer->pay_btn[2]->enabled());
  EXPECT_FALSE(layer->complete_cover[0]->activeSelf());
  IapLogic::setBuyOne(purchasetest::buy("kr.startpack1", 1));
  // preBuild takes no word: it refreshes covers and buttons for the packs the last build picked.
  layer->preBuild();
  EXPECT_TRUE(layer->complete_cover[0]->activeSelf());
  EXPECT_FALSE(layer->pay_btn[0]->enabled());

  auto* piece = host<LevelupPiecePackView>("LevelupPiecePackView", "piece_view");
  ASSERT_NE(piece, nullptr);
  struct Case {
    int bought;
    bool onSale;
  };
  for (const Case& c : { Case { 1, true }, Case { 2, false } }) {
    IapLogic::setBuyOne(purchasetest::buy("kr.piece1", c.bought));
    piece->build();
    EXPECT_EQ(piece->pay_btn[0]->enabled(), c.onSale) << c.bought;
    EXPECT_EQ(piece->complete_cover[0]->activeSelf(), !c.onSale) << c.bought;
  }
  // Unlike the view above, this one does not stop at the gap: the second slot stays blank and
  // disabled while the third still sells.
  EXPECT_FALSE(piece->pay_btn[1]->enabled());
  EXPECT_TRUE(piece->txt_pay_btn[1]->text().empty());
  EXPECT_TRUE(piece->pay_btn[2]->enabled());
  world.server().clearRequests();
  // The number counts from 1 here, so 3 is the pack at index 2. Layer3PackView's onClickBuy counts
  // from 0.
  piece->onClickBuy(3);
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict" }));
  EXPECT_EQ(world.server().requestsTo("iap/doCheckPlayerRestrict")[0].param("code"), "kr.piece3");
}

TEST_F(ShopViewsTest, AHostedViewBuysThroughTheRestrictionQuestionToTheStore) {
  L::dict = L::Dict { { "ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", "$0 bought" } };
  // The restriction popup's stand-in: it keeps the actions it is opened with.
  engine::Object* restrict = engine::Object::create("playerIapRestrictCheck", mainObject("캔버스"));
  // Registered before the click, so that the opening finds the key and its arguments can be read
  // back.
  GameView::registerPopup(restrict, "playerIapRestrictCheck", 1);
  auto* layer = host<Layer3PackView>("Layer3PackView", "layer3_view");
  ASSERT_NE(layer, nullptr);
  layer->build("startPack");
  // With this verdict the restriction check leads to the popup instead of straight on to the
  // store.
  world.setPayVerdict("popup");

  layer->onClickBuy(0);
  settle();
  // The third argument, index 2, is the action for the answer yes. Until it runs, the store must
  // hold no open purchase.
  GameView::Action yes = GameView::argAction(openedWith("playerIapRestrictCheck"), 2);
  ASSERT_TRUE(yes);
  EXPECT_TRUE(playStore().openPurchases().empty());
  yes();
  settle();
  EXPECT_EQ(world.server().requestsTo("iap/doRefreshPlayerIapRestrict").at(0).param("restrict"),
            "0");
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  // Confirmation comes only after the OK press and may take several frames, so the test waits for
  // the store's record before it reads the requests.
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  // The check appears twice: once for the click, and again after the refresh has stored the
  // answer. Only then does "iap/doIap" go out.
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict",
                                                       "iap/doRefreshPlayerIapRestrict",
                                                       "iap/doCheckPlayerRestrict", "iap/doIap" }));
  // "$0" in the text set above is filled with the offer's title.
  EXPECT_EQ(toasts(), (std::vector<std::string> { "Starter pack bought" }));
  // The view held the redraw slot: the starter pack shows its cover.
  EXPECT_TRUE(layer->complete_cover[0]->activeSelf());
}

TEST_F(ShopViewsTest, EventCardGroupsSellUntilThreeAreBoughtAndLinkOnlyToWebAddresses) {
  addOffers({ purchasetest::offer(93, "kr.e1a", 11, "event1pack1", 40),
              purchasetest::offer(94, "kr.e1b", 11, "event1pack2", 41),
              purchasetest::offer(95, "kr.e1c", 11, "event1pack3", 42),
              purchasetest::offer(96, "kr.e2a", 11, "event2pack1", 43) });
  L::dict = L::Dict { { "ID_POPUP_PAY_NEW_MSG_EVENT_CARD_PACK_TOP", "$0 - $1" } };
  // The view takes its period from the banner event whose value1 is "eventCard". The two times lie
  // 604800 seconds, or seven days, apart.
  auto event = std::make_shared<GameEvent>();
  event->value1 = "eventCard";
  event->start_at = 1767225600;
  event->end_at = 1767830400;
  EventMain::bannerEventList = { event };
  setValues({ { "ValueEventHero1Url", "https://example.com/hero1" },
              { "ValueEventHero2Url", "javascript:alert(1)" } });

  auto* view = host<EventCardPackView>("EventCardPackView", "event_card_view");
  ASSERT_NE(view, nullptr);
  // Two of the group's three packs are bought, which must leave its button on; the third purchase
  // below turns it off.
  for (const char* code : { "kr.e1a", "kr.e1b" }) IapLogic::setBuyOne(purchasetest::buy(code, 1));
  view->build();
  // The expected text uses the same formatter, so this checks the places of $0 and $1 and not the
  // date format.
  EXPECT_EQ(view->txt_period->text(), ClientTime::getTimeToStrNoHour(event->start_at) + " - " +
                                          ClientTime::getTimeToStrNoHour(event->end_at));
  EXPECT_EQ(view->list_pack_event1.size(), 3u);
  EXPECT_TRUE(view->btn_pay1->isInteractable());
  EXPECT_TRUE(view->btn_pay2->isInteractable());
  IapLogic::setBuyOne(purchasetest::buy("kr.e1c", 1));
  view->build();
  EXPECT_FALSE(view->btn_pay1->isInteractable());

  // The event pack popup gets the group and the host's show action; the
  // host's badges hide first.
  int hidden = 0;
  view->initHideCallback([&] { ++hidden; });
  view->onClickPay(2);
  settle();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(GameView::argInt(openedWith("eventpack"), 0).value_or(-1), 2);

  auto& browser =
      *engine::Platform::local<engine::LocalSystemBrowser>(engine::Platform::instance().browser());
  // Link 1 has a web address, link 2 has another scheme and link 3 gets no value in this test, so
  // only the first may reach the browser.
  for (int link : { 1, 2, 3 }) view->onClickLink(link);
  EXPECT_EQ(browser.opened(), (std::vector<std::string> { "https://example.com/hero1" }));
}

TEST_F(ShopViewsTest, TheEventApCountdownShowsWhileBelowTheCapAndGivesItsTicksBack) {
  setValues({ { "MaxEventAp", "30" } });
  auto* panel = host<EventApPanel>("EventApPanel", "event_ap_panel");
  ASSERT_NE(panel, nullptr);
  auto stage = std::make_shared<PlayerEventStage>();
  stage->event_ap = 29;
  panel->Build(stage);
  EXPECT_EQ(panel->textAp->text(), "29/30");
  struct Case {
    int ap, seconds;
    const char* shown;  // null: the countdown is hidden
  };
  // 754 seconds are 12 * 60 + 34, shown as 12:34. 3725 seconds are 62 minutes and 5 seconds, and
  // whole hours are left out, giving 02:05. No time left, or 30 of 30 points, hides the text.
  for (const Case& c : { Case { 29, 754, "12:34" }, Case { 29, 3725, "02:05" },
                         Case { 29, 0, nullptr }, Case { 30, 754, nullptr } }) {
    // The panel was given this same stage object, so the next tick sees the new amount without
    // another Build.
    stage->event_ap = c.ap;
    PlayerData::eventApTimer.count = c.seconds;
    // Called by hand, the tick redraws at once and the test need not wait for real seconds.
    PlayerData::eventApTimer.tickCall();
    EXPECT_EQ(panel->textApRemain->object()->activeSelf(), c.shown != nullptr) << c.seconds;
    if (c.shown) {
      EXPECT_EQ(panel->textApRemain->text(), c.shown);
    }
  }
  // Ended, the panel lets go of the ticks; a later holder keeps its own.
  panel->OnEnd();
  EXPECT_FALSE(PlayerData::eventApTimer.tickCall);
  auto* other = host<EventApPanel>("EventApPanel", "other_panel");
  other->Build(stage);
  // The first panel ends a second time after the other has taken the slot; it must not clear a
  // callback that is no longer its own.
  panel->OnEnd();
  EXPECT_TRUE(PlayerData::eventApTimer.tickCall);
  other->OnEnd();
  // The timer is static, so the 754 seconds of the last case would otherwise stay for later tests.
  PlayerData::eventApTimer.count = 0;
}

TEST_F(ShopViewsTest, TheApPassBannerShowsARunningPassAsComplete) {
  L::dict = L::Dict { { "ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE", "Running" },
                      { "ID_POPUP_MAIN_BANNER_MSG_PAY2_COMPLETE", "Running too" } };
  GameView::loadPopupSimple("main_banner2", std::nullopt);
  settle();
  engine::Object* o = popupObject("main_banner2");
  ASSERT_NE(o, nullptr);
  auto* banner = o->getComponent<MainBanner2Popup>();
  ASSERT_NE(banner, nullptr);
  struct Case {
    int days1, days2;
    bool onSale1, onSale2;
  };
  // A day count above zero means a running pass: its button locks and its text changes, while the
  // other pass stays on sale. The second case returns to 0 and shows that the price comes back.
  for (const Case& c : { Case { 1, 0, false, true }, Case { 0, 0, true, true } }) {
    player().appremium1 = c.days1;
    player().appremium2 = c.days2;
    banner->clear();
    banner->build();
    EXPECT_EQ(banner->btn_pay1->isInteractable(), c.onSale1) << c.days1;
    EXPECT_EQ(banner->txt_pay1->text(), c.onSale1 ? "\xE2\x82\xA9 5,500" : "Running") << c.days1;
    EXPECT_EQ(banner->btn_pay2->isInteractable(), c.onSale2);
  }
  // Without the second pass nothing is drawn and it is not for sale.
  auto pass2 = IapLogic::getIapByCode("kr.appremium2");
  // Both day counts are 0 by now, so the locked button and the blank text can come only from the
  // missing offer. The first pass is still listed, yet its text stays empty too.
  std::erase(*IapLogic::packageList, pass2);
  banner->clear();
  banner->build();
  EXPECT_FALSE(banner->btn_pay2->isInteractable());
  EXPECT_TRUE(banner->txt_pay1->text().empty());
}

}  // namespace
