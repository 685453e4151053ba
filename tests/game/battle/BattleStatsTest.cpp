// The infinite run's counters, the battle bonus stats and the unit stat
// formula, without the request road.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "battle/units/DUnit.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "growth/Buf.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "modes/infinite/InfiniteBufModel.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"

namespace {

using T = InterDefence::DefenceType;
using Stat = DUnit::Stat;
using UT = DUnit::UnitType;

// The player's research. The hook set in SetUp returns this vector's address, so a test changes
// the research by assigning new rows, without touching the hook.
std::vector<ResearchRow> gRows;

// Puts the battle, card and research state and both hook sets back to their defaults before each
// test. The formulas under test read static fields, so a value left by one case would otherwise
// enter the next one's numbers.
class BattleStats : public ::testing::Test {
protected:
  void SetUp() override {
    BattleModule::reset();
    CardData::reset();
    ResearchData::reset();
    gRows.clear();
    CardHooks::get() = CardHooks {};
    CardHooks::get().playerResearchRows = [] { return &gRows; };
    BattleHooks::get() = BattleHooks {};
  }
  void TearDown() override { BattleModule::reset(); }
};

// The speeds are given in tenths: 20 becomes a Speed of 2 and 30 an AttackSpeed of 3. Id 7 is the
// one the formula test also gives its card and source.
ArmyModel army(const char* type, float hp, float atk, float def) {
  ArmyModel m;
  m.card_id = 7;
  m.type = type;
  m.base_hp = hp;
  m.base_atk = atk;
  m.base_def = def;
  m.speed = 20;
  m.attack_speed = 30;
  m.range = 4;
  return m;
}

TEST_F(BattleStats, WaveCounters) {
  // Slot 4 is outside the reward table: the write is dropped and the read gives 0, as it does for
  // slot 0.
  WaveLogic::setCntReward(4, 9);
  EXPECT_EQ(WaveLogic::getCntReward(0), 0);
  EXPECT_EQ(WaveLogic::getCntReward(4), 0);
  WaveLogic::setCntReward(2, 5);
  EXPECT_EQ(WaveLogic::getCntReward(2), 5);
  WaveLogic::init();
  EXPECT_EQ(WaveLogic::getCurWave(), 1);
  EXPECT_EQ(WaveLogic::getCntReward(2), 0);
  // The clear time is cut to whole seconds, not rounded.
  WaveLogic::setClearTime(59.9f);
  EXPECT_EQ(WaveLogic::getClearTime(), 59);

  struct Case {
    int cur, max;
    std::map<int, int> alive;
    bool over;
  };
  // The run is over when the current wave is past the last one and no wave has an enemy left. Wave
  // 3 of 3 is not over even with nobody alive, one survivor of wave 2 holds up 4 of 3, and an
  // empty map counts as nobody alive.
  const Case cases[] = {
    { 3, 3, { { 1, 0 } }, false },
    { 3, 3, { { 1, 5 } }, false },
    { 4, 3, { { 1, 0 }, { 2, 0 } }, true },
    { 4, 3, { { 1, 0 }, { 2, 1 } }, false },
    { 4, 3, {}, true },
  };
  for (const Case& c : cases) {
    WaveLogic::setCurWave(c.cur);
    WaveLogic::setMaxWave(c.max);
    DefenceMain::waveCurEnemyCount = c.alive;
    EXPECT_EQ(WaveLogic::CheckWaveEnd(), c.over) << c.cur << "/" << c.max;
  }

  // The timed advance on the last wave stops past it and changes nothing else.
  WaveLogic::setMaxWave(3);
  WaveLogic::setCurWave(3);
  WaveLogic::setWaveTime(20);
  WaveLogic::addWave(10.0f);
  EXPECT_EQ(WaveLogic::getCurWave(), 4);
  EXPECT_EQ(WaveLogic::getWaveTime(), 20);
  WaveLogic::setCurWave(1);
  // From wave 1 to 2 the 10 seconds are added to the clock: 20 + 10 = 30.
  WaveLogic::addWave(10.0f);
  EXPECT_EQ(WaveLogic::getWaveTime(), 30);
  DefenceMain::maxTime = 120;
  // The step from wave 2 to the last wave, 3, sets the clock to maxTime: 120, not 30 + 10 = 40.
  WaveLogic::addWave(10.0f);
  EXPECT_EQ(WaveLogic::getWaveTime(), 120);
}

TEST_F(BattleStats, BonusStatsSumTheResearchAndIgnoreTheOpponentsCastle) {
  // Rows of the same pair add up, 30 + 20 = 50, and a count bonus is cut to a whole number, so 1.9
  // gives 1.
  gRows = { { "castle", "hpFix", 30 },
            { "castle", "hpFix", 20 },
            { "skill", "scarecrowMax", 1.9f },
            { "", "hpFix", 100 },
            { "sword", "atkFix", 5 } };
  DefenceMain::castleAtkRatioBonus = 9;  // a stale value is reset
  DefenceMain::initBonusStat();
  EXPECT_FLOAT_EQ(DefenceMain::castleHpFixedBonus, 50);
  EXPECT_EQ(DefenceMain::scarecrowMaxBonus, 1);
  EXPECT_FLOAT_EQ(DefenceMain::castleAtkRatioBonus, 0);
  // The puzzle of type 111 is the castle HP ratio; (200 + 50) x 1.1.
  DefenceMain::castleHpRatioBonus += 0.1f;
  EXPECT_NEAR((DefenceMain::castleBaseHp + DefenceMain::castleHpFixedBonus) *
                  (1 + DefenceMain::castleHpRatioBonus),
              275.0f, 1e-3);

  // PvP: the opponent's castle and money rows add nothing, its unit rows do.
  auto castle = std::make_shared<ResearchModel>();
  castle->id = 1, castle->level = 1, castle->value1 = "castle", castle->value2 = "hpFix";
  castle->effect = 40;
  auto sword = std::make_shared<ResearchModel>();
  sword->id = 2, sword->level = 3, sword->value1 = "sword", sword->value2 = "atkFix";
  sword->effect = 7;
  auto skill = std::make_shared<ResearchModel>();
  skill->id = 3, skill->level = 1, skill->value1 = "skill", skill->value2 = "dollbombMax";
  skill->effect = 2.7f;
  ResearchData::setModel({ castle, sword, skill });
  // What the opponent holds is just an id and a level; effect and target come from the
  // ResearchData row that matches both.
  auto held = [](int id, int level) {
    auto r = std::make_shared<Research>();
    r->research_id = id, r->level = level;
    return r;
  };
  InterDefence::type = T::PVP;
  // Research 2 at level 9 has no row and adds nothing, so the sword bonus stays at 7. The castle's
  // 40 is left out, and the player's own 50 is not doubled by the second initBonusStat.
  InterDefence::oppoResearchList = { held(1, 1), held(2, 3), held(3, 1), held(2, 9) };
  DefenceMain::initBonusStat();
  EXPECT_FLOAT_EQ(DefenceMain::castleHpFixedBonus, 50);
  EXPECT_FLOAT_EQ(DefenceMain::pvpEnemySwordAtkFixBonus, 7);
  EXPECT_EQ(DefenceMain::pvpEnemyDollbombMaxBonus, 2);
}

TEST_F(BattleStats, FormulaBranches) {
  // A player's sword unit: (100 + 10) x (1 + 0.1 + 0.07) + 5 + 20 = 153.7.
  gRows = { { "sword", "atkFix", 10 },
            { "sword", "atkRatio", 0.1f },
            { "all", "atkRatio", 0.07f } };
  // The id ties the parts together: the source's targetId 7 finds this card, and its costume and
  // equip1 lead to the two hooks below.
  auto card = std::make_shared<Card>();
  card->card_id = 7;
  card->costume = 2;
  card->equip1 = 11;
  CardData::setOne(card);
  CardHooks::get().getCostumeModel = [](int) -> std::optional<CostumeInfo> {
    CostumeInfo c;
    c.cos_bonus2 = "base_atk";
    c.value2 = 5;
    return c;
  };
  CardHooks::get().findEquip = [](int, bool) -> std::optional<EquipPiece> {
    return EquipPiece { 1, 20 };
  };
  const ArmyModel sword = army("sword", 200, 100, 50);
  DUnit::SourceCard src;
  src.targetId = 7;
  InterDefence::type = T::DEFENCE;
  // The fourth argument is the player's side, the last one a revived copy. The ratios are summed
  // before they multiply, 110 x 1.17 = 128.7, and the costume's 5 and the equipment's 20 are added
  // after that, untouched by the ratio.
  auto l = DUnit::computeBaseStats(sword, src, 0, true, UT::Unit, false);
  EXPECT_NEAR(l.stat[Stat::Attack], 153.7f, 1e-3);
  EXPECT_FLOAT_EQ(l.stat[Stat::Speed], 2);
  EXPECT_FLOAT_EQ(l.stat[Stat::AttackSpeed], 3);
  // Buildings of the player get none of it; a scarecrow wall its HP ratio.
  DefenceMain::scarecrowHpRatioBonus = 0.5f;
  // The wall's HP stays at 200 although the scarecrow bonus is set: that bonus goes by the image
  // name, which the next case changes to get 200 x 1.5 = 300.
  auto wall = DUnit::computeBaseStats(sword, src, 0, true, UT::Wall, false);
  EXPECT_FLOAT_EQ(wall.stat[Stat::Attack], 100);
  EXPECT_FLOAT_EQ(wall.maxHp, 200);
  ArmyModel scarecrow = sword;
  scarecrow.image = "scarecrow";
  EXPECT_FLOAT_EQ(DUnit::computeBaseStats(scarecrow, src, 0, true, UT::Wall, false).maxHp, 300);

  // The tutorial battle: base values, and a revived copy starts full.
  InterDefence::type = T::TUTORIAL;
  auto t = DUnit::computeBaseStats(sword, src, 0, true, UT::Unit, true);
  EXPECT_FLOAT_EQ(t.stat[Stat::Attack], 100);
  EXPECT_FLOAT_EQ(t.hp, 200);
  // A tutorial stage's player unit: the tower rate (1 outside the tower).
  InterDefence::type = T::DEFENCE;
  // This flag is separate from the TUTORIAL type: the mode is still DEFENCE, yet the unit that had
  // 153.7 attack now has its base 100.
  InterDefence::isTutorial = true;
  EXPECT_FLOAT_EQ(DUnit::computeBaseStats(sword, src, 0, true, UT::Unit, false).stat[Stat::Attack],
                  100);
  InterDefence::isTutorial = false;

  // Enemies: a stage enemy has its base values, a tower enemy the rate,
  // an infinite enemy of wave 3 one plus its wave rate, from wave 6 the base.
  EXPECT_FLOAT_EQ(DUnit::computeBaseStats(sword, src, 0, false, UT::Unit, false).maxHp, 200);
  InterDefence::type = T::TOWER;
  BattleHooks::get().towerEnhanceRate = [] { return 1.5f; };
  // 200 x 1.5 = 300, and here a revived copy starts with half of it, unlike in the tutorial
  // battle.
  auto tower = DUnit::computeBaseStats(sword, src, 0, false, UT::Unit, true);
  EXPECT_FLOAT_EQ(tower.maxHp, 300);
  EXPECT_FLOAT_EQ(tower.hp, 150);
  InterDefence::type = T::INFINITE;
  auto floor = std::make_shared<InfiniteInfoModel>();
  floor->enhance_wave3 = 0.25f;
  InterDefence::infiniteInfoModel = floor;
  // Wave 3 picks enhance_wave3: 50 x (1 + 0.25) = 62.5.
  WaveLogic::setCurWave(3);
  EXPECT_FLOAT_EQ(
      DUnit::computeBaseStats(sword, src, 0, false, UT::Unit, false).stat[Stat::Defence], 62.5f);
  WaveLogic::setCurWave(6);
  EXPECT_FLOAT_EQ(
      DUnit::computeBaseStats(sword, src, 0, false, UT::Unit, false).stat[Stat::Defence], 50);

  // Infinite buffs of the player: atkSpd "up" 0.1 lengthens the interval.
  auto buf = std::make_shared<InfiniteBufModel>();
  buf->buf_idx1 = "sword", buf->buf_idx2 = "atkSpd", buf->buf_idx3 = "up", buf->value = 0.1f;
  // The null entry must be skipped. The sword's interval goes from 3 to 3 x 1.1 = 3.3.
  InterDefence::setInfiniteBufModelList({ buf, nullptr });
  EXPECT_NEAR(DUnit::computeBaseStats(sword, src, 0, true, UT::Unit, false).stat[Stat::AttackSpeed],
              3.3f, 1e-4);

  // PvP opponent: class bonuses on the Unit type; half HP for a revived copy.
  InterDefence::type = T::PVP;
  InterDefence::setInfiniteBufModelList({});
  DefenceMain::pvpEnemyUnitHpFixedBonus = 10;
  DefenceMain::pvpEnemySwordAtkFixBonus = 20;
  DefenceMain::pvpEnemySwordAtkRatioBonus = 0.5f;
  // HP is 200 + 10 = 210, halved to 105 for the revived copy; attack is (100 + 20) x 1.5 = 180.
  auto p = DUnit::computeBaseStats(sword, src, 0, false, UT::Unit, true);
  EXPECT_FLOAT_EQ(p.maxHp, 210);
  EXPECT_FLOAT_EQ(p.hp, 105);
  EXPECT_FLOAT_EQ(p.stat[Stat::Attack], 180);
  // A totem takes the HP bonus, which is for units in general, but not the sword bonuses, so its
  // attack stays at 100.
  auto pTotem = DUnit::computeBaseStats(sword, src, 0, false, UT::Totem, false);
  EXPECT_FLOAT_EQ(pTotem.stat[Stat::Attack], 100);
  EXPECT_FLOAT_EQ(pTotem.maxHp, 210);
}

TEST_F(BattleStats, OpponentBanquetBuffsAndInterDefenceReset) {
  EXPECT_FLOAT_EQ(InterDefence::getOppoBanqBufType(1), 0);
  std::vector<std::shared_ptr<BufModel>> rows;
  for (auto [id, value] : { std::pair(1, 5.0f), std::pair(2, 10.0f) }) {
    auto r = std::make_shared<BufModel>();
    r->id = id, r->value = value;
    rows.push_back(r);
  }
  PlayerData::setModel<BufModel>(rows);
  // A buff held twice counts twice: 5 + 5 + 10 = 20.
  for (int id : { 1, 1, 2, 3 }) {  // 3 has no row
    auto b = std::make_shared<Buf>();
    b->buf_id = id;
    InterDefence::oppoBufList.push_back(b);
  }
  EXPECT_FLOAT_EQ(InterDefence::getOppoBanqBufType(1), 20);
  EXPECT_FLOAT_EQ(InterDefence::getOppoBanqBufType(7), 20) << "the type selects nothing";
  PlayerData::reset();
  InterDefence::playerCardList = { std::make_shared<Card>() };
  InterDefence::stageName = "kept";
  InterDefence::onDefence = false;
  // Resets the battle's own fields, here onDefence and the map, but must keep the player's deck.
  InterDefence::initInterDefence();
  EXPECT_TRUE(InterDefence::onDefence);
  EXPECT_EQ(InterDefence::playerCardList.size(), 1u);
  EXPECT_FALSE(InterDefence::map);
}

}  // namespace
