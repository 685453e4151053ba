// An infinite run at store level as the runner puts the client together
// (every part installed, the shipped scenes, a login) against the sample
// world, started in "scInfinite" as the entry popup starts it: a won wave,
// the next wave, a lost one and the loss exit back into the infinite
// scene; an auto-repeat run whose exit starts the next run in place; and
// the dropped and refused starts, which leave no overlay and the lock free.

#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/Page_Stage.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteLogic.h"
#include "protocol/Player.h"
#include "protocol/Value.h"
#include "shell/Loading.h"
#include "testing/SampleWorld.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleInfinite;
using testkit::StandInFault;
using Result = DefenceMain::DefenceResult;

class InfiniteLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    SceneControl::loadInfinite();
    ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
    settle();
    world.server().clearRequests();
  }
  void TearDown() override {
    DefenceStage::reset();
    Page_Stage::unlock();
    InterDefence::reset();
    DefenceLogic::reset();
    WaveLogic::init();
    MainSceneLoopbackTest::TearDown();
  }
  std::string query(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.empty()) return "<not sent>";
    const std::string& t = sent.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  static int overlay() { return GameView::loadingObj ? GameView::loadingObj->count : -1; }
  // As the entry popup starts a run.
  void startFloor(int floor) {
    WaveLogic::init();
    InfiniteLogic::selectFloor = floor;
    Page_Stage::locked = true;
    InfiniteLogic::reqInfiniteStart(true);
    settle();
  }
  bool inBattle() {
    return frameUntil([] { return SceneControl::isSceneLoaded("scDefence"); }) &&
           InterDefence::type == InterDefence::DefenceType::INFINITE;
  }
  // As the battle ends a wave.
  void endWave(bool won) {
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
  const int keys = PlayerData::get()->infinite_key;
  EXPECT_EQ(keys, 5);
  const int silver = PlayerData::get()->silver;

  startFloor(1);
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1&is_first=1");
  ASSERT_TRUE(inBattle());
  EXPECT_EQ(InterDefence::infiniteBufModelList().size(), 3u) << "buff set 1";
  EXPECT_EQ(InterDefence::lastKey(), "i-1");
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(overlay(), 0);

  endWave(true);
  EXPECT_NE(query("infinite/doInfiniteEnd")
                .find("inf_seq=1&result=1&remainTime=41&last_key=i-1"
                      "&numWave=1&"),
            std::string::npos)
      << query("infinite/doInfiniteEnd");
  EXPECT_EQ(world.infinite().state().run.earned, SampleInfinite::kWaveSilver);

  // The result screen's next wave.
  const BattleHooks& hooks = BattleHooks::get();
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
  hooks.infiniteExitLose(WaveLogic::getCurWave());
  settle();
  EXPECT_EQ(query("infinite/doExit"), "isLose=1&getReward=1&numWave=2&inf_seq=1");
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }));
  EXPECT_TRUE(SceneControl::InfiniteSceneEnterPage) << "the scene reopens the floor";
  EXPECT_EQ(PlayerData::get()->silver, silver + SampleInfinite::kWaveSilver)
      << "the won wave is paid";
  EXPECT_EQ(PlayerData::get()->infinite_key, keys - 1) << "one run of floor 1";
  EXPECT_EQ(world.infinite().state().run.floor, 0);
  EXPECT_EQ(InfiniteLogic::selectFloor, 1) << "kept for the next run";
  EXPECT_EQ(overlay(), 0);
}

TEST_F(InfiniteLoopbackTest, AnAutoRepeatExitStartsTheNextRunInPlace) {
  startFloor(1001);
  ASSERT_TRUE(inBattle());
  EXPECT_TRUE(InterDefence::infiniteBufModelList().empty()) << "a level-up floor has no buffs";
  EXPECT_EQ(InterDefence::defenceType, 1);
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatMaxCount = 2;
  // The result screen's loss countdown leaves the run.
  endWave(false);
  ASSERT_TRUE(frameUntil([this] {
    return world.server().requestsTo("infinite/doInfiniteStart").size() == 2u;
  })) << "the exit starts the next run";
  settle();
  EXPECT_EQ(query("infinite/doExit"), "getReward=0&numWave=1&inf_seq=1001");
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=1001&is_first=1");
  EXPECT_FALSE(InfiniteLogic::loseRepeat) << "used by the start that reloaded the battle";
  ASSERT_TRUE(inBattle());
  EXPECT_NE(SceneControl::getCurSceneName(), "scInfinite");
  EXPECT_EQ(InterDefence::lastKey(), "i-2");
  EXPECT_EQ(WaveLogic::getCurWave(), 1);
}

TEST_F(InfiniteLoopbackTest, DroppedAndRefusedStartsLeaveNoOverlayAndTheLockFree) {
  // Every time: the transport sends a request again when its connection
  // dies before an answer.
  world.server().injectFault("infinite/doInfiniteStart", StandInFault::drop());
  DefenceStage::isAutoRepeat = true;
  startFloor(1);
  frameUntil([] { return !Page_Stage::locked; });
  world.server().clearFaults();

  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_FALSE(DefenceStage::isAutoRepeat);
  EXPECT_FALSE(DefenceLogic::isProcNow);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  GameView::unloadAllPopup(1);

  // Floor 3 is not open before floor 2 is cleared.
  const int keys = PlayerData::get()->infinite_key;
  startFloor(3);
  EXPECT_EQ(query("infinite/doInfiniteStart"), "inf_seq=3&is_first=1");
  EXPECT_EQ(overlay(), 0);
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scInfinite");
  EXPECT_EQ(PlayerData::get()->infinite_key, keys);
  EXPECT_EQ(world.infinite().state().run.floor, 0);
}

}  // namespace
