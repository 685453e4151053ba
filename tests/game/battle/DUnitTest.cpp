// A unit's effective stats, its buffs and debuffs, its place on the lane
// and its castle forms.

#include "LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DBuff.h"
#include "battle/skills/DTrait.h"
#include "cards/TraitModel.h"

namespace {

using namespace lanetest;

// Each test writes raw fields on a unit, a side or the battle-wide statics, runs one operation and
// compares the numbers it leaves. Most tests take their unit from the fixture's object() helper,
// while the castle tests call the DUnit constructors directly with a picture and a side. The
// sides, DefenceMain, InterDefence and WaveLogic live outside the unit, so a case has to set them
// before the unit reads them. Expected values are worked out by hand, except the hp of the
// army-row castle, which is compared with the row's own getHp.
class DUnitTest : public LaneTest {};

// The id is fixed at 10001 because the hasTraitId checks look for that number.
std::shared_ptr<TraitModel> traitRow(const char* type, const char* effect1) {
  auto row = std::make_shared<TraitModel>();
  row->id = 10001;
  row->type = type;
  row->effect1 = effect1;
  return row;
}

TEST_F(DUnitTest, EffectiveStatsFloorCritAndSideBonus) {
  struct Case {
    const char* what;
    UT type;
    Stat stat;
    float base, buff, side, expect;
  };
  // Outside crit, the stat is base times a factor. A buff of -0.9 gives 1 - 0.9 = 0.1, raised to
  // the floor 0.2, so 100 becomes 20. The side's 0.1 joins after the floor: 0.2 + 0.1 = 0.3 gives
  // 30, whereas adding it first would still give 20. Crit is a plain sum: 0.2 - 0.1 + 0.05 = 0.15.
  const Case cases[] = {
    { "-0.9 floors at 0.2", UT::Unit, Stat::Attack, 100, -0.9f, 0, 20 },
    { "the floor, then the side bonus", UT::Unit, Stat::Attack, 100, -0.9f, 0.1f, 30 },
    { "+0.3", UT::Unit, Stat::Defence, 50, 0.3f, 0, 65 },
    { "crit is raised additively", UT::Unit, Stat::Crit, 0.2f, 0.1f, 0, 0.3f },
    { "crit lowered", UT::Unit, Stat::Crit, 0.2f, -0.1f, 0.05f, 0.15f },
    { "produced units take the side bonus", UT::ProdUnit, Stat::Attack, 100, 0, 0.5f, 150 },
  };
  for (const Case& c : cases) {
    // The side is shared by all the cases, so the bonus of the previous row has to be wiped before
    // this one is set.
    right().baseBuffStat.fill(0);
    right().baseBuffStat[c.stat] = c.side;
    auto u = object(right(), 0, c.type);
    u->stat[c.stat] = c.base;
    u->buffStat[c.stat] = c.buff;
    EXPECT_NEAR(u->getStat(c.stat), c.expect, 1e-5f) << c.what;
  }
  // With the side bonus at 0.5 a soldier would reach 150; these five types stay at 100 because the
  // bonus does not reach them.
  for (UT building : { UT::Castle, UT::Totem, UT::Barrack, UT::Wall, UT::Trap }) {
    right().baseBuffStat[Stat::Attack] = 0.5f;
    auto u = object(right(), 0, building);
    u->stat[Stat::Attack] = 100;
    EXPECT_FLOAT_EQ(u->getStat(Stat::Attack), 100) << static_cast<int>(building);
  }
}

TEST_F(DUnitTest, BuffsAndDebuffsByTypeWordAndEffectName) {
  auto u = object(left(), 0);
  struct Case {
    const char* type;
    const char* eff;
    Stat stat;
    float delta;
  };
  // The delta carries the sign expected from the type word. An effect name that matches nothing
  // lands on Speed, and a word that is neither buff nor debuff changes nothing.
  const Case cases[] = {
    { "buff", "AtkUp", Stat::Attack, 0.3f },
    { "Buff", "AtkSpdDown", Stat::AttackSpeed, 0.2f },  // the word decides, not the name
    { "Debuff", "CritUp", Stat::Crit, -0.1f },
    { "debuff", "MoveDown", Stat::Speed, -0.25f },
    { "buff", "NoSuchEffect", Stat::Speed, 0.5f },
    { "buff", "ReduceTohitUp", Stat::ReduceTohit, 0.4f },
    { "heal", "AtkUp", Stat::Attack, 0 },
  };
  for (const Case& c : cases) {
    // One unit takes all the rows and Speed is hit twice, by -0.25 and then +0.5, so each row is
    // judged by its change and not by the total.
    const float before = u->buffStat[c.stat];
    // The amount is passed without its sign. The heal row passes 1 instead of 0, so the stat would
    // visibly move if that word were not ignored.
    u->setSkillStat(c.type, c.eff, 5, std::abs(c.delta == 0 ? 1 : c.delta), nullptr, "", nullptr,
                    true);
    EXPECT_FLOAT_EQ(u->buffStat[c.stat] - before, c.delta) << c.type << " " << c.eff;
  }
  // Seven calls leave six entries, as the heal is not stored. AtkSpdDown and NoSuchEffect came in
  // with the word buff and so count among the four buffs.
  EXPECT_EQ(u->buffList.size(), 6u);
  EXPECT_EQ(u->getBuffCount(), 4);
  EXPECT_EQ(u->getDebuffCount(), 2);
  // Removal names the stat, not the effect, and takes the positive amount again. The type word
  // picks the direction: 0.3 - 0.3 for the buff, -0.1 + 0.1 for the debuff.
  u->removeSkillStat("buff", Stat::Attack, 0.3f);
  u->removeSkillStat("Debuff", Stat::Crit, 0.1f);
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Attack], 0);
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Crit], 0);
}

TEST_F(DUnitTest, CastlesIgnoreBuffsAndImmuneDropsADebuff) {
  auto castle = object(left(), 0, UT::Castle);
  castle->setSkillStat("buff", "AtkUp", 5, 0.3f, nullptr, "", nullptr, true);
  EXPECT_TRUE(castle->buffList.empty());
  EXPECT_FLOAT_EQ(castle->buffStat[Stat::Attack], 0);

  auto u = object(left(), 0);
  u->traitList.emplace_back(u.get(), traitRow("Immune", "Debuff"), 0);
  // The trait is handed to setSkillStat as the debuff's source, and its curNest shows whether the
  // debuff was counted. The list must not grow while this reference is in use.
  DTrait& immune = u->traitList.back();
  u->setSkillStat("debuff", "AtkDown", 5, 0.3f, &immune, "", nullptr, true);
  EXPECT_TRUE(u->buffList.empty());
  EXPECT_FLOAT_EQ(u->buffStat[Stat::Attack], 0);
  EXPECT_EQ(immune.curNest, 0);
  // Immune to knockback only: the debuff lands and counts on its trait.
  auto v = object(left(), 0);
  v->traitList.emplace_back(v.get(), traitRow("Immune", "Knockback"), 0);
  v->setSkillStat("debuff", "AtkDown", 5, 0.3f, &v->traitList.back(), "", nullptr, true);
  EXPECT_FLOAT_EQ(v->buffStat[Stat::Attack], -0.3f);
  EXPECT_EQ(v->traitList.back().curNest, 1);
  EXPECT_TRUE(v->hasTraitType("Immune"));
  EXPECT_TRUE(v->hasTraitEffect("Knockback"));
  EXPECT_TRUE(v->hasTraitId(10001));
  EXPECT_FALSE(v->hasTraitId(10002));
}

TEST_F(DUnitTest, BuffIconsCountDistinctImages) {
  auto u = object(left(), 0);
  u->setSkillStat("buff", "AtkUp", 5, 0.1f, nullptr, "AtkUp", nullptr, true);
  u->setSkillStat("buff", "AtkUp", 5, 0.1f, nullptr, "AtkUp", nullptr, true);
  u->setSkillStat("buff", "DefUp", 5, 0.1f, nullptr, "DefUp", nullptr, true);
  u->setSkillStat("buff", "DefUp", 5, 0.1f, nullptr, "", nullptr, true);
  u->setSkillStat("debuff", "AtkDown", 5, 0.1f, nullptr, "AtkUp", nullptr, true);
  // The four buffs carry two named images between them, hence 2. The debuff reuses the AtkUp image
  // but is counted apart from the buffs.
  EXPECT_EQ(u->getBuffImageCount(), 2);
  EXPECT_EQ(u->getDebuffImageCount(), 1);
}

TEST_F(DUnitTest, DepthRowsByClassAndTheBoundAhead) {
  BattleRandom::seed(7);
  struct Case {
    DUnit::UnitClass cls;
    UT type;
    float lo, hi;
  };
  const Case cases[] = {
    { DUnit::UnitClass::Horse, UT::Unit, 2.75f, 3.19f },
    { DUnit::UnitClass::Car, UT::Unit, 3.2f, 3.5f },
    { DUnit::UnitClass::Sword, UT::ProdUnit, 2.0f, 2.74f },
    { DUnit::UnitClass::Bow, UT::Unit, 2.0f, 2.74f },
  };
  for (const Case& c : cases) {
    // The row is drawn at random within the class's band, so twenty units per class test the
    // limits and not one lucky draw.
    for (int i = 0; i < 20; ++i) {
      auto u = object(right(), 4, c.type);
      u->unitClass = c.cls;
      u->calcUnitPosition(false);
      const engine::Vec3 p = u->getSpineObject()->position();
      EXPECT_GE(p.y, c.lo);
      EXPECT_LE(p.y, c.hi);
      // Depth follows height: y 3.5 gives z 0 and y 2.0 gives z -1, so a unit standing lower gets
      // the smaller z.
      EXPECT_FLOAT_EQ(p.z, (3.5f - p.y) / -1.5f);
      EXPECT_FLOAT_EQ(p.x, 4);
    }
  }
  auto totem = object(right(), 4, UT::Totem);
  // A height of 1 lies outside the soldiers' rows, so the check below would notice if the totem
  // had been given one.
  totem->getSpineObject()->setPosition({ 4, 1, 1 });
  totem->calcUnitPosition(false);
  EXPECT_FLOAT_EQ(totem->getSpineObject()->position().y, 1);
  auto boss = object(right(), 4, UT::Totem);
  auto row = std::make_shared<ArmyModel>();
  row->boss_type = 2;
  boss->model = row;
  // Here the argument is true and the model's boss_type is 2, and this totem is moved to the fixed
  // height 2.1.
  boss->calcUnitPosition(true);
  EXPECT_FLOAT_EQ(boss->getSpineObject()->position().y, 2.1f);

  // Width 1: a soldier's bound is half a width ahead, a castle's one and a half.
  EXPECT_FLOAT_EQ(object(left(), 4)->getBound(), 4.5f);
  // Ahead means a lower x on the right side: 4 - 0.5 = 3.5.
  EXPECT_FLOAT_EQ(object(right(), 4)->getBound(), 3.5f);
  EXPECT_FLOAT_EQ(object(left(), 4, UT::Castle)->getBound(), 5.5f);
}

// The fixed bonus is added before the ratio is applied: hp (200 + 50) * 1.2 = 300 and range (12 +
// 2) * 1.5 = 21. Applying the ratio to the base alone would give 290 and 20. Attack has no fixed
// part here: 80 * 1.5 = 120.
TEST_F(DUnitTest, ThePlayersCastleFromTheControllersValues) {
  DefenceMain::castleBaseHp = 200;
  DefenceMain::castleHpFixedBonus = 50;
  DefenceMain::castleHpRatioBonus = 0.2f;
  DefenceMain::castleBaseAtk = 80;
  DefenceMain::castleAtkRatioBonus = 0.5f;
  DefenceMain::castleBaseRange = 12;
  DefenceMain::castleRangeFixedBonus = 2;
  DefenceMain::castleRangeRatioBonus = 0.5f;
  std::vector<float> drawn;
  // The constructor itself draws the bar, so the hook must be in place first. The sign records
  // which bar was drawn: positive for left, negative for right.
  BattleUiHooks::get().updateCastleHp = [&](bool isLeftBar, float hp, float) {
    drawn.push_back(isLeftBar ? hp : -hp);
  };
  DUnit castle(picture(-28.5f), &left());
  EXPECT_FLOAT_EQ(castle.maxHp, 300);
  EXPECT_FLOAT_EQ(castle.hp, 300);
  EXPECT_FLOAT_EQ(castle.stat[Stat::Attack], 120);
  EXPECT_FLOAT_EQ(castle.stat[Stat::Range], 21);
  EXPECT_FLOAT_EQ(castle.stat[Stat::AttackSpeed], 4);
  EXPECT_FLOAT_EQ(castle.stat[Stat::ReduceKnockback], -1);
  EXPECT_EQ(castle.grade, 1);
  EXPECT_EQ(drawn, (std::vector<float> { 300 }));

  // These values are read during construction, so they are set before the second castle is made.
  // It starts with the 120 hp left over from the waves, while its maximum is still the computed
  // 300.
  InterDefence::isTutorial = true;
  InterDefence::sectionId = MapData::tutorialSectionId;
  InterDefence::type = Type::INFINITE;
  WaveLogic::setCurWave(3);
  WaveLogic::setRemainCastleHp(120);
  DUnit tutorial(picture(28.5f), &right());
  EXPECT_FLOAT_EQ(tutorial.stat[Stat::Range], -15);
  EXPECT_FLOAT_EQ(tutorial.hp, 120);
  EXPECT_FLOAT_EQ(tutorial.maxHp, 300);
}

TEST_F(DUnitTest, AnEnemyCastleFromItsArmyRowMirrorsItsRange) {
  ArmyModel row;
  row.card_id = 9;
  row.base_hp = 500;
  row.base_atk = 40;
  row.base_def = 10;
  row.range = 8;
  row.attack_speed = 25;
  row.count_knockback = 2;
  DUnit castle(row, picture(28.5f), &right(), 1, 0);
  EXPECT_EQ(castle.unitType, UT::Castle);
  // getHp receives the same 1 and 0 as the constructor, so the check follows the row's formula and
  // not a copied number.
  EXPECT_FLOAT_EQ(castle.maxHp, row.getHp(1, 0, false, false, false));
  // A right-side castle stores its range negated, 8 as -8. The row holds attack speed in tenths,
  // so 25 becomes 2.5.
  EXPECT_FLOAT_EQ(castle.stat[Stat::Range], -8);
  EXPECT_FLOAT_EQ(castle.stat[Stat::AttackSpeed], 2.5f);
  EXPECT_EQ(castle.knockbackCount, 2);
  EXPECT_FALSE(castle.isLeft);
}

TEST_F(DUnitTest, PvpHpPoolGainsOnlyWhatTheUnitCanStillTake) {
  InterDefence::type = Type::PVP;
  auto u = object(right(), 0);
  u->maxHp = 100;
  u->hp = 50;
  // Starting at -1 means a hook that is never called fails the check, and so does a call for the
  // left bar, which would negate the 50.
  float shown = -1;
  BattleUiHooks::get().updatePvpHp = [&](bool isLeftBar, float hp, float) {
    shown = isLeftBar ? -hp : hp;
  };
  // The unit lacks 100 - 50 = 50 hp, so only 50 of the offered 80 enters the side's pool.
  u->calcHpToPvp(80);
  EXPECT_FLOAT_EQ(right().pvpHp, 50);
  EXPECT_FLOAT_EQ(shown, 50);
  u->unitType = UT::ProdUnit;
  u->calcHpToPvp(80);
  EXPECT_FLOAT_EQ(right().pvpHp, 50);
}

}  // namespace
