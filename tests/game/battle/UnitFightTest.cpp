// Units on the lane fight: states on each tick, the attack events, strikes
// and skill damage, knockback, conditions, shots, removal, and a seeded
// skirmish stepped frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DBarrier.h"
#include "battle/skills/DShot.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Asset.h"
#include "shell/SoundManager.h"

using namespace lanetest;

namespace {

using US = DUnit::UnitState;
using C = DUnit::UnitClass;
using KB = DUnit::knockbackType;

// Walk, attack with a "hit" at 0.2 s, die with an "end" at 0.3 s.
std::shared_ptr<const engine::SkeletonData> fighterSkeleton() {
  static auto data = engine::SkeletonData::decode("fighter", R"({"animations":{
      "idle":{"duration":1},"run":{"duration":1},"hit":{"duration":0.2},
      "attack":{"duration":0.4,"events":[{"time":0.2,"name":"hit"}]},
      "die":{"duration":0.4,"events":[{"time":0.3,"name":"end"}]}},"slots":["body"],"bounds":[2,4]})")
                         .data;
  return data;
}

class UnitFightTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    BattleRandom::seed(7);
    DefenceStage::reset();
    left().prepare();
    right().prepare();
  }

  // A walker of the class at lane x: 100 HP, attack 10, range 1, a 1 s
  // attack cool-down, speed 1; every strike hits and none is critical.
  std::shared_ptr<DUnit> fighter(DMBase& side, float x, C cls = C::Sword, bool add = true) {
    auto row = std::make_shared<ArmyModel>();
    row->image = "knight";
    row->action_type = "slash_down";
    engine::Object* pic = picture(x);
    auto* skel = pic->getComponent<engine::SkeletonAnimation>();
    skel->setSkeletonData(fighterSkeleton());
    skel->initialize();
    auto u = std::make_shared<DUnit>(row, pic, &side, DefenceCard(0, 1, 0), UT::Unit, false);
    u->unitClass = cls;
    u->hp = u->maxHp = 100;
    plainFighter(*u);
    pic->setPosition({ x, 0, 0 });
    if (add) side.addUnit(u);
    return u;
  }

  static void tick(DUnit& u, float dt = 0.1f) {
    DefenceStage::t += dt;
    u.update(dt);
  }
};

TEST_F(UnitFightTest, StatesFollowReachCoolDownFreezeAndStun) {
  auto a = fighter(left(), 0);
  auto foe = fighter(right(), 2.2f);  // front edge 1.7: out of reach (1)
  a->setState(US::Idle);
  tick(*a);
  EXPECT_EQ(a->getState(), US::Move);
  const float before = a->x();
  tick(*a);
  EXPECT_NEAR(a->x() - before, 0.1f, 1e-5f) << "speed 1 for 0.1 s";

  // In reach with the cool-down running: the walker stops, then attacks.
  a->getSpineObject()->setPosition({ 0.8f, 0, 0 });
  a->attackCool = 0.15f;
  tick(*a);
  EXPECT_EQ(a->getState(), US::Idle);
  tick(*a);
  EXPECT_EQ(a->getState(), US::Attack);

  // Every attack event restarts the cool-down; the last counts.
  a->buffStat[Stat::AttackSpeed] = 0.5f;
  a->spineEvent("hit");
  EXPECT_EQ(a->atkCount, 1);
  EXPECT_FLOAT_EQ(foe->hp, 90);
  a->attackCool = 0;
  a->spineEvent("shake");
  EXPECT_FLOAT_EQ(a->attackCool, 0.5f);
  a->buffStat[Stat::AttackSpeed] = 2;
  a->spineEvent("sound");
  EXPECT_FLOAT_EQ(a->attackCool, 0.1f) << "a negative cool-down becomes 0.1";
  a->spineComplete(2);
  EXPECT_EQ(a->getState(), US::Idle);

  // Freeze: no walking, still attacks what comes in reach.
  auto frozen = fighter(left(), -10);
  frozen->setState(US::Idle);
  frozen->setUnitCond("Freeze", 5, 0, nullptr, 0);
  tick(*frozen);
  EXPECT_EQ(frozen->getState(), US::Idle);
  EXPECT_FLOAT_EQ(frozen->x(), -10);
  frozen->getSpineObject()->setPosition({ 0.9f, 0, 0 });
  tick(*frozen);
  EXPECT_EQ(frozen->getState(), US::Attack);

  // A Freeze listed before a Stun: not stunned. A Stun first: nothing runs,
  // the cool-down waits.
  frozen->setUnitCond("Stun", 5, 0, nullptr, 0);
  EXPECT_EQ(frozen->checkCondCC(), 2);
  auto stunned = fighter(left(), 0.9f);
  stunned->setState(US::Idle);
  stunned->attackCool = 0.5f;
  stunned->setUnitCond("Stun", 1, 0, nullptr, 0);
  stunned->setUnitCond("Freeze", 5, 0, nullptr, 0);
  tick(*stunned);
  EXPECT_EQ(stunned->getState(), US::Stun);
  EXPECT_FLOAT_EQ(stunned->attackCool, 0.5f);

  // An unlimited life never ends; a limited one does.
  a->lifeTime = -1;
  a->liveTimer = 1e6f;
  tick(*a);
  EXPECT_FALSE(a->isRemoving());
  a->lifeTime = 1;
  tick(*a);
  EXPECT_TRUE(a->isRemoving());
}

TEST_F(UnitFightTest, StrikesHitMissAndCapCastleDamage) {
  auto a = fighter(left(), 0);
  auto t = fighter(right(), 1.2f);
  // hitProb at or below 0: every strike misses, but is counted and computed.
  t->stat[Stat::ReduceTohit] = 1;
  DAtkResult miss = t->attackBy(a.get(), nullptr);
  EXPECT_TRUE(miss.isValid);
  EXPECT_FALSE(miss.isHit);
  EXPECT_EQ(t->hitCount, 1);
  EXPECT_FLOAT_EQ(miss.finalDamage, 10);
  EXPECT_FLOAT_EQ(miss.afterHpRatio, 90);
  EXPECT_FLOAT_EQ(t->hp, 100);
  // hitProb above 1: every strike hits.
  t->stat[Stat::ReduceTohit] = -1;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(t->attackBy(a.get(), nullptr).isHit);
  EXPECT_FLOAT_EQ(t->hp, 50);
  // Out of melee reach: no strike at all.
  t->getSpineObject()->setPosition({ 5, 0, 0 });
  EXPECT_FALSE(t->attackBy(a.get(), nullptr).isValid);

  // A castle loses at most 15 % of its HP to one blow.
  auto castle = right().castle = std::make_shared<DUnit>(picture(1.2f), &right());
  castle->hp = castle->maxHp = 100;
  a->stat[Stat::Attack] = 50;
  castle->attackBy(a.get(), nullptr);
  EXPECT_FLOAT_EQ(castle->hp, 85);
}

// Units of cards above grade 4 strike with the "_s" variant of each sound.
TEST_F(UnitFightTest, StrikeSoundsOfCardsAboveGradeFourTakeTheirVariant) {
  SoundManager::init(engine::Object::create("sound")->addComponent<engine::Component>());
  const char* names[] = {
    "attack1", "attack1_s", "arrow_attack", "arrow_attack_s", "bomb", "bomb_s"
  };
  for (const char* name : names)
    SoundManager::_sounds[SoundManager::soundPath(SoundManager::kEffect, name)] =
        std::make_shared<engine::AudioClip>(name, 0.1f);
  auto four = std::make_shared<CardModel>();
  four->id = 401;
  four->grade = 4;
  auto five = std::make_shared<CardModel>();
  five->id = 501;
  five->grade = 5;
  CardData::setModel({ four, five });
  struct Case {
    C cls;
    int cardId;
    const char* sound;
  };
  const Case cases[] = {
    { C::Sword, 401, "attack1" },    { C::Sword, 501, "attack1_s" },
    { C::Bow, 401, "arrow_attack" }, { C::Bow, 501, "arrow_attack_s" },
    { C::Car, 501, "bomb_s" },
  };
  for (const Case& c : cases) {
    auto u = fighter(left(), 0, c.cls);
    auto row = std::make_shared<ArmyModel>(*u->model);
    row->card_id = c.cardId;
    u->model = row;
    u->setState(US::Attack);
    engine::AudioLog::clear();
    u->spineEvent("hit");
    std::vector<std::string> played;
    for (const auto& r : engine::AudioLog::records())
      if (r.event == engine::AudioEvent::OneShot) played.push_back(r.clip);
    EXPECT_EQ(played, std::vector<std::string> { c.sound }) << c.cardId;
  }
  SoundManager::reset();
}

TEST_F(UnitFightTest, SkillDamageByTargetAndMode) {
  struct Case {
    Type mode;
    bool castle, boss;
    float barrier, expectLoss;
  };
  const Case cases[] = {
    { Type::DEFENCE, false, false, 0, 40 },     // plain
    { Type::DEFENCE, true, false, 0, 10 },      // castle: half, at most 10 %
    { Type::INFINITE, true, false, 0, 3 },      // infinite: at most 3 %
    { Type::PVP, true, false, 0, 5 },           // then halved in PvP
    { Type::TOWER, false, true, 0, 20 },        // tower halves, no boss rule
    { Type::DEFENCE, false, true, 0, 8 },       // a boss takes a fifth
    { Type::DEFENCE, false, false, 0.25f, 30 }  // a barrier takes its share
  };
  for (const Case& c : cases) {
    InterDefence::type = c.mode;
    auto t = fighter(right(), 5, C::Sword, false);
    if (c.castle) t->unitType = UT::Castle;
    t->isBoss = c.boss;
    DBarrier* b = nullptr;
    if (c.barrier > 0) {
      b = new DBarrier(nullptr, &right());
      b->setPerRatio(c.barrier);
      t->addBarrierEntry("shield", b);
    }
    t->attackBySkill(40, "", 0);
    EXPECT_FLOAT_EQ(100 - t->hp, c.expectLoss) << static_cast<int>(c.mode) << c.castle << c.boss;
    delete b;
  }
  InterDefence::type = Type::DEFENCE;

  // Poison never pushes; skill blows under the threshold do, count or not.
  auto p = fighter(right(), 5);
  p->COUNT_KNOCKBACK = p->knockbackCount = 3;
  p->hp = 70;
  p->attackBySkill(1, "Poison", 0);
  EXPECT_NE(p->getState(), US::Knockback);
  p->attackBySkill(1, "", 0);
  EXPECT_EQ(p->getState(), US::Knockback);
  EXPECT_EQ(p->knockbackCount, 3) << "skills do not lower the count";

  // Splash takes at least 1; a heal shows whole numbers and stops at the top.
  std::vector<int> shown;
  BattleUiHooks::get().initNumObject = [&](engine::Object* n, int v, int) {
    ASSERT_NE(n, nullptr);
    shown.push_back(v);
    engine::destroy(n);
  };
  auto s = fighter(right(), 5);
  DAtkResult tiny;
  tiny.finalDamage = 0.01f;
  s->attackBySplash(nullptr, tiny, 0.5f);
  EXPECT_FLOAT_EQ(s->hp, 99);
  s->hp = 50;
  s->healBySkill(12.9f, 0);
  EXPECT_FLOAT_EQ(s->hp, 62);
  s->healBySkill(100, 0);
  EXPECT_FLOAT_EQ(s->hp, 100);
  EXPECT_EQ(shown, (std::vector<int> { 1, 12, 38 }));
}

TEST_F(UnitFightTest, KnockbackThresholdsClampsAndPinnedBosses) {
  // Count 3: strikes push below 75, 50 and 25 % of the HP, once each; the
  // killing blow pushes whatever the count.
  engine::Object* rootObject = engine::Object::create("defence");
  DefenceMain::mb = rootObject->addComponent<Root>();
  auto a = fighter(left(), 0);
  a->stat[Stat::Knockback] = 1;
  auto t = fighter(right(), 1.2f);
  t->COUNT_KNOCKBACK = t->knockbackCount = 3;
  std::vector<int> pushedAt;
  for (int blow = 1; blow <= 10; ++blow) {
    t->setState(US::Idle);
    t->attackBy(a.get(), nullptr);
    engine::Object* pic = t->getSpineObject();
    ASSERT_NE(pic, nullptr);
    if (engine::Tween::count(pic) > 0) pushedAt.push_back(static_cast<int>(t->hp));
    engine::Tween::stopAll(pic);
    pic->setPosition({ 1.2f, 0, 0 });
  }
  EXPECT_EQ(pushedAt, (std::vector<int> { 70, 40, 20, 0 }));

  // The push ends at the spawn point: right side, genPoint - x.
  auto r = fighter(right(), right().genPoint - 0.5f);
  r->checkKnockback(3, 1.5f, KB::Always);
  for (int i = 0; i < 30; ++i) engine::Engine::get().step(0.1f);
  EXPECT_NEAR(r->x(), right().genPoint, 1e-4f);
  // Already there: no push.
  r->setState(US::Idle);
  r->checkKnockback(3, 1.5f, KB::Always);
  EXPECT_EQ(r->getState(), US::Knockback);
  engine::Engine::get().step(0.5f);
  EXPECT_NEAR(r->x(), right().genPoint, 1e-4f);

  // A boss standing or charging is not pushed by a living blow.
  auto boss = fighter(right(), 5);
  boss->setState(US::Stop);
  boss->checkKnockback(2, 1, KB::Always);
  EXPECT_EQ(boss->getState(), US::Stop);
}

TEST_F(UnitFightTest, KnockbackEndsAtTheSidesPointByMode) {
  // War battles stop a push at the knockback point (a step behind the
  // player's castle, at the enemy's castle), not at the spawn points, which
  // lie far behind; tower battles do so on the enemy side only.
  struct Case {
    Type mode;
    bool leftSide;
    float x, end;
  };
  const Case cases[] = {
    // War: castles at -28.5 and 28.5, knockback points -29.5 and 28.5.
    { Type::PVP, true, -20, -23 },
    { Type::PVP, true, -28, -29.5f },
    { Type::PVP, true, -29.5f, -29.5f },
    { Type::PVP, true, -35, -35 },  // behind the point: not pushed
    { Type::PVP, false, 26, 28.5f },
    { Type::PVP, false, 30, 30 },
    // Tower: the enemy's spawn point 33.5 lies behind its castle.
    { Type::TOWER, false, 27, 28.5f },
    { Type::TOWER, true, -24, -25.5f },  // the player's side: spawn point
    // Stage: spawn points.
    { Type::DEFENCE, false, 24, 25.5f },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " "
                                    << (c.leftSide ? "left" : "right") << " x " << c.x);
    InterDefence::type = c.mode;
    DMBase& side = c.leftSide ? left() : right();
    side.prepare();
    auto u = fighter(side, c.x, C::Sword, false);
    u->checkKnockback(3, 1.5f, KB::Always);
    for (int i = 0; i < 20; ++i) engine::Engine::get().step(0.1f);
    EXPECT_NEAR(u->x(), c.end, 1e-4f);
  }
}

TEST_F(UnitFightTest, ConditionsEndOnTheirOwnLength) {
  auto u = fighter(left(), 0);
  u->setState(US::Idle);
  u->setUnitCond("Stun", 20, 0, nullptr, 0.1f);  // made at time 0: ends at 22
  DefenceStage::t = 21.9f;
  u->checkBuff(0);
  EXPECT_EQ(u->checkCondCC(), 1);
  DefenceStage::t = 22;
  u->checkBuff(0);
  EXPECT_EQ(u->checkCondCC(), -1);

  // Made late in a battle, it lasts as long: 100 + 20 * 1.1.
  DefenceStage::t = 100;
  u->setUnitCond("Stun", 20, 0, nullptr, 0.1f);
  DefenceStage::t = 121.9f;
  u->checkBuff(0);
  EXPECT_EQ(u->checkCondCC(), 1);
  DefenceStage::t = 122;
  u->checkBuff(0);
  EXPECT_EQ(u->checkCondCC(), -1);

  // Poison ticks after each full second and never pushes; castles take none.
  u->COUNT_KNOCKBACK = u->knockbackCount = 3;
  u->hp = 20;
  u->setUnitCond("Poison", 10, 5, nullptr, 0);
  for (int i = 0; i < 11; ++i) tick(*u);
  EXPECT_FLOAT_EQ(u->hp, 15);
  EXPECT_NE(u->getState(), US::Knockback);
  auto castle = std::make_shared<DUnit>(picture(-20), &left());
  castle->setUnitCond("Stun", 5, 0, nullptr, 0);
  EXPECT_TRUE(castle->condList.empty());
}

TEST_F(UnitFightTest, ShotsFlyTheirRangeAndHitTheHeadAtTheBound) {
  // Names by class, row and grade.
  struct Name {
    C cls;
    const char* action;
    int grade, bossType;
    const char* picture;
    float speed;
  };
  const Name names[] = {
    { C::Magic, "magic_fire", 5, 0, "magic_fire_5", 12 },
    { C::Magic, "magic_fire", 4, 0, "magic_fire", 12 },
    { C::Magic, "none", 4, 0, "magic_normal", 12 },
    { C::Magic, "magic_missile", 4, 0, "magic_missile", 20 },
    { C::Sword, "slash", 4, 2, "gangsi_fire", 12 },
    { C::Car, "bomb", 4, 0, "longbow", 6 },
    { C::Bow, "crossbow", 4, 0, "crossbow", 20 },
  };
  for (const Name& n : names) {
    auto u = fighter(left(), 0, n.cls, false);
    auto row = std::make_shared<ArmyModel>(*u->model);
    row->action_type = n.action;
    row->boss_type = n.bossType;
    u->model = row;
    u->grade = n.grade;
    EXPECT_EQ(DShot::pictureName(*u), n.picture) << n.action;
    EXPECT_FLOAT_EQ(DShot::speedOf(*u), n.speed) << n.action;
  }

  // A player's bow in a costume shoots the costume's shot; a spear in one
  // still throws "longbow".
  auto owned = std::make_shared<Card>();
  owned->card_id = 77;
  owned->costume = 3;
  CardData::setOne(owned);
  CardHooks::get().getCostumeModel = [](int id) -> std::optional<CostumeInfo> {
    if (id != 3) return std::nullopt;
    CostumeInfo c;
    c.cos_image = "archer_winter";
    return c;
  };
  for (C cls : { C::Bow, C::Spear }) {
    auto u = fighter(left(), 0, cls, false);
    auto row = std::make_shared<ArmyModel>(*u->model);
    row->card_id = 77;
    u->model = row;
    EXPECT_EQ(DShot::pictureName(*u), cls == C::Bow ? "archer_winter_shot" : "longbow");
  }

  // Range 8: the arrow gives up after 12 lane units (checked before it moves).
  auto archer = fighter(left(), 0, C::Bow);
  ASSERT_FLOAT_EQ(archer->width, 1);
  archer->stat[Stat::Range] = 8;
  auto far = fighter(right(), 100);
  DShot arrow(archer.get());
  EXPECT_FLOAT_EQ(arrow.moveLimit, 12);
  int frames = 0;
  while (arrow.update(0.1f)) ++frames;
  EXPECT_EQ(frames, 6) << "20 per second, 2 per frame";
  EXPECT_FLOAT_EQ(far->hp, 100);

  // Exactly at the bound: a hit. The head dying in flight: the new head.
  far->getSpineObject()->setPosition({ 2.5f + 1 + 0.5f, 0, 0 });  // bound 3.5
  auto near = fighter(right(), 2);
  right().sortAll();
  DShot second(archer.get());  // starts at x 1 (shooter x + width 1)
  near->hp = 0;
  right().kill(near.get());
  EXPECT_TRUE(second.update(0.1f));  // at 3
  EXPECT_FALSE(second.update(0.025f)) << "at 3.5, the bound";
  EXPECT_FLOAT_EQ(far->hp, 90);
}

TEST_F(UnitFightTest, RemovalRunsOnceAndFadesUnlessADoll) {
  engine::Object* rootObject = engine::Object::create("defence");
  DefenceMain::mb = rootObject->addComponent<Root>();
  auto u = fighter(left(), 0);
  u->hp = 0;
  left().kill(u.get());
  const int dead = left().unitDeadCount;
  left().kill(u.get());
  DefenceMain::kill(u.get());
  u->spineEvent("end");
  EXPECT_EQ(left().unitDeadCount, dead) << "the second kill does nothing";
  EXPECT_EQ(u->getState(), US::Die);
  engine::Engine::get().step(0.1f);
  engine::Engine::get().step(0.1f);
  EXPECT_FALSE(u->isDestroyed()) << "fading for 0.5 s";
  ASSERT_EQ(u->sa->slots().size(), 1u);
  EXPECT_LT(u->sa->slots()[0].color.a, 1);
  EXPECT_FLOAT_EQ(u->sa->slots()[0].color.r, 1);
  for (int i = 0; i < 8; ++i) engine::Engine::get().step(0.1f);
  EXPECT_TRUE(u->isDestroyed());
  EXPECT_EQ(u->getSpineObject(), nullptr);
  u->spineComplete(2);
  u->spineEvent("hit");
  u->destroyUnit();

  // A doll that exploded vanishes without fading.
  auto doll = fighter(left(), 0);
  auto row = std::make_shared<ArmyModel>(*doll->model);
  row->image = "dollbomb";
  doll->model = row;
  doll->isDie = true;
  doll->setState(US::Attack);
  doll->spineComplete(2);
  EXPECT_TRUE(doll->isRemoving());
  EXPECT_TRUE(doll->isDestroyed()) << "no fade";
}

TEST_F(UnitFightTest, AWaveStartPushesThePlayersWalkersButNotBuildings) {
  WaveLogic::setMaxWave(3);
  auto walker = fighter(left(), 0);
  auto totem = fighter(left(), 1);
  totem->unitType = UT::Totem;
  WaveLogic::addWave(0);
  for (int i = 0; i < 40; ++i) engine::Engine::get().step(0.1f);
  // Half the distance between the spawn points (25.5 each way), ending at
  // the player's spawn point.
  EXPECT_NEAR(walker->x(), left().genPoint, 1e-3f);
  EXPECT_FLOAT_EQ(totem->x(), 1);
}

TEST_F(UnitFightTest, UpgradesStopAtTheTopAndTheKeyThenDoesNotShake) {
  int shakes = 0, maxShown = 0;
  std::vector<int> levels;
  BattleUiHooks& ui = BattleUiHooks::get();
  ui.shakeUpgradeButton = [&] { ++shakes; };
  ui.showCastleUpgradeMax = [&] { ++maxShown; };
  ui.isCastleUpgradeMaxShown = [&] { return maxShown > 0; };
  ui.refreshUpgradeTexts = [&] { levels.push_back(left().level); };
  // Levels 1..7 cost their number, the top level nothing.
  std::vector<BaseRow> rows;
  for (const BaseRow& r : standardBase())
    if (r.id != 5) rows.push_back(r);
  for (int l = 1; l <= 8; ++l) rows.push_back({ 5, l, l < 8 ? static_cast<float>(l) : 0.0f });
  defenceBase(rows);
  left().prepare();
  left().money = 1000;
  for (int i = 0; i < 7; ++i) DefenceMain::doUpgrade(true);
  EXPECT_EQ(left().level, 8);
  EXPECT_EQ(maxShown, 1) << "level 8 of 8 costs 0: the marker shows";
  DefenceMain::upgradeKey = true;
  DefenceMain::doUpgrade(true);
  EXPECT_EQ(left().level, 8);
  EXPECT_EQ(shakes, 0);
  EXPECT_FALSE(DefenceMain::upgradeKey);

  // Without money the key shakes the button; the tutorial's +5 and the
  // direct setting stay within the table.
  left().level = 1;
  left().money = 0;
  maxShown = 0;
  DefenceMain::upgradeKey = true;
  DefenceMain::doUpgrade(true);
  EXPECT_EQ(shakes, 1);
  left().money = 1000;
  left().level = 6;
  InterDefence::sectionIdx = MapData::combinationTutorialSectionId;
  DefenceMain::doUpgradeTutorial(true);
  EXPECT_EQ(left().level, 8);
  left().level = 2;
  DefenceMain::doUpgradeByInfBuf(true, 40);
  EXPECT_EQ(left().level, 8);
  EXPECT_EQ(levels.back(), 8);
}

TEST_F(UnitFightTest, BuildingsPulseProduceAndBlast) {
  // A totem buffs the allies in its reach and dies on its tenth pulse.
  auto totem = fighter(left(), 0);
  totem->unitType = UT::Totem;
  totem->attackType = "AtkUp";
  auto ally = fighter(left(), 0.5f);
  left().sortAll();
  totem->setState(US::Attack);
  for (int pulse = 1; pulse <= 9; ++pulse) totem->spineEvent("hit");
  EXPECT_FALSE(totem->isRemoving());
  EXPECT_FLOAT_EQ(totem->hp, 10);
  EXPECT_GT(ally->buffStat[Stat::Attack], 0);
  totem->spineEvent("hit");
  EXPECT_TRUE(totem->isRemoving());

  // A barrack without a unit to make keeps attacking and loses nothing.
  auto barrack = fighter(left(), -3);
  barrack->unitType = UT::Barrack;
  barrack->setState(US::Attack);
  for (int i = 0; i < 3; ++i) barrack->spineEvent("hit");
  EXPECT_FLOAT_EQ(barrack->hp, 100);

  // A trap's blast spares the rearmost enemy; a doll's does not.
  auto a = fighter(right(), 4.2f);
  auto b = fighter(right(), 4.6f);
  auto last = fighter(right(), 5.0f);
  right().sortAll();
  ASSERT_EQ(right().tailUnit, last.get());
  auto trap = fighter(left(), 4.5f);
  trap->unitType = UT::Trap;
  trap->stat[Stat::Range] = 2;
  trap->stat[Stat::Attack] = 30;
  trap->attackType = "StunTrap";
  trap->hp = 0;
  left().kill(trap.get());
  EXPECT_EQ(trap->getState(), US::Die);
  EXPECT_FALSE(trap->isFading()) << "a trap waits for its animation";
  trap->spineEvent("hit");
  EXPECT_FLOAT_EQ(a->hp, 70);
  EXPECT_FLOAT_EQ(b->hp, 70);
  EXPECT_FLOAT_EQ(last->hp, 100);
  EXPECT_EQ(a->checkCondCC(), 1);
  trap->spineEvent("end");
  EXPECT_TRUE(trap->isDestroyed());

  auto doll = fighter(left(), 4.5f, C::Shield);
  auto row = std::make_shared<ArmyModel>(*doll->model);
  row->image = "doll_bomb";
  doll->model = row;
  doll->stat[Stat::Attack] = 30;
  doll->setState(US::Attack);
  doll->spineEvent("hit");
  EXPECT_TRUE(doll->isDie);
  EXPECT_FLOAT_EQ(last->hp, 70);
  doll->spineComplete(2);
  EXPECT_TRUE(doll->isDestroyed());
}

}  // namespace

// A shot that brings down the enemy castle ends the battle, which clears
// every shot list while the list is being stepped: the step stops there.
TEST_F(UnitFightTest, AShotThatEndsTheBattleStopsTheShotStep) {
  DefenceMain::state = DefenceMain::DefenceState::Play;
  auto archer = fighter(left(), 0, C::Bow);
  archer->stat[Stat::Range] = 8;
  archer->stat[Stat::Attack] = 50;
  right().castle = placed(right(), 3, UT::Castle);
  right().castle->maxHp = 100;
  right().castle->hp = 1;
  right().sortAll();
  left().shotList.emplace_back(archer.get());
  left().shotList.emplace_back(archer.get());
  for (int i = 0; i < 20 && DefenceMain::state != DefenceMain::DefenceState::Result; ++i)
    left().updateUnit(0.1f);
  EXPECT_EQ(DefenceMain::state, DefenceMain::DefenceState::Result);
  EXPECT_EQ(DefenceMain::result, DefenceMain::DefenceResult::Win);
  EXPECT_TRUE(left().shotList.empty());
}
