// The castle volley and its one damaging arrow, ghosts, and the roads that
// cast skills: the hand, the PvP triggers and the interface's slot.

#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/skills/DCastleAttack.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle_ui/BattleScreenHooks.h"
#include "cards/Card.h"
#include "cards/CardData.h"

using namespace skilltest;

namespace {

// Fires the castle's volley and plays ghosts on the shared skill lane, with DSkill installed once
// the base set-up is done.
class VolleyTest : public SkillTest {
protected:
  void SetUp() override {
    SkillTest::SetUp();
    DSkill::install();
  }
};

TEST_F(VolleyTest, OnlyTheTwentyFirstArrowHurtsAndOnlyStrictlyInsideTheRange) {
  struct Case {
    const char* what;
    float range;
    bool tutorial;
    int arrows;
    float lossInside;
  };
  // The arrows come to three for each unit of range: 12 gives 36 and 6 gives 18. A volley of 18
  // never reaches its twenty-first arrow and so does no damage. In the tutorial the damage is 3000
  // whatever the castle's attack of 80.
  const Case cases[] = {
    { "range 12", 12, false, 36, 80 },
    { "range 6: too few arrows", 6, false, 18, 0 },
    { "the tutorial stage", 12, true, 36, 3000 },
  };
  for (const Case& c : cases) {
    // The castle is fetched again in each round, because fresh() ends the round before.
    DUnit& castle = *left().castle;
    castle.stat[Stat::Range] = c.range;
    castle.stat[Stat::Attack] = 80;
    InterDefence::isTutorial = c.tutorial;
    InterDefence::sectionId = c.tutorial ? MapData::tutorialSectionId : 5;
    const float cx = castle.x();
    auto inside = soldier(right(), cx + 1);
    // With 10000 HP the soldier outlives even the 3000 of the tutorial, so the loss can be read as
    // the difference from the maximum.
    inside->hp = inside->maxHp = 10000;
    // Stands exactly at the end of the range, where a check that included the limit would hurt it.
    auto edge = soldier(right(), cx + c.range);
    auto behind = soldier(right(), cx - 0.5f);
    step(1);
    ASSERT_TRUE(DCastleAttack::fire()) << c.what;
    EXPECT_FALSE(DCastleAttack::fire()) << "cooling down";
    EXPECT_EQ(DefenceMain::cnt_castle_attack, 1);
    // Counted early, while the whole volley is still in the air; the later count expects none
    // left.
    step(3);
    EXPECT_EQ(pictures("ArrowObject"), c.arrows) << c.what;
    step(20);
    EXPECT_EQ(pictures("ArrowObject"), 0) << c.what << ": every arrow ends";
    EXPECT_FLOAT_EQ(inside->maxHp - inside->hp, c.lossInside) << c.what;
    EXPECT_FLOAT_EQ(edge->hp, edge->maxHp) << c.what;
    EXPECT_FLOAT_EQ(behind->hp, behind->maxHp) << c.what;
    // The flag is static, so it is cleared before the lane is rebuilt for the next case.
    InterDefence::isTutorial = false;
    fresh();
  }
}

TEST_F(VolleyTest, GhostsOfBossesAreLargerAndSlower) {
  auto boss = soldier(right(), 5);
  boss->isBoss = true;
  auto d = std::make_shared<DSkillEff>(right(), 0);
  d->playGhostSpine(*boss, 5, 2.5f, -0.5f);
  Object* g = d->skillObject.get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->name(), "NpcGhostObject");
  EXPECT_FLOAT_EQ(g->localScale().x, 1.3f);
  EXPECT_FLOAT_EQ(g->position().x, 6);
  // The speed is 2 minus the scale, for a boss 2 - 1.3 = 0.7. The smaller ghosts below follow the
  // same rule, from 1.5 at scale 0.5 down to 1.1 at scale 0.9.
  EXPECT_NEAR(d->sa.get()->state().current(1)->timeScale(), 0.7f, 1e-5f);
  // The scale of an ordinary ghost varies within a range, so twenty are made and each speed is
  // compared with that ghost's own scale.
  for (int i = 0; i < 20; ++i) {
    auto u = soldier(left(), -5);
    auto e = std::make_shared<DSkillEff>(left(), 0);
    e->playGhostSpine(*u, -5, 2.5f, -0.5f);
    const float a = e->skillObject.get()->localScale().x;
    EXPECT_GE(a, 0.5f - 1e-5f);
    EXPECT_LE(a, 0.9f + 1e-5f);
    EXPECT_NEAR(e->sa.get()->state().current(1)->timeScale(), 2 - a, 1e-5f);
    EXPECT_EQ(e->skillObject.get()->name(), "GhostObject");
  }
  step(30);
  EXPECT_EQ(pictures("GhostObject") + pictures("NpcGhostObject"), 0) << "ghosts end themselves";
}

// The one skill row is a buff on the caster's own units, and each cast adds an entry to a unit's
// buffList. The length of that list therefore tells how many casts reached the unit, and raised
// tells which sides had their UseSkill traits checked.
class CastRoadTest : public SkillTest {
protected:
  void SetUp() override {
    SkillTest::SetUp();
    auto s = row("buff", "AtkUp", "AllyHead", "all", "powerup", 0.5f);
    s->card_id = 2200;
    CardData::setSkillModel({ s });
    BattleHooks::get().checkAllTrait = [this](DMBase& side, DTrait::CheckType c) {
      // Other kinds of trait check pass through the same hook and are left out.
      if (c == DTrait::CheckType::UseSkill) raised.push_back(&side);
    };
    DSkill::install();
  }
  // A PvP skill card of the condition.
  std::shared_ptr<Card> pvpCard(int condId, std::string type, float value, int count) {
    auto cond = std::make_shared<SkillCondModel>();
    cond->id = condId;
    cond->type = std::move(type);
    cond->value = value;
    cond->count = count;
    // Earlier conditions stay in the list handed over, so cards made before this one still find
    // theirs by skill_cond_id.
    conds.push_back(cond);
    CardData::setSkillCondModel(conds);
    auto c = std::make_shared<Card>();
    c->card_id = 2200;
    c->level = 1;
    c->skill_cond_id = condId;
    return c;
  }
  std::vector<DMBase*> raised;
  std::vector<std::shared_ptr<SkillCondModel>> conds;
};

TEST_F(CastRoadTest, HandCastsCountAndRaiseUseSkillButScriptCastsDoNot) {
  auto mine = soldier(left(), -5);
  DefenceCard skillCard(2200, 1, 0);
  // Marks the card as a skill, so using it casts instead of placing a unit.
  skillCard.isArmy = false;
  DefenceMain::useCard(true, skillCard);
  EXPECT_EQ(mine->buffList.size(), 1u);
  EXPECT_EQ(DefenceMain::cnt_use_skill, 1);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], &left());

  auto theirs = soldier(right(), 5);
  DefenceMain::npcGenerate(skillCard, nullptr);
  EXPECT_EQ(theirs->buffList.size(), 1u);
  // The cast reached the right side's soldier, yet raised still holds only the entry from the hand
  // cast.
  EXPECT_EQ(raised.size(), 1u);

  // The interface's PvP slot: a cast and the side's UseSkill traits.
  Card card;
  card.card_id = 2200;
  card.level = 1;
  BattleScreenHooks::get().castSkill(left(), card);
  EXPECT_EQ(mine->buffList.size(), 2u);
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(CastRoadTest, PvpTriggersFireOnceWhenTheirConditionHolds) {
  InterDefence::type = Type::PVP;
  auto theirs = soldier(right(), 5);
  auto timed = pvpCard(1, "time", 2, 0);
  auto allyKill = pvpCard(2, "allyKill", 0, 1);
  auto enemyKill = pvpCard(3, "enemyKill", 0, 1);
  right().addSkill(timed);
  right().addSkill(allyKill);
  right().addSkill(enemyKill);

  // The times add up: 1.5 is short of the 2 asked for, and another 0.5 meets it exactly and fires
  // the card. The further 5 finds the card already ended.
  right().updatePvpSkillTime(1.5f);
  EXPECT_TRUE(theirs->buffList.empty());
  right().updatePvpSkillTime(0.5f);
  right().updatePvpSkillTime(5);
  EXPECT_EQ(theirs->buffList.size(), 1u) << "a card fires once";
  EXPECT_TRUE(timed->pvp_skill_end);

  // One of the right side's units falls: its "allyKill" card fires.
  auto spare = soldier(right(), 7);
  right().kill(spare.get());
  EXPECT_TRUE(allyKill->pvp_skill_end);
  EXPECT_FALSE(enemyKill->pvp_skill_end);
  EXPECT_EQ(theirs->buffList.size(), 2u);

  // One of the left side's falls: the right side's "enemyKill" card is cast
  // by the right side, and the left side's UseSkill traits run.
  auto mine = soldier(left(), -5);
  auto other = soldier(left(), -7);
  // Emptied so that the single entry expected below can only come from the next kill.
  raised.clear();
  left().kill(other.get());
  EXPECT_TRUE(enemyKill->pvp_skill_end);
  EXPECT_EQ(theirs->buffList.size(), 3u);
  // The left soldier stays without a buff, which shows that the caster was the right side although
  // the traits checked were the left's.
  EXPECT_EQ(mine->buffList.size(), 0u);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], &left());
}

}  // namespace
