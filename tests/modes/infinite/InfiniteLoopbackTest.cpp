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
#include "modes/infinite/EnterInfinitePopup.h"
#include "modes/infinite/InfInstantPopups.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "modes/infinite/InfiniteLogic.h"
#include "modes/infinite/InfiniteRankingReward.h"
#include "modes/infinite/InfiniteRankingRewardItem.h"
#include "protocol/Player.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Loading.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"
#include "testing/SampleWorld.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleInfinite;
using testkit::StandInFault;
using Result = DefenceMain::DefenceResult;

// Base fixture for tests of the infinite mode: SetUp logs in through the main scene and moves on
// to "scInfinite". startFloor, inBattle and endWave then drive a run by setting the game's own
// statics and calling its own entry points, and query() reads back what reached the server. That
// state is static and outlives a test, so TearDown resets it.
class InfiniteLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    SceneControl::loadInfinite();
    ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
    settle();
    // Forgets the requests of the login and the scene change, so query() and the request counts
    // see only what the test itself sends.
    world.server().clearRequests();
  }
  void TearDown() override {
    // The battle's statics go before the base takes its part down; otherwise a run's type, its
    // wave number or a held page lock would carry over into the next test.
    DefenceStage::reset();
    Page_Stage::unlock();
    InterDefence::reset();
    DefenceLogic::reset();
    WaveLogic::init();
    MainSceneLoopbackTest::TearDown();
  }
  // Reads the last request to the action and returns what follows the first '&' of its target.
  // "<not sent>" means no request at all, an empty string one without parameters, so a test can
  // tell the two apart.
  std::string query(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.empty()) return "<not sent>";
    const std::string& t = sent.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  // -1 stands for no loading object, so a test that expects 0 also fails when the overlay itself
  // is gone.
  static int overlay() { return GameView::loadingObj ? GameView::loadingObj->count : -1; }
  // As the entry popup starts a run.
  void startFloor(int floor) {
    // The wave number must be back at its start before the request goes out. The page lock is
    // taken here by hand, so that a test can see whether a failed start gives it back.
    WaveLogic::init();
    InfiniteLogic::selectFloor = floor;
    Page_Stage::locked = true;
    InfiniteLogic::reqInfiniteStart(true);
    settle();
  }
  bool inBattle() {
    // The type is read only after the battle scene has loaded. A start that never gets there ends
    // the wait and gives false.
    return frameUntil([] { return SceneControl::isSceneLoaded("scDefence"); }) &&
           InterDefence::type == InterDefence::DefenceType::INFINITE;
  }
  // As the battle ends a wave.
  void endWave(bool won) {
    // Result and time are set before defenceEnd, because the end request is built from them: 41.5
    // seconds left goes out as "remainTime=41".
    DefenceMain::result = won ? Result::Win : Result::Lose;
    WaveLogic::remainTime = 41.5f;
    DefenceLogic::defenceEnd(won ? 1 : 0);
    settle();
  }
};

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
  // Keys and silver are noted before the run, so the checks after the exit measure what the whole
  // run cost and paid.
  const int keys = PlayerData::get()->infinite_key;
  EXPECT_EQ(keys, 5);
  const int silver = PlayerData::get()->silver;

  startFloor(1);
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1&is_first=1");
  ASSERT_TRUE(inBattle());
  EXPECT_EQ(InterDefence::infiniteBufModelList().size(), 3u) << "buff set 1";
  // The key comes with the start's answer and goes back to the server as "last_key" in the end
  // request. Each accepted start brings a new one: "i-1" here, "i-2" for the next wave.
  EXPECT_EQ(InterDefence::lastKey(), "i-1");
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(overlay(), 0);

  endWave(true);
  // Only the front of the query is compared, since more fields follow "numWave=1&". A mismatch
  // prints the whole query.
  EXPECT_NE(query("infinite/doInfiniteEnd")
                .find("inf_seq=1&result=1&remainTime=41&last_key=i-1"
                      "&numWave=1&"),
            std::string::npos)
      << query("infinite/doInfiniteEnd");
  // The silver is only noted in the world's run at this point; the player receives it with the
  // exit, as checked below.
  EXPECT_EQ(world.infinite().state().run.earned, SampleInfinite::kWaveSilver);

  // The result screen's next wave.
  const BattleHooks& hooks = BattleHooks::get();
  // The order matters: the run is marked as going on, the wave number goes from 1 to 2, and only
  // then is the start sent. It carries no "is_first", so it continues the open run instead of
  // beginning another and takes no second key.
  hooks.infiniteGoNextFloor();
  WaveLogic::addWave();
  hooks.reqInfiniteStart(0);
  settle();
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1");
  EXPECT_TRUE(InfiniteLogic::goNextFloor);
  ASSERT_TRUE(inBattle());
  EXPECT_EQ(InterDefence::lastKey(), "i-2");

  endWave(false);
  EXPECT_NE(query("infinite/doInfiniteEnd").find("result=0"), std::string::npos);
  // The wave number is still 2, since a lost wave does not raise it, and goes out as "numWave=2".
  // "isLose=1" marks the loss and "getReward=1" asks for what the won wave earned.
  hooks.infiniteExitLose(WaveLogic::getCurWave());
  settle();
  EXPECT_EQ(query("infinite/doExit"), "isLose=1&getReward=1&numWave=2&inf_seq=1");
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
  // The root is waited for on its own: the scene's name being current does not yet show that
  // InfiMain has set its instance.
  ASSERT_TRUE(frameUntil([] { return InfiMain::instance.get() != nullptr; }));
  // Two waves were played but one was won, so exactly one wave's silver is added.
  EXPECT_EQ(PlayerData::get()->silver, silver + SampleInfinite::kWaveSilver)
      << "the won wave is paid";
  EXPECT_EQ(PlayerData::get()->infinite_key, keys - 1) << "one run of floor 1";
  // Floor 0 is how the world shows that no run is open.
  EXPECT_EQ(world.infinite().state().run.floor, 0);
  EXPECT_EQ(InfiniteLogic::selectFloor, 1) << "kept for the next run";
  EXPECT_EQ(overlay(), 0);
}

// Here the test calls no exit hook. With auto-repeat on, the lost wave alone must lead to the exit
// request and then to a second start on the same floor, without a stop in the infinite scene.
TEST_F(InfiniteLoopbackTest, AnAutoRepeatExitStartsTheNextRunInPlace) {
  startFloor(1001);
  ASSERT_TRUE(inBattle());
  EXPECT_TRUE(InterDefence::infiniteBufModelList().empty()) << "a level-up floor has no buffs";
  EXPECT_EQ(InterDefence::defenceType, 1);
  // Set once the battle is up, before the wave ends, because the end of the wave is where the
  // repeat is decided. The maximum of 2 leaves room for the second run awaited below.
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatMaxCount = 2;
  // The result screen's loss countdown leaves the run.
  endWave(false);
  // Requests were cleared in SetUp, so the count is 1 after startFloor and 2 once the exit has
  // sent the next start.
  ASSERT_TRUE(frameUntil([this] {
    return world.server().requestsTo("infinite/doInfiniteStart").size() == 2u;
  })) << "the exit starts the next run";
  settle();
  // This exit differs from the one of a lost normal run: no "isLose", and "getReward=0".
  EXPECT_EQ(query("infinite/doExit"), "getReward=0&numWave=1&inf_seq=1001");
  // "is_first=1" shows that the repeat opens a new run; going on to the next wave would leave it
  // out.
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1001&is_first=1");
  EXPECT_FALSE(InfiniteLogic::loseRepeat) << "used by the start that reloaded the battle";
  ASSERT_TRUE(inBattle());
  EXPECT_NE(SceneControl::getCurSceneName(), "scInfinite");
  // The first battle alone would satisfy inBattle(), so the new key is what proves that the second
  // start was answered and taken over.
  EXPECT_EQ(InterDefence::lastKey(), "i-2");
  EXPECT_EQ(WaveLogic::getCurWave(), 1);
}

TEST_F(InfiniteLoopbackTest, DroppedAndRefusedStartsLeaveNoOverlayAndTheLockFree) {
  // Every time: the transport sends a request again when its connection
  // dies before an answer.
  world.server().injectFault("infinite/doInfiniteStart", StandInFault::drop());
  // Switched on before the start, so the check below shows that a failed start also ends the
  // auto-repeat.
  DefenceStage::isAutoRepeat = true;
  startFloor(1);
  // The wait's result is not used: if the lock is never freed, the check on it below reports that.
  frameUntil([] { return !Page_Stage::locked; });
  // With the fault gone, the next start gets a real answer, so its refusal comes from the world's
  // rules and not from the connection.
  world.server().clearFaults();

  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_FALSE(DefenceStage::isAutoRepeat);
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  // Empties layer 1, so nothing the dropped start may have shown lies over the next one.
  GameView::unloadAllPopup(1);

  // Floor 3 is not open before floor 2 is cleared.
  const int keys = PlayerData::get()->infinite_key;
  startFloor(3);
  // The request does go out: the client does not hold back a floor that is not open, and the
  // refusal is the server's.
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=3&is_first=1");
  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  // A refused start takes no key and, as the next check shows, opens no run in the world.
  EXPECT_EQ(PlayerData::get()->infinite_key, keys);
  EXPECT_EQ(world.infinite().state().run.floor, 0);
}

}  // namespace

namespace {

// The infinite scene's own screens, on the shipped scene.
class InfiniteSceneTest : public InfiniteLoopbackTest {
protected:
  // Looked up anew on each call, because a run leaves the scene and loads it again; null while it
  // is not loaded.
  engine::Scene* scene() { return engine::Engine::get().findScene("scInfinite"); }
  // Null when the scene, the object or the component is missing, so callers assert on the result
  // before they use it.
  template <class T>
  T* onScene(const std::string& path) {
    engine::Object* o = scene() ? scene()->tryFind(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
  }
  // The popup open on top of the scene's layer.
  template <class T>
  static T* shownPopup() {
    // Only the topmost popup of layer 2 counts. One that has no object yet, is inactive or is of
    // another type gives null.
    const auto& stack = GameView::popupDataDict[2].stack;
    engine::Object* go = stack.empty() ? nullptr : stack.back()->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<T>() : nullptr;
  }
  static std::string text(engine::Object* root, const std::string& path) {
    engine::Object* o = root ? root->tryFind(path) : nullptr;
    engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Searches all console lines, earlier ones included. That is why the test first checks that the
  // popup was not asked for, then runs the battle and checks again.
  static bool askedFor(const std::string& key) {
    for (const auto& line : engine::Console::lines())
      if (line.text.find("loadPopup start " + key) != std::string::npos) return true;
    return false;
  }
};

TEST_F(InfiniteSceneTest, TheRootReopensTheFloorShownLastAndAnswersTheBackKey) {
  ASSERT_TRUE(InfiMain::instance.get());
  EXPECT_FALSE(SceneControl::InfiniteSceneEnterPage);
  EXPECT_TRUE(GameView::backKeyHooks.infiniteMainPageShown());
  EXPECT_FALSE(askedFor("enterinfinite")) << "nothing shown before";
  EXPECT_EQ(GameView::popupTypeMap["autorepeat"], 2) << "the scene's own copy";

  // A run ends back in the scene, which asks for the floor shown last.
  EnterInfinitePopup::startType = 1;
  // The sample world lists no floor 7, so the popup has to fall back: startSeq goes from 7 to 1
  // once it has opened.
  EnterInfinitePopup::startSeq = 7;
  startFloor(1);
  ASSERT_TRUE(inBattle());
  endWave(false);
  // The exit is called directly, so the return does not wait for the result screen.
  BattleHooks::get().doInfiniteExit(0, 1);
  settle();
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
  // A callback is planted so that its removal can be seen. The check right after the key press,
  // with no frame between, shows that the press itself clears it, before the scene changes.
  InfiniteData::onBufCallback = [] {};
  // Put back before the second press as before the first, so both start from the same key state.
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
  // The values above are set on the client's player only; invoking the callback is what makes the
  // panel show them.
  PlayerData::onCallBack.invoke();
  auto* panel = onScene<InfiniteKeyPanel>("캔버스/page/infinite/top/infiniteKeyPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(text(panel->object(), "textInfKey"), "12/20");
  EXPECT_FALSE(panel->object()->tryFind("textInfKeyRemain")->activeSelf());
  EXPECT_FALSE(panel->object()->tryFind("imgBgRemain")->activeSelf());

  // A copy, because raising use_key on the shared model would change floor 1 for everything else
  // that reads it.
  auto floor = std::make_shared<InfiniteInfoModel>(*InfiniteData::getInfiniteInfoModel(1));
  floor->use_key = 3;
  GameView::loadPopup("use_inf_instant_select", GameView::Args { floor });
  settle();
  auto* select = shownPopup<UseInfInstantSelectPopup>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(text(select->object(), "txt_cnt_instant_ticket"), "1,234");
  // Gives the message a known text, so that both numbers can be read: at 3 keys a clear, 5 clears
  // fill $0 with 15 and $1 with 5.
  L::procData("ID_POPUP_USE_INF_INSTANT_SELECT_MSG_ALERT_NOTICE_5,$0 keys for $1 clears\n");
  select->onClickAttackByInstant5();
  settle();
  const auto& stack = GameView::popupDataDict[1].stack;
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back()->key, "Decision");
  EXPECT_EQ(GameView::argTextForm(stack.back()->data, 1), "15 keys for 5 clears");
  // The question is closed unanswered, so no clear is started, and both layers are empty for the
  // result popup.
  GameView::unloadAllPopup(1);
  GameView::unloadAllPopup(2);
  settle();

  // The result popup fills the material's slot, shows the silver's bare,
  // and its repeat buttons wait for the floor of a clear.
  InfiniteLogic::currInfInfoModel = nullptr;
  // Two rewards for at least three slots: the first two are switched on and the third stays off.
  // The material's 4 becomes "x4", while the silver's 9 is not written in its slot.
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
  // The claim test stores a membership in a static; left there, it would let a later test claim
  // without setting one.
  void TearDown() override {
    GuildData::player_guild = nullptr;
    MainSceneLoopbackTest::TearDown();
  }
  static InfiniteRankingReward* shown() {
    const auto& stack = GameView::popupDataDict[0].stack;
    engine::Object* go = stack.empty() ? nullptr : stack.back()->go.get();
    return go && go->activeInHierarchy() ? go->getComponent<InfiniteRankingReward>() : nullptr;
  }
  // Skips entries whose object is gone. The test collects the rows again after each tab change and
  // does not reuse the old pointers.
  static std::vector<InfiniteRankingRewardItem*> rows(InfiniteRankingReward& popup) {
    std::vector<InfiniteRankingRewardItem*> out;
    for (auto& [k, row] : popup.curStageItem)
      if (engine::Object* o = row.get())
        out.push_back(o->getComponent<InfiniteRankingRewardItem>());
    return out;
  }
  // A missing row or button also gives false, so the number of rows is asserted before any of them
  // is checked.
  static bool pressable(const InfiniteRankingRewardItem* row) {
    return row && row->rewardBtn && row->rewardBtn->interactable();
  }
  static std::string rankText(const InfiniteRankingRewardItem* row) {
    return row && row->rank ? row->rank->text() : "<none>";
  }
};

TEST_F(InfiniteRankingRewardTest, TheBracketsOfEachPeriodAndTheirClaims) {
  // Covers the three forms of a bracket: equal ends give one number, different ends a range, and
  // the end 99999 an open range without its last number.
  const auto range = [](int start, int end) {
    InfiniteRewardModel bracket;
    bracket.rank_start = start;
    bracket.rank_End = end;
    return InfiniteRankingRewardItem::rangeText(bracket);
  };
  EXPECT_EQ(range(1, 1), "1");
  EXPECT_EQ(range(4, 10), "4~10");
  EXPECT_EQ(range(101, 99999), "101~");

  // The rank text wraps whatever it is given, a single rank or a range: 3 becomes "3th" and "2~10"
  // becomes "2~10th".
  L::procData(
      "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE,$0th\nID_PAGE_INFINITE_MSG_RANKING_NORANK,No rank\n"
      "ID_PAGE_INFINITE_MSG_REWARDPOPUP_END,Taken\nID_PAGE_INFINITE_MSG_REWARDPOPUP_GAIN,Take\n");
  int closed = 0;
  // Must be set before the request, since the answer opens the popup by it. The action is counted
  // twice in all: once by the answer and once when the popup closes.
  InfiniteLogic::prevInfoPopupOpen = true;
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
  // The claim is stopped in the client: the message opens and nothing reaches the server.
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
  EXPECT_FALSE(pressable(week[1]));
  EXPECT_EQ(week[1]->rewardBtnText->text(), "Taken");
  GameView::unloadAllPopup(1);
  settle();

  popup->onClickRankBtn(1);
  settle();
  EXPECT_TRUE(popup->btnSelectTab[1]->activeSelf());
  const auto month = rows(*popup);
  ASSERT_EQ(month.size(), 3u);
  EXPECT_TRUE(pressable(month[2])) << "the guild was 12th: 11~100";
  EXPECT_EQ(month[2]->type, 2);

  // A guild without a previous week: no rank, no claim.
  InfiniteData::prevInfiniteGuildWeek = nullptr;
  // Draws the tab again from the stored data at once, so the checks need no frames in between.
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

}  // namespace

namespace {

// The world's other infinite actions through the requests that send them:
// what each pays and grants, and what it refuses.
TEST_F(InfiniteLoopbackTest, TheWorldAnswersTheOtherActionsFromItsState) {
  const int cash = PlayerData::get()->cash;
  int done = 0;
  // Runs only when an action succeeds, so the value of "done" tells an accepted request from a
  // refused one.
  const auto count = [&] { ++done; };

  // Floor 1 is not cleared: no instant clear.
  InfiniteLogic::selectFloor = 1;
  InfiniteLogic::doInstant(1);
  settle();
  GameView::unloadAllPopup(1);
  EXPECT_EQ(query("infinite/doInfiniteInstant"), "inf_seq=1&count=1");
  // The floor is stored when the clear is asked for, even though the server refuses it.
  EXPECT_EQ(InfiniteLogic::currInfInfoModel, InfiniteData::getInfiniteInfoModel(1));

  // The refresh costs (count + 1) x "ValueRefreshCash"; the unlock its price, once.
  InfiniteLogic::refreshBufGroup(count);
  settle();
  EXPECT_EQ(InfiniteData::playerInfiniteData->buf_refresh_count, 1);
  // The count was 0, so the first refresh costs (0 + 1) x the value; a second would cost twice
  // that.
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
  EXPECT_EQ(done, 4);

  InfiniteLogic::reqInfiniteJoin();
  settle();
  // Empty means that the request was sent without parameters; had it not been sent, query() would
  // give "<not sent>".
  EXPECT_EQ(query("infinite/doJoin"), "");
  EXPECT_EQ(overlay(), 0);
}

}  // namespace
