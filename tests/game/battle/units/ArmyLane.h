#pragma once
// Lane tests whose units come from army rows: army rows by card id,
// fighters with plain stats (every strike hits, none is critical), and
// trait rows attached to a unit, on the battle's pools.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../LaneFixture.h"
#include "battle/skills/DTrait.h"
#include "cards/ArmyModel.h"
#include "cards/TraitModel.h"

namespace armytest {

using lanetest::Stat;
using lanetest::UT;
using Check = DTrait::CheckType;

class ArmyLaneTest : public lanetest::PooledLaneTest {
protected:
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

  // A walker at lane x with 100 HP and the plain fighter's stats.
  std::shared_ptr<DUnit> fighter(DMBase& side, float x, int cardId = 0) {
    auto u = knight(side, x, cardId);
    u->unitClass = DUnit::UnitClass::Sword;
    u->hp = u->maxHp = 100;
    lanetest::plainFighter(*u);
    u->getSpineObject()->setPosition({ x, 0, 0 });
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
};

}  // namespace armytest
