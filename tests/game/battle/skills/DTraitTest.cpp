// Traits: their limits, the conditions that read the attack, their effects
// on the attack and on units, the check points of a strike, summons and
// revivals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../units/ArmyLane.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DBuff.h"
#include "battle/skills/DTrait.h"

using namespace armytest;

namespace {

// Installing the trait checks comes after the base fixture's set-up and before a test builds its
// units. fire() then runs them through the unit's own check point.
class DTraitTest : public ArmyLaneTest {
protected:
  void SetUp() override {
    ArmyLaneTest::SetUp();
    DMBase::installTraitChecks();
  }
  // Fires the unit's TimeCheck traits n times; answers how often the
  // trait's condition held.
  static int fire(DUnit& u, DTrait& t, int n) {
    // The result is a difference in curApply, so what an earlier call applied is not counted
    // again. checkTrait runs all TimeCheck traits of the unit, while only t is counted; a trait t
    // of another check point would give 0.
    const int before = t.curApply;
    for (int i = 0; i < n; ++i) u.checkTrait(Check::TimeCheck);
    return t.curApply - before;
  }
};

TEST_F(DTraitTest, ApplicationAndNestLimits) {
  struct Case {
    int max_apply, max_nest, fires;
  };
  // For both limits -1 means no limit, so five checks apply five times. A max_apply of 3 stops
  // after the third check, and a 0 in either limit blocks the first one already.
  const Case cases[] = { { 3, -1, 3 }, { -1, -1, 5 }, { 0, -1, 0 }, { -1, 0, 0 } };
  for (const Case& c : cases) {
    auto u = fighter(left(), 0);
    // The side is shared by all cases, so its money has to start from 0 each time. MoneyUp with
    // value 1 adds 1 per application, which lets the money confirm the count independently of
    // curApply.
    left().money = 0;
    auto row = traitRow("MoneyUp", "TimeCheck", 1);
    row->max_apply = c.max_apply;
    row->max_nest = c.max_nest;
    DTrait& t = give(*u, row);
    EXPECT_EQ(fire(*u, t, 5), c.fires) << c.max_apply << " " << c.max_nest;
    EXPECT_FLOAT_EQ(left().money, static_cast<float>(c.fires));
  }
}

TEST_F(DTraitTest, ANestOfOneWaitsForItsBuffToEnd) {
  auto u = fighter(left(), 0);
  auto row = traitRow("Buff", "TimeCheck", 0.5f);
  row->target = "Self";
  row->effect1 = "AtkUp";
  row->duration = 5;
  row->max_nest = 1;
  DTrait& t = give(*u, row);
  // The first check gives the buff and raises curNest to 1, the limit. The other two find the nest
  // full, and a refused check does not raise curApply either.
  EXPECT_EQ(fire(*u, t, 3), 1) << "skipped while its buff runs";
  EXPECT_EQ(t.curNest, 1);
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Attack], 0.5f);
  // 5.1 s passes the buff's 5 s. Moving the clock alone ends nothing: checkBuff has to run to
  // remove the buff, and that removal is what gives the nest back for the last check.
  DefenceStage::t += 5.1f;
  u->checkBuff(0);
  EXPECT_EQ(t.curNest, 0);
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Attack], 0);
  EXPECT_EQ(fire(*u, t, 1), 1);
}

TEST_F(DTraitTest, ConditionsThatReadTheAttack) {
  enum Role { Attacker, Target, NoResult };
  struct Case {
    const char* cond;
    float value;
    Check check;
    Role role;
    int count;  // atkCount of an attacker, hitCount of a target
    bool isCrit;
    bool holds;
  };
  // Counts hold at multiples of the value: with 3, counts 3, 6 and 9 hold while 4 and 5 do not.
  // "atkCount" reads the owner's atkCount as attacker but its hitCount as target. "isCrit" depends
  // on the check point as well: at AfterHit it holds for the target only, at OnAtk for the
  // attacker only.
  const Case cases[] = {
    { "atkCount", 3, Check::OnAtk, Attacker, 3, false, true },
    { "atkCount", 3, Check::OnAtk, Attacker, 6, false, true },
    { "atkCount", 3, Check::OnAtk, Attacker, 4, false, false },
    { "atkCount", 3, Check::AfterHit, Target, 9, false, true },
    { "atkCount", 3, Check::AfterHit, Target, 5, false, false },
    { "hitCount", 3, Check::OnAtk, Attacker, 3, false, false },
    // A period of 0 or less never holds (and divides nothing).
    { "atkCount", 0, Check::OnAtk, Attacker, 3, false, false },
    { "hitCount", -2, Check::AfterHit, Target, 4, false, false },
    { "isCrit", 0, Check::AfterHit, Target, 1, true, true },
    { "isCrit", 0, Check::AfterHit, Attacker, 1, true, false },
    { "isCrit", 0, Check::OnAtk, Attacker, 1, true, true },
    { "isCrit", 0, Check::OnAtk, Target, 1, true, false },
    { "isCrit", 0, Check::OnAtk, Attacker, 1, false, false },
    // Without an attack result a condition on it is false.
    { "isHit", 0, Check::TimeCheck, NoResult, 1, false, false },
    { "isDead", 0, Check::TimeCheck, NoResult, 1, false, false },
  };
  for (const Case& c : cases) {
    auto u = fighter(left(), 0);
    auto other = fighter(right(), 5);
    auto row = traitRow("DmgAdd", "OnAtk");
    row->cond = c.cond;
    row->cond_value = c.value;
    DTrait& t = give(*u, row);
    // The row always says "OnAtk". Overwriting checkType afterwards lets one kind of row serve
    // each check point in the table.
    t.checkType = c.check;
    DAtkResult r;
    r.isHit = true;
    r.isCrit = c.isCrit;
    // The owner u takes the side of the attack that its role names, and the other fighter fills
    // the opposite side. For NoResult the filled result stays unused, because a null pointer is
    // passed to checkTrait.
    r.atkUnit = c.role == Target ? other.get() : u.get();
    r.targetUnit = c.role == Target ? u.get() : other.get();
    (c.role == Target ? u->hitCount : u->atkCount) = c.count;
    u->checkTrait(c.check, c.role == NoResult ? nullptr : &r);
    EXPECT_EQ(t.curApply, c.holds ? 1 : 0) << c.cond << " " << c.value << " count " << c.count;
  }
}

TEST_F(DTraitTest, EffectsOnTheAttack) {
  struct Case {
    const char* type;
    const char* effect1;
    float value;
    bool ownerIsTarget;
    float finalDamage, atk, def;
    bool isHit;
  };
  // Each attack starts with damage 100, atk 100 and def 40. DmgDec and DmgAdd scale finalDamage:
  // 0.3 leaves 70, and 1.5 would give -50 but stops at 0. DmgUp and DmgDown change atk instead, so
  // finalDamage stays 100; a DmgDown of 2 also stops at 0. SkipDef takes a quarter of 40 and
  // leaves 30.
  const Case cases[] = {
    { "DmgDec", "", 0.3f, true, 70, 100, 40, true },
    { "DmgDec", "", 1.5f, true, 0, 100, 40, true },
    { "DmgAdd", "", 0.5f, false, 150, 100, 40, true },
    { "DmgUp", "DmgAdd", 0.5f, false, 100, 150, 40, true },
    { "DmgDown", "", 2, false, 100, 0, 40, true },
    { "SkipDef", "", 0.25f, false, 100, 100, 30, true },
    { "Evasion", "", 0, true, 100, 100, 40, false },
    // Evasion on the attacker's side of the attack changes nothing.
    { "Evasion", "", 0, false, 100, 100, 40, true },
  };
  for (const Case& c : cases) {
    auto owner = fighter(left(), 0);
    auto other = fighter(right(), 5);
    auto row = traitRow(c.type, "OnAtk", c.value);
    row->effect1 = c.effect1;
    DTrait& t = give(*owner, row);
    DAtkResult r;
    r.atkUnit = c.ownerIsTarget ? other.get() : owner.get();
    r.targetUnit = c.ownerIsTarget ? owner.get() : other.get();
    r.isHit = true;
    r.finalDamage = 100;
    r.atk = 100;
    r.def = 40;
    // The effect is called directly, without check point or condition, so the row's "OnAtk" has no
    // part in the outcome.
    t.doTraitEffect(c.type, &r);
    EXPECT_FLOAT_EQ(r.finalDamage, c.finalDamage) << c.type << " " << c.value;
    EXPECT_FLOAT_EQ(r.atk, c.atk) << c.type;
    EXPECT_FLOAT_EQ(r.def, c.def) << c.type;
    EXPECT_EQ(r.isHit, c.isHit) << c.type;
    // The list is asserted before its size is read through the pointer. An Evasion on the
    // attacker's side is recorded too, although it changes no number.
    ASSERT_TRUE(r.getActiveTraits());
    EXPECT_EQ(r.getActiveTraits()->size(), 1u) << "the attack records the trait";
  }
}

TEST_F(DTraitTest, GroupByCategoryThenById) {
  using TT = DTrait::TraitType;
  struct Case {
    int category, id;
    TT type;
  };
  // A known category wins over the id: 10007 is ATTACK under category 1 but DEFENCE under 0, where
  // the id decides. An unknown category such as 9 also falls back to the id, and an id without a
  // group gives NONE.
  const Case cases[] = { { 1, 10007, TT::ATTACK }, { 4, 1, TT::DEFENCE },
                         { 6, 1, TT::SUPPORT },    { 0, 10007, TT::DEFENCE },
                         { 0, 10118, TT::NONE },   { 0, 10131, TT::ATTACK },
                         { 9, 10002, TT::ATTACK } };
  for (const Case& c : cases) {
    auto row = std::make_shared<TraitModel>();
    row->category = c.category;
    row->id = c.id;
    // The group is settled in the constructor from the row alone, so no owning unit is needed
    // here.
    EXPECT_EQ(DTrait(nullptr, row, 0).traitType, c.type) << c.category << " " << c.id;
  }
}

// A strike's check points: a miss still calculates the damage (AfterAtk,
// AfterDmgCalc) but runs no OnAtk, OnHit or AfterHit; a hit runs them all,
// and the striker's EndAtk after.
TEST_F(DTraitTest, CheckPointsOfAHitAndAMiss) {
  for (const bool miss : { true, false }) {
    auto a = fighter(left(), 0);
    auto t = fighter(right(), 0.5f);
    // A plain fighter hits with every strike; the negative TOhit is what forces the miss.
    if (miss) a->stat[Stat::TOhit] = -1;
    // These pointers are kept while more traits are added to the same units, so traitList must
    // leave its elements in place as it grows.
    std::vector<DTrait*> atk, tgt;
    for (const char* check : { "OnAtk", "AfterAtk", "EndAtk" })
      atk.push_back(&give(*a, traitRow("none", check)));
    for (const char* check : { "OnHit", "AfterHit", "AfterDmgCalc" })
      tgt.push_back(&give(*t, traitRow("none", check)));
    a->strikeTarget(*t);
    const int hit = miss ? 0 : 1;
    EXPECT_EQ(atk[0]->curApply, hit) << "OnAtk, miss " << miss;
    EXPECT_EQ(atk[1]->curApply, 1) << "AfterAtk, miss " << miss;
    EXPECT_EQ(atk[2]->curApply, 1) << "EndAtk, miss " << miss;
    EXPECT_EQ(tgt[0]->curApply, hit) << "OnHit, miss " << miss;
    EXPECT_EQ(tgt[1]->curApply, hit) << "AfterHit, miss " << miss;
    EXPECT_EQ(tgt[2]->curApply, 1) << "AfterDmgCalc, miss " << miss;
    // The attack of 10 takes 100 HP to 90. On a miss the calculated damage is not taken from the
    // target.
    EXPECT_FLOAT_EQ(t->hp, miss ? 100.0f : 90.0f);
  }
}

// The side-wide check points reach every non-building of the side; a
// trait that buffs its own unit when it is buffed fires once per buff
// given from outside, not without end.
TEST_F(DTraitTest, SideWideCheckPointsAndASelfFeedingBuff) {
  auto u = fighter(left(), 0);
  auto ally = fighter(left(), 1);
  auto wall = fighter(left(), 2);
  wall->unitType = UT::Wall;
  DTrait& skill = give(*u, traitRow("none", "UseSkill"));
  DTrait& dead = give(*u, traitRow("none", "AllyDead"));
  DTrait& wallSkill = give(*wall, traitRow("none", "UseSkill"));
  DefenceCard card(9, 1, 0);
  // Clearing isArmy makes this a skill card, so playing it runs UseSkill over the side and raises
  // cnt_use_skill.
  card.isArmy = false;
  DefenceMain::useCard(true, card);
  EXPECT_EQ(skill.curApply, 1);
  EXPECT_EQ(wallSkill.curApply, 0) << "buildings take no side-wide run";
  EXPECT_EQ(DefenceMain::cnt_use_skill, 1);
  // A death takes two steps, checkDie and then kill. AllyDead must have run exactly once after
  // both, not once in each.
  ally->hp = 0;
  ASSERT_TRUE(left().checkDie(*ally));
  left().kill(ally.get());
  EXPECT_EQ(dead.curApply, 1);

  auto row = traitRow("Buff", "OnBuff", 0.1f);
  row->target = "Self";
  row->effect1 = "AtkUp";
  row->duration = 5;
  // Both limits of this row are -1, so they cannot be what stops the chain. The DefUp from outside
  // triggers the trait, whose own AtkUp is again a buff; a second round would show as curApply 2
  // and an attack bonus of 0.2.
  DTrait& feed = give(*u, row);
  u->setSkillStat("buff", "DefUp", 5, 0.1f, nullptr, {}, nullptr, true);
  EXPECT_EQ(feed.curApply, 1);
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Attack], 0.1f);
}

TEST_F(DTraitTest, SummonMakesAUnitPerWholeStepBelowItsCount) {
  armies({ 501 });
  auto u = fighter(left(), 0);
  // A value of 2.5 makes three units, one for each of the steps 0, 1 and 2 below it. The row's
  // target is the card id to summon, and effect1 is the level of the summoned units.
  auto row = traitRow("Summon", "TimeCheck", 2.5f);
  row->target = "501";
  row->effect1 = "2";
  give(*u, row);
  u->checkTrait(Check::TimeCheck);
  EXPECT_EQ(left().getUnitCount(), 4) << "the owner and three summons";
  for (DUnit* s = left().headUnit.get(); s; s = s->nextUnit.get())
    if (s != u.get()) {
      EXPECT_EQ(s->level, 2);
    }

  // An id that is not a number summons nothing.
  row->target = "ogre";
  // The trait was given this same shared row, so the changed target applies to this check. With
  // "501" still in place the count would rise from 4 to 7.
  u->checkTrait(Check::TimeCheck);
  EXPECT_EQ(left().getUnitCount(), 4);
}

TEST_F(DTraitTest, SplashReachesTheFirstUnitsBehindTheTargetInReach) {
  auto owner = fighter(left(), 4);
  auto target = fighter(right(), 5);
  auto first = fighter(right(), 6);
  auto second = fighter(right(), 7);
  auto third = fighter(right(), 8);
  // The first one behind the target stands out of reach now.
  first->getSpineObject()->setPosition({ 30, 0, 0 });
  // Splash goes by the order of the unit list, so the test first makes sure that moving the
  // picture has not taken this unit from its place behind the target.
  ASSERT_EQ(target->nextUnit.get(), first.get());
  auto row = traitRow("SplashDmg", "AfterHit", 0.5f);
  // Target "2" is the number of units considered and value2 is the reach. The moved unit uses up
  // one of the two places although it is out of reach, so only the second is hurt, by 40 * 0.5 =
  // 20.
  row->target = "2";
  row->value2 = 3;
  DTrait& t = give(*owner, row);
  DAtkResult r;
  r.atkUnit = owner.get();
  r.targetUnit = target.get();
  r.finalDamage = 40;
  t.doTraitEffect("SplashDmg", &r);
  EXPECT_FLOAT_EQ(first->hp, 100) << "out of reach";
  EXPECT_FLOAT_EQ(second->hp, 80);
  EXPECT_FLOAT_EQ(third->hp, 100) << "past the count";
  EXPECT_FLOAT_EQ(target->hp, 100);
}

// A unit with both revival traits holds one revival entry (the last one
// made for it) that both count against.
TEST_F(DTraitTest, RebirthAndImmortalityShareTheUnitsRevivalCount) {
  auto rows = armies({ 601 });
  auto rebirth = traitRow("Rebirth", "OnDie");
  rebirth->id = 901;
  rebirth->max_apply = 1;
  auto immortal = traitRow("Immortality", "OnDie");
  immortal->id = 902;
  immortal->max_apply = 1;
  // The trait rows must be known before the card is played, since the new unit finds its traits by
  // the ids 901 and 902.
  CardData::setTraitModel({ rebirth, immortal });
  rows[0]->trait = 901;
  rows[0]->trait2 = 902;
  DefenceCard card(601, 1, 0);
  DefenceMain::useCard(true, card);
  // Each revival trait adds an entry, but the unit keeps only one index. The later entry, 1,
  // replaces 0, and both traits count there.
  ASSERT_EQ(DefenceMain::listRebirthCount.size(), 2u);
  DUnit* first = left().headUnit.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->rebirthId, 1);

  first->hp = 0;
  EXPECT_TRUE(left().checkDie(*first));
  // The two are the dead unit, which stays listed until kill, and its successor. Rebirth has used
  // the one revival, so Immortality adds no third unit.
  EXPECT_EQ(left().getUnitCount(), 2) << "one revival";
  EXPECT_EQ(DefenceMain::listRebirthCount[1], 1);
  DUnit* revived = nullptr;
  for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get())
    if (u != first) revived = u;
  ASSERT_TRUE(revived);
  EXPECT_EQ(revived->rebirthId, 1);
  left().kill(first);

  revived->hp = 0;
  EXPECT_TRUE(left().checkDie(*revived));
  // The one unit left is the revived one, still listed because kill was not called. It inherited
  // index 1, where the count already stands at its limit.
  EXPECT_EQ(left().getUnitCount(), 1) << "the shared count is used up";
}

}  // namespace
