#pragma once
// One timed or lasting stat change on a unit or a whole side: skill buffs
// and debuffs, trait buffs, combination buffs and base buffs. Times are on
// the battle clock (DefenceStage::t).

#include <memory>
#include <string>
#include <string_view>

#include "battle/scene/DefenceStage.h"
#include "battle/units/DUnit.h"

class CombinationModel;
class DTrait;

class DBuff {
public:
  DBuff() = default;
  // A duration above 0 ends the buff that many seconds from now; any other
  // never ends it by time. A trait's nest count rises by one while the buff
  // lives.
  DBuff(std::string_view type, DUnit::Stat stat, float duration, float eff, DTrait* trait,
        std::string_view image, std::shared_ptr<const CombinationModel> comb_model, bool isLeft);

  bool isBuff() const { return type == "Buff" || type == "buff"; }
  bool isDebuff() const { return type == "Debuff" || type == "debuff"; }
  // True once the end time has come; then the trait's nest count falls by
  // one. The holder removes the buff on true.
  bool isBuffEnd() {
    // Every buffed unit asks every frame; the end comes once.
    if (duration == -1 || duration > DefenceStage::t) return false;
    return ended();
  }
  // Base buffs end with the unit whose trait made them.
  bool isBaseBuffEnd() const;
  // Ends the buff at the holder's next check.
  void setNormalBuffEnd();
  // The trait that made the buff while its unit still exists; null after.
  DTrait* liveTrait() const;

  std::string type;
  DUnit::Stat stat { DUnit::Stat::Speed };
  float duration { -1 };
  float eff { 0 };
  DTrait* trait { nullptr };
  std::string image;
  std::shared_ptr<const CombinationModel> comb_model;
  bool useBaseIsLeft { false };

private:
  // The end time has come: the trait's nest count falls by one.
  bool ended();

  // The trait's unit: the trait lives in that unit's list and goes with it.
  std::weak_ptr<DUnit> traitUnit;
};
