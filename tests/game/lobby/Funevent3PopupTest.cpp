// The kill goals: six gauges drawn from the kill-goal record against the
// two goals, the claim buttons open until their reward is taken, the
// event's period from this platform's row, the reward pictures, and the
// claims with their notice, lock and redraw.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/EventMain.h"
#include "lobby/Funevent3Popup.h"
#include "lobby/FuneventData.h"
#include "protocol/Setting.h"
#include "shell/ClientTime.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Builds a period row lasting seven days from start, 604800 seconds. The platform goes into
// value2, the field that tells two otherwise equal rows apart.
std::shared_ptr<GameEvent> row(const std::string& platform, std::int64_t start) {
  auto e = std::make_shared<GameEvent>();
  e->type = "check", e->value1 = "fun3", e->value2 = platform;
  e->start_at = start, e->end_at = start + 7 * 86400;
  return e;
}

class Funevent3PopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    // The provider is shared by the whole program, so the old value is kept here and put back in
    // TearDown; otherwise later tests would run as "google".
    savedProvider = Setting::provider;
    Setting::provider = "google";
    L::dict = L::Dict { { "ID_POPUP_FUN_EVENT3_MSG_TEXT_TERM", "$0 - $1" },
                        { "ID_POPUP_FUN_EVENT3_MSG_VOLATILE_GET_REWARD", "Taken" } };
    // Goals are 10 for the daily gauges and 100 for the cumulative ones. The daily rewards have
    // three entries and the cumulative ones two, which leaves the third cumulative picture without
    // a reward.
    Value::setValueModel({ value("MaxDailyFunevent3", "10"), value("MaxLastFunevent3", "100"),
                           value("ValueDailyRewardFun3", "s0*1,s0*2,s0*3"),
                           value("ValueLastRewardFun3", "s0*10,s0*20"),
                           value("ValueFunevent3Detail", "Defeat the event monsters.") });
    // The record's fields are numbered from 1 and the popup's arrays from 0: cnt_daily2 feeds
    // index 1, cnt_last1 index 0 and get_last_reward3 index 2. Counts not set here stay 0.
    auto f = std::make_shared<Funevent3>();
    f->cnt_daily2 = 7;
    f->cnt_last1 = 250;
    f->get_last_reward3 = 1;
    FuneventData::setFunevent3(f);
    for (const char* key : { "funevent3", "item_info", "gacha_detail" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
  }
  void TearDown() override {
    Setting::provider = savedProvider;
    LobbyTest::TearDown();
  }

  // The popup with bars 300 wide.
  Funevent3Popup* open() {
    engine::Object* o = engine::Object::create("funevent3", canvas);
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = "funevent3";
    frame->type = 1;
    auto* popup = o->addComponent<Funevent3Popup>();
    engine::SceneLoader::createExpected(*o);
    // The six bars get a real rectangle before activation, because the width they start with is
    // the full length the gauges scale: 7 of 10 on 300 gives 210.
    for (const char* bar : { "rt_last_gauge", "rt_daily_gauge" })
      for (int k = 1; k <= 3; ++k) {
        engine::Object* b = engine::Object::create(bar + std::to_string(k), o);
        b->makeRect();
        b->setSize(300, 20);
      }
    o->setActive(true);
    // The frame hides a popup that is not on its stack: show it once listed.
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    // Switching off and on again makes the popup open a second time, now that its frame is listed
    // on the stack of type 1.
    o->setActive(false);
    o->setActive(true);
    return popup;
  }

  static float width(const engine::ObjectHandle& bar) { return bar->width(); }
  // Both signs of an open claim are needed: a button that reacts and no cover over it.
  static bool claimOn(const engine::Handle<engine::Button>& b, const engine::ObjectHandle& cover) {
    return b->interactable() && !cover->activeSelf();
  }

  std::string savedProvider;
};

TEST_F(Funevent3PopupTest, GaugesAndClaimsFromTheRecord) {
  // The ios row stands first and began a day earlier, so taking the first row, or ignoring the
  // platform, would show a different period.
  EventMain::setEventList({ row("ios", kNow - 86400), row("aos", kNow) });
  Funevent3Popup* popup = open();
  EXPECT_FLOAT_EQ(width(popup->rt_daily_gauge[1]), 210.0f) << "7 of 10 on 300";
  EXPECT_EQ(popup->txt_daily_gauge[1]->text(), "7/10");
  EXPECT_FLOAT_EQ(width(popup->rt_daily_gauge[0]), 0.0f);
  // 250 of 100 on a width of 300 gives 750; the gauge is not capped at its goal.
  EXPECT_FLOAT_EQ(width(popup->rt_last_gauge[0]), 750.0f) << "past the goal, past the width";
  EXPECT_EQ(popup->txt_last_gauge[0]->text(), "250/100");

  EXPECT_FALSE(claimOn(popup->btn_get_last_reward[2], popup->go_btn_last_cover[2])) << "taken";
  EXPECT_TRUE(claimOn(popup->btn_get_last_reward[1], popup->go_btn_last_cover[1]))
      << "open at a count of 0";
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(claimOn(popup->btn_get_daily_reward[static_cast<std::size_t>(k)],
                        popup->go_btn_daily_cover[static_cast<std::size_t>(k)]));

  // The Android row's period.
  EXPECT_EQ(popup->txt_term->text(), ClientTime::getTimeToStrNoHour(kNow) + " - " +
                                         ClientTime::getTimeToStrNoHour(kNow + 7 * 86400));
  ASSERT_NE(popup->game_event, nullptr);
  EXPECT_EQ(popup->game_event->value2, "aos");

  // A goal of 0 draws an empty bar; no row, no period.
  Value::setValueModel({ value("MaxDailyFunevent3", "0") });
  EventMain::setEventList({ row("ios", kNow) });
  popup->build();
  EXPECT_FLOAT_EQ(width(popup->rt_daily_gauge[1]), 0.0f);
  EXPECT_EQ(popup->txt_term->text(), "");
}

TEST_F(Funevent3PopupTest, PicturesOpenTheirRewardAndAMissingEntryShowsNothing) {
  Funevent3Popup* popup = open();
  EXPECT_TRUE(popup->rimg_daily_reward[2]->object()->activeSelf());
  EXPECT_FALSE(popup->rimg_last_reward[2]->object()->activeSelf()) << "the value has two entries";
  // Picture clicks count from 0, so 2 asks for the third cumulative entry, which the value lacks.
  // The check accepts an empty list as well as one that ends in some other popup.
  popup->onClickImgLastReward(2);
  EXPECT_TRUE(popupsOpened().empty() || popupsOpened().back().rfind("item_info", 0) != 0);
  popup->onClickImgDailyReward(1);
  ASSERT_FALSE(popupsOpened().empty());
  EXPECT_EQ(popupsOpened().back().rfind("item_info", 0), 0u);
  // The opened popup's arguments lie on top of the stack: one RewardItem, here the second daily
  // entry. The any_cast throws if another type was passed.
  const auto& args = GameView::popupDataDict[1].stack.back()->data;
  ASSERT_TRUE(args && args->size() == 1);
  EXPECT_EQ(std::any_cast<RewardItem>(args->at(0)).getRewardString(), "s0*2");
  popup->onClickGuide();
  EXPECT_EQ(popupsOpened().back(), "gacha_detail 'Defeat the event monsters.'");
}

TEST_F(Funevent3PopupTest, AClaimStoresTheAnswerAndAnErrorRedrawsTheOldRecord) {
  // The answer marks the second daily reward as taken, and the redraw has to close that button
  // from it.
  fake->answerPrefix("/game/funevent3/doGetDailyRewardFun3",
                     FakeAnswer::ok(answer("<funevent3><cnt_daily2>7</cnt_daily2>"
                                           "<get_reward2>1</get_reward2></funevent3>")));
  Funevent3Popup* popup = open();
  // Claims count from 1, unlike the picture clicks: 2 is sent as idx=2 and belongs to the button
  // at index 1. The repeated call meets the lock and sends nothing.
  popup->onClickGetDailyReward(2);
  popup->onClickGetDailyReward(2);
  // Checked before settle, while the answer is still outstanding.
  EXPECT_TRUE(popup->lock_btn);
  settle();
  EXPECT_EQ(sent("funevent3/doGetDailyRewardFun3"), (std::vector<std::string> { "idx=2" }));
  EXPECT_FALSE(popup->lock_btn);
  EXPECT_FALSE(claimOn(popup->btn_get_daily_reward[1], popup->go_btn_daily_cover[1]));
  EXPECT_EQ(FuneventData::getFunevent3()->get_reward2, 1);

  fake->answerPrefix("/game/funevent3/doGetLastRewardFun3",
                     FakeAnswer::ok("<?xml version=\"1.0\"?><result><message type=\"3\">"
                                    "ID_COMMON_CONST_MSG_REQUEST_ERROR</message></result>"));
  // Keeps the pointer, so the later comparison shows that the very same record is still stored,
  // not merely an equal one.
  const auto kept = FuneventData::getFunevent3();
  popup->onClickGetLastReward(1);
  settle();
  EXPECT_EQ(sent("funevent3/doGetLastRewardFun3"), (std::vector<std::string> { "idx=1" }));
  EXPECT_FALSE(popup->lock_btn) << "unlocked after the error";
  EXPECT_EQ(FuneventData::getFunevent3(), kept);
  // The first cumulative reward was never marked as taken, so the redraw after the error opens its
  // claim again and the player can retry.
  EXPECT_TRUE(claimOn(popup->btn_get_last_reward[0], popup->go_btn_last_cover[0]));
}

TEST_F(Funevent3PopupTest, WithoutARecordTheClaimsStayOff) {
  // Dropped before open, because the popup draws itself on activation. All six claims must stay
  // off, even though an untaken reward is otherwise open at a count of 0.
  FuneventData::reset();
  Funevent3Popup* popup = open();
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(popup->btn_get_last_reward[static_cast<std::size_t>(k)]->interactable());
    EXPECT_FALSE(popup->btn_get_daily_reward[static_cast<std::size_t>(k)]->interactable());
  }
  EXPECT_TRUE(logged("no kill-goal record"));
}

}  // namespace
