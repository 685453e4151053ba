// Attack results, barriers, buffs and traits' data.

#include "LaneFixture.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DBarrier.h"
#include "battle/sides/DBuff.h"
#include "battle/skills/DTrait.h"
#include "cards/TraitModel.h"

namespace {

using namespace lanetest;

// These tests drive battle data objects directly and check the numbers and links they leave
// behind. Barriers are chained on a lane, and updateBarrier both ages them and rewrites the
// barrier entries of the units standing there. Buffs read the static clock DefenceStage::t, so a
// test sets it before it creates a buff or asks whether one has ended. A buff also counts itself
// on the trait it came from and gives that count back when it ends. The attack result and trait
// tests need no lane.
class AttackBarrierBuffTest : public LaneTest {};

TEST(DAtkResult, DamageIsAttackLessDefenceFlooredThenCritical) {
  struct Case {
    float atk, def;
    bool crit;
    float criPower, damage;
  };
  // The floor follows the attack: 100 against 95 leaves 5 but gives 10, while attack 0 gives 0,
  // which a fixed floor of 10 would not. The critical multiplies afterwards by 1 + criPower, so 10
  // becomes 15 and 60 becomes 90.
  const Case cases[] = {
    { 100, 95, false, 0.5f, 10 }, { 100, 95, true, 0.5f, 15 }, { 100, 40, false, 0.5f, 60 },
    { 100, 40, true, 0.5f, 90 },  { 100, 300, false, 0, 10 },  { 0, 10, true, 1, 0 },
  };
  for (const Case& c : cases) {
    DAtkResult r;
    r.atk = c.atk;
    r.def = c.def;
    r.isCrit = c.crit;
    r.criPower = c.criPower;
    r.calcDamage();
    EXPECT_FLOAT_EQ(r.finalDamage, c.damage) << c.atk << " vs " << c.def;
  }
  // The trait list is null until the first addTrait, so readers must check it; even a null trait
  // creates the list and counts as an entry.
  DAtkResult r;
  EXPECT_EQ(r.getActiveTraits(), nullptr);
  r.addTrait(nullptr);
  ASSERT_NE(r.getActiveTraits(), nullptr);
  EXPECT_EQ(r.getActiveTraits()->size(), 1u);
}

TEST_F(AttackBarrierBuffTest, ABarrierCoversItsEdgesAndEndsAfterItsDuration) {
  engine::Object* eff = engine::Object::create("magic_shield");
  eff->setPosition({ 10, 0, 0 });
  auto* barrier = new DBarrier(eff, &left());
  barrier->setDuration(2);
  barrier->setRange(3);
  barrier->setType("shield");
  left().addBarrier(barrier);
  // With the centre at 10 and range 3 the barrier spans 7 to 13, both ends included, so 13.01 is
  // already out.
  auto rearEdge = placed(left(), 7);
  auto frontEdge = placed(left(), 13);
  auto outside = placed(left(), 13.01f);
  auto inside = placed(left(), 10);

  left().updateBarrier(1);
  EXPECT_TRUE(rearEdge->hasBarrier("shield"));
  EXPECT_TRUE(frontEdge->hasBarrier("shield"));
  EXPECT_TRUE(inside->hasBarrier("shield"));
  EXPECT_FALSE(outside->hasBarrier("shield"));

  // A second barrier of the kind that leaves a unit out takes its entry.
  engine::Object* eff2 = engine::Object::create("magic_shield");
  // This one spans 19 to 21, which holds none of the four units.
  eff2->setPosition({ 20, 0, 0 });
  auto* second = new DBarrier(eff2, &left());
  second->setDuration(5);
  second->setRange(1);
  second->setType("shield");
  left().addBarrier(second);
  // An entry of another kind shows that the update clears by type and leaves the rest of the
  // unit's entries alone.
  inside->addBarrierEntry("other", nullptr);
  left().updateBarrier(0.5f);
  EXPECT_FALSE(inside->hasBarrier("shield"));
  EXPECT_TRUE(inside->hasBarrier("other"));

  // The first ends (1.5 s lived, then 2.5 > 2): it leaves the chain and its
  // object goes; the second stays.
  left().updateBarrier(1);
  EXPECT_EQ(left().headBarrier, second);
  EXPECT_EQ(left().tailBarrier, second);
  EXPECT_EQ(second->prevBarrier, nullptr);
  EXPECT_TRUE(eff->isDestroying());
  EXPECT_FALSE(eff2->isDestroying());
}

TEST_F(AttackBarrierBuffTest, BuffEndsOnTheBattleClockAndReleasesItsTraitOnce) {
  auto u = placed(left(), 0);
  auto row = std::make_shared<TraitModel>();
  // The trait lives inside the unit's own list, and the buffs below are given its address, so it
  // is valid no longer than the unit.
  u->traitList.emplace_back(u.get(), row, 0);
  DTrait& trait = u->traitList.back();

  // The clock is set first because a timed buff stores its end, not its length: 10 + 5 = 15. Zero
  // and negative lengths are stored as -1, which means no end by time.
  DefenceStage::t = 10;
  DBuff timed("buff", Stat::Attack, 5, 0.2f, &trait, "", nullptr, true);
  DBuff lasting("buff", Stat::Attack, 0, 0.2f, &trait, "", nullptr, true);
  DBuff negative("debuff", Stat::Attack, -3, 0.2f, nullptr, "", nullptr, true);
  // Two of the three buffs name the trait; the third passes null and counts nowhere.
  EXPECT_EQ(trait.curNest, 2);
  EXPECT_FLOAT_EQ(timed.duration, 15);
  EXPECT_FLOAT_EQ(lasting.duration, -1);
  EXPECT_FLOAT_EQ(negative.duration, -1);

  DefenceStage::t = 14.9f;
  EXPECT_FALSE(timed.isBuffEnd());
  DefenceStage::t = 15;
  EXPECT_TRUE(timed.isBuffEnd());
  // Asking isBuffEnd is what released the trait here, so the question has a side effect.
  EXPECT_EQ(trait.curNest, 1);
  DefenceStage::t = 1000;
  EXPECT_FALSE(lasting.isBuffEnd());
  EXPECT_FALSE(negative.isBuffEnd());
  // A buff without an end time has to be ended by hand, and its count is given back as well.
  lasting.setNormalBuffEnd();
  EXPECT_TRUE(lasting.isBuffEnd());
  EXPECT_EQ(trait.curNest, 0);
  EXPECT_TRUE(timed.isBuff());
  EXPECT_FALSE(negative.isBuff());

  // A buff that outlives its trait's unit no longer reaches the trait.
  DBuff orphan("buff", Stat::Attack, 1, 0.2f, &trait, "", nullptr, true);
  // Both the local pointer and the lane's head have to let go before the unit, and the trait with
  // it, is destroyed. From here on the trait reference must not be used.
  u.reset();
  left().headUnit.reset();
  left().tailUnit = nullptr;
  EXPECT_EQ(orphan.liveTrait(), nullptr);
  EXPECT_TRUE(orphan.isBaseBuffEnd());
  DefenceStage::t = 2000;
  EXPECT_TRUE(orphan.isBuffEnd());
}

TEST(DTrait, GroupAndCheckMomentFromTheRow) {
  struct Case {
    int category, id;
    DTrait::TraitType type;
  };
  // Categories 1 and 2 attack, 4 defends and 6 supports, whatever the id: 10007 attacks under
  // category 1 but defends under category 0, where the id decides.
  const Case cases[] = {
    { 1, 10007, DTrait::TraitType::ATTACK },  { 2, 1, DTrait::TraitType::ATTACK },
    { 4, 1, DTrait::TraitType::DEFENCE },     { 6, 1, DTrait::TraitType::SUPPORT },
    { 0, 10007, DTrait::TraitType::DEFENCE }, { 0, 10118, DTrait::TraitType::NONE },
    { 7, 10131, DTrait::TraitType::ATTACK },  { 0, 10005, DTrait::TraitType::ATTACK },
  };
  for (const Case& c : cases) {
    auto row = std::make_shared<TraitModel>();
    row->category = c.category;
    row->id = c.id;
    row->check = "AllyDead";
    DTrait t(nullptr, row, 3.5f);
    EXPECT_EQ(t.traitType, c.type) << c.category << "/" << c.id;
    EXPECT_EQ(t.checkType, DTrait::CheckType::AllyDead);
    EXPECT_FLOAT_EQ(t.initTime, 3.5f);
    EXPECT_TRUE(t.isActive);
  }
  EXPECT_EQ(DTrait::checkTypeOf("TimeCheck"), DTrait::CheckType::TimeCheck);
  EXPECT_EQ(DTrait::checkTypeOf("AfterSkillHit"), DTrait::CheckType::AfterSkillHit);
  // Names match by exact case, and a name that is not known, or empty, falls back to OnAtk.
  EXPECT_EQ(DTrait::checkTypeOf("timecheck"), DTrait::CheckType::OnAtk);
  EXPECT_EQ(DTrait::checkTypeOf(""), DTrait::CheckType::OnAtk);
}

}  // namespace
