#pragma once
// What the lane tests share: a fresh engine and battle per test, the castle
// parameter table, and unit pictures made the way the pools dress them (a
// skeleton with bounds, a child "Cond" with its five marks).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceBaseModel.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "campaign/MapData.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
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
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::base1->oppo = DefenceMain::base2;
    DefenceMain::base2->oppo = DefenceMain::base1;
  }
  void TearDown() override {
    DefenceMain::base1.reset();
    DefenceMain::base2.reset();
    BattleModule::reset();
    engine::Engine::reset();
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

}  // namespace lanetest
