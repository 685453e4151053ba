#pragma once
// A lane object of a battle: castle, soldier, produced unit, building or
// trap. This build holds its kinds, classes and stats and the stat block its
// main constructor computes once (computeBaseStats); placement, states and
// combat land with the battle runs.

#include <map>
#include <string>
#include <string_view>

class ArmyModel;

class DUnit {
public:
  enum class UnitType : int {
    Castle = 0,
    Unit = 1,
    Totem = 2,
    Barrack = 3,
    Wall = 4,
    ProdUnit = 5,
    Trap = 6
  };
  enum class UnitClass : int {
    Bow = 0,
    Horse = 1,
    Magic = 2,
    Shield = 3,
    Spear = 4,
    Sword = 5,
    Car = 6
  };
  enum class Stat : int {
    Speed = 0,
    Range = 1,
    AttackSpeed = 2,
    Attack = 3,
    Defence = 4,
    TOhit = 5,
    Crit = 6,
    CritPower = 7,
    Knockback = 8,
    ReduceTohit = 9,
    ReduceCrit = 10,
    ReduceCritPower = 11,
    ReduceKnockback = 12
  };
  static constexpr int kStatCount = 13;

  // The card a unit is made from, as far as its stats read it.
  struct SourceCard {
    int targetId { 0 };
    int level { 1 };
    int reinforce { 0 };
    int grade { 0 };
    int relation_level { 0 };
  };

  // Full HP and the thirteen base stats of a new unit.
  struct BaseStats {
    float hp { 0 };
    float maxHp { 0 };
    std::map<Stat, float> stat;
  };

  // Unknown words (and none) give Sword.
  static UnitClass getClassByString(std::string_view word);
  static bool isBuildingType(UnitType t) {
    return t == UnitType::Castle || t == UnitType::Totem || t == UnitType::Barrack ||
           t == UnitType::Wall || t == UnitType::Trap;
  }

  // The stat block of the main constructor: the army row, the card, the
  // unit's grade, its side, type and revival flag, in the battle mode of
  // the battle inputs (InterDefence::type).
  static BaseStats computeBaseStats(const ArmyModel& model, const SourceCard& card, int grade,
                                    bool isLeft, UnitType type, bool isImmortal);

  // One bonus of a costume's master row: the value of the bonus slot named
  // idxBonus ("base_hp", "base_atk", "base_def"); 0 without the row or slot.
  static float getCostumeStat(int costume, const std::string& idxBonus);
};
