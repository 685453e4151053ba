#pragma once
// What the lane tests share: a fresh engine and battle per test, the castle
// parameter table, and unit pictures made the way the pools dress them (a
// skeleton with bounds, a child "Cond" with its five marks). PooledLaneTest
// adds the battle's object pools, stage and unit layer for the card, skill
// and trait roads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceBaseModel.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"

namespace lanetest {

using Type = InterDefence::DefenceType;
using Stat = DUnit::Stat;
using UT = DUnit::UnitType;

// Half-extents 2 x 4: a unit 1 wide (width = half of 2) and 2 high.
inline std::shared_ptr<const engine::SkeletonData> skeleton() {
  static auto data = engine::SkeletonData::decode(
                         "knight", R"({"animations":{"idle":{"duration":1},"die":{"duration":1},
                         "die_idle":{"duration":1},"victory":{"duration":1}},"bounds":[2,4]})")
                         .data;
  return data;
}

// A picture at lane x, as a pool hands it out: skeleton and condition marks.
inline engine::Object* picture(float x, const char* name = "SpineObject") {
  engine::Object* o = engine::Object::create(name);
  auto* sa = o->addComponent<engine::SkeletonAnimation>();
  sa->setSkeletonData(skeleton());
  sa->initialize();
  engine::Object* cond = engine::Object::create("Cond", o);
  for (const char* mark : { "Freeze", "Electric", "Invincible", "Stun", "Provocation" })
    engine::Object::create(mark, cond)->setLocalPosition({ 0, 0.1f, 0 });
  engine::Object::create("Shield", cond->findChild("Invincible"));
  o->setPosition({ x, 0, 0 });
  return o;
}

// One row per id at level 1 (and the per-level rows given).
struct BaseRow {
  int id, level;
  float value;
};
inline void defenceBase(const std::vector<BaseRow>& rows) {
  std::vector<std::shared_ptr<DefenceBaseModel>> list;
  for (const BaseRow& r : rows) {
    auto m = std::make_shared<DefenceBaseModel>();
    m->id = r.id;
    m->level = r.level;
    m->value = r.value;
    list.push_back(m);
  }
  PlayerData::setDefenceBaseModel(list);
}

// The shipped table's shape: 8 levels, money 10 up to 16, income 0.6
// less 0.05 per missing card.
inline std::vector<BaseRow> standardBase() {
  std::vector<BaseRow> rows { { 6, 1, 8 },      { 7, 1, 10 }, { 8, 1, 16 }, { 9, 1, 0.6f },
                              { 11, 1, 0.05f }, { 3, 1, 60 }, { 14, 1, 3 }, { 13, 1, 2 } };
  for (int l = 1; l <= 8; ++l) {
    rows.push_back({ 5, l, 10.0f * l });
    rows.push_back({ 12, l, 0.1f * (l - 1) });
  }
  return rows;
}

// Fresh sides for the battle, each the other's opponent.
inline void newSides() {
  DefenceMain::base1 = std::make_shared<DMBase>(true);
  DefenceMain::base2 = std::make_shared<DMBase>(false);
  DefenceMain::base1->oppo = DefenceMain::base2;
  DefenceMain::base2->oppo = DefenceMain::base1;
}

class LaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    BattleModule::reset();
    CardData::reset();
    PlayerData::reset();
    Value::reset();
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    CardHooks::get() = CardHooks {};
    BattleUiHooks::get().maxCameraX = [] { return 30.0f; };
    InterDefence::type = Type::DEFENCE;
    InterDefence::defenceType = 1;
    InterDefence::sectionId = 5;
    defenceBase(standardBase());
    newSides();
  }
  void TearDown() override {
    DefenceMain::base1.reset();
    DefenceMain::base2.reset();
    BattleModule::reset();
    engine::Engine::reset();
    // A test's slots may hold its own locals: none outlives the test.
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    CardHooks::get() = CardHooks {};
  }

  DMBase& left() { return *DefenceMain::base1; }
  DMBase& right() { return *DefenceMain::base2; }

  // A lane object at x: a castle-built unit turned into the type asked for,
  // so list and kill rules can be shown without army rows.
  std::shared_ptr<DUnit> object(DMBase& side, float x, UT type = UT::Unit) {
    auto u = std::make_shared<DUnit>(picture(x), &side);
    u->unitType = type;
    return u;
  }
  std::shared_ptr<DUnit> placed(DMBase& side, float x, UT type = UT::Unit) {
    auto u = object(side, x, type);
    side.addUnit(u);
    return u;
  }
};

// Stands in for the scene root as the host of the battle's routines.
class Root : public engine::Component {};

// A fresh host object "defence", made DefenceMain::mb.
inline Root* hostRoutines() {
  Root* root = engine::Object::create("defence")->addComponent<Root>();
  DefenceMain::mb = root;
  return root;
}

// A walker's plain stats: attack 10, range 1, attack speed 1, speed 1 (the
// signs towards the enemy), nothing else; every strike hits and none is
// critical.
inline void plainFighter(DUnit& u) {
  const float sign = u.isLeft ? 1.0f : -1.0f;
  u.stat.fill(0);
  u.stat[Stat::Attack] = 10;
  u.stat[Stat::Range] = sign;
  u.stat[Stat::AttackSpeed] = 1;
  u.stat[Stat::Speed] = sign;
}

// Lane tests on the battle's pools: both sides prepared, the draws seeded,
// the pooled unit picture "SpineObject" (and the templates a test adds), the
// stage "스테이지" with its unit layer, and the skeleton "knight".
class PooledLaneTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    BattleRandom::seed(seed());
    DefenceStage::reset();
    left().prepare();
    right().prepare();
    engine::Object* templates = engine::Object::create("templates");
    templates->setActive(false);
    engine::Object* spine = engine::Object::create("SpineObject", templates);
    spine->addComponent<engine::SkeletonAnimation>();
    engine::Object::create("Cond", spine);
    std::vector<engine::ObjectHandle> pool { spine };
    addPools(templates, pool);
    engine::Object* holder = engine::Object::create("pools");
    holder->setActive(false);
    pools = holder->addComponent<DefenceObjectPoolManager>();
    pools->poolObj = pool;
    holder->setActive(true);
    engine::Object* stage = engine::Object::create("스테이지");
    layer = engine::Object::create("유닛레이어", stage);
    DefenceObject::prepare(stage, layer);
    DefenceMain::SpineDict["knight"] = skeleton();
  }

  virtual unsigned seed() const { return 11; }
  // Further pooled templates, made under the inactive templates.
  virtual void addPools(engine::Object* /*templates*/,
                        std::vector<engine::ObjectHandle>& /*pool*/) {}

  // A unit of a "knight" row of the card id at lane x, on the unit layer;
  // not yet on its side's list, so a test dresses it first.
  std::shared_ptr<DUnit> knight(DMBase& side, float x, int cardId = 0, UT type = UT::Unit) {
    auto row = std::make_shared<ArmyModel>();
    row->image = "knight";
    row->card_id = cardId;
    engine::Object* pic = picture(x);
    pic->setParent(layer, true);
    return std::make_shared<DUnit>(row, pic, &side, DefenceCard(cardId, 1, 0), type, false);
  }

  DefenceObjectPoolManager* pools { nullptr };
  engine::Object* layer { nullptr };
};

}  // namespace lanetest
