// The purchase screens over loopback, in the client as the runner puts it
// together: the currency panels of the shipped pages, the dia buys and
// pass claims with their toasts, and the package views (passes, Monday
// packs, level packs and their reward rows) hosted here by a test object
// until their popups land, and the detail, dia breakdown and refund popups.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "purchase/InfoPopups.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"
#include "purchase/PayPopupNew.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"

namespace {

using purchasetest::playerAnswer;
using purchasetest::setValues;
using testkit::StandInAnswer;

using PackScreensTest = PurchaseLoopbackTest;

// Builds the panels of the main page directly with amounts on both sides of their caps, then with
// a platform flag set, and last presses the dia panel with the tutorial unfinished.
TEST_F(PackScreensTest, PanelsCapTheirAmountsAndOpenTheShopOnlyAfterTheTutorial) {
  // The dia cap is the sum of the two cash limits, 1000 + 500 = 1500, so 2000 is shown as 1,500
  // while 1499 passes unchanged. Silver has a single limit: 9000 is shown in full.
  setValues({ { "MaxCash1", "1000" }, { "MaxCash2", "500" }, { "MaxSilver", "9000" } });
  auto* cash = mainComponent<CashPanel>("캔버스/page/stage/top/cashPanel");
  auto* silver = mainComponent<SilverPanel>("캔버스/page/stage/top/silverPanel");
  ASSERT_TRUE(cash && silver);
  struct Case {
    int cash, silver;
    const char* cashText;
    const char* silverText;
  };
  for (const Case& c :
       { Case { 2000, 9000, "1,500", "9,000" }, Case { 1499, 8999, "1,499", "8,999" } }) {
    cash->Build(c.cash, true);
    silver->Build(c.silver, false);
    EXPECT_EQ(cash->textCash->text(), c.cashText);
    EXPECT_EQ(silver->textSilver->text(), c.silverText);
  }
  // The silver panel was last built with false as its second argument, which leaves its background
  // hidden.
  EXPECT_FALSE(silver->imgBg->object()->activeSelf());
  // One web platform hides the dia button only.
  Game::webNHN = true;
  cash->Build(10, true);
  silver->Build(10, true);
  EXPECT_FALSE(cash->cashBtn->object()->activeSelf());
  EXPECT_TRUE(silver->silverBtn->object()->activeSelf());
  Game::webNHN = false;

  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT", "Finish the tutorial first" } };
  // With the tutorial at 0 the press must bring up the "Base" notice in place of the shop.
  player().tutorial = 0;
  cash->clickCash();
  settle();
  ASSERT_NE(popupObject("Base"), nullptr);
  EXPECT_TRUE(popupObject("Base")->activeInHierarchy());
}

// Goes from the dia panel of the main page into the shop on tab 3, then presses the silver panel
// inside that shop. The second half opens a detail popup and checks that its opening comes to an
// end.
TEST_F(PackScreensTest, APanelOfTheOpenShopTurnsItsTabAndTheDetailLiftsItsCover) {
  player().tutorial = 1;
  mainComponent<CashPanel>("캔버스/page/stage/top/cashPanel")->clickCash();
  settle();
  engine::Object* shop = popupObject("pay_new");
  ASSERT_TRUE(shop && shop->activeInHierarchy());
  auto* pay = shop->getComponent<PayPopupNew>();
  ASSERT_TRUE(pay && pay->silverPanel.get());
  EXPECT_EQ(pay->cur_tab, 3);
  // Taken before the press, so that a second shop opened over the first would show as a higher
  // count.
  const int open = GameView::getPopupCount();
  // The shop's own silver read-out turns it to the silver tab; it does not
  // open over itself under a cover that waits for an opening never made.
  pay->silverPanel->clickSilver();
  settle();
  EXPECT_EQ(pay->cur_tab, 2);
  EXPECT_EQ(GameView::getPopupCount(), open);
  // A flag still set here would mean that an opening was begun and never finished.
  EXPECT_FALSE(GameView::isOpenPopup);

  GameView::loadPopupSimple("gacha_detail", GameView::Args { std::any(std::string("Odds")) });
  settle();
  engine::Object* detail = popupObject("gacha_detail");
  ASSERT_TRUE(detail && detail->activeInHierarchy());
  EXPECT_FALSE(GameView::isOpenPopup) << "the detail's opening ended";
  // Either a loading page that does not exist or one that is not shown will do.
  EXPECT_FALSE(GameView::loadingPageObj && GameView::loadingPageObj->object()->activeInHierarchy());
}

// Runs several offers against one and the same answer, so a difference in the toast can only come
// from the kind of offer. The pass claims then compare the player before and after the answer.
TEST_F(PackScreensTest, DiaBuysAndClaimsShowTheirToastsByKind) {
  L::dict = L::Dict { { "ID_POPUP_PAYMENT_MSG_SILVER_BUY_COM", "+$0 silver" },
                      { "ID_POPUP_PAYMENT_MSG_AP_BUY_COM", "AP bought" },
                      { "ID_POPUP_PAYMENT_MSG_EVENT_BUY_COM", "Tickets bought" },
                      { "ID_POPUP_PACKAGE_MSG_BUY_COMPLETE_DETAIL", "$0 bought" },
                      { "ID_POPUP_PAYMENT_MSG_PREMIUM_GET_CASH2", "+$0 dia today" },
                      { "ID_POPUP_PAY_NEW_MSG_DO_AP_PREMIUM_REWARD_TEXT", "+$0 AP today" } };
  // The silver toast shows the gain and not the new total: from 1000 to the answered 1500 gives
  // "+500 silver".
  world.server().setAnswer(
      "iap/doBuy",
      StandInAnswer::xml(playerAnswer("<silver>1500</silver><cash>400</cash>",
                                      "<player_buy><key>x</key><count>1</count></player_buy>")));
  struct Buy {
    const char* code;
    std::string toast;
  };
  for (const Buy& b :
       { Buy { "silver1000", "+500 silver" }, Buy { "ap30", "AP bought" },
         Buy { "event10", "Tickets bought" }, Buy { "equippack1", "Equipment pack bought" } }) {
    // The answer of the turn before left the player at 1500 silver, so the starting amount is set
    // again; otherwise the gain would depend on the order of the buys.
    player().silver = 1000;
    // Clears what an earlier turn may have left, as the check below expects exactly one toast.
    GameView::loadingVola->remove();
    IapLogic::purchaseItem(IapLogic::getIapByCode(b.code));
    // Read while it shows: the home page behind may go on asking for its
    // data for longer than a toast lasts.
    frameUntil([] { return !toasts().empty(); }, 600);
    EXPECT_EQ(toasts(), (std::vector<std::string> { b.toast })) << b.code;
    settle();
    EXPECT_EQ(world.server().requestsTo("iap/doBuy").back().param("provider"), "dev");
  }
  // A pass claim: the AP text needs at least 2 AP.
  struct Claim {
    int ap;
    std::string toast;
  };
  // The answer raises AP from 30 to 30 + ap. A gain of 1 falls back to the dia text, with 0
  // because cash stays at 400, while a gain of 2 gets the AP text.
  for (const Claim& c : { Claim { 1, "+0 dia today" }, Claim { 2, "+2 AP today" } }) {
    player().ap = 30;
    player().cash = 400;
    GameView::loadingVola->remove();
    world.server().setAnswer("iap/doPremium",
                             StandInAnswer::xml(playerAnswer("<cash>400</cash><ap>" +
                                                             std::to_string(30 + c.ap) + "</ap>")));
    IapLogic::doPremium("appremium1");
    settle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { c.toast }));
  }
}

// Takes the view through a claimable pass, a finished one and one not bought. The player's fields
// are changed directly, so build has to run again before the view shows them.
TEST_F(PackScreensTest, AClaimablePassIsClaimedAtOnePressAndAFinishedThirdPassShowsItsCover) {
  auto* view = host<PremiumPackView>("PremiumPackView", "premium_view");
  ASSERT_NE(view, nullptr);
  // The user data's first pass runs, with today's reward open.
  view->build();
  EXPECT_TRUE(view->isPremiumGet[0]);
  // The daily button takes the place of the buy button while a reward is open, so exactly one of
  // the two may be active.
  EXPECT_TRUE(view->btn_premium_daily[0]->object()->activeSelf());
  EXPECT_FALSE(view->btn_premium[0]->object()->activeSelf());
  EXPECT_TRUE(view->block_cover3->activeSelf());
  world.server().setAnswer("iap/doPremium", StandInAnswer::xml(playerAnswer("<cash>550</cash>")));
  // onClickBuy counts passes from 1 while the view's arrays count from 0: 1 here is the pass at
  // index 0, sent as "premium1".
  view->onClickBuy(1);
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doPremium" }));
  EXPECT_EQ(world.server().requestsTo("iap/doPremium")[0].param("key"), "premium1");

  // A third pass with its days all claimed.
  player().premium3 = 3;
  player().premiumPoss3 = 0;
  // With 30 rewards counted and none open, the pass is complete even though premium3 is still
  // above 0, so the cover shows and its text is empty.
  player().premiumGetCount3 = 30;
  view->build();
  EXPECT_TRUE(view->complete_cover[2]->activeSelf());
  EXPECT_TRUE(view->txt_premium[2]->text().empty());
  // A pass not bought goes the whole road: the check first.
  player().premium2 = 0;
  view->build();
  // Drops the earlier claim from the record, so that the exact list below holds only this press.
  world.server().clearRequests();
  view->onClickBuy(2);
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doCheckPlayerRestrict" }));
}

// The title shows what is left and not what was bought: 3 of 5 bought reads (2/5), and 5 of 5
// reads (0/5) with the button off.
TEST_F(PackScreensTest, MondayRowsCountDownToSoldOut) {
  auto* view = host<MondayPackView>("MondayPackView", "monday_view");
  ASSERT_NE(view, nullptr);
  // The row template must be ready before build, which makes the rows from it; each row is then
  // expected to carry this component.
  view->go_monday_pack_slot->addComponent<MondayPackSlot>();
  engine::SceneLoader::createExpected(*view->go_monday_pack_slot.get());
  IapLogic::setBuyOne(purchasetest::buy("kr.monday1", 3));
  view->build();
  ASSERT_EQ(view->dic_monday_pack_slot.size(), 1u);
  // Kept across the second build on purpose of the check: the new count must appear in this same
  // row, so build has to update its rows and not replace them.
  auto* row = view->dic_monday_pack_slot[0]->getComponent<MondayPackSlot>();
  EXPECT_NE(row->txt_title->text().find("<color=#fd503f>(2/5)</color>"), std::string::npos);
  EXPECT_TRUE(row->btn_reward->isInteractable());
  IapLogic::setBuyOne(purchasetest::buy("kr.monday1", 5));
  view->build();
  EXPECT_NE(row->txt_title->text().find("(0/5)"), std::string::npos);
  EXPECT_FALSE(row->btn_reward->isInteractable());
  EXPECT_FALSE(row->is_buy);
}

// Steps over the level limits one by one, then checks that an owned pack outranks the level. The
// later parts go on with the player that the last case leaves behind.
TEST_F(PackScreensTest, LevelPacksFollowTheLevelOrTheOwnedPack) {
  auto* view = host<LevelPackView>("LevelPackView", "level_view");
  ASSERT_NE(view, nullptr);
  struct Case {
    int level, owned, pack, beginner;
  };
  // The limits lie after 20 and after 40: 20 gives pack 1, 21 and 40 give pack 2, 41 gives pack 3.
  // In the last case owning pack 2 at level 10 selects level pack 2, while the beginner pack still
  // follows the level and stays at 1.
  for (const Case& c : { Case { 20, 0, 1, 1 }, Case { 21, 0, 2, 2 }, Case { 40, 0, 2, 2 },
                         Case { 41, 0, 3, 3 }, Case { 61, 0, 3, 3 }, Case { 10, 2, 2, 1 } }) {
    player().level = c.level;
    player().level_reward = c.owned;
    view->build();
    ASSERT_TRUE(view->select_iap1 && view->select_iap2) << c.level;
    EXPECT_EQ(view->select_iap1->key, "levelupPack" + std::to_string(c.pack)) << c.level;
    EXPECT_EQ(view->select_iap2->key, "beginnerPack" + std::to_string(c.beginner)) << c.level;
  }
  // Owning pack 2 (bought): its steps as rows, the buy button off.
  IapLogic::setBuyOne(purchasetest::buy("kr.levelup2", 1));
  view->go_level_reward_slot->addComponent<LevelupPackRewardSlot>();
  engine::SceneLoader::createExpected(*view->go_level_reward_slot.get());
  view->build();
  EXPECT_FALSE(view->btn_pay1->isInteractable());
  EXPECT_TRUE(view->go_list_levelup->activeSelf());
  // One row for each reward step of the owned pack, which has two.
  EXPECT_EQ(view->dic_level_reward_slot.size(), 2u);

  auto* ios = host<LevelPackViewiOS>("LevelPackViewiOS", "level_view_ios");
  ASSERT_NE(ios, nullptr);
  ios->build();
  ASSERT_TRUE(ios->select_iap1 && ios->select_iap2);
  EXPECT_EQ(ios->select_iap1->key, "levelupPack2");
  // The player is still at level 10 and owns pack 2. LevelPackView chose beginner pack 1 for that,
  // whereas this view chooses 2.
  EXPECT_EQ(ios->select_iap2->key, "beginnerPack2");
}

// Three things decide whether a row can be pressed: the player's level, the info flag that marks a
// preview, and whether the reward has been taken already.
TEST_F(PackScreensTest, RewardRowsOpenAtTheirLevelAndPreviewsNever) {
  auto* row = host<LevelupPackRewardSlot>("LevelupPackRewardSlot", "reward_row");
  ASSERT_NE(row, nullptr);
  // A step with id 99 that opens at level 30; the cases below sit just under that level and
  // exactly on it.
  auto step = purchasetest::step(99, 30, 2);
  step->procReward();
  struct Case {
    int level;
    bool info;
    bool pressable;
  };
  for (const Case& c :
       { Case { 29, false, false }, Case { 30, false, true }, Case { 30, true, false } }) {
    player().level = c.level;
    row->Build(step, c.info);
    EXPECT_EQ(row->btn_reward->isInteractable(), c.pressable) << c.level << c.info;
  }
  // The taken reward is matched to the step by its id, 99. The level is still 30 from the last
  // case, so only this record can close the row.
  auto taken = std::make_shared<PlayerLevelReward>();
  taken->reward_id = 99;
  IapLogic::setLevelOne(taken);
  row->Build(step, false);
  EXPECT_FALSE(row->btn_reward->isInteractable());
}

// Needs no client, as the path is worked out from the name alone. "_main" goes in before the first
// dot, not the last, so a.b.png becomes a_main.b.png; a name without a dot only gets the folder.
TEST(MainBannerPath, TheFirstBannerTakesTheMainVariantOfItsImage) {
  struct Case {
    const char* image;
    const char* path;
  };
  for (const Case& c :
       { Case { "a.png", "/payment/a_main.png" }, Case { "a.b.png", "/payment/a_main.b.png" },
         Case { "plain", "/payment/plain" } })
    EXPECT_EQ(packview::mainBannerPath(c.image), c.path);
}

}  // namespace

namespace {

TEST_F(PackScreensTest, TheSsrPacksSellUntilTheirLimitAndAMissingPackIsNotForSale) {
  auto* view = host<SSRPackView>("SSRPackView", "ssr_view");
  ASSERT_NE(view, nullptr);
  // "pack4" was bought once of three; the catalogue has no "pack6".
  view->build();
  // One bought out of three leaves the first pack for sale. The second has no catalogue entry, so
  // it is not for sale and its price text stays empty.
  EXPECT_TRUE(view->isBuy);
  EXPECT_FALSE(view->isBuy2);
  EXPECT_EQ(view->txt_btn_pay->text(), "\xE2\x82\xA9 11,000");
  EXPECT_TRUE(view->txt_btn_pay2->text().empty());
  EXPECT_FALSE(view->cover_complete1->activeSelf());
  // Reaches the limit of three; the view is built again because its flags and covers are set
  // there.
  IapLogic::setBuyOne(purchasetest::buy("kr.pack4", 3));
  view->build();
  EXPECT_FALSE(view->isBuy);
  EXPECT_TRUE(view->cover_complete1->activeSelf());
  EXPECT_FALSE(view->btn_pay->enabled());
  world.server().clearRequests();
  // Called on the view itself, past the disabled button, so onClickPay must refuse on its own both
  // a sold-out pack and a missing one.
  view->onClickPay(1);
  view->onClickPay(2);
  settle();
  EXPECT_TRUE(actionsSent().empty());
}

}  // namespace

namespace {

TEST_F(PackScreensTest, InfoPopupsShowTheirTextsFromTheTopAndRunACloseActionOnce) {
  setValues({ { "ValueRefundInfoDetail", "Refunds within seven days" } });
  // Gives back the popup's object once the opening has settled. An empty optional stands for an
  // opening without arguments, which differs from an empty list.
  auto open = [this](const char* key, std::optional<GameView::Args> args) {
    GameView::loadPopupSimple(key, std::move(args));
    settle();
    return popupObject(key);
  };
  // Accepts a null popup, or an object without a Popup component, and then only lets the client
  // settle.
  auto close = [this](engine::Object* popup) {
    if (auto* p = popup ? popup->getComponent<Popup>() : nullptr) p->closePopup();
    settle();
  };

  // The detail text: a text argument is shown, anything else empties it.
  for (const auto& [arg, shown] : std::vector<std::pair<std::any, std::string>> {
           { std::string("Pack detail"), "Pack detail" }, { std::any(7), "" } }) {
    engine::Object* detail = open("levelupPack_detail", GameView::Args { arg });
    ASSERT_NE(detail, nullptr);
    auto* view = detail->getComponent<LevelupPackDetail>();
    EXPECT_EQ(view->textDetail->text(), shown);
    // 1 is the top end of the scroll range, so the text starts at its first line.
    EXPECT_FLOAT_EQ(view->scrollRectT->verticalNormalizedPosition(), 1.0f);
    close(detail);
  }

  // The dia split into its two kinds, grouped.
  player().cash = 1234567;
  player().cash1 = 1000000;
  player().cash2 = 234567;
  engine::Object* cash = open("cash_view", std::nullopt);
  ASSERT_NE(cash, nullptr);
  auto* split = cash->getComponent<CashViewPopup>();
  EXPECT_EQ(split->txtTotalCashAmount->text(), "1,234,567");
  EXPECT_EQ(split->txtCash1Amount->text(), "1,000,000");
  EXPECT_EQ(split->txtCash2Amount->text(), "234,567");
  close(cash);

  // The refund text: the close action runs once; an opening without one
  // after it runs nothing.
  int closed = 0;
  engine::Object* refund =
      open("refund_info", GameView::Args { GameView::Action([&] { ++closed; }) });
  ASSERT_NE(refund, nullptr);
  EXPECT_EQ(refund->getComponent<RefundInfoPopup>()->txt_detail->text(),
            "Refunds within seven days");
  refund->getComponent<RefundInfoPopup>()->onClose();
  settle();
  EXPECT_EQ(closed, 1);
  // The same popup key as before, now without an action: one remembered from the first opening
  // would raise the count to 2.
  refund = open("refund_info", std::nullopt);
  close(refund);
  EXPECT_EQ(closed, 1);
}

}  // namespace
