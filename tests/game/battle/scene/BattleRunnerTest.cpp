// Whole stage battles played headless by the runner on the shipped battle
// scene: one seed gives one battle, frame for frame and byte for byte,
// whatever the wall clock, with the purely visual objects left out and
// after another battle in the same process; another seed gives another.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RunnerFixture.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "campaign/StageModel.h"

namespace {

using namespace runnertest;

class BattleRunnerTest : public RunnerTest {
protected:
  void SetUp() override {
    RunnerTest::SetUp();
    masterRows({ { 1001, 120, 14, 1.2f, 12 },
                 { 1002, 80, 20, 5, 10, "bow", 4 },
                 { 2001, 110, 12, 1.2f, 11 },
                 { 3001, 600, 0, 0, 0 } });
    playerCards({ 1001, 1002, 1001 });
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->genScript = "@1#1/A2001,1/T,0~-1/#2~4,6,-1";
    auto stage = std::make_shared<StageModel>();
    stage->section_id = 2;
    stage->idx = 1;
    stage->map_time = 90;
    stage->enemy_castle = "3001";
    InterDefence::stageModel = stage;
    DefenceStage::isAuto = true;  // the automatic player plays cards and upgrades
  }

  static BattleRunner::Output play(BattleRunner::Input in) {
    in.frameBudget = 60 * 100;
    return BattleRunner::run(in);
  }
};

TEST_F(BattleRunnerTest, OneSeedOneBattleWhateverTheClockTheVisualsAndTheBattleBefore) {
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(1700000000));
  ClientTime::setServerTime(1700000000);
  const BattleRunner::Output first = play({ .seed = 7 });
  ASSERT_TRUE(first.ended) << first.log;
  EXPECT_NE(first.result, Result::None);
  EXPECT_NE(first.log.find(" card L 100"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find(" enemy 2001"), std::string::npos);
  EXPECT_NE(first.log.find(" death "), std::string::npos);
  EXPECT_NE(first.log.find("t=10"), std::string::npos);
  EXPECT_NE(first.log.find(" end result="), std::string::npos);
  EXPECT_GT(first.castleAttacks + first.moneySpent, 0);

  const BattleRunner::Output other = play({ .seed = 8 });
  EXPECT_NE(other.log, first.log);

  // What a battle in play leaves behind for the next one (the other seed's
  // and these): none of it may reach a seeded battle.
  DefenceMain::touchTime = 0.7f;
  DefenceDeck::timer = 5;
  DefenceStage::realIdx = 2;
  DefenceMain::upgradeKey = true;
  DefenceMain::isMoneyLock = true;
  DefenceMain::reqKillCount = 3;
  DefenceMain::MAX_OBJECT_NUM = 2;
  engine::Engine::get().setTimeScale(2);

  // Again, under another frozen wall clock and server offset, with the
  // visuals left out: the same to the frame.
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(2000000000));
  ClientTime::setServerTime(1999990000);
  const BattleRunner::Output again = play({ .seed = 7, .skipVisuals = true });
  EXPECT_EQ(again.log, first.log);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_TRUE(again == first) << "frames " << again.frames << " / " << first.frames;
}

TEST_F(BattleRunnerTest, ABattleCutOffByItsBudgetReportsNoEnd) {
  const BattleRunner::Output cut =
      BattleRunner::run({ .seed = 3, .frameBudget = 360, .log = false });
  EXPECT_FALSE(cut.ended);
  EXPECT_EQ(cut.frames, 360);
  EXPECT_EQ(cut.result, Result::None);
  EXPECT_TRUE(cut.log.empty());
  EXPECT_GT(cut.battleTime, 0) << "the battle was playing";
}

}  // namespace
