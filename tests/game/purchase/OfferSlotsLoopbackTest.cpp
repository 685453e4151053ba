// The offer rows against the sample world over loopback: the one purchase
// road (restriction check and question, confirmation, store or dia buy),
// a verification lost on the way and granted once after a restart, and
// what each row draws (prices, escalating prices, limits, marks, the bonus
// tick, weekly packs).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/PlayStoreBilling.h"
#include "engine/core/Asset.h"
#include "protocol/PlayerData.h"
#include "purchase/IapControl.h"
#include "purchase/IapData.h"
#include "purchase/OfferSlots.h"
#include "purchase/ShopListViews.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using testkit::SampleWorld;
using testkit::StandInFault;

// Presses offer rows built on real catalogue offers and follows each purchase through popups,
// server requests and the play store. A store offer goes from its button to the restriction check,
// the confirmation, the store and then iap/doIap, while a dia offer goes straight to the
// confirmation and iap/doBuy. The tests compare the actions the server received, the player's
// cash, the world's grant count and the store's open and confirmed purchases, so a step that is
// skipped or repeated shows up. Player, buy records, texts and the cost lookup are shared static
// state, which the fixture sets up and clears around each test.
class OfferSlotsTest : public PurchaseLoopbackTest {
protected:
  void SetUp() override {
    PurchaseLoopbackTest::SetUp();
    // This comes after the base set-up and replaces the whole dictionary, so the popup texts
    // checked below are exactly these, with $0 standing for the value filled in.
    L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_DIA", "Pay $0?" },
                        { "ID_POPUP_PAYMENT_MSG_OK_POPUP_MSG_BUY_SILVER", "Spend $0 dia?" },
                        { "ID_POPUP_PAY_NEW_MSG_BUY_KEY_WARNING", "$0 left today" } };
  }
  void TearDown() override {
    // The escalating price test installs a lookup that refers to its own local table. It is
    // cleared before the base tear-down so that nothing can call it once that table is gone.
    ConstMsg::findShopCost = nullptr;
    PurchaseLoopbackTest::TearDown();
  }

  // Each call hosts a separate row, so two rows can be compared side by side. The result is null
  // when the row can't be hosted, and callers assert on it before use.
  template <class Slot>
  Slot* slotFor(const char* type, const std::string& code) {
    auto* slot = host<Slot>(type, "offer_row");
    if (slot) slot->Build(IapLogic::getIapByCode(code));
    return slot;
  }
  static std::string textOf(const engine::Handle<engine::Text>& t) {
    return t.get() ? t->text() : std::string("<none>");
  }
  static std::string shownText(const std::string& popup, const char* child) {
    engine::Object* o = popupChild(popup, child);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  }
  // A closed popup may still exist as an object, so being active in the hierarchy is what counts
  // as open.
  static bool isOpen(const std::string& popup) {
    engine::Object* o = popupObject(popup);
    return o && o->activeInHierarchy();
  }
  // The answers in the order they were sent. A request without the parameter gives an empty string
  // and still counts.
  std::vector<std::string> restricts() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requestsTo("iap/doRefreshPlayerIapRestrict"))
      out.push_back(r.param("restrict").value_or(""));
    return out;
  }
  std::size_t checks() { return world.server().requestsTo("iap/doCheckPlayerRestrict").size(); }
  // Without a player this gives -1.
  int cash() const { return PlayerData::get() ? PlayerData::get()->cash : -1; }
};

TEST_F(OfferSlotsTest, ADiaPackGoesFromItsRowThroughTheStoreAndTheRowIsRedrawn) {
  auto* view = host<DiaView>("DiaView", "dia_view");
  ASSERT_NE(view, nullptr);
  view->build();
  engine::Object* row = view->dic_pay_new_dia_slot[0].get();
  auto* slot = row ? row->getComponent<PayNewDiaSlot>() : nullptr;
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->cur_iap->code, "kr.dia100");
  // Cash is compared with this start value, so the test doesn't depend on how much the sample
  // player owns.
  const int before = cash();

  ASSERT_TRUE(press(slot->btn_reward->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  // At this point only the check has gone out; the store and iap/doIap wait for the confirmation.
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict" }));
  EXPECT_EQ(shownText("Decision", "title"), slot->cur_iap->getTitle("100"));
  EXPECT_EQ(shownText("Decision", "detail"), "Pay " + textOf(slot->txt_btn) + "?");
  EXPECT_TRUE(playStore().openPurchases().empty());

  // A marker text that only a redraw can replace. Without it the title check below would pass even
  // if the row were never built again.
  slot->txt_title->setText("stale");
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict", "iap/doIap" }));
  EXPECT_EQ(cash(), before + 100);
  // Cash alone could hide a grant that was made twice and lost once, so the world's own count is
  // checked too.
  EXPECT_EQ(world.grantCount(), 1);
  // The player change redrew the visible list.
  EXPECT_EQ(textOf(slot->txt_title), slot->cur_iap->getTitle("100"));
  // No bonus was asked for: the pack carried none.
  const auto doIap = world.server().requestsTo("iap/doIap");
  ASSERT_EQ(doIap.size(), 1u);
  EXPECT_EQ(doIap[0].param("half_up"), "False");
}

TEST_F(OfferSlotsTest, ARowPictureFromTheCacheLowersOnlyTheCountItRaised) {
  auto* slot = host<PayNewDiaSlot>("PayNewDiaSlot", "offer_row");
  ASSERT_NE(slot, nullptr);
  const auto iap = IapLogic::getIapByCode("kr.dia100");
  ASSERT_TRUE(iap);
  // The picture is put in the cache under the path the row will ask for, so Build finds it without
  // a download.
  ImageLoader::_web_images["/payment/" + iap->image] =
      std::make_shared<engine::Texture>("pack", 2, 2, engine::PixelFormat::RGBA32);
  // The count is taken before Build and must be the same after it. A cached picture that lowered
  // the count without raising it would leave it one too low and upset other loads still waiting.
  const int pending = TextureLoader::reqCount;
  slot->Build(iap);
  EXPECT_EQ(TextureLoader::reqCount, pending);
  ASSERT_NE(slot->img_reward.get(), nullptr);
  // The row shows the cached texture object itself, not a copy.
  EXPECT_EQ(slot->img_reward->texture(), ImageLoader::_web_images["/payment/" + iap->image]);
}

TEST_F(OfferSlotsTest, TheRestrictionQuestionDecidesWhetherTheConfirmationFollows) {
  struct Case {
    const char* verdict;
    std::vector<const char*> presses;  // "popup" or "warning", then the button
    std::vector<std::string> restricts;
    std::size_t checks;
    bool confirmation;
  };
  // With popup, a yes sends restrict 0, and a no followed by yes to the warning sends 1. Either
  // answer leads to a second check, hence two checks, and then to the confirmation. Two refusals
  // send no answer, so one check stands and the road ends. The verdict refused ends it with no
  // question at all.
  const std::vector<Case> cases {
    { "procPay", {}, {}, 1, true },
    { "popup", { "btnOk" }, { "0" }, 2, true },
    { "popup", { "btnNo", "btnOk" }, { "1" }, 2, true },
    { "popup", { "btnNo", "btnNo" }, {}, 1, false },
    { "refused", {}, {}, 1, false },
  };
  auto* slot = slotFor<PayItemSlot>("PayItemSlot", "kr.pack4");
  ASSERT_NE(slot, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verdict) + " " + std::to_string(c.presses.size()));
    world.setPayVerdict(c.verdict);
    // Requests add up over the test, so they are cleared to make the counts below belong to this
    // case alone.
    world.server().clearRequests();
    ASSERT_TRUE(press(slot->btn_reward->object()));
    settle();
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      // The question rides over the shop on the shared layer, then the
      // warning is the shared message box.
      const std::string popup = i == 0 ? "playerIapRestrictCheck" : "Decision";
      ASSERT_TRUE(isOpen(popup));
      if (i == 0) {
        EXPECT_EQ(shownText(popup, "title"), "");
      }
      ASSERT_TRUE(press(popupChild(popup, c.presses[i])));
      settle();
    }
    EXPECT_EQ(restricts(), c.restricts);
    EXPECT_EQ(checks(), c.checks);
    // The warning and the confirmation are both the Decision popup. Only the title, which in the
    // confirmation is the offer's name, tells them apart.
    const bool confirming = isOpen("Decision") && shownText("Decision", "title") == "SSR pack";
    EXPECT_EQ(confirming, c.confirmation);
    if (confirming) {
      // "no" in the confirmation leaves everything as it was.
      ASSERT_TRUE(press(popupChild("Decision", "btnNo")));
      settle();
    }
    // No case goes as far as the store: even where the confirmation appears, it is answered with
    // no.
    EXPECT_TRUE(playStore().openPurchases().empty());
    EXPECT_TRUE(world.server().requestsTo("iap/doIap").empty());
    // An overlay or open-popup flag left behind would carry over to the next case.
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_FALSE(GameView::isOpenPopup);
  }
}

TEST_F(OfferSlotsTest, TheQuestionRunsEachAnswerOnceAndNoStaleNoFromAnEarlierOpening) {
  int yes = 0;
  int no = 0;
  // The arguments are title, detail, yes action and no action, read by position.
  GameView::loadPopupSimple(
      "playerIapRestrictCheck",
      GameView::Args { std::string("T"), std::string("D"), GameView::Action([&] { ++yes; }),
                       GameView::Action([&] { ++no; }) });
  settle();
  EXPECT_EQ(shownText("playerIapRestrictCheck", "title"), "T");
  EXPECT_EQ(shownText("playerIapRestrictCheck", "detail"), "D");
  ASSERT_TRUE(press(popupChild("playerIapRestrictCheck", "btnOk")));
  settle();
  EXPECT_EQ(yes, 1);
  // Opened again with a first no action, closed by yes; then opened
  // without one: that no must not run the old action.
  GameView::loadPopupSimple(
      "playerIapRestrictCheck",
      GameView::Args { std::string("T"), std::string("D"), GameView::Action([&] { ++yes; }),
                       GameView::Action([&] { ++no; }) });
  settle();
  ASSERT_TRUE(press(popupChild("playerIapRestrictCheck", "btnOk")));
  settle();
  // The title argument is a number here, not a string, and is drawn as empty text. The fourth
  // argument is left out, so there is no action for no.
  GameView::loadPopupSimple(
      "playerIapRestrictCheck",
      GameView::Args { 7, std::string("D"), GameView::Action([&] { ++yes; }) });
  settle();
  EXPECT_EQ(shownText("playerIapRestrictCheck", "title"), "");
  ASSERT_TRUE(press(popupChild("playerIapRestrictCheck", "btnNo")));
  settle();
  // The first two openings ran yes once each, and the third, closed by no, ran neither action.
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 0);
}

TEST_F(OfferSlotsTest, ASilverOfferSkipsTheCheckAndBuysWithDia) {
  auto* slot = slotFor<PayNewSilverSlot>("PayNewSilverSlot", "silver1000");
  ASSERT_NE(slot, nullptr);
  // The row shows the plain dia cost, and the same 10 turns up in the question and in the cash
  // taken.
  EXPECT_EQ(textOf(slot->txt_btn), "10");
  const int before = cash();
  ASSERT_TRUE(press(slot->btn_reward->object()));
  settle();
  ASSERT_TRUE(isOpen("Decision"));
  // The question is already open with no request sent, which shows that the restriction check was
  // skipped and not merely answered quickly.
  EXPECT_TRUE(actionsSent().empty());
  EXPECT_EQ(shownText("Decision", "detail"), "Spend 10 dia?");
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([&] { return cash() == before - 10; }));
  const auto buys = world.server().requestsTo("iap/doBuy");
  ASSERT_EQ(buys.size(), 1u);
  // A dia purchase names the provider dev and sends the offer code where a store purchase sends
  // its receipt.
  EXPECT_EQ(buys[0].param("provider"), "dev");
  EXPECT_EQ(buys[0].param("data"), "silver1000");
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doBuy" }));
  EXPECT_EQ(IapLogic::getBuyOne("silver1000")->count, 1);
}

TEST_F(OfferSlotsTest, ALostVerificationIsSentAgainAfterARestartAndGrantedOnce) {
  auto* view = host<DiaView>("DiaView", "dia_view");
  ASSERT_NE(view, nullptr);
  view->build();
  auto* slot = view->dic_pay_new_dia_slot[0]->getComponent<PayNewDiaSlot>();
  const int before = cash();
  // The server still records the dropped request, which is how the wait below can see that it was
  // sent.
  world.server().injectFault("iap/doIap", StandInFault::drop());
  ASSERT_TRUE(press(slot->btn_reward->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("iap/doIap").empty(); }));
  settle();
  // Nothing arrived: no dia, nothing granted, the purchase still open at the store.
  EXPECT_EQ(cash(), before);
  EXPECT_EQ(world.grantCount(), 0);
  // The store purchase is confirmed only after the server has verified it. Staying open is what
  // lets it be found and sent again later.
  EXPECT_EQ(playStore().openPurchases().size(), 1u);
  EXPECT_TRUE(playStore().confirmed().empty());

  // The fault must be lifted before the restart, or the second attempt would be lost as well.
  world.server().clearFaults();
  slot->txt_title->setText("stale");
  restart();
  // An empty list of open purchases means the repeated verification was accepted and the purchase
  // finished at the store.
  ASSERT_TRUE(frameUntil([] { return playStore().openPurchases().empty(); }));
  settle();
  EXPECT_EQ(world.grantCount(), 1);
  EXPECT_EQ(cash(), before + 100);
  EXPECT_EQ(textOf(slot->txt_title), IapLogic::getIapByCode("kr.dia100")->getTitle("100"));

  // Nothing is left to send.
  const std::string receipt =
      world.server().requestsTo("iap/doIap").back().param("data").value_or("");
  world.server().clearRequests();
  restart();
  EXPECT_TRUE(world.server().requestsTo("iap/doIap").empty());
  EXPECT_EQ(world.grantCount(), 1);

  // The same receipt once more is finished at the store and grants nothing;
  // a receipt signed with another key is refused and stays open.
  const auto original = engine::readPlayReceipt(receipt);
  ASSERT_TRUE(original);
  std::string json = original->json;
  // The transaction id is changed so that the altered receipt doesn't count as the one already
  // granted. Its refusal then comes from the signature and not from being a repeat.
  const std::size_t at = json.find(original->transactionId);
  ASSERT_NE(at, std::string::npos);
  json.replace(at, original->transactionId.size(), "forged-order");
  struct Case {
    std::string receipt;
    std::size_t open;
  };
  // The repeated receipt leaves no purchase open, since the server knows it and the store can
  // finish it. The refused one leaves exactly one open.
  for (const Case& c :
       std::vector<Case> { { receipt, 0 }, { engine::makePlayReceipt(json, "not-the-key"), 1 } }) {
    SCOPED_TRACE(c.open);
    world.server().clearRequests();
    // The store will hand out this receipt at the next purchase instead of making its own.
    playStore().scriptPurchase({ std::nullopt, c.receipt });
    // Calling the confirm step directly leaves out the check and the question, which earlier tests
    // cover.
    slot->onConfirm();
    ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("iap/doIap").empty(); }));
    settle();
    EXPECT_EQ(world.grantCount(), 1);
    EXPECT_EQ(cash(), before + 100);
    EXPECT_EQ(playStore().openPurchases().size(), c.open);
  }
}

TEST_F(OfferSlotsTest, EscalatingOffersShowTheCostOfTheNextPurchase) {
  // The key is an id and the number already bought. With ap_buy at 2 the row {10001, 2} gives 40,
  // so the count is used as it stands, without adding one.
  std::map<std::pair<int, int>, int> costs {
    { { 10001, 2 }, 40 }, { { 10002, 7 }, 60 }, { { 20000, 0 }, 0 }, { { 30000, 3 }, 1200 }
  };
  ConstMsg::findShopCost = [&](std::int32_t id, std::int32_t count) -> std::optional<std::int32_t> {
    auto it = costs.find({ id, count });
    // No value means there is no row, which is different from the row for 20000 whose cost is 0.
    // Neither can be bought.
    if (it == costs.end()) return std::nullopt;
    return it->second;
  };
  player().ap_buy = 2;
  player().key_buy = 7;
  player().inf_key_buy = 0;
  player().bp_buy = 3;
  // The daily limit behind the count text of the key offer.
  purchasetest::setValues({ { "MaxTowerKeyBuyCount", "5" } });
  struct Case {
    const char* code;
    std::string price;
    bool sells;
  };
  for (const Case& c : std::vector<Case> { { "ap1", "40", true },
                                           { "key1", "60", true },
                                           { "infkey", "0", false },  // cost 0
                                           { "bp1", "1,200", true } }) {
    SCOPED_TRACE(c.code);
    auto* slot = slotFor<PayNewSilverSlot>("PayNewSilverSlot", c.code);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(textOf(slot->txt_btn), c.price);
    EXPECT_EQ(slot->btn_reward->isInteractable(), c.sells);
    auto* look = slot->btn_reward->object()->getComponent<engine::Image>();
    ASSERT_NE(look, nullptr);
    // The null test matters: if the gray material weren't loaded, two null pointers would compare
    // equal and an offer that sells would look gray.
    EXPECT_EQ(look->material() != nullptr && look->material() == ImageLoader::grayMaterial,
              !c.sells);
    // Of these four offers only the key shows how many purchases are left.
    EXPECT_EQ(slot->txt_cntBuy->object()->activeSelf(), std::string(c.code) == "key1");
    slot->object()->setActive(false);
  }
  // Seven bought of five: none left today, and the key still sells.
  auto* key = slotFor<PayNewSilverSlot>("PayNewSilverSlot", "key1");
  // Five minus seven is -2, but the text stops at 0. It is a warning only and doesn't block the
  // button.
  EXPECT_EQ(textOf(key->txt_cntBuy), "0 left today");
  ASSERT_TRUE(press(key->btn_reward->object()));
  settle();
  EXPECT_EQ(shownText("Decision", "detail"), "Spend 60 dia?");

  // Without a row the offer sells nothing; a rebuilt row takes its new price.
  player().ap_buy = 9;
  auto* ap = slotFor<PayNewSilverSlot>("PayNewSilverSlot", "ap1");
  EXPECT_EQ(textOf(ap->txt_btn), "0");
  EXPECT_FALSE(ap->btn_reward->isInteractable());
  player().ap_buy = 2;
  // The same row is built again, which shows that the disabled state from the earlier build is
  // undone.
  ap->Build(IapLogic::getIapByCode("ap1"));
  EXPECT_EQ(textOf(ap->txt_btn), "40");
  EXPECT_TRUE(ap->btn_reward->isInteractable());
  // A store offer on a dia row shows "ERROR" and stays pressable.
  ap->Build(IapLogic::getIapByCode("kr.dia100"));
  EXPECT_EQ(textOf(ap->txt_btn), "ERROR");
  EXPECT_TRUE(ap->btn_reward->isInteractable());
}

TEST_F(OfferSlotsTest, LimitedPackagesCountWhatIsLeftAndCoverWhatIsSoldOut) {
  struct Case {
    int bought;  // -1 never bought
    std::string count;
    bool soldOut;
  };
  auto* slot = slotFor<PayItemSlot>("PayItemSlot", "kr.pack4");
  ASSERT_NE(slot, nullptr);
  // The limit is 3 and the text shows 3 minus the count, so 2 bought gives 1/3. With 4 bought it
  // shows -1/3: unlike the key's count this one isn't held at 0, yet the row still counts as sold
  // out.
  for (const Case& c : std::vector<Case> { { -1, "(3/3)", false },
                                           { 2, "(1/3)", false },
                                           { 3, "(0/3)", true },
                                           { 4, "(-1/3)", true } }) {
    SCOPED_TRACE(c.bought);
    // The records are cleared first so that the case for never bought really has no record, which
    // is not the same as a record with count 0.
    IapLogic::setBuyClear();
    if (c.bought >= 0) {
      auto record = std::make_shared<PlayerBuy>();
      record->key = "kr.pack4";
      record->count = c.bought;
      IapLogic::setBuyOne(record);
    }
    slot->Build(IapLogic::getIapByCode("kr.pack4"));
    EXPECT_EQ(textOf(slot->txt_title), "SSR pack<color=#fd503f>" + c.count + "</color>");
    EXPECT_EQ(slot->cover->activeSelf(), c.soldOut);
    EXPECT_EQ(slot->btn_reward->enabled(), !c.soldOut);
    EXPECT_EQ(slot->is_buy, !c.soldOut);
  }
  // Sold out, the road stops before the confirmation.
  world.server().clearRequests();
  // The last case left the row sold out with its button disabled, so the step after the
  // restriction check is called directly to reach its own guard.
  slot->completeCheckPlayerRestrict();
  settle();
  EXPECT_FALSE(isOpen("Decision"));

  // Guide only for growth packs; its button opens the description.
  EXPECT_FALSE(slot->btn_guide->object()->activeSelf());
  // This pack hides the guide button, so it is shown by force just to test what a press does.
  slot->btn_guide->object()->setActive(true);
  ASSERT_TRUE(press(slot->btn_guide->object()));
  settle();
  EXPECT_TRUE(isOpen("levelupPack_detail"));
}

TEST_F(OfferSlotsTest, DiaPacksMarkTheFirstPurchaseAndTheBonusTickAddsHalf) {
  // The sample player's first-purchase digits are "0110".
  auto* first = slotFor<PayNewDiaSlot>("PayNewDiaSlot", "kr.dia100");
  auto* later = slotFor<PayNewDiaSlot>("PayNewDiaSlot", "kr.dia550");
  ASSERT_TRUE(first && later);
  EXPECT_TRUE(first->go_first_flag->activeSelf());
  EXPECT_FALSE(later->go_first_flag->activeSelf());
  for (PayNewDiaSlot* s : { first, later }) {
    EXPECT_FALSE(s->is_check);
    // The tick box itself is hidden for this player, so the test calls its click handler instead
    // of pressing it.
    EXPECT_FALSE(s->go_check_box->activeSelf());
    EXPECT_FALSE(s->go_half_flag->activeSelf());
  }
  EXPECT_EQ(textOf(first->txt_title), first->cur_iap->getTitle("100"));
  EXPECT_EQ(textOf(first->txt_btn), IapData::getIapMoney(1)->getMoneyToString());

  // The tick adds half of the pack's dia: 100 becomes 150, drawn in its own colour. A second click
  // takes it back to 100.
  first->onClickCheckBox();
  EXPECT_TRUE(first->is_check);
  EXPECT_TRUE(first->go_half_flag->activeSelf());
  EXPECT_EQ(textOf(first->txt_title), first->cur_iap->getTitle("<color=#ffc74e>150</color>"));
  first->onClickCheckBox();
  EXPECT_EQ(textOf(first->txt_title), first->cur_iap->getTitle("100"));
  // The third click leaves the tick on for the purchase that follows.
  first->onClickCheckBox();
  // The purchase carries the tick.
  first->onConfirm();
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("iap/doIap").empty(); }));
  // The flag travels as the text True or False, spelled with a capital as the server request
  // expects to see it here.
  EXPECT_EQ(world.server().requestsTo("iap/doIap")[0].param("half_up"), "True");
  settle();
  // A rebuild starts clean.
  first->Build(IapLogic::getIapByCode("kr.dia100"));
  EXPECT_FALSE(first->is_check);
  EXPECT_FALSE(first->go_half_flag->activeSelf());
}

TEST_F(OfferSlotsTest, TheWeeklyTabListsItsPacksOnceAndShowsASoldOutPackAfterTheBuy) {
  // The toast after the purchase takes its text from this entry, which the shared dictionary of
  // the fixture doesn't have.
  L::dict->emplace("ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", "$0 bought");
  auto* view = host<WeeklyPackView>("WeeklyPackView", "weekly_view");
  ASSERT_NE(view, nullptr);
  view->build();
  ASSERT_EQ(view->list_package.size(), 1u);
  // The row object is remembered so that the second build can be shown to reuse it and not to make
  // another.
  engine::Object* row = view->dic_weekly_pack_slot[0].get();
  auto* slot = row->getComponent<WeeklyPackSlot>();
  EXPECT_EQ(textOf(slot->txt_reward), "300 dia and 5 keys");
  EXPECT_EQ(textOf(slot->txt_title), "Weekly pack<color=#fd503f>(1/1)</color>");
  // The picture comes from the payment folder.
  ASSERT_TRUE(frameUntil([&] { return slot->img_reward->hasTexture(); }));
  EXPECT_NE(slot->img_reward->textureName().find("weekly_pack1.png"), std::string::npos);

  ASSERT_TRUE(press(slot->btn_reward->object()));
  ASSERT_TRUE(frameUntil([] { return isOpen("Decision"); }));
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  settle();
  EXPECT_EQ(toasts(), (std::vector<std::string> { "Weekly pack bought" }));
  EXPECT_TRUE(slot->go_cover->activeSelf());
  EXPECT_FALSE(slot->btn_reward->enabled());
  // The limit is one, so a single purchase brings the count from 1/1 to 0/1 and covers the row.
  EXPECT_EQ(textOf(slot->txt_title), "Weekly pack<color=#fd503f>(0/1)</color>");
  // Shown again, the tab reuses its rows.
  view->build();
  EXPECT_EQ(view->dic_weekly_pack_slot[0].get(), row);

  // A catalogue without weekly packs gives no rows.
  IapLogic::packageList = std::make_shared<IapLogic::IapList>();
  auto* empty = host<WeeklyPackView>("WeeklyPackView", "weekly_view2");
  empty->build();
  EXPECT_TRUE(empty->list_package.empty());
  EXPECT_TRUE(empty->dic_weekly_pack_slot.empty());
}

}  // namespace
