// A side: income, money cap, kill bonus, the ordered unit list, kills and
// their objectives, castle levels, positions and base buffs.

#include <cmath>

#include "LaneFixture.h"
#include "battle/skills/DTrait.h"
#include "cards/TraitModel.h"
#include "protocol/Value.h"

namespace {

using namespace lanetest;

// Runs on the two lanes of the shared lane fixture, where left() is the player's side and right()
// the enemy's. The tests put units on a side, move, tick or kill them, and then read the side's
// list and counters or DefenceMain's static results. Tests that need a fresh side build their own
// DMBase after setting the mode, because prepare reads it.
class DMBaseTest : public LaneTest {};

// Follows nextUnit from the head, so the front unit comes first: the largest x on the left side,
// the smallest on the right.
std::vector<float> xsFromHead(const DMBase& side) {
  std::vector<float> xs;
  for (const DUnit* u = side.headUnit.get(); u; u = u->nextUnit.get()) xs.push_back(u->x());
  return xs;
}

TEST_F(DMBaseTest, IncomeByDeckSizeSectionTutorialAndVip) {
  struct Case {
    const char* what;
    int cards;
    int section;
    bool tutorialDeck;
    bool tutorialStage;
    int vip;
    bool testMode;
    float mps;
  };
  // Each card is worth 0.05, between a floor of 0.3 and a full 0.6. Eight cards give 0.4, two
  // would give 0.1 and are lifted to 0.3, and 15 count as 12. VIP penalty 2 makes 8 cards count as
  // 10, so 0.5.
  const Case cases[] = {
    { "12 cards: full income", 12, 5, false, false, 0, false, 0.6f },
    { "15 cards: no more", 15, 5, false, false, 0, false, 0.6f },
    { "8 cards", 8, 5, false, false, 0, false, 0.4f },
    { "2 cards: the floor", 2, 5, false, false, 0, false, 0.3f },
    { "section 1 always 0.6", 2, 1, false, false, 0, false, 0.6f },
    { "tutorial deck on the tutorial stage", 3, MapData::tutorialSectionId, true, true, 0, false,
      2.18f },
    { "tutorial deck elsewhere", 8, 5, true, false, 0, false, 0.4f },
    { "VIP penalty 2 counts two cards more", 8, 5, false, false, 2, false, 0.5f },
    { "VIP penalty 1", 8, 5, false, false, 1, false, 0.45f },
    { "VIP penalty 3 is no penalty", 8, 5, false, false, 3, false, 0.4f },
    { "the test tool ignores VIP", 8, 5, false, false, 2, true, 0.4f },
  };
  for (const Case& c : cases) {
    InterDefence::sectionId = c.section;
    InterDefence::isTutorial = c.tutorialStage;
    InterDefence::isTestMode = c.testMode;
    // The value is copied into the hook, which is stored beyond this loop step and must not refer
    // to the row.
    BattleHooks::get().vipDeployPenalty = [v = c.vip] { return v; };
    DMBase side(true);
    side.prepare();
    side.initMPS(c.cards, c.tutorialDeck);
    EXPECT_NEAR(side.moneyPerSecond, c.mps, 1e-5f) << c.what;
  }
}

TEST_F(DMBaseTest, MoneyCapByBonusModeAndSide) {
  struct Case {
    const char* what;
    Type type;
    bool leftSide;
    float bonus;
    float cap;
  };
  // The cap is 10 plus the bonus: 10 + 3 = 13, while 10 + 8 = 18 is cut to 16. With the same bonus
  // of 3, the tower has 80 and the tutorial mode 0.
  const Case cases[] = {
    { "bonus 3", Type::DEFENCE, true, 3, 13 },
    { "bonus 8 meets the limit", Type::DEFENCE, true, 8, 16 },
    { "tower", Type::TOWER, true, 3, 80 },
    { "tutorial mode", Type::TUTORIAL, true, 3, 0 },
    { "the enemy gets no bonus", Type::DEFENCE, false, 3, 10 },
  };
  for (const Case& c : cases) {
    InterDefence::type = c.type;
    DefenceMain::moneyMaxBonus = c.bonus;
    DMBase side(c.leftSide);
    side.initDefenceBase();
    EXPECT_FLOAT_EQ(side.getMaxMoney(), c.cap) << c.what;
  }
}

TEST_F(DMBaseTest, KillBonusEveryNthEnemyUpToTheCap) {
  struct Case {
    const char* what;
    int every;
    float startMoney;
    int kills;
    float money;
  };
  // The table pays 2 per bonus; the player's cap is 10.
  const Case cases[] = {
    { "every 3rd of 7", 3, 0, 7, 4 },    { "every one", 1, 0, 3, 6 },
    { "0 never pays", 0, 0, 5, 0 },      { "a payment stops at the cap", 1, 9, 1, 10 },
    { "none at the cap", 1, 10, 2, 10 },
  };
  for (const Case& c : cases) {
    // The lanes are shared by all rows, so prepare must set the kill count back. The start money
    // is set after it, because prepare writes the money itself.
    left().prepare();
    right().prepare();
    right().killBonusCount = c.every;
    left().money = c.startMoney;
    // A kill on the right side pays the left one. The temporary pointer from placed lives to the
    // end of this statement, so the unit exists for the whole call.
    for (int i = 0; i < c.kills; ++i) right().kill(placed(right(), 10.0f + i).get());
    EXPECT_FLOAT_EQ(left().money, c.money) << c.what;
    EXPECT_EQ(right().cnt_kill_unit, c.kills) << c.what;
  }
}

// One re-sort after many units moved: the passes run from the tail, each
// unit moving ahead past those it is ahead of, the walk going on with the
// unit that stood in front of it; the chain is then linked both ways.
TEST_F(DMBaseTest, OneReSortAfterManyMovesLinksTheChainBothWays) {
  std::vector<std::shared_ptr<DUnit>> units;
  for (int i = 0; i < 7; ++i) units.push_back(placed(left(), 7.0f - static_cast<float>(i)));
  const float moved[] = { 1, 5, 2, 6, 3, 6, 0.5f };
  // Moves the pictures directly. The list does not learn of it until sortAll runs.
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i]->getSpineObject()->setPosition({ moved[i], 0, 0 });
  left().sortAll();
  std::vector<DUnit*> order;
  for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get()) order.push_back(u);
  // One pass is not a full sort: the places now read 6, 5, 1, 2, 6, 3, 0.5. Unit 5 passes unit 4
  // but stops behind unit 3, which is equally far at 6; unit 3 then passes units 2, 1 and 0, and
  // unit 1 passes unit 0.
  const std::vector<DUnit*> expected { units[3].get(), units[1].get(), units[0].get(),
                                       units[2].get(), units[5].get(), units[4].get(),
                                       units[6].get() };
  EXPECT_EQ(order, expected);
  EXPECT_EQ(left().tailUnit, units[6].get());
  EXPECT_EQ(left().headUnit->prevUnit, nullptr);
  std::vector<DUnit*> back;
  // tailUnit and prevUnit are plain pointers. Ownership runs forward, from headUnit along
  // nextUnit, so this walk checks links that keep nothing alive.
  for (DUnit* u = left().tailUnit; u; u = u->prevUnit) back.push_back(u);
  EXPECT_EQ(back, std::vector<DUnit*>(expected.rbegin(), expected.rend()));
  // Only the chain and this test hold the units.
  for (const auto& u : units) EXPECT_EQ(u.use_count(), 2);
}

// Two units whose time runs out die in their own ticks, one after the
// other. With no scene running the battle's routines, only the lane owned
// them (the test keeps no reference, not even a weak one, which would keep
// their memory), and the walk itself holds no unit: it still steps on from
// both, and ticks every unit in front of them once.
TEST_F(DMBaseTest, TheWalkStepsOnFromUnitsThatDieInTheirOwnTicks) {
  // Plain pointers on purpose. After the update the entries 3 and 4 may point to freed units, so
  // the checks below read the units 0 to 2 and never those two.
  std::vector<DUnit*> lane;
  for (int i = 0; i < 5; ++i)
    lane.push_back(placed(left(), 10.0f - static_cast<float>(i), UT::Wall).get());
  for (DUnit* u : { lane[3], lane[4] }) {
    // The timer is already past the life time, so the next tick ends the unit.
    u->lifeTime = 1;
    u->liveTimer = 2;
  }
  ASSERT_EQ(left().tailUnit, lane[4]);
  left().updateUnit(0.25f);
  EXPECT_EQ(left().tailUnit, lane[2]);
  EXPECT_EQ(left().getUnitCount(), 3);
  // Exactly one step of 0.25 shows that no unit was skipped and none was ticked twice after the
  // two deaths.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(lane[i]->liveTimer, 0.25f) << i;
}

TEST_F(DMBaseTest, TheListRunsFromTheFrontAndKeepsTheOrderOfEqualPlaces) {
  placed(left(), 1);
  placed(left(), 5);
  placed(left(), 3);
  auto first = placed(left(), 4);
  auto second = placed(left(), 4);
  EXPECT_EQ(xsFromHead(left()), (std::vector<float> { 5, 4, 4, 3, 1 }));
  EXPECT_EQ(first->nextUnit, second);
  // Sorting again after moves keeps the earlier of two equal places in front.
  second->getSpineObject()->setPosition({ 4, 0, 0 });
  left().sortAll();
  EXPECT_EQ(first->nextUnit, second);
  // A pass moves units forward only, so a unit that fell back is passed by
  // those behind it over the next frames' passes.
  first->getSpineObject()->setPosition({ 0.5f, 0, 0 });
  left().sortAll();
  // The unit at 0.5 falls back one place per pass: first the one at 4 passes it, then the one at
  // 3, then the one at 1.
  EXPECT_EQ(xsFromHead(left()), (std::vector<float> { 5, 4, 0.5f, 3, 1 }));
  left().sortAll();
  left().sortAll();
  EXPECT_EQ(xsFromHead(left()), (std::vector<float> { 5, 4, 3, 1, 0.5f }));
  EXPECT_EQ(left().tailUnit, first.get());

  placed(right(), 7);
  placed(right(), 2);
  placed(right(), 9);
  EXPECT_EQ(xsFromHead(right()), (std::vector<float> { 2, 7, 9 }));
  // Five units on the left and three on the right.
  EXPECT_EQ(DefenceMain::getTotalObjectCount(), 8);
  DefenceMain::MAX_OBJECT_NUM = 8;
  // Reaching the limit already counts as full: 8 of 8 is the maximum, 8 of 9 is not.
  EXPECT_TRUE(DefenceMain::isMaxObjectNum());
  DefenceMain::MAX_OBJECT_NUM = 9;
  EXPECT_FALSE(DefenceMain::isMaxObjectNum());
}

TEST_F(DMBaseTest, ArmyByNumberSkipsBuildingsReachesTheTailAndFallsBackToTheHead) {
  EXPECT_EQ(left().getArmyByNum(0), nullptr);
  auto wall = placed(left(), 9, UT::Wall);
  auto a = placed(left(), 8);
  auto prod = placed(left(), 6, UT::ProdUnit);
  auto b = placed(left(), 4);
  // The wall at the head is skipped, so number 0 is the unit behind it. A ProdUnit counts as army.
  EXPECT_EQ(left().getArmyByNum(0), a.get());
  EXPECT_EQ(left().getArmyByNum(1), prod.get());
  EXPECT_EQ(left().getArmyByNum(2), b.get());
  // There are three army units, numbers 0 to 2. A number past them gives the head, even though
  // that is a wall here; getUnitByNum gives null past its end instead.
  EXPECT_EQ(left().getArmyByNum(3), wall.get());
  EXPECT_EQ(left().getUnitByNum(3), b.get());
  EXPECT_EQ(left().getUnitByNum(4), nullptr);
  EXPECT_EQ(left().getUnitCount(), 4);
  EXPECT_EQ(left().getArmyCount(), 3);
  // Narrower than the army count: the ProdUnit is left out too, which leaves a and b.
  EXPECT_EQ(left().getPvpDeployArmyCount(), 2);
}

TEST_F(DMBaseTest, KillUnlinksButTheDeadKeepsItsLinks) {
  auto a = placed(right(), 1);
  auto b = placed(right(), 2);
  auto c = placed(right(), 3);
  right().kill(b.get());
  EXPECT_EQ(a->nextUnit, c);
  EXPECT_EQ(c->prevUnit, a.get());
  // The dead unit still points to both neighbours, so a walk that stands on it can step on.
  EXPECT_EQ(b->nextUnit, c);
  EXPECT_EQ(b->prevUnit, a.get());
  EXPECT_EQ(b->getState(), DUnit::UnitState::Die);
  right().kill(c.get());
  // Killing the last unit moves the tail to the one in front of it; killing the final one must
  // clear head and tail together.
  EXPECT_EQ(right().tailUnit, a.get());
  right().kill(a.get());
  EXPECT_EQ(right().headUnit, nullptr);
  EXPECT_EQ(right().tailUnit, nullptr);
  EXPECT_EQ(right().unitDeadCount, 3);
}

TEST_F(DMBaseTest, KillTargetsOfObjectivesFourAndFive) {
  auto army = [](int id) {
    auto m = std::make_shared<ArmyModel>();
    m->card_id = id;
    return m;
  };
  // Gives the unit a model with nothing but an id, which is what the kill targets are matched by.
  auto kill = [&](int id) {
    auto u = placed(right(), 5);
    u->model = army(id);
    right().kill(u.get());
  };
  InterDefence::defenceType = 4;
  DefenceMain::reqKillTarget = { { 101, 1 }, { 205, 3 } };
  kill(101);
  // The second kill of 101 must leave its count at 0 and not take it below.
  kill(101);
  kill(205);
  EXPECT_EQ(DefenceMain::reqKillTarget[101], 0);
  EXPECT_EQ(DefenceMain::reqKillTarget[205], 2);
  EXPECT_FALSE(DefenceMain::checkReqKillTarget());
  // Under objective 4 the kills lower the counts without setting the boss flag. Under 5 the flag
  // is set once the last count reaches 0.
  EXPECT_FALSE(DefenceMain::is_kill_boss);

  InterDefence::defenceType = 5;
  kill(205);
  // An id that is not among the targets changes nothing, so 205 still needs one more kill.
  kill(999);
  EXPECT_FALSE(DefenceMain::is_kill_boss);
  kill(205);
  EXPECT_TRUE(DefenceMain::checkReqKillTarget());
  EXPECT_TRUE(DefenceMain::is_kill_boss);

  right().castle = placed(right(), 20, UT::Castle);
  right().kill(right().castle.get());
  EXPECT_TRUE(DefenceMain::is_kill_castle);
  // The three kills under each objective make 6. The castle's fall sets its own flag and is not
  // counted as a killed unit.
  EXPECT_EQ(right().cnt_kill_unit, 6);
}

TEST_F(DMBaseTest, TheEnemyCastleFallStartsTheTutorialStageFadeOut) {
  right().castle = placed(right(), 20, UT::Castle);
  right().kill(right().castle.get());
  EXPECT_FALSE(left().isPlayFadeOut);  // not the tutorial stage

  InterDefence::isTutorial = true;
  InterDefence::sectionId = MapData::tutorialSectionId;
  // Needs a new castle, since the first one is already dead.
  right().castle = placed(right(), 20, UT::Castle);
  right().kill(right().castle.get());
  // The enemy's castle falls, but the fade is played by the player's side.
  EXPECT_TRUE(left().isPlayFadeOut);
  // The death animation runs on track 2, while the animation on track 1 keeps looping below it.
  EXPECT_EQ(right().castle->sa->state().current(2)->animationName(), "die");
  EXPECT_TRUE(right().castle->sa->state().current(1)->loop());
}

TEST_F(DMBaseTest, AFallWhileTheSkipsFadeRunsLeavesTheTutorialsEndToTheFade) {
  InterDefence::isTutorial = true;
  InterDefence::sectionId = MapData::tutorialSectionId;
  // Stands for a fade that is already running. The castle's fall must then neither set a result
  // nor enter the result state.
  left().isPlayFadeOut = true;
  right().castle = placed(right(), 20, UT::Castle);
  right().kill(right().castle.get());
  EXPECT_EQ(DefenceMain::result, DefenceMain::DefenceResult::None);
  EXPECT_NE(DefenceMain::state, DefenceMain::DefenceState::Result);
}

TEST_F(DMBaseTest, CastleLevelStaysWithinTheTable) {
  struct Case {
    const char* what;
    bool levelRow;
    int carried;
    int level;
    int maxLevel;
    float cost;
    float mps;
  };
  // Income 0.6 plus 0.1 per level above 1; upgrade cost 10 per level.
  const Case cases[] = {
    { "wave 2 carries level 1", true, 1, 1, 8, 10, 0.6f },
    { "wave 2 carries level 3", true, 3, 3, 8, 30, 0.8f },
    { "a carried level past the top", true, 12, 8, 8, 80, 1.3f },
    { "a carried level 0", true, 0, 1, 8, 10, 0.6f },
    { "no level row", false, 3, 1, 0, 0, 0.6f },
  };
  for (const Case& c : cases) {
    auto rows = standardBase();
    if (!c.levelRow) std::erase_if(rows, [](const BaseRow& r) { return r.id == 6; });
    defenceBase(rows);
    InterDefence::type = Type::INFINITE;
    WaveLogic::setCurWave(2);
    // The carried level and money must be in WaveLogic before prepare, which takes them over in an
    // infinite run that is past its first wave.
    WaveLogic::setRemainCastleLevel(c.carried);
    WaveLogic::setRemainMoney(4);
    DMBase side(true);
    side.prepare();
    EXPECT_EQ(side.level, c.level) << c.what;
    EXPECT_EQ(side.maxLevel, c.maxLevel) << c.what;
    EXPECT_FLOAT_EQ(side.getUpgradeCost(), c.cost) << c.what;
    EXPECT_NEAR(side.getMPS(), c.mps, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(side.money, 4) << c.what;
    EXPECT_EQ(side.isMaxLevel(), c.level >= c.maxLevel) << c.what;
  }
}

TEST_F(DMBaseTest, PositionsByModeAndSide) {
  struct Case {
    Type type;
    bool leftSide;
    float castle, gen, knock, spread0, spread5;
  };
  // maxCameraX 30.
  const Case cases[] = {
    { Type::DEFENCE, true, -28.5f, -25.5f, 0, 0, 0 },
    { Type::DEFENCE, false, 28.5f, 25.5f, 28.5f, 0, 0 },
    { Type::TOWER, false, 28.5f, 33.5f, 28.5f, 0, 0 },
    { Type::PVP, true, -28.5f, -43.5f, -29.5f, -43.5f, -18.5f },
    { Type::PVP, false, 28.5f, 43.5f, 28.5f, 43.5f, 18.5f },
    { Type::TUTORIAL, true, -28.5f, -43.5f, -29.5f, -43.5f, -18.5f },
  };
  for (const Case& c : cases) {
    InterDefence::type = c.type;
    DMBase side(c.leftSide);
    side.prepare();
    // The row number comes from the address, which works because c is a reference into the array
    // and not a copy.
    const int i = static_cast<int>(&c - cases);
    EXPECT_FLOAT_EQ(side.castlePoint, c.castle) << i;
    EXPECT_FLOAT_EQ(side.genPoint, c.gen) << i;
    EXPECT_FLOAT_EQ(side.maxKnockbackPoint, c.knock) << i;
    EXPECT_FLOAT_EQ(side.pvpGenPoint[0], c.spread0) << i;
    EXPECT_FLOAT_EQ(side.pvpGenPoint[5], c.spread5) << i;
  }
  // The castle's width moves the generation point: 2 widths ahead.
  InterDefence::type = Type::DEFENCE;
  left().prepare();
  left().setCastle(picture(left().castlePoint));
  EXPECT_FLOAT_EQ(left().castle->width, 1);
  // Without a castle picture the point was 3 ahead, at -25.5. With a width of 1 it is -28.5 + 2 x
  // 1 = -26.5.
  EXPECT_FLOAT_EQ(left().genPoint, -26.5f);
  EXPECT_FLOAT_EQ(left().getBound(), -27.0f);
}

TEST_F(DMBaseTest, StageStartMoneyAndCastleCoolDown) {
  DefenceMain::moneyStartBonus = 3;
  DefenceMain::castleCoolRatioBonus = -0.25f;
  left().prepare();
  EXPECT_FLOAT_EQ(left().money, 3);
  // The ratio of -0.25 shortens a cooldown of 60 to 45. The castle's first attack has to wait the
  // full time, and update counts it down.
  EXPECT_FLOAT_EQ(left().castleAtkCoolTime, 45);
  EXPECT_FLOAT_EQ(left().curAtkCool, 45);
  left().update(1.5f);
  EXPECT_FLOAT_EQ(left().curAtkCool, 43.5f);

  InterDefence::type = Type::TOWER;
  BattleHooks::get().towerProgress = [] {
    return std::optional<BattleHooks::TowerProgress>({ 1, 1, 95 });
  };
  DMBase tower(true);
  tower.prepare();
  // The 95 carried from the last tower floor is cut to the tower's money cap of 80.
  EXPECT_FLOAT_EQ(tower.money, 80);
}

TEST_F(DMBaseTest, InfiniteWavesAreCountedByTheUnitsWave) {
  InterDefence::type = Type::INFINITE;
  WaveLogic::setCurWave(2);
  WaveLogic::setMaxWave(3);
  WaveLogic::setWaveTime(40);
  // Wave 1 has one of its two enemies left and wave 2 its single one, so each kill below empties a
  // wave.
  DefenceMain::waveTotalEnemycount = { { 1, 2 }, { 2, 1 } };
  DefenceMain::waveCurEnemyCount = { { 1, 1 }, { 2, 1 } };
  std::vector<std::pair<int, int>> shown;
  BattleUiHooks::get().setTextWave = [&](int alive, int total) {
    shown.emplace_back(alive, total);
  };
  auto early = placed(right(), 5);
  early->waveId = 1;
  right().kill(early.get());
  EXPECT_EQ(DefenceMain::waveCurEnemyCount[1], 0);
  EXPECT_FLOAT_EQ(WaveLogic::getWaveTime(), 40);  // an earlier wave ends nothing

  auto current = placed(right(), 6);
  current->waveId = 2;
  right().kill(current.get());
  EXPECT_EQ(DefenceMain::waveCurEnemyCount[2], 0);
  // The killed unit belonged to the current wave, 2 of 3, and was its last one, so the clock drops
  // from 40 to 0.
  EXPECT_FLOAT_EQ(WaveLogic::getWaveTime(), 0);  // not the last wave: the clock moves on
  // The display gets the numbers of the killed unit's own wave: first 0 of 2 for wave 1, then 0 of
  // 1 for wave 2.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>> { { 0, 2 }, { 0, 1 } }));
}

TEST_F(DMBaseTest, EventKillListsThroughTheLobbySlots) {
  auto v = [](const char* key, const char* value) {
    auto r = std::make_shared<V>();
    r->key = key;
    r->value = value;
    return r;
  };
  // The killed unit has id 7. Entries are split at the commas and compared whole, so "7, 8" and
  // "8,7" match, while "x7" and "77" do not.
  Value::setValueModel({ v("ValueEventMonId1", "7, 8"), v("ValueEventMonId2", "x7,9"),
                         v("ValueEventMonId3", "77"), v("ValueEventDefenceMonId", "8,7") });
  auto kill = [&] {
    auto u = placed(right(), 5);
    auto m = std::make_shared<ArmyModel>();
    m->card_id = 7;
    u->model = m;
    right().kill(u.get());
  };
  kill();  // no event list: nothing counted
  EXPECT_EQ(right().cnt_fun3_unit1 + right().cnt_event_unit, 0);
  std::string askedFor;
  BattleHooks::get().isEventActive = [&](const std::string& key, bool) {
    askedFor = key;
    return true;
  };
  BattleHooks::get().isEndEventStage = [] { return false; };
  kill();
  // The hook keeps the last key it was asked for.
  EXPECT_EQ(askedFor, "fun3");
  EXPECT_EQ(right().cnt_fun3_unit1, 1);
  EXPECT_EQ(right().cnt_fun3_unit2, 0);
  EXPECT_EQ(right().cnt_fun3_unit3, 0);
  EXPECT_EQ(right().cnt_event_unit, 1);
}

TEST_F(DMBaseTest, BaseBuffsLiftTheSidesUnitsUntilTheirTraitsUnitDies) {
  auto row = std::make_shared<TraitModel>();
  row->id = 1;
  auto unit = placed(left(), 3);
  auto wall = placed(left(), 4, UT::Wall);
  unit->stat[Stat::Attack] = 100;
  wall->stat[Stat::Attack] = 100;
  // The trait belongs to the unit, so the buffs registered through it last as long as that unit
  // lives. It must also outlive the list entries that refer to it.
  DTrait trait(unit.get(), row, 0);
  left().setBaseBuffStat("BaseBuff", "AtkUp", 0, 0.1f, &trait);
  left().setBaseBuffStat("BaseDebuff", "DefDown", 0, 0.2f, &trait);
  left().setBaseBuffStat("Buff", "AtkUp", 0, 5, &trait);  // not a base buff: dropped
  EXPECT_EQ(left().baseBuffList.size(), 2u);
  // Counts the two accepted buffs; the dropped one below the name "Buff" does not raise it.
  EXPECT_EQ(trait.curNest, 2);
  // 100 x (1 + 0.1) = 110, while the wall, a building, keeps its 100.
  EXPECT_FLOAT_EQ(unit->getStat(Stat::Attack), 110);
  EXPECT_FLOAT_EQ(wall->getStat(Stat::Attack), 100);
  // A "Down" buff is given as a positive 0.2 and counted as negative.
  EXPECT_FLOAT_EQ(left().getBaseBuffStat(Stat::Defence), -0.2f);
  // While the trait's unit lives, the clean-up must remove nothing.
  left().updateBaseBuff();
  EXPECT_EQ(left().baseBuffList.size(), 2u);
  // The test's own pointer keeps the unit's memory after the kill, so the trait can still be asked
  // whether its unit is dead.
  left().kill(unit.get());
  left().updateBaseBuff();
  EXPECT_TRUE(left().baseBuffList.empty());
  EXPECT_FLOAT_EQ(left().getBaseBuffStat(Stat::Attack), 0);
  EXPECT_FLOAT_EQ(left().getBaseBuffStat(Stat::Defence), 0);
}

}  // namespace
