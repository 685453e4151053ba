// The infinite dungeon bosses: the waiting phase, the charging boss's
// thresholds and charges, the raging boss's stop casts and its rage.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArmyLane.h"
#include "battle/sides/DMBase.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "modes/infinite/InfiniteBossModel.h"

using namespace armytest;

namespace {

using US = DUnit::UnitState;
using Mode = InterDefence::DefenceType;

// The data is decoded once and shared by all bosses. The names cover the idle, attack, charge and
// rage states, and only the attack animations carry a "hit" event.
std::shared_ptr<const engine::SkeletonData> bossSkeleton() {
  static auto data = engine::SkeletonData::decode("boss", R"({"animations":{
      "idle":{"duration":1},"run":{"duration":1},"stun":{"duration":1},"die":{"duration":1},
      "attack":{"duration":1,"events":[{"time":0.5,"name":"hit"}]},
      "attack_01":{"duration":1,"events":[{"time":0.5,"name":"hit"}]},
      "charge_ready":{"duration":1},"charge_run":{"duration":1},"charge_end":{"duration":1},
      "rage_idle":{"duration":1},"rage_run":{"duration":1},"rage_attack":{"duration":1}},
      "bounds":[2,4]})")
                         .data;
  return data;
}

// Walk, attack with a "hit" halfway, die with an "end".
std::shared_ptr<const engine::SkeletonData> fighterSkeleton() {
  static auto data = engine::SkeletonData::decode("walker", R"({"animations":{
      "idle":{"duration":1},"run":{"duration":1},"hit":{"duration":0.2},
      "attack":{"duration":0.4,"events":[{"time":0.2,"name":"hit"}]},
      "die":{"duration":0.4,"events":[{"time":0.3,"name":"end"}]}},"bounds":[2,4]})")
                         .data;
  return data;
}

// One call of the cast hook: the side it was cast for, and the id and level of its card.
struct SkillCast {
  bool isLeft;
  int id, level;
};

// Replaces the boss row lookup and the skill cast with lambdas, so a test can set the boss's
// numbers in row and read back from casts what it tried to cast, in order.
class InfiniteBossTest : public ArmyLaneTest {
protected:
  void SetUp() override {
    ArmyLaneTest::SetUp();
    InterDefence::type = Mode::INFINITE;
    // The four ids differ, so a recorded cast tells which skill it came from. skill4_cool is the
    // length of a charge for type 1 and the wait before a stop for type 2; skill4_cool2 is how
    // long the stun or the stop lasts.
    row->skill1_id = 11;
    row->skill1_level = 3;
    row->skill2_id = 12;
    row->skill2_level = 3;
    row->skill2_cool = 4;
    row->skill3_id = 13;
    row->skill3_level = 3;
    row->skill3_cool = 6;
    row->skill4_id = 14;
    row->skill4_level = 5;
    row->skill4_cool = 3;
    row->skill4_cool2 = 2;
    row->sub_range = 4;
    row->knockback_range = 2;
    // Only card 700 has a boss row; other ids get null. The row takes on the type asked for, so
    // one row serves both kinds of boss.
    BattleHooks::get().infiniteBossModel = [this](int type, int cardId) {
      row->type = type;
      return cardId == 700 ? row : nullptr;
    };
    BattleHooks::get().castSkillCard = [this](bool isLeft, const DefenceCard& card) {
      casts.push_back({ isLeft, card.targetId, card.level });
    };
  }

  // A boss of the type on the enemy side at x, with 1000 HP and a 2 s
  // attack interval, through its entry into the waiting phase.
  std::shared_ptr<DUnit> boss(int type, float x) {
    auto army = std::make_shared<ArmyModel>();
    army->card_id = 700;
    army->image = "boss";
    army->boss_type = type;
    engine::Object* pic = lanetest::picture(x);
    auto* skel = pic->getComponent<engine::SkeletonAnimation>();
    skel->setSkeletonData(bossSkeleton());
    skel->initialize();
    auto u = std::make_shared<DUnit>(army, pic, &right(), DefenceCard(700, 1, 0), UT::Unit, false);
    u->hp = u->maxHp = 1000;
    // All stats are cleared first, so nothing from the army row remains. Speed is signed: with -1
    // the boss moves towards lower x, where the left side stands.
    u->stat.fill(0);
    u->stat[Stat::Attack] = 10;
    u->stat[Stat::Range] = -1;
    u->stat[Stat::Speed] = -1;
    u->stat[Stat::AttackSpeed] = 2;
    pic->setPosition({ x, 0, 0 });
    right().addUnit(u);
    // One tick of 0.6 s carries the boss through its entry. The tests rely on starting in phase 1,
    // hence the check inside the helper.
    tick(*u, 0.6f);
    EXPECT_EQ(u->inf_boss_phase, 1);
    return u;
  }
  // The stage clock moves before the unit does, so both see the same time step. The engine is not
  // stepped here, which is why tests pass animation events and endings to the boss by hand.
  static void tick(DUnit& u, float dt) {
    DefenceStage::t += dt;
    u.update(dt);
  }
  // Adding 0.1f repeatedly is not exact, so the number of ticks can be off by one. Tests therefore
  // run a little longer than the time they wait for, such as 3.1 s for 3 s.
  static void run(DUnit& u, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) tick(u, 0.1f);
  }

  std::shared_ptr<InfiniteBossModel> row = std::make_shared<InfiniteBossModel>();
  std::vector<SkillCast> casts;
};

TEST_F(InfiniteBossTest, AnUndamagedChargerWaitsInPlace) {
  auto b = boss(1, 20);
  run(*b, 10);
  EXPECT_FLOAT_EQ(b->x(), 20);
  EXPECT_EQ(b->getState(), US::Idle);
  EXPECT_TRUE(casts.empty());

  // The first damage starts its entry attack; its first event casts skill 1.
  b->hp = 999;
  // Lost health alone brings only the attack. The phase changes with the attack's "hit" event, and
  // the boss walks once the animation has also been completed.
  tick(*b, 0.1f);
  ASSERT_EQ(b->getState(), US::Attack);
  b->spineEvent("hit");
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].id, 11);
  EXPECT_FALSE(casts[0].isLeft);
  EXPECT_EQ(b->inf_boss_phase, 2);
  b->spineComplete(2);
  run(*b, 1);
  EXPECT_LT(b->x(), 20) << "in phase 2 it walks";
}

TEST_F(InfiniteBossTest, EachHpChangeUsesOneChargeThreshold) {
  auto b = boss(1, 20);
  // Setting the phase directly skips the entry attack, so the first change of health can already
  // start a charge.
  b->inf_boss_phase = 2;
  b->hp = 300;
  // 300 - 260 leaves 40 of 1000 HP, which is below all three thresholds at once. Still each change
  // uses just one: this hit leaves 2, the hits to 39 and 38 HP use the others, and the one to 37
  // finds none.
  b->calcHpWithText(-260, false, DUnit::NumType::Dmg);
  EXPECT_EQ(b->cnt_charge_remain, 2) << "30 % to 4 % is one charge";
  EXPECT_EQ(b->getState(), US::ChargeReady);
  EXPECT_FLOAT_EQ(b->charge_cool, 3);
  b->calcHpWithText(-1, false, DUnit::NumType::Dmg);
  EXPECT_EQ(b->cnt_charge_remain, 1);
  EXPECT_EQ(b->getState(), US::ChargeReady);
  b->calcHpWithText(-1, false, DUnit::NumType::Dmg);
  EXPECT_EQ(b->cnt_charge_remain, 0);
  b->calcHpWithText(-1, false, DUnit::NumType::Dmg);
  EXPECT_EQ(b->cnt_charge_remain, 0) << "at most three charges";
}

TEST_F(InfiniteBossTest, AChargeThatRunsOutEndsStunned) {
  auto b = boss(1, 20);
  b->inf_boss_phase = 2;
  b->hp = 200;
  b->calcHpWithText(-1, false, DUnit::NumType::Dmg);
  ASSERT_EQ(b->getState(), US::ChargeReady);
  // Completing the ready animation is what starts the run; time alone is not used for this step.
  b->spineComplete(1);
  ASSERT_EQ(b->getState(), US::ChargeRun);
  // Nothing in reach: the charge lasts skill4_cool (3 s).
  int ticks = 0;
  // The limit of 100 ticks ends the loop if the state never changes. The tolerance of one tick
  // below allows for rounding in the sums of 0.1.
  while (b->getState() == US::ChargeRun && ticks < 100) {
    tick(*b, 0.1f);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 30, 1);
  ASSERT_EQ(b->getState(), US::ChargeStun);
  // At speed 1 the charge covers 3 * 50 = 150. The factor 0.9 leaves room for a missing tick, so
  // the boss has to get below 20 - 135 = -115.
  EXPECT_LT(b->x(), 20 - 3 * 50 * 0.9f) << "a charge runs at 50 times its speed";
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].id, 14);
  EXPECT_TRUE(casts[0].isLeft) << "skill 4 is cast for the opposing side";
  // Stunned for skill4_cool2 (2 s), then back to Idle.
  ticks = 0;
  while (b->getState() == US::ChargeStun && ticks < 100) {
    tick(*b, 0.1f);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 20, 1);
  EXPECT_EQ(b->getState(), US::Idle);
}

TEST_F(InfiniteBossTest, ARagerStopsToCastTwoSkillsAndResumes) {
  auto b = boss(2, 20);
  b->hp = 999;
  // Unlike the charger, this boss enters phase 2 on the first tick after damage, without waiting
  // for an attack event.
  tick(*b, 0.1f);
  ASSERT_EQ(b->inf_boss_phase, 2);
  EXPECT_FLOAT_EQ(b->stop_cool, 3);
  // A long attack cooldown keeps ordinary attacks from interrupting the 3 s wait for the stop.
  b->attackCool = 100;
  run(*b, 3.1f);
  ASSERT_EQ(b->getState(), US::Stop);
  ASSERT_EQ(casts.size(), 2u);
  // Skill 4 comes first, at the level from the row. The second is drawn from skills 1 to 3, so
  // only its range can be checked, and its level is 1 although the row says 3.
  EXPECT_EQ(casts[0].id, 14);
  EXPECT_EQ(casts[0].level, 5);
  EXPECT_TRUE(casts[1].id >= 11 && casts[1].id <= 13);
  EXPECT_EQ(casts[1].level, 1) << "the random skill at level 1";
  EXPECT_FLOAT_EQ(b->sa->timeScale(), 0) << "frozen while it stops";
  EXPECT_FLOAT_EQ(b->x(), 20) << "it never walks in phase 2";
  run(*b, 2.1f);
  EXPECT_EQ(b->getState(), US::Idle);
  EXPECT_FLOAT_EQ(b->sa->timeScale(), 1);
}

TEST_F(InfiniteBossTest, RageHalvesTheAttackInterval) {
  auto b = boss(2, 20);
  b->hp = 999;
  tick(*b, 0.1f);
  // Putting the stop far off leaves the attack interval as the only thing this test measures.
  b->stop_cool = 100;
  b->attackCool = 2;
  tick(*b, 1);
  EXPECT_FLOAT_EQ(b->attackCool, 1) << "phase 2";
  // 999 - 800 leaves 199 HP, which brings on the rage. From here one second takes 2 off the
  // cooldown instead of 1, so 2 goes to 0 where phase 2 left 1.
  b->calcHpWithText(-800, false, DUnit::NumType::Dmg);
  ASSERT_EQ(b->inf_boss_phase, 3);
  EXPECT_EQ(b->getState(), US::RageIdle);
  EXPECT_EQ(b->cnt_rage_remain, 0);
  b->attackCool = 2;
  auto target = fighter(left(), 17);
  tick(*b, 1);
  EXPECT_FLOAT_EQ(b->attackCool, 0);
  // The cooldown only reaches 0 in the tick before; the attack itself starts with this one.
  tick(*b, 0.01f);
  EXPECT_EQ(b->getState(), US::RageAttack) << "its front is within its reach";
}

// A boss floor stepped frame by frame: the raging boss against three
// walkers whose strikes may crit and whose trait fires by chance. The same
// seed gives the same fight, frame for frame.
TEST_F(InfiniteBossTest, ASeededBossFloorRepeatsFrameForFrame) {
  // Each fight seeds the generator, resets the stage and builds new sides before a unit exists.
  // Anything left from the fight before would change the later draws or positions and break the
  // comparison.
  auto fight = [this](std::uint64_t seed) {
    BattleRandom::seed(seed);
    DefenceStage::reset();
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::base1->oppo = DefenceMain::base2;
    DefenceMain::base2->oppo = DefenceMain::base1;
    left().prepare();
    right().prepare();
    casts.clear();
    auto b = boss(2, 14);
    std::vector<std::shared_ptr<DUnit>> walkers;
    for (float x : { 0.0f, 1.0f, 2.0f }) {
      auto w = fighter(left(), x);
      auto* skel = w->sa.get();
      skel->setSkeletonData(fighterSkeleton());
      skel->initialize();
      w->stat[Stat::Crit] = 0.3f;
      w->stat[Stat::CritPower] = 0.5f;
      auto row = traitRow("Buff", "OnAtk", 0.2f);
      row->cond = "probHit";
      row->cond_value = 0.3f;
      row->target = "Self";
      row->effect1 = "AtkUp";
      row->duration = 2;
      give(*w, row);
      walkers.push_back(w);
    }
    std::string trace;
    char line[96];
    // 600 frames of 0.05 s make 30 s of battle. Clock, left side, right side and engine advance in
    // the same order each frame, which keeps the random draws in the same order too.
    for (int frame = 0; frame < 600; ++frame) {
      DefenceStage::t += 0.05f;
      left().update(0.05f);
      right().update(0.05f);
      engine::Engine::get().step(0.05f);
      // The fight holds its own shared pointers, so a walker can still be read for the trace after
      // it has died.
      for (const auto& u : { b, walkers[0], walkers[1], walkers[2] }) {
        std::snprintf(line, sizeof line, "%d:%d,%.3f,%.3f,%d ", frame,
                      static_cast<int>(u->getState()), u->hp, u->x(), u->inf_boss_phase);
        trace += line;
      }
      trace += std::to_string(casts.size()) + "\n";
    }
    // These two checks make sure that a real fight took place. Without contact, equal traces would
    // prove nothing.
    EXPECT_LT(b->hp, b->maxHp) << "the walkers reached the boss";
    EXPECT_GE(b->inf_boss_phase, 2);
    return trace;
  };
  const std::string first = fight(42);
  const std::string second = fight(42);
  EXPECT_EQ(first, second);
  // A different seed has to change the trace, otherwise the equality above could come from a fight
  // that uses no draws.
  EXPECT_NE(first, fight(43)) << "the draws decide the fight";
}

}  // namespace
