// The AP read-out and its countdown (one holder at a time, handed back when
// a panel ends), the AP passes, the VIP button, table and popup, the
// battle's VIP deploy penalty, the pass countdowns and the purchase records
// as the decoder reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "campaign/StageScreenHooks.h"
#include "engine/ui/CanvasGroup.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "purchase/ApPanels.h"
#include "purchase/PurchaseRecords.h"
#include "purchase/Vip.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "tests/game/purchase/PurchaseLoopbackSupport.h"
#include "title/ImageLoader.h"

namespace {

using testkit::StandInAnswer;

class ApVipTest : public PurchaseLoopbackTest {
protected:
  static std::string textOf(const engine::Handle<engine::Text>& t) {
    return t.get() ? t->text() : std::string("<none>");
  }
  // True when both the time text and its background are active; one of them alone does not count
  // as shown.
  static bool remainShown(const ApPanel& panel) {
    return panel.textApRemain->object()->activeSelf() && panel.imgBgRemain->object()->activeSelf();
  }
  // Calls the timer's single callback directly, so a test need not wait for real seconds. With no
  // holder the callback is empty and nothing happens.
  static void tick() {
    if (PlayerData::apTimer.tickCall) PlayerData::apTimer.tickCall();
  }
  // A purchase's answers come some frames apart (the verification, then what
  // it asks for): frames until none is out and no popup opens for a stretch.
  void quietFor(int frames) {
    // Any open request or popup sets the calm count back to 0, so the quiet frames must follow one
    // another. The loop gives up after 3000 frames without failing, and the caller's next check
    // has to notice.
    for (int n = 0, calm = 0; n < 3000 && calm < frames; ++n) {
      frame();
      calm = Comm::httpExcuters.empty() && !GameView::isOpenPopup ? calm + 1 : 0;
    }
  }
  static ApPanel* stagePanel() { return mainComponent<ApPanel>("캔버스/page/stage/top/apPanel"); }
  // Keeps the decoded data and drops the flags that tell whether the text was read well.
  static ResponseData decode(const std::string& xml) { return GameData::read(xml).data; }
  // The row goes through the decoder instead of being filled by hand, so its reward text is
  // handled as in a server answer. Returns null when no row came out.
  static std::shared_ptr<VipModel> vipRow(int level, const std::string& fields) {
    auto data = decode("<result><vipModel_list><vipModel><level>" + std::to_string(level) +
                       "</level>" + fields + "</vipModel></vipModel_list></result>");
    auto list = data.getList<VipModel>("vipModel_list");
    return list && !list->empty() ? list->front() : nullptr;
  }
};

TEST_F(ApVipTest, TheCountdownShowsMinutesAndSecondsWhileApIsBelowItsMaximum) {
  auto* panel = host<ApPanel>("ApPanel", "ap_panel");
  ASSERT_NE(panel, nullptr);
  struct Case {
    int ap;
    int count;
    const char* shown;  // nullptr: hidden
  };
  // 754 seconds are 12 minutes 34. 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the hour
  // is dropped: "02:05". At 30 of 30 the countdown hides whatever the count, and below the maximum
  // it hides at 0. One panel serves all cases, so the last also checks that a shown countdown goes
  // away.
  for (const Case& c : std::vector<Case> { { 30, 754, nullptr },
                                           { 29, 754, "12:34" },
                                           { 29, 3725, "02:05" },
                                           { 29, 0, nullptr } }) {
    SCOPED_TRACE(std::to_string(c.ap) + " " + std::to_string(c.count));
    player().ap = c.ap;
    player().max_ap = 30;
    panel->Build(PlayerData::get(), true);
    EXPECT_EQ(textOf(panel->textAp), std::to_string(c.ap) + "/30");
    EXPECT_TRUE(panel->imgBg->object()->activeSelf());
    // Set after Build() and before the tick, because the tick is what draws the count.
    PlayerData::apTimer.count = c.count;
    tick();
    EXPECT_EQ(remainShown(*panel), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(textOf(panel->textApRemain), c.shown);
    }
  }
}

TEST_F(ApVipTest, APanelThatEndsGivesTheTicksBackToTheOneBefore) {
  GameView::loadPage("stage", true);
  ApPanel* stage = nullptr;
  // The page loads over several frames; its panel can be used once the AP text has been filled.
  ASSERT_TRUE(frameUntil([&] {
    stage = stagePanel();
    return stage && !textOf(stage->textAp).empty();
  }));
  EXPECT_EQ(textOf(stage->textAp),
            std::to_string(player().ap) + "/" + std::to_string(player().max_ap));
  // AP below the maximum and a count above 0 are both needed for a countdown to show.
  player().ap = 1;
  player().max_ap = 30;
  PlayerData::apTimer.count = 90;

  // The cash shop's panel takes the ticks while it is shown.
  auto* shop = host<ApPanel>("ApPanel", "shop_ap_panel");
  // Build() makes this panel the holder of the ticks. Its second argument decides whether the
  // background picture shows.
  shop->Build(PlayerData::get(), false);
  EXPECT_FALSE(shop->imgBg->object()->activeSelf());
  tick();
  EXPECT_TRUE(remainShown(*shop));
  EXPECT_FALSE(remainShown(*stage));

  // A panel that does not hold them ends without taking them away.
  auto* other = host<ApPanel>("ApPanel", "other_ap_panel");
  other->Build(PlayerData::get(), true);
  // By now the other panel has taken the ticks from the shop's, so the shop's end must leave the
  // callback alone.
  shop->OnEnd();
  tick();
  EXPECT_TRUE(remainShown(*other));
  // The other panel took over from the shop's, but that one has ended. The ticks must skip it and
  // go to the stage panel, the one still running.
  other->OnEnd();
  // Both ended: the stage page's panel counts down again.
  tick();
  EXPECT_TRUE(remainShown(*stage));
  EXPECT_EQ(textOf(stage->textApRemain), "01:30");
  EXPECT_FALSE(remainShown(*shop));

  // The stage page hides: its panel ends and nobody holds the ticks.
  StageScreenHooks::get().panelEnd(stage->object());
  // With the last panel gone the callback must be empty, or a later tick would call into a panel
  // that has ended.
  EXPECT_FALSE(PlayerData::apTimer.tickCall);
}

TEST_F(ApVipTest, TheApPassesCollectADayAtOnceAndBuyThroughTheStoreRoad) {
  L::dict = L::Dict { { "ID_POPUP_PAY_NEW_MSG_PREMIUM_PACK_BTN_DAILY_REWARD", "Day $0" },
                      { "ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY", "Complete" },
                      { "ID_POPUP_PACKAGE_MSG_GET_REWARD_NOTICE", "$0 AP a day" } };
  world.server().setAnswer("iap/doPremium",
                           StandInAnswer::xml(purchasetest::playerAnswer("<ap>50</ap>")));
  // The first pass is running with a reward to collect. Three days are collected already, so the
  // button offers the next one: "Day 4".
  player().appremium1 = 27;
  player().appremiumAp1 = 20;
  player().appremiumSilver1 = 3000;
  player().appremiumPoss1 = 1;
  player().appremiumGetCount1 = 3;
  player().appremium2 = 1;
  player().appremiumPoss2 = 0;
  player().appremiumGetCount2 = 30;
  auto* view = host<ApPremiumVew>("ApPremiumVew", "ap_premium");
  ASSERT_NE(view, nullptr);
  view->build();
  EXPECT_EQ(textOf(view->txt_premium_daily[0]), "Day 4");
  EXPECT_EQ(textOf(view->txt_premium_ap[0]), "20");
  EXPECT_EQ(textOf(view->txt_premium_silver[0]), "3000");
  // The view's arrays count from 0 while the passes count from 1: index 0 is appremium1, and
  // onClickBuy(1) means the same pass.
  EXPECT_TRUE(view->isPremiumGet[0]);
  EXPECT_FALSE(view->btn_premium[0]->object()->activeSelf());
  // The second pass is done: its buy button is back, grey and captioned.
  EXPECT_TRUE(view->btn_premium[1]->object()->activeSelf());
  EXPECT_FALSE(view->btn_premium[1]->enabled());
  EXPECT_EQ(textOf(view->txt_premium[1]), "Complete");
  EXPECT_TRUE(view->cover[1]->activeSelf());

  // While a day's reward is waiting, the buy call collects it: one doPremium request, no
  // confirmation popup and no store.
  view->onClickBuy(1);
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("iap/doPremium").empty(); }));
  settle();
  EXPECT_EQ(actionsSent(), (std::vector<std::string> { "iap/doPremium" }));
  // The server is sent the plain key; the store further down knows the same pass as
  // "kr.appremium1".
  EXPECT_EQ(world.server().requestsTo("iap/doPremium")[0].param("key"), "appremium1");
  EXPECT_FALSE(GameView::isOpenPopup);

  // Not running: the check, the confirmation, then the store.
  world.server().clearRequests();
  // With no days left the buy button returns, and the same onClickBuy(1) now leads to a purchase.
  player().appremium1 = 0;
  view->build();
  EXPECT_TRUE(view->btn_premium[0]->object()->activeSelf());
  view->onClickBuy(1);
  ASSERT_TRUE(frameUntil([] { return GameView::isOpenPopup; }));
  // Lets the popup finish opening before its button is pressed.
  settle();
  ASSERT_TRUE(press(popupChild("Decision", "btnOk")));
  ASSERT_TRUE(frameUntil([] { return !playStore().confirmed().empty(); }));
  EXPECT_EQ(playStore().confirmed(), (std::vector<std::string> { "kr.appremium1" }));
  // The store's purchase goes to the server for verification a few frames
  // later; its answer's popup is waited out before the next press.
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("iap/doIap").empty(); }));
  quietFor(60);

  // A pass the catalogue does not offer shows nothing to press.
  IapLogic::packageList = std::make_shared<IapLogic::IapList>();
  // The view reads the catalogue when it is built, so the empty one takes effect here, for both
  // passes.
  view->build();
  for (int n = 0; n < 2; ++n) {
    EXPECT_FALSE(view->btn_premium[n]->object()->activeSelf());
    EXPECT_FALSE(view->btn_premium_daily[n]->object()->activeSelf());
    EXPECT_FALSE(view->img_banner[n]->object()->activeSelf());
  }
  view->onClickBuy(2);
  // Waits before looking, so that a popup opening some frames late would still be caught.
  quietFor(60);
  EXPECT_FALSE(GameView::isOpenPopup);
}

TEST_F(ApVipTest, TheVipButtonDrawsOneOrTwoDigits) {
  L::dict = L::Dict { { "ID_COMMON_PAGE_MSG_VIP_REMAIN_DETAIL", "$0 to go" } };
  auto* button = host<VipBtn>("VipBtn", "vip_btn");
  ASSERT_NE(button, nullptr);
  struct Case {
    int level;
    int tens;  // -1 hidden
    int units;
  };
  // 12 uses both pictures. Below 10 the tens picture hides, and level 0 still draws a 0. Levels
  // outside 0 to 99, here 100 and -3, draw no digit at all instead of reading past the digit
  // sprites.
  for (const Case& c : std::vector<Case> {
           { 12, 1, 2 }, { 7, -1, 7 }, { 0, -1, 0 }, { 100, -1, -1 }, { -3, -1, -1 } }) {
    SCOPED_TRACE(c.level);
    player().vip = c.level;
    player().vip_remain = 250;
    button->Build();
    // The remainder text is filled for every level, including those whose digits are hidden.
    EXPECT_EQ(textOf(button->textRemain), "250 to go");
    EXPECT_EQ(button->imgNum1->object()->activeSelf(), c.tens >= 0);
    EXPECT_EQ(button->imgNum2->object()->activeSelf(), c.units >= 0);
    if (c.tens >= 0) {
      EXPECT_EQ(button->imgNum1->sprite(),
                ImageLoader::vipNumSprite[static_cast<std::size_t>(c.tens)]);
    }
    if (c.units >= 0) {
      EXPECT_EQ(button->imgNum2->sprite(),
                ImageLoader::vipNumSprite[static_cast<std::size_t>(c.units)]);
    }
  }
  // The player's level is still -3 from the last case, and the popup must open even so.
  button->onClick();
  settle();
  EXPECT_TRUE(popupObject("vip")->activeInHierarchy());
}

TEST_F(ApVipTest, TheVipPopupListsTheShownLevelsBenefitsAndRewards) {
  L::dict = L::Dict { { "ID_POPUP_VIP_MSG_TITLE_NOTICE_DETAIL", "VIP $0 benefits" },
                      { "ID_POPUP_VIP_MSG_VIP_NEXT_EXP", "needs $0" },
                      { "ID_POPUP_VIP_MSG_VIP_BENEFIT_BATTLE_ATK", "attack +$0%" },
                      { "ID_POPUP_VIP_MSG_VIP_BENEFIT_AP", "AP +$0" },
                      { "ID_POPUP_VIP_MSG_VIP_BENEFIT_DEPLOY_PENALTY", "penalty -$0" },
                      { "ID_POPUP_VIP_MSG_REACH_REWARD_TITLE_NOTICE", "Reward" } };
  // A level's "next" is the experience needed to leave it, so the 1200 in row 0 is what the VIP 1
  // page shows. Row 1 has four reward pieces, one of them unreadable. Row 2 has no "next" and no
  // reward list.
  PlayerData::setVipModel(std::vector {
      vipRow(0, "<next>1200</next>"),
      vipRow(1,
             "<battle_atk>0.05</battle_atk><ap_max>10</ap_max><next>5000</next>"
             "<reward>c0*50 s0*100 bad*piece c0*10</reward>"),
      vipRow(2, "<deploy_penalty>2</deploy_penalty><reward_detail>A frame</reward_detail>") });
  // Set before the popup loads: a player at level 0 is shown the benefits of level 1 first.
  player().vip = 0;
  GameView::loadPopupSimple("vip", std::nullopt);
  settle();
  auto* popup = popupObject("vip")->getComponent<VipPopup>();
  ASSERT_NE(popup, nullptr);
  // Guards the two reads of tabBtnArray further down.
  ASSERT_GE(popup->maxTabLength, 2);
  EXPECT_EQ(popup->curSelected, 1);
  EXPECT_FLOAT_EQ(popup->cvDetail->alpha(), 0.65f);
  EXPECT_EQ(textOf(popup->textTitle), "VIP 1 benefits");
  // The number comes from the row below the shown level and is grouped by thousands.
  EXPECT_EQ(textOf(popup->textVipDetail), "VIP 1 needs 1,200");
  const std::string detail = textOf(popup->textDetail);
  // Position 0 means the text starts with these lines, in this order. The rate 0.05 is shown as 5
  // percent.
  EXPECT_EQ(detail.find("- attack +5%\n- AP +10\n"), 0u) << detail;
  // Row 1 has no deploy penalty, so its line is left out instead of shown as 0.
  EXPECT_EQ(detail.find("penalty"), std::string::npos);
  // Three reward pieces read, the unreadable one left out.
  auto row1 = PlayerData::getVipModel<VipModel>(1);
  ASSERT_TRUE(row1->rewardList);
  EXPECT_EQ(row1->rewardList->size(), 3u);

  // Tabs are indexed from 0, levels from 1: tabBtnArray[0] is VIP 1.
  VipTab* first = popup->tabBtnArray[0].get();
  VipTab* second = popup->tabBtnArray[1].get();
  EXPECT_TRUE(first->selected);
  EXPECT_EQ(textOf(second->textName), "VIP 2");
  // The selected tab does nothing; another rebuilds for its level.
  first->onClickTab();
  EXPECT_EQ(popup->curSelected, 1);
  // Pressed through its object and not by a direct call, so the tab's click wiring is checked as
  // well.
  ASSERT_TRUE(press(second->object()));
  EXPECT_EQ(popup->curSelected, 2);
  EXPECT_TRUE(second->selected);
  EXPECT_FALSE(first->selected);
  EXPECT_NE(textOf(popup->textDetail).find("- penalty -2\n"), std::string::npos);
  EXPECT_NE(textOf(popup->textDetail).find("A frame\n"), std::string::npos);
  // A level without a row below it leaves the experience line empty.
  popup->onClickTab(5);
  // Neither row 4 nor row 5 exists; both texts must be emptied so that nothing of level 2 stays on
  // screen.
  EXPECT_EQ(textOf(popup->textVipDetail), "");
  EXPECT_EQ(textOf(popup->textDetail), "");

  // The battle's penalty is the player's row's.
  player().vip = 2;
  EXPECT_EQ(BattleHooks::get().vipDeployPenalty(), 2);
  player().vip = 9;
  // A level without a row gives no penalty reduction.
  EXPECT_EQ(BattleHooks::get().vipDeployPenalty(), 0);
  popup->onClose();
}

TEST_F(ApVipTest, PassCountdownsStartOnlyForARewardStillAhead) {
  // The server time ten minutes from now, read through the client's clock.
  constexpr std::int64_t kBase = 1'700'000'000;
  // getRemainTime(t) is t minus the client's server time, so kBase minus it is that time, and 600
  // is added. If the clock stood 20 seconds before kBase, the result would be kBase + 580.
  const std::int64_t ahead = kBase + 600 - ClientTime::getRemainTime(kBase);
  const ResponseData answer = decode(
      "<result><premium_list>"
      "<premium><key>appremium1</key><left>20</left><next_get_at>0</next_get_at><ap>99</ap>"
      "<silver>3000</silver></premium>"
      "<premium><key>premium2</key><left>5</left><cash>x1</cash><next_get_at>" +
      std::to_string(ahead) +
      "</next_get_at></premium>"
      "</premium_list></result>");
  auto list = answer.getList<PlayerIap>("premium_list");
  ASSERT_TRUE(list && list->size() == 2u);
  // The answer does carry an ap of 99; the decoder leaves this field alone.
  EXPECT_EQ((*list)[0]->ap, 0) << "never filled";
  EXPECT_EQ((*list)[1]->cash, 0) << "an unreadable number keeps its start value";
  // Both timers are stopped first, so a running one below can only have been started by
  // applyPremiumList().
  PlayerData::apPremiumTimer1.tickOff();
  PlayerData::premiumTimer2.tickOff();
  IapLogic::applyPremiumList(*list);
  EXPECT_EQ(player().appremium1, 20);
  EXPECT_EQ(player().appremiumSilver1, 3000);
  // The first pass has 20 days left but a next_get_at of 0, so there is nothing to count down to.
  EXPECT_FALSE(PlayerData::apPremiumTimer1.is_tick);
  EXPECT_TRUE(PlayerData::premiumTimer2.is_tick);
  // Two seconds of tolerance, because the clock runs on between computing the time and reading the
  // timer.
  EXPECT_NEAR(PlayerData::premiumTimer2.count, 600, 2);
}

TEST_F(ApVipTest, BuyRecordsAndEventPackStockFollowTheirAnswers) {
  auto buy = [](const std::string& key, int count) {
    auto r = std::make_shared<PlayerBuy>();
    r->key = key;
    r->count = count;
    return r;
  };
  IapLogic::setBuyList({ buy("kr.pack4", 2), buy("kr.startpack1", 1) }, true);
  // A later list without the pack drops its count.
  IapLogic::setBuyList({ buy("kr.startpack1", 1) }, false);
  // The count of 2 from the first list must not survive: a list stands for all purchases, and a
  // key without a record gives null.
  EXPECT_EQ(IapLogic::getBuyOne("kr.pack4"), nullptr);

  const ResponseData answer = decode(
      "<result><event_pack_list>"
      "<event_pack><id>1</id><key>blackA</key><remain>5</remain></event_pack>"
      "<event_pack><id>2</id><key>blackA</key><remain>9</remain></event_pack>"
      "</event_pack_list><event_pack><id>3</id><key>blackA</key><remain>4</remain></event_pack>"
      "</result>");
  IapLogic::initEventPack(*answer.getList<EventPack>("event_pack_list"));
  // Two stock rows share the key, and the first one in the list wins: 5, not 9.
  EXPECT_EQ(IapLogic::getEventPack("blackA")->remain, 5);
  IapLogic::setEventPack(answer.get<EventPack>("event_pack"));
  // The single record replaces the stock by key, although its id is a different one.
  EXPECT_EQ(IapLogic::getEventPack("blackA")->remain, 4);
}

}  // namespace
