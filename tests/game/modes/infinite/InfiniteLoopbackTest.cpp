// An infinite run at store level as the runner puts the client together
// (every part installed, the shipped scenes, a login) against the sample
// world, started in "scInfinite" as the entry popup starts it: a won wave,
// the next wave, a lost one and the loss exit back into the infinite
// scene; an auto-repeat run whose exit starts the next run in place; and
// the dropped and refused starts, which leave no overlay and the lock free;
// the scene's root, key counter and instant clear popups.

#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/Page_Stage.h"
#include "engine/core/Console.h"
#include "equipment/EquipData.h"
#include "equipment/EquipPlayerRecords.h"
#include "modes/infinite/EnterInfinitePopup.h"
#include "modes/infinite/EnterPage.h"
#include "modes/infinite/InfInstantPopups.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "modes/infinite/InfiniteLogic.h"
#include "modes/infinite/InfiniteRankingReward.h"
#include "modes/infinite/InfiniteRankingRewardItem.h"
#include "modes/infinite/ItemInfoInfinitePopup.h"
#include "protocol/Player.h"
#include "protocol/PlayerTutorialType.h"
#include "protocol/Value.h"
#include "rewards/ItemGetEffect.h"
#include "rewards/RewardItem.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"
#include "story/PlayerTutorial.h"
#include "story/PlayerTutorialData.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/UiDriver.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleInfinite;
using testkit::StandInFault;
using Result = DefenceMain::DefenceResult;

// Fixture for tests that begin inside the infinite scene. Its helpers play the parts of the entry
// popup and of the battle: startFloor sends a start, inBattle waits for the battle scene, endWave
// reports a wave's end, and query and overlay read back what was sent and what was left on screen.
// The battle and stage state they touch is static, so TearDown has to put it back.
class InfiniteLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    SceneControl::loadInfinite();
    // The scene's name becomes current some frames after the load call. Without this wait, a test
    // could act while the main scene is still in front.
    ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
    settle();
    // Drops what login and scene loading have sent so far, so query() and the request counts in
    // the tests see only requests made by the test body.
    world.server().clearRequests();
  }
  void TearDown() override {
    // These statics outlive the fixture. A lock, a wave number or an auto-repeat flag left over
    // from one test would change how the next one starts, so they are cleared before the base
    // class takes the client down.
    DefenceStage::reset();
    Page_Stage::unlock();
    InterDefence::reset();
    DefenceLogic::reset();
    WaveLogic::init();
    MainSceneLoopbackTest::TearDown();
  }
  // Looks at the last request sent to the action and returns what follows the first '&' of its
  // target, so a target "x&inf_seq=1&is_first=1" gives "inf_seq=1&is_first=1". A request without
  // an '&' gives an empty string, which is different from "<not sent>" for no request at all.
  std::string query(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.empty()) return "<not sent>";
    const std::string& t = sent.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  // Returns -1 when there is no loading object. An expectation of 0 therefore also says that the
  // object exists, and that each overlay raised on it has been taken down again.
  static int overlay() { return GameView::loadingObj ? GameView::loadingObj->count : -1; }
  // As the entry popup starts a run.
  void startFloor(int floor) {
    // The wave counter is set up before the request, and selectFloor supplies the inf_seq that is
    // sent. The lock is taken here by hand, which is what lets the failing starts below prove that
    // the client gives it back. The argument true shows up in the query as is_first=1.
    WaveLogic::init();
    InfiniteLogic::selectFloor = floor;
    Page_Stage::locked = true;
    InfiniteLogic::reqInfiniteStart(true);
    settle();
  }
  // Waits for the battle scene to be loaded and then checks that the battle is of the infinite
  // kind. A scene still loaded from the previous wave can satisfy the wait, so tests that start a
  // second wave also compare lastKey.
  bool inBattle() {
    return frameUntil([] { return SceneControl::isSceneLoaded("scDefence"); }) &&
           InterDefence::type == InterDefence::DefenceType::INFINITE;
  }
  // As the battle ends a wave.
  void endWave(bool won) {
    // Result and remaining time are set before defenceEnd because the end request is built from
    // the state at that moment. The 41.5 seconds are sent cut to whole seconds, as remainTime=41.
    DefenceMain::result = won ? Result::Win : Result::Lose;
    WaveLogic::remainTime = 41.5f;
    DefenceLogic::defenceEnd(won ? 1 : 0);
    settle();
  }
};

// Follows one run through two waves and compares three things at the end: the requests, the
// client's player data and the world's own run state. The silver of a won wave is first only noted
// in the run and reaches the player with the exit.
TEST_F(InfiniteLoopbackTest, AWonWaveTheNextALostOneAndTheLossExitBackToTheScene) {
  // The master data and the login's state.
  ASSERT_EQ(InfiniteData::getInfiniteInfoModelList1().size(), 3u);
  ASSERT_EQ(InfiniteData::getInfiniteInfoModelList2().size(), 2u);
  EXPECT_EQ(InfiniteData::getInfiniteInfoModel(1)->monsterList.size(), 2u) << "built at login";
  EXPECT_EQ(InfiniteData::getInfiniteInfoModel(1)->displayRewardList.size(), 2u);
  EXPECT_EQ(InfiniteData::getInfBufCharList(1).size(), 2u);
  ASSERT_TRUE(InfiniteData::getInfiniteBossModel(1, 1003));
  EXPECT_EQ(Value::getValueInt("ValueRefreshCash"), SampleInfinite::kRefreshCashValue);
  ASSERT_TRUE(InfiniteData::playerInfiniteData);
  EXPECT_EQ(InfiniteData::playerInfiniteData->is_lock, 1);
  EXPECT_GT(InfiniteData::playerInfiniteData->timer.count, 0) << "the refresh counts down";
  // Keys and silver are read before the run, since the end of the test checks differences: one key
  // less and one wave's silver more.
  const int keys = PlayerData::get()->infinite_key;
  EXPECT_EQ(keys, 5);
  const int silver = PlayerData::get()->silver;

  startFloor(1);
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1&is_first=1");
  ASSERT_TRUE(inBattle());
  EXPECT_EQ(InterDefence::infiniteBufModelList().size(), 3u) << "buff set 1";
  // The start's answer supplies this key, and the end request below has to send it back as
  // last_key=i-1. The second start brings i-2, so the key tells the waves of a run apart.
  EXPECT_EQ(InterDefence::lastKey(), "i-1");
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(overlay(), 0);

  endWave(true);
  // Searched for as a part, not compared whole, because the query goes on after numWave=1 with
  // values this test does not pin down.
  EXPECT_NE(query("infinite/doInfiniteEnd")
                .find("inf_seq=1&result=1&remainTime=41&last_key=i-1"
                      "&numWave=1&"),
            std::string::npos)
      << query("infinite/doInfiniteEnd");
  // At this point the silver is in the world's run record. The player's own silver is compared
  // after the exit.
  EXPECT_EQ(world.infinite().state().run.earned, SampleInfinite::kWaveSilver);

  // The result screen's next wave.
  const BattleHooks& hooks = BattleHooks::get();
  // Same order as the result screen: mark the move to the next floor, raise the wave, then send
  // the start. The wave must be raised before the exit reads it, which is why the exit query
  // further down carries numWave=2.
  hooks.infiniteGoNextFloor();
  WaveLogic::addWave();
  hooks.reqInfiniteStart(0);
  settle();
  // No is_first here: this start continues the open run. It fits the key count at the end, where
  // two starts have cost a single key.
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1");
  EXPECT_TRUE(InfiniteLogic::goNextFloor);
  ASSERT_TRUE(inBattle());
  EXPECT_EQ(InterDefence::lastKey(), "i-2");

  endWave(false);
  EXPECT_NE(query("infinite/doInfiniteEnd").find("result=0"), std::string::npos);
  // The current wave is 2, from wave 1 after init plus one addWave. Although the run was lost, the
  // exit asks for the reward with getReward=1, so the silver from the won first wave is still
  // paid.
  hooks.infiniteExitLose(WaveLogic::getCurWave());
  settle();
  EXPECT_EQ(query("infinite/doExit"), "isLose=1&getReward=1&numWave=2&inf_seq=1");
  // The scene's name can be current before its root object has started, so the test waits for both
  // before it looks at the results.
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
  ASSERT_TRUE(frameUntil([] { return InfiMain::instance.get() != nullptr; }));
  EXPECT_EQ(PlayerData::get()->silver, silver + SampleInfinite::kWaveSilver)
      << "the won wave is paid";
  EXPECT_EQ(PlayerData::get()->infinite_key, keys - 1) << "one run of floor 1";
  // Floor 0 in the world's run state means that no run is open any more, so the exit has closed
  // it.
  EXPECT_EQ(world.infinite().state().run.floor, 0);
  EXPECT_EQ(InfiniteLogic::selectFloor, 1) << "kept for the next run";
  EXPECT_EQ(overlay(), 0);
}

// Here the test never calls an exit hook. The lost wave alone has to lead to the exit request and
// then to a second start, without going through the infinite scene in between.
TEST_F(InfiniteLoopbackTest, AnAutoRepeatExitStartsTheNextRunInPlace) {
  startFloor(1001);
  ASSERT_TRUE(inBattle());
  EXPECT_TRUE(InterDefence::infiniteBufModelList().empty()) << "a level-up floor has no buffs";
  EXPECT_EQ(InterDefence::defenceType, 1);
  // Switched on after the battle has started, so the first start is an ordinary one and the flag
  // takes effect at the end of the wave.
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatMaxCount = 2;
  // The result screen's loss countdown leaves the run.
  endWave(false);
  // The client sends the second start by itself some time after the loss, so the test waits on the
  // number of start requests at the server instead of on a fixed number of frames.
  ASSERT_TRUE(frameUntil([this] {
    return world.server().requestsTo("infinite/doInfiniteStart").size() == 2u;
  })) << "the exit starts the next run";
  settle();
  // Unlike the loss exit of the previous test, this one carries no isLose and asks for no reward,
  // getReward=0. The start that follows has is_first=1 again, so it opens a new run and does not
  // continue the old one.
  EXPECT_EQ(query("infinite/doExit"), "getReward=0&numWave=1&inf_seq=1001");
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1001&is_first=1");
  EXPECT_FALSE(InfiniteLogic::loseRepeat) << "used by the start that reloaded the battle";
  ASSERT_TRUE(inBattle());
  EXPECT_NE(SceneControl::getCurSceneName(), "scInfinite");
  // The key is from the second start while the wave is back at 1. Together they show a fresh run,
  // not the old battle still standing.
  EXPECT_EQ(InterDefence::lastKey(), "i-2");
  EXPECT_EQ(WaveLogic::getCurWave(), 1);
}

TEST_F(InfiniteLoopbackTest, DroppedAndRefusedStartsLeaveNoOverlayAndTheLockFree) {
  // Every time: the transport sends a request again when its connection
  // dies before an answer.
  world.server().injectFault("infinite/doInfiniteStart", StandInFault::drop());
  // Set so that the failed start has something to switch off; the check below expects auto-repeat
  // to be false afterwards.
  DefenceStage::isAutoRepeat = true;
  startFloor(1);
  // The result of the wait is not used. If the lock never comes free, the expectation on
  // Page_Stage::locked below reports it.
  frameUntil([] { return !Page_Stage::locked; });
  // The second half needs the start to reach the world, so the fault is removed before floor 3 is
  // tried.
  world.server().clearFaults();

  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_FALSE(DefenceStage::isAutoRepeat);
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  // Clears layer 1 of what the failed start may have put there, so that the refused start begins
  // from the same screen.
  GameView::unloadAllPopup(1);

  // Floor 3 is not open before floor 2 is cleared.
  const int keys = PlayerData::get()->infinite_key;
  startFloor(3);
  // The request did go out, so it is the world that refuses floor 3 and not a check in the client.
  // Nothing may be spent on the way: the keys stay equal and no run is opened.
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=3&is_first=1");
  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  EXPECT_EQ(PlayerData::get()->infinite_key, keys);
  EXPECT_EQ(world.infinite().state().run.floor, 0);
}

}  // namespace

namespace {

// The infinite scene's own screens, on the shipped scene.
class InfiniteSceneTest : public InfiniteLoopbackTest {
protected:
  // Gives null while the scene is not loaded. The waits below rely on this when they ask for the
  // scene and InfiMain together during a reload.
  engine::Scene* scene() { return engine::Engine::get().findScene("scInfinite"); }
  template <class T>
  T* onScene(const std::string& path) {
    // A missing scene, a missing path and a missing component all end in null, so callers need a
    // single check.
    engine::Object* o = scene() ? scene()->tryFind(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
  }
  // The popup open on top of the scene's layer.
  template <class T>
  static T* shownPopup() {
    // The infinite scene's popups lie on layer 2, while questions and messages open on layer 1.
    // Only the top of the stack is looked at, and it must be active and carry a T. With another
    // popup on top, the result is null even if a T is open below it.
    const auto& stack = GameView::popupDataDict[2].stack;
    engine::Object* go = stack.empty() ? nullptr : stack.back()->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<T>() : nullptr;
  }
  static std::string text(engine::Object* root, const std::string& path) {
    engine::Object* o = root ? root->tryFind(path) : nullptr;
    engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Searches the console for the line that loadPopup writes. It tells that a popup was asked for
  // at some time since the console was last cleared, even if it has closed again. The key is
  // matched as a prefix, so a longer key beginning with the same letters matches too.
  static bool askedFor(const std::string& key) {
    for (const auto& line : engine::Console::lines())
      if (line.text.find("loadPopup start " + key) != std::string::npos) return true;
    return false;
  }
};

// The popup's static startType and startSeq are the memory that survives the scene. The test sets
// them by hand, goes through a battle and looks at which floor the reloaded scene opens.
TEST_F(InfiniteSceneTest, TheRootReopensTheFloorShownLastAndAnswersTheBackKey) {
  ASSERT_TRUE(InfiMain::instance.get());
  EXPECT_FALSE(SceneControl::InfiniteSceneEnterPage);
  EXPECT_TRUE(GameView::backKeyHooks.infiniteMainPageShown());
  EXPECT_FALSE(askedFor("enterinfinite")) << "nothing shown before";
  EXPECT_EQ(GameView::popupTypeMap["autorepeat"], 2) << "the scene's own copy";

  // A run ends back in the scene, which asks for the floor shown last.
  EnterInfinitePopup::startType = 1;
  // The sample world lists three floors in the first dungeon, so 7 is not among them. The reopened
  // popup has to fall back to floor 1 and write that back into startSeq.
  EnterInfinitePopup::startSeq = 7;
  startFloor(1);
  ASSERT_TRUE(inBattle());
  endWave(false);
  BattleHooks::get().doInfiniteExit(0, 1);
  settle();
  // Waits for the new scene and its root before looking for the popup, which the root asks for
  // when it starts.
  ASSERT_TRUE(frameUntil([this] { return InfiMain::instance.get() && scene(); }));
  settle();
  EXPECT_TRUE(askedFor("enterinfinite"));
  EXPECT_FALSE(SceneControl::InfiniteSceneEnterPage) << "cleared by the scene's start";
  ASSERT_NE(shownPopup<EnterInfinitePopup>(), nullptr);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 1) << "floor 7 is not listed: the first floor";

  // The back key closes the popup first, then on the lobby page leaves for
  // the main scene.
  Game::keyPush = false;
  GameView::clickBackBtn();
  settle();
  EXPECT_EQ(shownPopup<EnterInfinitePopup>(), nullptr);
  // An empty function is enough here: it only has to be set, so that leaving the scene can be seen
  // to clear it. The check after the click comes without a settle, so the clearing happens within
  // the back press itself.
  InfiniteData::onBufCallback = [] {};
  Game::keyPush = false;
  GameView::clickBackBtn();
  EXPECT_FALSE(InfiniteData::onBufCallback);
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
}

TEST_F(InfiniteSceneTest, TheKeyPanelAndTheInstantClearPopups) {
  auto player = PlayerData::get();
  player->infinite_key = 12;
  player->max_inf_key = 20;
  player->instant_ticket = 1234;
  // Writing the fields redraws nothing. This callback tells the panels that the player data has
  // changed, and without it the key counter would keep its old text.
  PlayerData::onCallBack.invoke();
  auto* panel = onScene<InfiniteKeyPanel>("캔버스/page/infinite/top/infiniteKeyPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(text(panel->object(), "textInfKey"), "12/20");
  EXPECT_FALSE(panel->object()->tryFind("textInfKeyRemain")->activeSelf());
  EXPECT_FALSE(panel->object()->tryFind("imgBgRemain")->activeSelf());

  // A copy, because the row in InfiniteData is shared: raising use_key on the original would
  // change floor 1 for everything else that reads the table.
  auto floor = std::make_shared<InfiniteInfoModel>(*InfiniteData::getInfiniteInfoModel(1));
  floor->use_key = 3;
  GameView::loadPopup("use_inf_instant_select", GameView::Args { floor });
  settle();
  auto* select = shownPopup<UseInfInstantSelectPopup>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(text(select->object(), "txt_cnt_instant_ticket"), "1,234");
  // Gives the question a known pattern. Five clears of a floor that takes 3 keys make $0 = 15 and
  // $1 = 5, hence "15 keys for 5 clears".
  L::procData("ID_POPUP_USE_INF_INSTANT_SELECT_MSG_ALERT_NOTICE_5,$0 keys for $1 clears\n");
  select->onClickAttackByInstant5();
  settle();
  // The question opens on layer 1 above the selection on layer 2, which is why both layers are
  // emptied before the result popup is loaded.
  const auto& stack = GameView::popupDataDict[1].stack;
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back()->key, "Decision");
  EXPECT_EQ(GameView::argTextForm(stack.back()->data, 1), "15 keys for 5 clears");
  GameView::unloadAllPopup(1);
  GameView::unloadAllPopup(2);
  settle();

  // The result popup fills the material's slot, shows the silver's bare,
  // and its repeat buttons wait for the floor of a clear.
  InfiniteLogic::currInfInfoModel = nullptr;
  const std::vector<std::shared_ptr<RewardItem>> granted {
    std::make_shared<RewardItem>("EquipMaterial", 1, 4),
    std::make_shared<RewardItem>("Silver", 0, 9)
  };
  GameView::loadPopup("use_inf_instant_result", GameView::Args { granted });
  settle();
  auto* result = shownPopup<UseInfInstantResultPopup>();
  ASSERT_NE(result, nullptr);
  engine::Object* root = result->object();
  EXPECT_TRUE(root->tryFind("rewards/slot1")->activeSelf());
  EXPECT_TRUE(root->tryFind("rewards/slot2")->activeSelf());
  EXPECT_FALSE(root->tryFind("rewards/slot3")->activeSelf());
  EXPECT_EQ(text(root, "rewards/slot1/txtName"), "Iron Ore");
  EXPECT_EQ(text(root, "rewards/slot1/txtAmount"), "x4");
  EXPECT_EQ(text(root, "rewards/slot2/txtAmount"), "");
  // With no floor stored, the repeat button has no clear to ask about, so the question layer must
  // stay empty.
  result->onClickAttackByInstant();
  settle();
  EXPECT_TRUE(GameView::popupDataDict[1].stack.empty()) << "no floor stored: nothing to repeat";
}

}  // namespace

namespace {

// "rank_reward" on the main scene, opened by the previous-period answer.
class InfiniteRankingRewardTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    // The tests of this fixture store a membership in a static. A later test would otherwise be
    // able to claim where it expects to be asked for contribution.
    GuildData::player_guild = nullptr;
    MainSceneLoopbackTest::TearDown();
  }
  static InfiniteRankingReward* shown() {
    // This popup lies on layer 0 of the main scene, unlike those of the infinite scene. As there,
    // null also covers a popup that is on the stack but not active.
    const auto& stack = GameView::popupDataDict[0].stack;
    engine::Object* go = stack.empty() ? nullptr : stack.back()->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<InfiniteRankingReward>() : nullptr;
  }
  // Collects the rows in the order of curStageItem, so week[0] is the first bracket. Entries whose
  // object is gone are left out, which is why the tests check the size before they index.
  static std::vector<InfiniteRankingRewardItem*> rows(InfiniteRankingReward& popup) {
    std::vector<InfiniteRankingRewardItem*> out;
    for (auto& [k, row] : popup.curStageItem)
      if (engine::Object* o = row.get())
        out.push_back(o->getComponent<InfiniteRankingRewardItem>());
    return out;
  }
  static bool pressable(const InfiniteRankingRewardItem* row) {
    return row && row->rewardBtn && row->rewardBtn->interactable();
  }
  static std::string rankText(const InfiniteRankingRewardItem* row) {
    return row && row->rank ? row->rank->text() : "<none>";
  }
};

// One popup is taken through its states in turn: the weekly claim refused and then granted, the
// monthly tab, a missing week, and closing with and without an action. The steps build on each
// other, so their order matters.
TEST_F(InfiniteRankingRewardTest, TheBracketsOfEachPeriodAndTheirClaims) {
  const auto range = [](int start, int end) {
    InfiniteRewardModel bracket;
    bracket.rank_start = start;
    bracket.rank_End = end;
    return InfiniteRankingRewardItem::rangeText(bracket);
  };
  EXPECT_EQ(range(1, 1), "1");
  EXPECT_EQ(range(4, 10), "4~10");
  // An end of 99999 is written as an open range. Equal ends give a single number, as in "1", and
  // other pairs give both numbers, as in "4~10".
  EXPECT_EQ(range(101, 99999), "101~");

  // The texts are loaded first so that the strings compared below are fixed by the test. "$0th"
  // applied to a range gives "2~10th".
  L::procData(
      "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE,$0th\nID_PAGE_INFINITE_MSG_RANKING_NORANK,No rank\n"
      "ID_PAGE_INFINITE_MSG_REWARDPOPUP_END,Taken\nID_PAGE_INFINITE_MSG_REWARDPOPUP_GAIN,Take\n");
  int closed = 0;
  InfiniteLogic::prevInfoPopupOpen = true;
  // The action runs once when the answer arrives and once more when the popup closes, so the
  // counter is expected to go from 1 to 2.
  InfiniteLogic::callbackPrevInfo = [&] { ++closed; };
  InfiniteLogic::doPrevInfo();
  settle();
  InfiniteRankingReward* popup = shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(closed, 1) << "the answer runs the action once";
  EXPECT_EQ(popup->tab, 0);
  ASSERT_EQ(popup->btnSelectTab.size(), 2u);
  EXPECT_TRUE(popup->btnSelectTab[0]->activeSelf());
  EXPECT_FALSE(popup->btnSelectTab[1]->activeSelf());
  EXPECT_EQ(popup->rewardRank->text(), "3th");
  auto week = rows(*popup);
  ASSERT_EQ(week.size(), 3u) << "the weekly brackets";
  EXPECT_EQ(rankText(week[0]), "1th");
  EXPECT_EQ(rankText(week[1]), "2~10th");
  EXPECT_EQ(week[1]->rewardBtnText->text(), "Take");
  // The guild's rank 3 lies in 2~10, so of the three brackets only the middle one can be claimed.
  EXPECT_FALSE(pressable(week[0]));
  EXPECT_TRUE(pressable(week[1])) << "the guild was 3rd";
  EXPECT_FALSE(pressable(week[2]));
  EXPECT_EQ(week[1]->inf_key, "w-1");

  // Without a membership stored the claim asks for contribution.
  week[1]->onClickReward();
  settle();
  ASSERT_FALSE(GameView::popupDataDict[1].stack.empty());
  EXPECT_EQ(GameView::popupDataDict[1].stack.back()->key, "Base");
  GameView::unloadAllPopup(1);
  settle();
  EXPECT_TRUE(world.server().requestsTo("infinite/doGetRankReward").empty());

  // With one, it claims; the row shows the reward taken.
  auto member = std::make_shared<PlayerGuild>();
  member->contribution = 100;
  GuildData::player_guild = member;
  const int silver = PlayerData::get()->silver;
  week[1]->onClickReward();
  settle();
  EXPECT_EQ(world.server().requestsTo("infinite/doGetRankReward").size(), 1u);
  EXPECT_EQ(PlayerData::get()->silver, silver + 500);
  // The row that was claimed redraws in place: the same pointer now shows a button that cannot be
  // pressed and the text for a reward already taken.
  EXPECT_FALSE(pressable(week[1]));
  EXPECT_EQ(week[1]->rewardBtnText->text(), "Taken");
  GameView::unloadAllPopup(1);
  settle();

  popup->onClickRankBtn(1);
  settle();
  EXPECT_TRUE(popup->btnSelectTab[1]->activeSelf());
  // The rows are fetched anew after the tab changes, so the checks look at the monthly brackets
  // and not at pointers kept from the week.
  const auto month = rows(*popup);
  ASSERT_EQ(month.size(), 3u);
  EXPECT_TRUE(pressable(month[2])) << "the guild was 12th: 11~100";
  EXPECT_EQ(month[2]->type, 2);

  // A guild without a previous week: no rank, no claim.
  InfiniteData::prevInfiniteGuildWeek = nullptr;
  // Selects the weekly tab again to redraw it, now that the stored week is gone. Without a week no
  // bracket fits, so no row may be pressable.
  popup->RankSelect(0);
  EXPECT_EQ(popup->rewardRank->text(), "No rank");
  for (const auto* row : rows(*popup)) EXPECT_FALSE(pressable(row));

  popup->onClose();
  settle();
  EXPECT_EQ(closed, 2) << "closing runs the action given";
  EXPECT_EQ(shown(), nullptr);

  // Opened without an action, closing runs nothing.
  GameView::loadPopup("rank_reward", GameView::Args {});
  settle();
  ASSERT_NE(shown(), nullptr);
  shown()->onClose();
  settle();
  EXPECT_EQ(closed, 2);
}

TEST_F(InfiniteRankingRewardTest, AClaimByItsButtonShowsWhatTheAnswerAdded) {
  auto member = std::make_shared<PlayerGuild>();
  member->contribution = 100;
  GuildData::player_guild = member;
  InfiniteLogic::prevInfoPopupOpen = true;
  InfiniteLogic::callbackPrevInfo = [] {};
  InfiniteLogic::doPrevInfo();
  settle();
  InfiniteRankingReward* popup = shown();
  ASSERT_NE(popup, nullptr);
  auto week = rows(*popup);
  ASSERT_EQ(week.size(), 3u);
  ASSERT_TRUE(pressable(week[1]));
  // The answer: 120 whetstones become 170, the silver stays.
  const auto player = PlayerData::get();
  // The effect shows differences between the player before and after the answer. With 120 before
  // and 170 in the answer it has to show 50, while the answer repeats the current silver and so
  // gives 0.
  player->whetstone = 120;
  world.server().setAnswer("infinite/doGetRankReward",
                           testkit::StandInAnswer::xml(testkit::answerXml(
                               "<player><id>" + std::to_string(player->id) + "</id><name>" +
                               player->name + "</name><level>" + std::to_string(player->level) +
                               "</level><whetstone>170</whetstone><silver>" +
                               std::to_string(player->silver) + "</silver></player>")));
  std::string why;
  // Finds a point where a tap lands on the button and leaves the reason in why if there is none.
  // Unlike a direct call of onClickReward, this also proves that nothing lies over the button.
  const auto at = testkit::UiDriver::tapPoint(*week[1]->rewardBtn->object(), &why);
  ASSERT_TRUE(at) << why;
  testkit::UiDriver::pressAt(*at);
  frame(2);
  settle();
  EXPECT_EQ(world.server().requestsTo("infinite/doGetRankReward").size(), 1u);
  auto* effect = engine::Engine::get().find("/캔버스/itemGetEffect")->getComponent<ItemGetEffect>();
  ASSERT_NE(effect, nullptr);
  ASSERT_TRUE(effect->isPlay);
  EXPECT_EQ(effect->textMsgCount->text().find("50") != std::string::npos, true)
      << effect->textMsgCount->text();
  // The whetstone is already playing and has left the queue, so one entry remains. The silver is
  // queued although its amount is 0.
  ASSERT_EQ(effect->queueList.size(), 1u) << "the silver next";
  EXPECT_EQ(*effect->queueList.front()->type, "Silver");
  EXPECT_EQ(effect->queueList.front()->amount, 0);
  EXPECT_EQ(PlayerData::get()->whetstone, 170);
}

}  // namespace

namespace {

// The world's other infinite actions through the requests that send them:
// what each pays and grants, and what it refuses.
TEST_F(InfiniteLoopbackTest, TheWorldAnswersTheOtherActionsFromItsState) {
  const int cash = PlayerData::get()->cash;
  int done = 0;
  // Handed to the requests as their callback. It counts accepted answers: a refusal leaves it
  // unchanged, which is how the second unlock and the second point step are told from the first.
  const auto count = [&] { ++done; };

  // Floor 1 is not cleared: no instant clear.
  InfiniteLogic::selectFloor = 1;
  InfiniteLogic::doInstant(1);
  settle();
  GameView::unloadAllPopup(1);
  EXPECT_EQ(query("infinite/doInfiniteInstant"), "inf_seq=1&count=1");
  // The floor is stored even though the clear was refused, so this value does not say that a clear
  // took place. The result popup's repeat button reads it.
  EXPECT_EQ(InfiniteLogic::currInfInfoModel, InfiniteData::getInfiniteInfoModel(1));

  // The refresh costs (count + 1) x "ValueRefreshCash"; the unlock its price, once.
  InfiniteLogic::refreshBufGroup(count);
  settle();
  EXPECT_EQ(InfiniteData::playerInfiniteData->buf_refresh_count, 1);
  // No refresh has been made before, so the price is (0 + 1) times the base value. The unlock
  // below is then subtracted on top of it.
  EXPECT_EQ(PlayerData::get()->cash, cash - SampleInfinite::kRefreshCashValue);
  InfiniteLogic::reqBuf3Unlock(count);
  settle();
  EXPECT_EQ(InfiniteData::playerInfiniteData->is_lock, 0);
  EXPECT_EQ(PlayerData::get()->cash,
            cash - SampleInfinite::kRefreshCashValue - SampleInfinite::kUnlockCash);
  InfiniteLogic::reqBuf3Unlock(count);
  settle();
  GameView::unloadAllPopup(1);
  EXPECT_EQ(done, 2) << "the second unlock is refused";

  // The first point step is reached by this week's points, the second not.
  const int whetstone = PlayerData::get()->whetstone;
  InfiniteLogic::doInfiniteMain(count);
  settle();
  EXPECT_EQ(done, 3);
  ASSERT_TRUE(InfiniteData::infinitePlayerWeek);
  EXPECT_EQ(InfiniteData::infinitePlayerWeek->realPoint, SampleInfinite::kWeekPoints);
  EXPECT_EQ(InfiniteData::listPlayerRankItemDict.size(), 1u);
  EXPECT_EQ(InfiniteData::infiniteGuildWeek->listRankItemDict.size(), 1u);
  InfiniteLogic::doGetPointReward(1, count);
  settle();
  EXPECT_EQ(done, 4);
  EXPECT_EQ(InfiniteData::infinitePlayerWeek->point_reward, 1);
  EXPECT_EQ(PlayerData::get()->whetstone, whetstone + 5);
  InfiniteLogic::doGetPointReward(2, count);
  settle();
  GameView::unloadAllPopup(1);
  // The second step is refused, so its callback does not run and the count stays at 4.
  EXPECT_EQ(done, 4);

  InfiniteLogic::reqInfiniteJoin();
  settle();
  // An empty query means that the join was sent without parameters; had it not been sent, the
  // result would be "<not sent>".
  EXPECT_EQ(query("infinite/doJoin"), "");
  EXPECT_EQ(overlay(), 0);
}

}  // namespace

namespace {

// The entry screens over a floor table of their own: 100 material floors
// and 10 level-up floors named "F<seq>", the player at floor 50 of the
// material dungeon, 40 cleared.
class InfiniteEntryTest : public InfiniteSceneTest {
protected:
  void SetUp() override {
    InfiniteSceneTest::SetUp();
    // The base set-up must run first, because the login fills this table. It is then replaced
    // whole, so the counts and names in these tests depend on the floors made here alone.
    InfiniteData::InfiniteInfoDict.clear();
    for (int seq : floorNumbers()) {
      auto floor = std::make_shared<InfiniteInfoModel>();
      floor->seq = seq;
      floor->name = "F" + std::to_string(seq);
      floor->use_key = 2;
      InfiniteData::InfiniteInfoDict[seq] = floor;
    }
    // Shares the object with InfiniteData. A test that changes state changes what the popup reads
    // the next time it is built.
    state = InfiniteData::playerInfiniteData;
    ASSERT_TRUE(state);
    // Floors 1 to 40 are cleared, 41 to 50 are open but not cleared, and from 51 on they are
    // closed. The tests choose 31, 45 and 51 or 55 to land in each of these ranges.
    state->cur_seq = 50;
    state->last_seq = 40;
    state->cur_lvup_seq = 0;
  }
  static std::vector<int> floorNumbers() {
    std::vector<int> out;
    for (int s = 1; s <= 100; ++s) out.push_back(s);
    for (int s = 1001; s <= 1010; ++s) out.push_back(s);
    return out;
  }
  // Empties layer 2 before loading, so each call is a real reopening. The result is null if the
  // popup did not end up on top.
  EnterInfinitePopup* open(int type, int seq) {
    GameView::unloadAllPopup(2);
    settle();
    GameView::loadPopup("enterinfinite", GameView::Args { type, seq });
    settle();
    return shownPopup<EnterInfinitePopup>();
  }
  static EnterInfititeTabSlot* tab(EnterInfinitePopup* popup, int seq) {
    // Looked up with find, because operator[] would add an empty tab for an unknown floor and
    // spoil the size checks on contentTabDict.
    const auto found = popup->contentTabDict.find(seq);
    engine::Object* o = found == popup->contentTabDict.end() ? nullptr : found->second.get();
    return o ? o->getComponent<EnterInfititeTabSlot>() : nullptr;
  }
  static std::string shown(const engine::Handle<engine::Text>& t) {
    return t.get() ? t->text() : "<none>";
  }
  std::shared_ptr<PlayerInfinite> state;
};

TEST_F(InfiniteEntryTest, TabsByTierOpenAndClosedFloorsAndTheSelectedFloor) {
  struct Case {
    int seq;
    int sprite;
  };
  // The index does not simply grow with the floor: 61 gives 2 while 91 gives 1 again. Level-up
  // floors have their own steps, starting at 0 with 1001.
  for (const Case& c : { Case { 1, 0 }, Case { 31, 1 }, Case { 61, 2 }, Case { 91, 1 },
                         Case { 1001, 0 }, Case { 1004, 1 }, Case { 1010, 1 } })
    EXPECT_EQ(EnterInfititeTabSlot::spriteIndex(c.seq), c.sprite) << c.seq;

  EnterInfinitePopup* popup = open(1, 31);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentTabDict.size(), 100u);
  EXPECT_EQ(EnterInfinitePopup::startType, 1);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 31);
  EXPECT_EQ(InfiniteLogic::selectFloor, 31);
  EXPECT_EQ(shown(popup->floorName), "F31");
  // The player's keys against the floor's use_key of 2, so five keys read "5/2".
  EXPECT_EQ(shown(popup->txt_use_key), std::to_string(PlayerData::get()->infinite_key) + "/2");
  ASSERT_TRUE(tab(popup, 31) && tab(popup, 51) && tab(popup, 61));
  EXPECT_TRUE(tab(popup, 31)->btn->interactable());
  EXPECT_TRUE(tab(popup, 31)->selected->activeSelf());
  EXPECT_FALSE(tab(popup, 1)->selected->activeSelf());
  EXPECT_FALSE(tab(popup, 51)->btn->interactable()) << "above cur_seq";
  EXPECT_EQ(tab(popup, 51)->floorName->fontSize(), 20);
  EXPECT_EQ(tab(popup, 61)->floorName->fontSize(), 18) << "sprite 2 of the material dungeon";
  EXPECT_FALSE(popup->objInstantCover->activeSelf()) << "31 is cleared";

  // A floor not yet cleared covers the instant clear and greys auto-repeat.
  popup->BuildDungeonData(InfiniteData::getInfiniteInfoModel(45));
  // Floor 45 is open, since it is not above cur_seq 50, but it lies past the 40 cleared. It can be
  // played, yet neither cleared instantly nor repeated.
  EXPECT_TRUE(popup->objInstantCover->activeSelf());
  EXPECT_FALSE(popup->objStageAutoRepeat->getComponent<engine::Button>()->interactable());
  EXPECT_EQ(EnterInfinitePopup::startSeq, 45);

  // Reopening makes no tab; the level-up dungeon with a stored material
  // floor selects its first floor, and its floor 1 is always open.
  open(1, 45);
  // The pointer from the first opening is still used here: closing keeps the popup object and its
  // tabs, and opening it again reuses them.
  EXPECT_EQ(popup->contentTabDict.size(), 100u);
  popup = open(2, 37);
  ASSERT_NE(popup, nullptr);
  // The 10 level-up tabs are added to the 100 that exist. The material tabs are not destroyed but
  // hidden, ready for the next switch back.
  EXPECT_EQ(popup->contentTabDict.size(), 110u);
  // Floor 37 belongs to the material dungeon, so it cannot be selected here and 1001 takes its
  // place.
  EXPECT_EQ(EnterInfinitePopup::startSeq, 1001);
  EXPECT_FALSE(tab(popup, 31)->object()->activeSelf()) << "the other dungeon's tabs hide";
  EXPECT_TRUE(tab(popup, 1001)->btn->interactable()) << "cur_lvup_seq 0";
  EXPECT_FALSE(tab(popup, 1002)->btn->interactable());
  EXPECT_TRUE(popup->objInstantCover->activeSelf()) << "level-up floors are above last_seq";
  EXPECT_FALSE(popup->dungeonOption->activeSelf());
  open(2, 1001);
  EXPECT_EQ(popup->contentTabDict.size(), 110u);
}

TEST_F(InfiniteEntryTest, ReopeningRedrawsWhatChangedAndReportsMissingTabSpritesOnce) {
  // Two far floors whose sprite indexes (3 and 4) the scene's arrays lack.
  for (int seq : { 271, 391 }) {
    auto floor = std::make_shared<InfiniteInfoModel>();
    floor->seq = seq;
    floor->name = "F" + std::to_string(seq);
    InfiniteData::InfiniteInfoDict[seq] = floor;
  }
  // Adds one for each console line that reports missing sprites. The comparison yields a bool,
  // which counts as 0 or 1.
  const auto missingLines = [] {
    int n = 0;
    for (const auto& line : engine::Console::lines())
      n += line.text.find("tabs have no sprite") != std::string::npos;
    return n;
  };
  engine::Console::clear();
  EnterInfinitePopup* popup = open(1, 45);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(missingLines(), 1);
  // Both far floors share one line: two tabs, with the lowest and highest missing index.
  EXPECT_TRUE(engine::Console::contains("enterinfinite: 2 tabs have no sprite 3 to 4"));
  ASSERT_TRUE(tab(popup, 45) && tab(popup, 55) && tab(popup, 271));
  EXPECT_FALSE(tab(popup, 55)->btn->interactable());

  // The player climbed meanwhile, and the floor chosen is another: the
  // reopened column shows both.
  state->cur_seq = 60;
  // Floor 55 was closed while cur_seq was 50 and is open at 60. Its tab already exists, so this
  // checks that reopening updates old tabs and not just new ones.
  open(1, 31);
  EXPECT_EQ(popup->contentTabDict.size(), 102u);
  EXPECT_TRUE(tab(popup, 55)->btn->interactable());
  EXPECT_EQ(tab(popup, 55)->floorName->color(), tab(popup, 31)->floorName->color());
  EXPECT_TRUE(tab(popup, 31)->selected->activeSelf());
  EXPECT_FALSE(tab(popup, 45)->selected->activeSelf());
  // The console is not cleared between the openings, so the total is 2: one line from each.
  EXPECT_EQ(missingLines(), 2) << "once an opening";

  // Floors gone from the table hide their tabs; a floor's row replaced is
  // the one its tab then holds.
  InfiniteData::InfiniteInfoDict.erase(271);
  auto added = std::make_shared<InfiniteInfoModel>();
  added->seq = 99;
  added->name = "F99";
  InfiniteData::InfiniteInfoDict[99] = added;
  InfiniteData::InfiniteInfoDict.erase(98);
  open(1, 99);
  EXPECT_FALSE(tab(popup, 271)->object()->activeSelf());
  EXPECT_FALSE(tab(popup, 98)->object()->activeSelf());
  EXPECT_TRUE(tab(popup, 99)->object()->activeSelf());
  // Compares the pointers, not the contents: the old row for floor 99 had the same seq and name,
  // so only identity shows that the tab took the new one.
  EXPECT_EQ(tab(popup, 99)->currModel, added);
  EXPECT_TRUE(tab(popup, 99)->selected->activeSelf());
  EXPECT_EQ(EnterInfinitePopup::startSeq, 99);
}

TEST_F(InfiniteEntryTest, ScrollPositionBuffLinesAndRefreshPrice) {
  struct Scroll {
    int seq;
    int floors;
    std::optional<float> position;
  };
  // The result is optional: floor 4 of 100 yields no position at all, which is not the same as 0.
  // Floor 10 of 19 has nine floors on either side and so gives 0.5. For 1001 the position depends
  // on the number of floors, 0 with seven and 1 with five.
  for (const Scroll& c :
       { Scroll { 4, 100, std::nullopt }, Scroll { 1001, 10, 0.f }, Scroll { 1001, 7, 0.f },
         Scroll { 1001, 5, 1.f }, Scroll { 10, 19, 0.5f } })
    EXPECT_EQ(EnterInfinitePopup::scrollPosition(c.seq, c.floors), c.position)
        << c.seq << " of " << c.floors;

  // Puts a buff row into the master table under its id. The kind decides between a plain number
  // and a percentage, and the way decides sign and colour.
  const auto buf = [](int id, const char* kind, const char* way, float value) {
    auto row = std::make_shared<InfiniteBufModel>();
    row->id = id;
    row->name = "B" + std::to_string(id);
    row->buf_idx2 = kind;
    row->buf_idx3 = way;
    row->value = value;
    InfiniteData::infiniteBufModelDict[id] = row;
  };
  buf(901, "cost", "up", 5);
  buf(902, "cost", "down", 5);
  buf(903, "rate", "up", 0.155f);
  buf(904, "rate", "sideways", 0.2f);
  auto group = std::make_shared<InfiniteBufGroupModel>();
  group->id = 77;
  group->name = "G";
  group->buf_id_list = "901,902,903";
  InfiniteData::infiniteBufGroupModelDict[77] = group;
  // Ties the player to the set made above. Rows, set and this id have to be in place before the
  // popup opens, because it fills its lines while opening.
  state->buf_group_id = 77;
  state->buf_refresh_count = 0;

  EnterInfinitePopup* popup = open(1, 1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->arr_txt_inf_buf_value.size(), 3u);
  EXPECT_EQ(shown(popup->txt_inf_buf_group_title), "G");
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_name[0]), "B901");
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_value[0]), "<color=#454f0c>+5</color>");
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_value[1]), "<color=#862919>-5</color>");
  // The rate 0.155 is shown as 15%: the fraction of a percent is cut off, not rounded up to 16.
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_value[2]), "<color=#454f0c>+15%</color>");

  // A buff neither up nor down, and a set longer than the scene's lines.
  group->buf_id_list = "904,901,901,901";
  // Four ids for three lines: the last one has no line and is dropped without disturbing the
  // others. The unknown way "sideways" turns both name and value of its line into "ERROR".
  popup->setTxtBuf();
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_name[0]), "ERROR");
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_value[0]), "ERROR");
  EXPECT_EQ(shown(popup->arr_txt_inf_buf_name[2]), "B901");

  // The price factor is the refresh count plus one, held at 8: count 0 pays 1 time, 7 pays 8 times
  // and 9 still pays 8 times.
  for (const auto& [count, times] : { std::pair { 0, 1 }, { 7, 8 }, { 9, 8 } }) {
    state->buf_refresh_count = count;
    popup->setTxtBuf();
    EXPECT_EQ(shown(popup->txt_cash_refresh_buf),
              std::to_string(times * SampleInfinite::kRefreshCashValue))
        << count;
  }

  // The instant clear's answer reaches the popup only while it lives.
  ASSERT_TRUE(InfiniteLogic::callbackEnterInfPopup);
  PlayerData::get()->instant_ticket = 1234;
  InfiniteLogic::callbackEnterInfPopup();
  EXPECT_EQ(shown(popup->txt_cnt_instant_ticket), "1,234");
  engine::destroy(popup->object());
  settle();
  // There is nothing to compare after this call. It passes if the stored callback notices that the
  // popup is gone and does not touch it.
  InfiniteLogic::callbackEnterInfPopup();
}

TEST_F(InfiniteEntryTest, TheHubsDungeonAndMaterialButtonsAndTheBackButton) {
  engine::Object* hub = scene()->tryFind("캔버스/page/infinite");
  ASSERT_NE(hub, nullptr);
  // Invokes a hub button's click directly, without a hit test. The ASSERT inside the lambda leaves
  // the lambda alone, so after a missing button the test itself goes on.
  const auto tap = [this, hub](const char* path) {
    engine::Object* b = hub->tryFind(path);
    ASSERT_NE(b, nullptr) << path;
    b->getComponent<engine::Button>()->onClick.invoke();
    settle();
  };
  auto tutorial = std::make_shared<PlayerTutorial>();
  tutorial->state = 0;
  PlayerTutorialData::player_tutorial_dict[PLAYER_TUTORIAL_TYPE::infinite] = tutorial;
  PlayerData::onCallBack.invoke();
  EXPECT_TRUE(hub->tryFind("tuto_arrow")->activeSelf());

  // While the infinite tutorial waits only the material dungeon opens.
  tap("btnDungeonLevelup");
  EXPECT_EQ(shownPopup<EnterInfinitePopup>(), nullptr);
  // Any state other than the waiting 0 would do for the hub, but the same tutorial object is kept,
  // so the change is seen without storing it again.
  tutorial->state = 1;
  EnterInfinitePopup::startSeq = 0;
  tap("btnDungeonMaterial");
  ASSERT_NE(shownPopup<EnterInfinitePopup>(), nullptr);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 1) << "floor 1 the first time";
  GameView::unloadAllPopup(2);
  settle();

  // The material list, twice: each material once; the cap with commas.
  ASSERT_FALSE(EquipData::equipMaterialDict.empty());
  const int first = EquipData::equipMaterialDict.begin()->first;
  auto owned = std::make_shared<PlayerEquipMaterial>();
  owned->material_id = first;
  owned->count = 12345;
  // The player owns 12345 of the first material while the cap set below is 9999, so its row has to
  // read "x9,999".
  EquipData::playerEquipMaterialDict.set(first, owned);
  auto cap = std::make_shared<V>();
  cap->key = "MaxMaterialAmount";
  cap->value = "9999";
  Value::valueDict["MaxMaterialAmount"] = cap;
  for (int round = 0; round < 2; ++round) {
    tap("btnMaterial");
    auto* list = shownPopup<ItemInfoInfinitePopup>();
    ASSERT_NE(list, nullptr);
    // The second round is the one that matters: if the slots were added again on reopening, the
    // list would be twice as long as the table.
    EXPECT_EQ(list->contentSlotList.size(), EquipData::equipMaterialDict.size());
    auto* row = list->contentSlotList.front()->getComponent<ItemInfoInfiniteSlot>();
    EXPECT_EQ(row->itemAmount->text(), "x9,999");
    GameView::unloadAllPopup(2);
    settle();
  }

  // The back button forgets the floor and leaves.
  EnterInfinitePopup::startType = 1;
  // Set to something other than 0, so that the zeros after the back button prove a reset.
  EnterInfinitePopup::startSeq = 7;
  tap("top/btnBack");
  EXPECT_EQ(EnterInfinitePopup::startType, 0);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 0);
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
}

TEST_F(InfiniteEntryTest, TheStagePageRowsBuffsAndQuestions) {
  InfiniteData::InfiniteInfoDict.clear();
  // Five material floors and three level-up floors. The page is expected to make five rows, so the
  // level-up floors must be left out.
  for (int seq : { 1, 2, 3, 4, 5, 1001, 1002, 1003 }) {
    auto floor = std::make_shared<InfiniteInfoModel>();
    floor->seq = seq;
    floor->name = "F" + std::to_string(seq);
    InfiniteData::InfiniteInfoDict[seq] = floor;
  }
  InfiniteData::infiniteDict.clear();
  for (int seq : { 1, 3 }) {
    auto record = std::make_shared<Infinite>();
    record->seq = seq;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as "01:02:05".
    record->clear_time = 3725;
    InfiniteData::infiniteDict[seq] = record;
  }
  // Splits the rows into three kinds: 1 to 3 are cleared, 4 is next to play and 5 is locked. Floor
  // 2 has no record on purpose, to cover a cleared floor without a time.
  state->last_seq = 3;
  state->is_lock = 0;
  // Ends the countdown at once. The unlock button is expected to appear for a set whose time has
  // run out.
  state->timer.tickOff();
  state->refresh_cash = 30;

  engine::Object* pageObject = scene()->tryFind("캔버스/page/enter");
  ASSERT_NE(pageObject, nullptr);
  pageObject->setActive(true);
  settle();
  auto* page = pageObject->getComponent<EnterPage>();
  ASSERT_EQ(page->curStageItem.size(), 5u);
  EXPECT_EQ(page->sizeRectScrollContent->sizeDelta().y, 800.f);
  // Returns "<hidden>" before it looks at the text, so a label that is switched off but still
  // holds an old string is not taken for visible. The floor must have a row and the row must have
  // that part, since neither is checked here.
  const auto rowText = [page](int seq, const char* part) {
    engine::Object* o = page->curStageItem[seq]->tryFind(part);
    return o->activeSelf() ? o->getComponent<engine::Text>()->text() : "<hidden>";
  };
  EXPECT_EQ(rowText(1, "cleartime"), "01:02:05");
  EXPECT_EQ(rowText(2, "cleartime"), "<hidden>") << "cleared without a record";
  EXPECT_EQ(rowText(3, "cleartime"), "01:02:05");
  EXPECT_EQ(rowText(4, "cleartime"), "--:--:--") << "the floor to play";
  EXPECT_EQ(rowText(5, "name"), "<hidden>");
  EXPECT_TRUE(page->curStageItem[5]->tryFind("img_lock")->activeSelf());
  EXPECT_TRUE(page->curStageItem[1]->tryFind("item_select")->activeSelf());
  EXPECT_TRUE(page->buf3UnlockBtn->activeSelf()) << "the buff-set countdown ran out";

  // A row's button chooses its floor; a locked one does nothing.
  page->curStageItem[3]->tryFind("item_btn")->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_EQ(InfiniteLogic::selectFloor, 3);
  EXPECT_EQ(page->textFloor->text(), "F3");
  EXPECT_FALSE(
      page->curStageItem[5]->tryFind("item_btn")->getComponent<engine::Button>()->interactable());
  // Switching the page off and on runs its enabling code again, which has to find the existing
  // rows instead of adding five more.
  pageObject->setActive(false);
  pageObject->setActive(true);
  EXPECT_EQ(page->curStageItem.size(), 5u) << "rows are reused";

  // The unlock question's price: 10 without an infinite record.
  playertest::loadTexts("ID_POPUP_INFINITE_MSG_BUFUNLOCK_DETAIL,unlock for $0\n");
  InfiniteData::playerInfiniteData = nullptr;
  page->onClickBuf3Unlock();
  settle();
  ASSERT_TRUE(GameView::isTopPopup(1, "Decision"));
  const auto* decision =
      GameView::popupDataDict[1].stack.back()->go.get()->getComponent<DecisionPopup>();
  ASSERT_NE(decision, nullptr);
  EXPECT_EQ(decision->detail->text(), "unlock for 10");
  GameView::unloadAllPopup(1);
  // The local state has kept the record alive while the static was null, so the same object goes
  // back.
  InfiniteData::playerInfiniteData = state;
}

}  // namespace

namespace {

// A player's road through the shipped infinite scene: the hub's material
// dungeon, the floor popup's start, the wave by auto play, leaving with the
// rewards, and the scene back on the same floor.
TEST_F(InfiniteSceneTest, FromTheHubThroughAWaveByAutoPlayBackToTheSameFloor) {
  engine::Object* hub = scene()->tryFind("캔버스/page/infinite");
  ASSERT_NE(hub, nullptr);
  hub->tryFind("btnDungeonMaterial")->getComponent<engine::Button>()->onClick.invoke();
  settle();
  EnterInfinitePopup* popup = shownPopup<EnterInfinitePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 1);
  // The button sits in the popup's material view. Its click takes the place of startFloor here, so
  // the popup itself has to choose the floor and send the start.
  popup->object()->tryFind("btnViewMat/btnStart")->getComponent<engine::Button>()->onClick.invoke();
  settle();
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1&is_first=1");
  ASSERT_TRUE(inBattle());

  // From here the battle plays itself. A real wave takes many frames, hence the limit of 60 * 400,
  // or 24000, for this wait.
  DefenceStage::isAuto = true;
  ASSERT_TRUE(frameUntil(
      [this] { return !world.server().requestsTo("infinite/doInfiniteEnd").empty(); }, 60 * 400))
      << "the wave ends by auto play";
  settle();
  // isAuto is static and would otherwise stay on for battles started later.
  DefenceStage::isAuto = false;
  // The first argument becomes getReward in the exit request, and the second is the wave reached.
  BattleHooks::get().doInfiniteExit(1, WaveLogic::getCurWave());
  settle();
  EXPECT_NE(query("infinite/doExit").find("getReward=1"), std::string::npos)
      << query("infinite/doExit");
  ASSERT_TRUE(frameUntil([this] { return InfiMain::instance.get() && scene(); }));
  settle();
  popup = shownPopup<EnterInfinitePopup>();
  ASSERT_NE(popup, nullptr) << "the scene reopens the floor";
  EXPECT_EQ(EnterInfinitePopup::startSeq, 1);
  EXPECT_EQ(InfiniteLogic::selectFloor, 1);
}

}  // namespace

namespace {

// The floor popup by a player's taps: the column where it was on the
// first opening after the scene loads, the instant clear behind its cover,
// the reward cells naming their rewards, and a start the client refuses.
class InfiniteEntryTapTest : public InfiniteEntryTest {
protected:
  // Presses where a player would and returns an empty string on success, otherwise the reason why
  // no tap was possible. Comparing with "" makes a failing test print that reason. The frames
  // after the press let the input be handled before settling.
  std::string tapOn(engine::Object* root, const std::string& path) {
    engine::Object* o = root ? root->tryFind(path) : nullptr;
    if (!o) return "no " + path;
    std::string why;
    const auto at = testkit::UiDriver::tapPoint(*o, &why);
    if (!at) return path + ": " + why;
    testkit::UiDriver::pressAt(*at);
    frame(2);
    settle();
    return "";
  }
};

TEST_F(InfiniteEntryTapTest, TheColumnOpensAtTheFloorBothTimesAfterTheSceneLoads) {
  // The scene loads afresh, as after a battle or the deck page: the column
  // has no height yet when the popup opens.
  const float expected = *EnterInfinitePopup::scrollPosition(90, 100);
  for (int round = 0; round < 2; ++round) {
    // Leaving and loading again gives each round a newly built popup. Reopening it within one
    // scene would find a column that already has its height.
    SceneControl::unLoadInfinite();
    ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
    SceneControl::loadInfinite();
    ASSERT_TRUE(frameUntil([] { return InfiMain::instance.get() != nullptr; }));
    settle();
    EnterInfinitePopup* popup = open(1, 90);
    ASSERT_NE(popup, nullptr) << round;
    // Gives the column some frames to be laid out, so the position read is the final one and not
    // the one at opening.
    frame(5);
    EXPECT_NEAR(popup->contentSlotScroll->verticalNormalizedPosition(), expected, 1e-4) << round;
  }
}

TEST_F(InfiniteEntryTapTest, TheInstantClearOpensOnClearedFloorsAndTheCoverTakesTheTapElsewhere) {
  // Floor 45 is past the 40 cleared.
  EnterInfinitePopup* popup = open(1, 45);
  ASSERT_NE(popup, nullptr);
  engine::Object* root = popup->object();
  EXPECT_TRUE(root->tryFind("btnViewMat/instantCover")->activeSelf());
  // A wrong path would also return a reason. The tap on the same path for floor 40 below succeeds,
  // which shows that here it is the cover that stops it.
  EXPECT_NE(tapOn(root, "btnViewMat/btnInstant"), "") << "covered on a floor not yet cleared";
  EXPECT_FALSE(GameView::isTopPopup(2, "use_inf_instant_select"));

  popup = open(1, 40);
  ASSERT_NE(popup, nullptr);
  root = popup->object();
  EXPECT_FALSE(root->tryFind("btnViewMat/instantCover")->activeSelf());
  ASSERT_EQ(tapOn(root, "btnViewMat/btnInstant"), "");
  ASSERT_TRUE(GameView::isTopPopup(2, "use_inf_instant_select"));
  auto* choice = shownPopup<UseInfInstantSelectPopup>();
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(choice->currModel);
  EXPECT_EQ(choice->currModel->seq, 40);
}

TEST_F(InfiniteEntryTapTest, RewardCellsNameTheirRewardsAndUnusedCellsAreHidden) {
  const auto& floor = InfiniteData::InfiniteInfoDict[12];
  floor->displayRewardList = { std::make_shared<RewardItem>("Silver", 0, 300),
                               std::make_shared<RewardItem>("Cash", 0, 5),
                               std::make_shared<RewardItem>("WhetStone", 0, 50) };
  EnterInfinitePopup* popup = open(1, 12);
  ASSERT_NE(popup, nullptr);
  engine::Object* root = popup->object();
  EXPECT_EQ(text(root, "rewardView/reward1/name"), RewardItem("Silver", 0, 300).getName());
  // The name is compared with what RewardItem itself returns, so this line guards against both
  // being empty.
  EXPECT_FALSE(text(root, "rewardView/reward1/name").empty());
  EXPECT_EQ(text(root, "rewardView/reward1/amount"), "x300");
  EXPECT_EQ(text(root, "rewardView/reward2/amount"), "x5");
  EXPECT_TRUE(root->tryFind("rewardView/reward2")->activeSelf());
  // A whetstone, which the reward's own name leaves out, by its table name.
  EXPECT_EQ(text(root, "rewardView/reward3/name"), "숫돌");
  EXPECT_EQ(text(root, "rewardView/reward3/amount"), "x50");
  EXPECT_FALSE(root->tryFind("rewardView/reward4")->activeSelf());
}

TEST_F(InfiniteEntryTapTest, TheDeckPageRoundTripReopensTheFloorShown) {
  EnterInfinitePopup* popup = open(1, 12);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(tapOn(popup->object(), "btnDeploy"), "");
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
  engine::Object* troop = nullptr;
  // Waits for more than the page: an open popup or an active loading page would lie over it and
  // take the tap on its close button. The pointer troop is filled in by the wait and used after
  // it.
  ASSERT_TRUE(frameUntil(
      [&] {
        engine::Scene* main = engine::Engine::get().findScene("scMain");
        troop = main ? main->tryFind("캔버스/page/card_troop") : nullptr;
        const LoadingPage* cover = GameView::loadingPageObj.get();
        return troop && troop->activeInHierarchy() && !GameView::isOpenPopup &&
               !(cover && cover->object()->activeInHierarchy());
      },
      900))
      << "the deck page opens in the main scene";
  settle();
  ASSERT_EQ(tapOn(troop, "btnClose"), "");
  ASSERT_TRUE(frameUntil([] { return InfiMain::instance.get() != nullptr; }, 900));
  // The scene's root exists before its popup does, so the popup gets a wait of its own.
  ASSERT_TRUE(frameUntil([] { return shownPopup<EnterInfinitePopup>() != nullptr; }, 900));
  settle();
  EXPECT_FALSE(SceneControl::InfiniteSceneEnterPage);
  EXPECT_EQ(EnterInfinitePopup::startSeq, 12) << "the floor shown before";
  ASSERT_TRUE(shownPopup<EnterInfinitePopup>()->currModel);
  EXPECT_EQ(shownPopup<EnterInfinitePopup>()->currModel->seq, 12);
}

TEST_F(InfiniteEntryTapTest, TheBuffRefreshAsksThenRefreshesTheSet) {
  EnterInfinitePopup* popup = open(1, 1);
  ASSERT_NE(popup, nullptr);
  const int cash = PlayerData::get()->cash;
  ASSERT_EQ(tapOn(popup->object(), "dungeonOption/btnRefresh"), "");
  EXPECT_EQ(query("infinite/doRefreshBufGroup"), "<not sent>") << "asked first";
  engine::Object* question = nullptr;
  // The search does not assume a layer: it takes the question from whichever layer has "Decision"
  // on top.
  for (auto& [type, layer] : GameView::popupDataDict)
    if (!layer.stack.empty() && layer.stack.back()->key == "Decision")
      question = layer.stack.back()->go.get();
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(tapOn(question, "btnOk"), "");
  EXPECT_NE(query("infinite/doRefreshBufGroup"), "<not sent>");
  EXPECT_LT(PlayerData::get()->cash, cash) << "the refresh is paid";
  // The label already shows the price of the next refresh, with the same limit of 8 as above,
  // calculated from the count that the answer brought.
  EXPECT_EQ(text(popup->object(), "dungeonOption/btnRefresh/price"),
            std::to_string(std::min(InfiniteData::playerInfiniteData->buf_refresh_count + 1, 8) *
                           SampleInfinite::kRefreshCashValue));
}

TEST_F(InfiniteEntryTapTest, ARefusedStartIsShownAndKeepsTheAnswersPlayer) {
  // The world's start answer without its cards: the keys it spent still land.
  world.server().setAnswer(
      "infinite/doInfiniteStart",
      testkit::StandInAnswer::xml(testkit::answerXml(
          "<player><infinite_key>1</infinite_key></player>"
          "<player_infinite><cur_seq>50</cur_seq><last_seq>40</last_seq></player_infinite>")));
  // The prepared answer has to be in place before the start button is tapped. It holds player data
  // but no cards, so the client cannot begin the battle, yet it must still take over the key count
  // of 1.
  EnterInfinitePopup* popup = open(1, 1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(tapOn(popup->object(), "btnViewMat/btnStart"), "");
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1&is_first=1");
  EXPECT_EQ(PlayerData::get()->infinite_key, 1);
  EXPECT_TRUE(askedFor("Base")) << "the refusal is shown";
  EXPECT_FALSE(Page_Stage::locked);
  // The refusal leaves the player where they were, with the lock free, so another start is
  // possible from the same popup.
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
}

}  // namespace
