// Skill casts: how many effects a cast makes, on whom and when, and what
// the effect kinds do to the lane.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SkillFixture.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CombinationModel.h"
#include "protocol/WeightModel.h"

using namespace skilltest;

namespace {

class DSkillTest : public SkillTest {
protected:
  // Casts for the side with a card of level 1, after one frame so the
  // engine's frame time is set.
  void cast(DMBase& side, const std::shared_ptr<SkillModel>& s) {
    step(1, dt);
    t = 0;
    [[maybe_unused]] const DSkill c(side, s, DefenceCard(s->card_id, 1, 0));
  }
  // The engine time at which each new picture of that name appeared.
  std::vector<float> appearances(std::string_view name, int frames) {
    std::vector<float> at;
    std::set<const Object*> seen;
    auto look = [&] {
      for (const Object* c : layer->children())
        if (c->name() == name && seen.insert(c).second) at.push_back(t);
    };
    look();
    for (int i = 0; i < frames; ++i) {
      step(1, dt);
      t += dt;
      look();
    }
    return at;
  }
  float dt { 0.05f };
  float t { 0 };
};

TEST_F(DSkillTest, RandomTargetsSkipTheLastEntryAndStopAfterTheListLengthPlusTwo) {
  // A "rand" lightning of 10 damage with target_num 5 against the right
  // side. Castles take half of a skill's damage.
  struct Case {
    const char* what;
    const char* target;
    bool withUnit;
    int unitHits, castleHits;
  };
  const Case cases[] = {
    { "castle and one unit: four effects, all on the unit", "OppoHead", true, 4, 0 },
    { "\"OppoAll\" aims at the enemy side too", "OppoAll", true, 4, 0 },
    { "the castle alone: three effects on it", "OppoHead", false, 0, 3 },
  };
  for (const Case& c : cases) {
    std::shared_ptr<DUnit> u = c.withUnit ? soldier(right(), 10) : nullptr;
    const float castleHp = right().castle->hp;
    auto s = row("attack", "Attack", c.target, "rand", "lightning");
    s->target_num = 5;
    cast(left(), s);
    const std::vector<float> at = appearances("lightning", 40);
    ASSERT_EQ(at.size(), static_cast<std::size_t>(c.unitHits + c.castleHits)) << c.what;
    for (std::size_t j = 0; j < at.size(); ++j)
      EXPECT_NEAR(at[j], 0.1f * static_cast<float>(j), dt + 1e-4f) << c.what << " effect " << j;
    if (u) {
      EXPECT_FLOAT_EQ(u->maxHp - u->hp, 10.0f * static_cast<float>(c.unitHits)) << c.what;
    }
    EXPECT_FLOAT_EQ(castleHp - right().castle->hp, 5.0f * static_cast<float>(c.castleHits))
        << c.what;
    fresh();
  }
}

TEST_F(DSkillTest, RandomTargetsOnAnEmptyOrDeadSideMakeNothing) {
  // A PvP side has no castle: with no entry, or only dead ones, the cast
  // ends at once instead of drawing for ever.
  InterDefence::type = Type::PVP;
  auto empty = std::make_shared<DMBase>(false);
  empty->oppo = DefenceMain::base1;
  DefenceMain::base2 = empty;
  left().oppo = empty;
  auto s = row("attack", "Attack", "OppoHead", "rand", "lightning");
  s->target_num = 5;
  cast(left(), s);
  EXPECT_EQ(pictures("lightning"), 0);

  auto a = soldier(*empty, 10);
  auto b = soldier(*empty, 12);
  a->hp = 0;
  b->hp = 0;
  cast(left(), s);
  EXPECT_EQ(pictures("lightning"), 0);
}

TEST_F(DSkillTest, BlizzardStrikesDealTheirDamageOnceOrAtEveryStrikeZero) {
  struct Case {
    int strikes;
    std::size_t pictures;
    int damageSteps;
  };
  // 8 strikes: only strike 6 acts. 3 strikes: strike 0 and the three
  // placed effects, which all carry number 0.
  for (const Case& c : { Case { 8, 16, 1 }, Case { 3, 6, 4 } }) {
    auto u = soldier(right(), 10);
    auto s = row("attack", "AttackAll", "OppoHead", "all", "blizzard");
    s->target_num = c.strikes;
    cast(left(), s);
    const std::vector<float> at = appearances("blizzard", 60);
    EXPECT_EQ(at.size(), c.pictures) << c.strikes;
    EXPECT_LE(at.back(), 0.1f * static_cast<float>(c.strikes - 1) + dt + 1e-4f) << c.strikes;
    EXPECT_FLOAT_EQ(u->maxHp - u->hp, 10.0f * static_cast<float>(c.damageSteps)) << c.strikes;
    fresh();
  }
}

TEST_F(DSkillTest, SummonUnitCastsCountTheDollBonusAndSpaceTheirStarts) {
  auto army = std::make_shared<ArmyModel>();
  army->card_id = 3001;
  army->image = "knight";
  struct Case {
    const char* image;
    float range;
    std::vector<float> starts;
  };
  const Case cases[] = {
    { "doll_bomb", 2, { 0, 1, 2 } },
    { "summon_knight", 2, { 0, 0.2f, 0.4f } },
    { "summon_knight", 0.5f, {} },
  };
  for (const Case& c : cases) {
    CardData::setArmyModel({ army });
    DefenceMain::dollbombMaxBonus = 1;
    auto s = row("summon", "SummonUnit", "AllyHead", "all", c.image);
    s->summon_unit = 3001;
    s->effect_range = c.range;
    cast(left(), s);
    std::vector<float> at;
    float now = 0;
    for (int i = 0; i < 60; ++i) {
      int made = 0;
      for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get())
        if (u->unitType == UT::ProdUnit) ++made;
      while (static_cast<int>(at.size()) < made) at.push_back(now);
      step(1, dt);
      now += dt;
    }
    ASSERT_EQ(at.size(), c.starts.size()) << c.image << " " << c.range;
    for (std::size_t k = 0; k < at.size(); ++k)
      EXPECT_NEAR(at[k], c.starts[k], dt + 1e-4f) << c.image << " unit " << k;
    DefenceMain::dollbombMaxBonus = 0;
    fresh();
  }
}

TEST_F(DSkillTest, EffectKindsReachTheUnitsTheirWordsName) {
  // An "OppoAll" buff works on the caster's side: the effect's side rule
  // has no "OppoAll".
  auto mine = soldier(left(), -5);
  auto theirs = soldier(right(), 5);
  auto s = row("buff", "AtkUp", "OppoAll", "all", "powerup", 0.5f);
  cast(left(), s);
  EXPECT_EQ(mine->buffList.size(), 1u);
  EXPECT_TRUE(theirs->buffList.empty());

  // "unit_car": a condition finds nobody, a buff reaches the car (not the
  // list's last entry, the castle).
  auto car = soldier(left(), -3, C::Car);
  auto stun = row("cond", "Stun", "AllyHead", "unit_car", "stun");
  cast(left(), stun);
  EXPECT_TRUE(car->condList.empty());
  auto carBuff = row("buff", "AtkUp", "AllyHead", "unit_car", "powerup", 0.5f);
  DefenceMain::buffDurationBonus = 3;
  cast(left(), carBuff);
  ASSERT_EQ(car->buffList.size(), 1u);
  EXPECT_EQ(mine->buffList.size(), 1u);
  // A class buff takes the row's duration without the side's bonus.
  EXPECT_FLOAT_EQ(car->buffList.back().duration - DefenceStage::t, 5);
  cast(left(), s);
  EXPECT_FLOAT_EQ(mine->buffList.back().duration - DefenceStage::t, 8);
  DefenceMain::buffDurationBonus = 0;
}

TEST_F(DSkillTest, AcidRainDoublesOnBuildingsAndKnockbackAttackRatioDependsOnTheCaster) {
  auto unit = soldier(right(), 5);
  auto wall = soldier(right(), 8, C::Sword, UT::Wall);
  auto acid = row("attack", "AttackAll", "OppoHead", "all", "acid_rain", 10.5f);
  cast(left(), acid);
  step(40, dt);
  EXPECT_FLOAT_EQ(unit->maxHp - unit->hp, 10);
  EXPECT_FLOAT_EQ(wall->maxHp - wall->hp, 20);

  // 10 damage and 10 % of the maximum HP from the left; the right caster's
  // hits leave the share out.
  struct Case {
    bool leftCaster;
    float loss;
  };
  for (const Case& c : { Case { true, 110 }, Case { false, 10 } }) {
    DMBase& caster = c.leftCaster ? left() : right();
    DMBase& struck = c.leftCaster ? right() : left();
    auto u = soldier(struck, c.leftCaster ? 5.0f : -5.0f);
    auto k = row("attack", "KnockbackAttack", "OppoHead", "all", "fireball");
    k->effect_range = 10;
    k->per_num = 0.1f;
    cast(caster, k);
    step(40, dt);
    EXPECT_FLOAT_EQ(u->maxHp - u->hp, c.loss) << c.leftCaster;
    fresh();
  }
}

TEST_F(DSkillTest, SummonWallsStepBackToTheGenerationPointAndHealsFallBackToAll) {
  auto army = std::make_shared<ArmyModel>();
  army->card_id = 3002;
  army->image = "knight";
  CardData::setArmyModel({ army });
  DefenceMain::scarecrowMaxBonus = 2;
  auto front = soldier(left(), left().genPoint + 4);
  auto wall = row("summon", "SummonWall", "AllyHead", "all", "scarecrow");
  wall->summon_unit = 3002;
  cast(left(), wall);
  std::vector<float> xs;
  for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get())
    if (u->unitType == UT::Wall) xs.push_back(u->x());
  ASSERT_EQ(xs.size(), 3u);
  const float x0 = front->x();
  EXPECT_FLOAT_EQ(xs[0], x0);
  EXPECT_FLOAT_EQ(xs[1], x0 - 3);
  EXPECT_FLOAT_EQ(xs[2], left().genPoint);
  DefenceMain::scarecrowMaxBonus = 0;

  // "minHpOrder" for two when the side holds one non-building: every unit
  // of the side is healed once.
  front->hp = 500;
  auto heal = row("heal", "Heal", "AllyHead", "minHpOrder", "heal", 100);
  heal->target_num = 2;
  cast(left(), heal);
  EXPECT_FLOAT_EQ(front->hp, 600);
}

TEST_F(DSkillTest, PictureNamesThatAreNotPlainKeysTakeTheDefaultPicture) {
  auto u = soldier(right(), 10);
  for (const char* image : { "../lightning", "Defence/lightning", "no_such_picture" }) {
    auto s = row("attack", "Attack", "OppoHead", "on", image);
    s->effect_range = 5;
    cast(left(), s);
    EXPECT_EQ(pictures("fireball"), 1) << image;
    step(40, dt);
  }
  EXPECT_FLOAT_EQ(u->maxHp - u->hp, 30) << "each still lands, by the default's times";
}

TEST_F(DSkillTest, AnEndedPictureIsHandedOutAgainPlacedAsAFreshOne) {
  soldier(right(), 10);
  auto s = row("attack", "Attack", "OppoHead", "on", "fireball");
  s->effect_range = 5;
  auto shown = [this]() -> Object* {
    for (Object* c : layer->children())
      if (c->name() == "fireball" && c->activeSelf()) return c;
    return nullptr;
  };
  cast(left(), s);
  Object* first = shown();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->findChild("ground"), nullptr);
  // The ground lies just above the picture's own depth.
  auto lift = [](Object* pic) {
    return pic->findChild("ground")->localPosition().z - pic->localPosition().z;
  };
  const float ground = lift(first);
  step(40, dt);
  EXPECT_EQ(shown(), nullptr) << "parked at its end";
  // The dry pool grew by a batch at the first cast; each cast after it
  // takes the copy parked last, the first one again, and makes none.
  auto* pools = DefenceObjectPoolManager::instance();
  ASSERT_NE(pools, nullptr);
  const std::string path = "Defence/Effect/fireball";
  EXPECT_EQ(pools->idleCopies(path), DSkillEff::kPictureBatch);
  for (std::size_t i = 1; i < DSkillEff::kPictureBatch; ++i) {
    cast(left(), s);
    EXPECT_EQ(shown(), first) << "cast " << i << ": the parked copy, not another";
    step(40, dt);
  }
  EXPECT_EQ(pools->idleCopies(path), DSkillEff::kPictureBatch) << "no copy made after the batch";
  cast(left(), s);
  EXPECT_EQ(shown(), first);
  // Placed elsewhere than at its first use, so within rounding: a creep
  // would add at least 0.0001 a use.
  EXPECT_NEAR(lift(first), ground, 1e-6) << "the ground's depth does not creep with each use";
}

TEST_F(DSkillTest, CombinationCastsTakeTheCombinationsLevelOnEveryRoad) {
  // Members held at grades 4 and 2: level 3, which the weight table makes
  // twice the base damage; the card of level 1 deals the base.
  for (auto [id, grade] : { std::pair { 1001, 4 }, std::pair { 1002, 2 } }) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = grade;
    CardData::setOne(c);
  }
  auto w = std::make_shared<WeightModel>();
  w->id = 7;
  w->level = 3;
  w->value = 2;
  CardData::setWeightModel({ w });
  auto comb = std::make_shared<CombinationModel>();
  comb->card_ids = "1001_1002";
  ASSERT_EQ(comb->getLevel(false), 3);
  auto u = soldier(right(), 10);
  for (const char* sub : { "rand", "on" }) {
    auto s = row("attack", "Attack", "OppoHead", sub, "lightning");
    s->w_base = 7;
    s->target_num = 1;
    s->effect_range = 5;
    const float before = u->hp;
    cast(left(), s);
    step(40, dt);
    EXPECT_FLOAT_EQ(before - u->hp, 10) << sub << " by card";
    const float mid = u->hp;
    step(1, dt);
    [[maybe_unused]] const DSkill c(left(), s, comb, nullptr);
    step(40, dt);
    EXPECT_FLOAT_EQ(mid - u->hp, 20) << sub << " by combination";
  }
  // A combination grants no summons.
  auto army = std::make_shared<ArmyModel>();
  army->card_id = 3001;
  army->image = "knight";
  CardData::setArmyModel({ army });
  auto summon = row("summon", "SummonUnit", "AllyHead", "all", "summon_knight");
  summon->summon_unit = 3001;
  summon->effect_range = 2;
  const int units = left().getUnitCount();
  [[maybe_unused]] const DSkill c(left(), summon, comb, nullptr);
  step(20, dt);
  EXPECT_EQ(left().getUnitCount(), units);
}

TEST_F(DSkillTest, ASummonOfNoArmyRowPlacesNothing) {
  auto s = row("summon", "SummonTotem", "AllyHead", "all", "totem");
  s->summon_unit = 4999;
  const int before = left().getUnitCount();
  cast(left(), s);
  EXPECT_EQ(left().getUnitCount(), before);
}

}  // namespace
