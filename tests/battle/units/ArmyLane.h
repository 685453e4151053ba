#pragma once
// Lane tests whose units come from army rows: the object pools, stage and
// skeleton the battle's card and trait roads use, army rows by card id,
// fighters with plain stats (every strike hits, none is critical), and
// trait rows attached to a unit.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/TraitModel.h"
#include "engine/core/Object.h"

namespace armytest {

using lanetest::Stat;
using lanetest::UT;
using Check = DTrait::CheckType;

class Root : public engine::Component {};

class ArmyLaneTest : public lanetest::LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    BattleRandom::seed(11);
    DefenceStage::reset();
    left().prepare();
    right().prepare();
    engine::Object* templates = engine::Object::create("templates");
    templates->setActive(false);
    engine::Object* spine = engine::Object::create("SpineObject", templates);
    spine->addComponent<engine::SkeletonAnimation>();
    engine::Object::create("Cond", spine);
    std::vector<engine::ObjectHandle> pool { spine };
    for (const char* name : extraPools())
      pool.emplace_back(engine::Object::create(name, templates));
    engine::Object* holder = engine::Object::create("pools");
    holder->setActive(false);
    auto* pools = holder->addComponent<DefenceObjectPoolManager>();
    pools->poolObj = pool;
    holder->setActive(true);
    engine::Object* stage = engine::Object::create("스테이지");
    layer = engine::Object::create("유닛레이어", stage);
    DefenceObject::prepare(stage, layer);
    DefenceMain::SpineDict["knight"] = lanetest::skeleton();
  }

  // Further pooled templates a test needs by name.
  virtual std::vector<const char*> extraPools() const { return {}; }

  // One army row per id ("sword", skeleton "knight", 100 HP, attack 10).
  static std::vector<std::shared_ptr<ArmyModel>> armies(std::initializer_list<int> ids) {
    std::vector<std::shared_ptr<ArmyModel>> rows;
    for (int id : ids) {
      auto row = std::make_shared<ArmyModel>();
      row->card_id = id;
      row->image = "knight";
      row->type = "sword";
      row->base_hp = 100;
      row->base_atk = 10;
      rows.push_back(row);
    }
    CardData::setArmyModel(rows);
    return rows;
  }

  // A walker at lane x with 100 HP, attack 10, range 1 and no defence.
  std::shared_ptr<DUnit> fighter(DMBase& side, float x, int cardId = 0) {
    auto row = std::make_shared<ArmyModel>();
    row->card_id = cardId;
    row->image = "knight";
    engine::Object* pic = lanetest::picture(x);
    pic->setParent(layer, true);
    auto u = std::make_shared<DUnit>(row, pic, &side, DefenceCard(cardId, 1, 0), UT::Unit, false);
    u->unitClass = DUnit::UnitClass::Sword;
    u->hp = u->maxHp = 100;
    u->stat.fill(0);
    const float sign = side.isLeft ? 1.0f : -1.0f;
    u->stat[Stat::Attack] = 10;
    u->stat[Stat::Range] = sign;
    u->stat[Stat::AttackSpeed] = 1;
    u->stat[Stat::Speed] = sign;
    pic->setPosition({ x, 0, 0 });
    side.addUnit(u);
    return u;
  }

  // A trait row that always holds ("isUnit") at the check.
  static std::shared_ptr<TraitModel> traitRow(const std::string& type, const std::string& check,
                                              float value1 = 0) {
    auto m = std::make_shared<TraitModel>();
    m->id = 10100;
    m->check = check;
    m->cond = "isUnit";
    m->type = type;
    m->value1 = value1;
    m->max_apply = -1;
    m->max_nest = -1;
    return m;
  }
  static DTrait& give(DUnit& u, std::shared_ptr<TraitModel> row) {
    u.traitList.emplace_back(&u, std::move(row), 0);
    return u.traitList.back();
  }

  engine::Object* layer { nullptr };
};

}  // namespace armytest
