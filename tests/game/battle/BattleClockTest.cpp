// The battle clock's time-out rules, the income, and the one end of a
// battle, on a bare lane.

#include <gtest/gtest.h>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tests/game/battle/LaneFixture.h"

namespace {

using namespace lanetest;
using State = DefenceMain::DefenceState;
using Result = DefenceMain::DefenceResult;

// The tests call the clock, income and kill entry points by hand, with no scene running, and read
// the outcome from DefenceMain's static state and result. An infinite battle also reports its end
// through a hook, which the fixture collects in a list so that a repeated end would show. Since
// mode, objective, clock and result are all static, SetUp puts the clock and result into a known
// state and TearDown resets them.
class BattleClockTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    // The infinite dungeon's end goes through a slot: it counts the ends.
    BattleHooks::get().infiniteEnd = [this](int r) { ends.push_back(r); };
    // These follow the base SetUp so that the values set here are the ones the test starts with.
    DefenceMain::state = State::Play;
    DefenceMain::result = Result::None;
    DefenceMain::maxTime = 180;
    DefenceMain::curTime = 0;
  }
  void TearDown() override {
    DefenceMain::reset();
    InterDefence::isTutorial = false;
    LaneTest::TearDown();
  }
  std::vector<int> ends;
};

TEST_F(BattleClockTest, TimeOutByObjectiveAndWarHp) {
  struct Case {
    const char* name;
    Type mode;
    int objective;
    float leftHp, leftMax, rightHp, rightMax;
    Result expected;
  };
  // The mode is looked at before the objective: objective 1 loses in RAID, yet wins in PVP when
  // the player's war HP percentage is higher. Percentages are cut to whole numbers before they are
  // compared, and a tie loses.
  const Case cases[] {
    { "hold out wins", Type::RAID, 2, 0, 0, 0, 0, Result::Win },
    { "castle objective loses", Type::RAID, 1, 0, 0, 0, 0, Result::Lose },
    { "kill objective loses", Type::RAID, 3, 0, 0, 0, 0, Result::Lose },
    { "targets objective loses", Type::RAID, 4, 0, 0, 0, 0, Result::Lose },
    { "50.9 against 50.2 is 50 each: lose", Type::PVP, 1, 50.9f, 100, 50.2f, 100, Result::Lose },
    { "51 against 50 wins", Type::PVP, 5, 51, 100, 50, 100, Result::Win },
    { "an opponent without war HP reads 0 %", Type::PVP, 1, 1, 100, 0, 0, Result::Win },
    { "no objective: no end", Type::RAID, 0, 0, 0, 0, 0, Result::None },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterDefence::type = c.mode;
    InterDefence::defenceType = c.objective;
    left().pvpHp = c.leftHp;
    left().pvpMaxHp = c.leftMax;
    right().pvpHp = c.rightHp;
    right().pvpMaxHp = c.rightMax;
    // State and result are put back for each row, because a row that ends the battle would
    // otherwise leave the next one already over.
    DefenceMain::state = State::Play;
    DefenceMain::result = Result::None;
    DefenceMain::curTime = 180;
    DefenceMain::updateTime(0.25f);
    EXPECT_EQ(DefenceMain::result, c.expected);
    EXPECT_EQ(DefenceMain::state, c.expected == Result::None ? State::Play : State::Result);
    EXPECT_FLOAT_EQ(DefenceMain::curTime, 180) << "no time is added at the time-out";
  }
}

TEST_F(BattleClockTest, TheClockEndsInTheFirstFrameThatReachesTheLimit) {
  InterDefence::type = Type::RAID;
  InterDefence::defenceType = 2;
  std::vector<float> shown;
  BattleUiHooks::get().updateTime = [&](float left) { shown.push_back(left); };
  // 179.5 + 0.5 lands exactly on 180. That call shows 0 seconds left but keeps the battle in Play;
  // the next call finds the limit reached and ends it.
  DefenceMain::curTime = 179.5f;
  DefenceMain::updateTime(0.5f);
  EXPECT_EQ(DefenceMain::state, State::Play);
  EXPECT_FLOAT_EQ(DefenceMain::curTime, 180);
  EXPECT_EQ(shown, (std::vector<float> { 0 }));
  DefenceMain::updateTime(0.5f);
  EXPECT_EQ(DefenceMain::result, Result::Win);
  EXPECT_FLOAT_EQ(DefenceMain::touchTime, 0.5f);
}

TEST_F(BattleClockTest, StageIncomeStopsAtTheCapTowerMoneyDoesNotGrow) {
  left().prepare();
  left().initMPS(8, false);
  const float cap = left().getMaxMoney();
  const float mps = left().getMPS();
  // Without income the checks below would hold even if money were never added.
  ASSERT_GT(mps, 0);
  // Money starts a hundredth of a second's income below the cap, and a step of 0.1 s adds a tenth:
  // -0.01 + 0.1 = 0.09 above it. The cap is tested before adding and the sum is not cut back, so
  // the second step adds nothing.
  left().money = cap - mps * 0.01f;
  DefenceMain::updateMoney(0.1f);
  EXPECT_FLOAT_EQ(left().money, cap + mps * 0.09f) << "the last step may pass the cap";
  DefenceMain::updateMoney(0.1f);
  EXPECT_FLOAT_EQ(left().money, cap + mps * 0.09f);

  InterDefence::type = Type::TOWER;
  left().money = 0;
  DefenceMain::updateMoney(1);
  EXPECT_FLOAT_EQ(left().money, 0);
}

TEST_F(BattleClockTest, ABattleEndsOnceEvenWhenTwoEndsFallInOneFrame) {
  // Infinite mode is used because its end goes through the hook the fixture counts.
  InterDefence::type = Type::INFINITE;
  // A scale other than 1 makes it visible that the end puts normal speed back.
  engine::Engine::get().setTimeScale(2);
  left().castle = placed(left(), -20, UT::Castle);
  right().castle = placed(right(), 20, UT::Castle);
  // The enemy castle falls, then the player's, in the same frame.
  right().kill(right().castle.get());
  // The second fall would be a loss, but the first result stands and the hook is not called again.
  left().kill(left().castle.get());
  EXPECT_EQ(DefenceMain::result, Result::Win);
  EXPECT_EQ(ends, (std::vector<int> { 1 }));
  EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 1);
  // Nothing moves on after the end, and a later end is ignored.
  DefenceMain::setGameover(Result::Lose);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(DefenceMain::result, Result::Win);
}

TEST_F(BattleClockTest, TheKillObjectiveIsWonAtTheCount) {
  InterDefence::type = Type::INFINITE;
  InterDefence::defenceType = 3;
  DefenceMain::reqKillCount = 2;
  // Kills on the enemy side count towards the objective: the first of two leaves the battle in
  // Play, the second ends it.
  right().kill(placed(right(), 5).get());
  EXPECT_EQ(DefenceMain::state, State::Play);
  right().kill(placed(right(), 5).get());
  EXPECT_EQ(DefenceMain::result, Result::Win);
  EXPECT_EQ(ends, (std::vector<int> { 1 }));
}

TEST_F(BattleClockTest, TheBattleSeedIsTheOneSetElseOneEngineDraw) {
  BattleRandom::setNextBattleSeed(7);
  BattleRandom::seedBattle();
  EXPECT_EQ(BattleRandom::battleSeed(), 7u);
  engine::Random source(99);
  engine::Random::setCurrent(&source);
  // A twin generator with the same seed foretells the draw, so the battle seed must be the first
  // number taken from the source.
  const std::uint32_t expected = engine::Random(99).next();
  BattleRandom::seedBattle();  // the set seed was used once
  EXPECT_EQ(BattleRandom::battleSeed(), expected);
  // The source is a local object, so the engine has to drop its pointer before the test returns.
  engine::Random::setCurrent(nullptr);
  BattleRandom::reset();
}

}  // namespace
