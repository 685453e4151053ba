// The automatic repeat on the result screen: which results count, when a
// countdown starts or the run ends, the countdown's texts and its action
// five seconds later in each mode, and the stop buttons.

#include <string>
#include <utility>
#include <vector>

#include "battle/BattleHooks.h"
#include "tests/game/battle_ui/result/ResultFixture.h"

namespace resulttest {
namespace {

// Runs the result screen's automatic repeat on the popup clock and checks what its countdown leads
// to. Infinite battles report through BattleHooks, whose callbacks here append a line to
// `actions`; stage battles report through DefenceLogic::isRetry. A test prepares the screen, sets
// the run's counters with run(), calls the method that shows the buttons and, where the action
// matters, moves the clock past five seconds. The counters are statics of DefenceStage, so they
// carry over from one result to the next within a test.
class AutoRepeatResultTest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    BattleHooks& h = BattleHooks::get();
    h.doInfiniteExit = [this](int reward, int wave) {
      actions.push_back("exit " + std::to_string(reward) + " " + std::to_string(wave));
    };
    h.infiniteExitLose = [this](int wave) {
      actions.push_back("exitLose " + std::to_string(wave));
    };
    h.infiniteGoNextFloor = [this] { actions.push_back("goNextFloor"); };
    // The wave is read when the hook is called, so the line shows that the wave was raised first:
    // a win on wave 2 gives "start 0 at wave 3".
    h.reqInfiniteStart = [this](int t) {
      actions.push_back("start " + std::to_string(t) + " at wave " +
                        std::to_string(WaveLogic::getCurWave()));
    };
  }
  void TearDown() override {
    // The hooks captured this fixture's `this`, so they must be gone before the fixture is.
    BattleHooks::get() = BattleHooks {};
    ResultTest::TearDown();
  }
  // `count` is the value before this result is counted: after run(2, 5) the stage win screen shows
  // battle 3.
  static void run(int count, int max, bool cancelLose = false) {
    DefenceStage::isAutoRepeat = true;
    DefenceStage::autoRepeatCount = count;
    DefenceStage::autoRepeatMaxCount = max;
    DefenceStage::isAutoRepeatCancelLose = cancelLose;
  }
  // The flag alone is not enough: a run that stops early must also leave its two counts equal.
  static bool runEnded() {
    return !DefenceStage::isAutoRepeat &&
           DefenceStage::autoRepeatCount == DefenceStage::autoRepeatMaxCount;
  }

  std::vector<std::string> actions;
};

TEST_F(AutoRepeatResultTest, StageWinCountsDownFromFiveThenRepeats) {
  preparedResult();
  run(2, 5);
  P::instance->buttonAppear();
  EXPECT_TRUE(shown(P::autoRepeatWin));
  EXPECT_EQ(text(P::txtAutoRepeatWinCount), "ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT3:3:$1")
      << "the third battle of five";
  std::vector<std::string> seen { text(P::txtAutoRepeatWin) };
  for (int s = 0; s < 4; ++s) {
    clock(1.0f);
    seen.push_back(text(P::txtAutoRepeatWin));
  }
  const std::string k = "ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT1:";
  EXPECT_EQ(seen, (std::vector<std::string> { k + "5:$1", k + "4:$1", k + "3:$1", k + "2:$1",
                                              k + "1:$1" }));
  EXPECT_FALSE(DefenceLogic::isRetry);
  // Four seconds have passed without a retry; this step brings the total to 5.05, just over the
  // limit.
  clock(1.05f);
  EXPECT_TRUE(DefenceLogic::isRetry) << "the repeat button's action at 5 s";
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
  EXPECT_TRUE(DefenceStage::isAutoRepeat);
}

TEST_F(AutoRepeatResultTest, ARunOfTwoCountsDownOnceThenKeepsTheButtons) {
  preparedResult();
  run(0, 2);
  P::instance->buttonAppear();
  EXPECT_EQ(DefenceStage::autoRepeatCount, 1);
  EXPECT_TRUE(shown(P::autoRepeatWin));

  // Preparing again stands for the run's second battle. The count of 1 is kept, so the next call
  // makes it 2 of 2 and ends the run instead of counting down.
  P::prepare();
  SceneControl::unloadChk = false;
  P::instance->buttonAppear();
  EXPECT_TRUE(runEnded());
  EXPECT_FALSE(shown(P::autoRepeatWin));
  EXPECT_TRUE(shown(P::winButtons));
}

TEST_F(AutoRepeatResultTest, StageLossRetriesUnlessTheRunStopsAtALoss) {
  for (bool cancel : { true, false }) {
    SCOPED_TRACE(cancel ? "stop at a loss" : "go on");
    preparedResult();
    // One battle cannot reach the limit of 3, so only the cancel flag can end the run here.
    run(0, 3, cancel);
    P::loseEtcAppear();
    EXPECT_TRUE(shown(P::LoseButtons));
    EXPECT_EQ(shown(P::autoRepeatLose), !cancel);
    EXPECT_EQ(runEnded(), cancel);
    clock(5.1f);
    EXPECT_EQ(DefenceLogic::isRetry, !cancel);
    // Gives the next case fresh statics and hooks. Ending on SetUp also leaves a live fixture for
    // the TearDown that gtest calls itself.
    TearDown();
    SetUp();
  }
}

TEST_F(AutoRepeatResultTest, InfiniteResultsCountOnlyOnTheLastWaveAndEndByWave) {
  struct Case {
    const char* name;
    bool win;
    int wave;
    int countAfter;
    const char* action;
  };
  for (const Case& c : {
           Case { "win before the last wave", true, 2, 0, "start 0 at wave 3" },
           Case { "win on the last wave", true, 3, 1, "exit 1 3" },
           Case { "loss on wave 1", false, 1, 0, "exit 0 1" },
           Case { "loss on wave 2", false, 2, 0, "exitLose 2" },
       }) {
    SCOPED_TRACE(c.name);
    InterDefence::type = Mode::INFINITE;
    WaveLogic::setMaxWave(3);
    WaveLogic::setCurWave(c.wave);
    preparedResult();
    // With a limit of 2, even the win that counts leaves the run at 1, so a countdown is due in
    // all four cases.
    run(0, 2);
    if (c.win)
      P::infiniteWinBtnAppear();
    else
      P::setInfLosePopup();
    EXPECT_EQ(DefenceStage::autoRepeatCount, c.countAfter);
    EXPECT_TRUE(shown(c.win ? P::autoRepeatWinInf : P::autoRepeatLoseInf));
    if (!c.win) {
      EXPECT_EQ(shown(P::infinite_lose_stop_button), c.wave == 1);
      EXPECT_EQ(shown(P::infinite_lose_end_button), c.wave > 1);
    }
    clock(5.1f);
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), c.action);
    TearDown();
    SetUp();
  }
}

TEST_F(AutoRepeatResultTest, TheStopButtonEndsTheRunAndNoActionFollows) {
  preparedResult();
  run(0, 3);
  P::instance->buttonAppear();
  clock(2);
  P::instance->btnWinAutoRepeatStop();
  EXPECT_FALSE(shown(P::autoRepeatWin));
  EXPECT_TRUE(runEnded());
  // Six seconds in all since the countdown began, so an action still pending at 5 s would have
  // shown.
  clock(4);
  EXPECT_FALSE(DefenceLogic::isRetry);
  EXPECT_TRUE(shown(P::winButtons)) << "the screen's own buttons remain";
}

TEST_F(AutoRepeatResultTest, CountdownsOfOtherModesEndAfterOneFrame) {
  InterDefence::type = Mode::PVP;
  preparedResult();
  P* popup = P::instance.get();
  // Started directly, with the handle kept, so that the routine's own end can be seen apart from
  // any button panel.
  engine::RoutineHandle h = popup->startRoutine(popup->AutoRepeatWinCoroutine());
  EXPECT_TRUE(h.running());
  frame();
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(actions.empty());
}

}  // namespace
}  // namespace resulttest
