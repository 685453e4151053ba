#pragma once
// A passive ability of a lane unit: a card talent, an equipment trait or a
// trait of the army row, made with the unit from its master row. At its
// check moment the unit tests it (DUnit::checkTrait); when its condition
// holds it applies its effect once: to the attack being resolved, to units
// of either side, to the side, or by summoning. Conditions that read the
// attack never hold without one, and effects on the attack do nothing
// without one.

#include <memory>
#include <string_view>

class DAtkResult;
class DUnit;
class TraitModel;

class DTrait {
public:
  // The moment at which a trait is tested; the row's `check` word is the
  // value's name.
  enum class CheckType : int {
    OnAtk = 0,
    OnHit = 1,
    AfterAtk = 2,
    AfterHit = 3,
    AfterDmgCalc = 4,
    EndAtk = 5,
    TimeCheck = 6,
    AllyDead = 7,
    UseSkill = 8,
    SummonObj = 9,
    OnInit = 10,
    OnDie = 11,
    OnBuff = 12,
    OnHeal = 13,
    OnDebuff = 14,
    OnAlive = 15,
    AfterSkillHit = 16
  };
  // The look of the trait's floating text.
  enum class TraitType : int { NONE = 0, ATTACK = 1, DEFENCE = 2, SUPPORT = 3 };

  // A missing or unlisted word gives OnAtk.
  static CheckType checkTypeOf(std::string_view word);

  DTrait(DUnit* unit, std::shared_ptr<const TraitModel> trait, float time);

  // From the row's category; categories outside 1..6 are decided by the
  // row's id.
  void setTraitType(int category);

  // Tests the condition for the owner `u` and fires the trait when it
  // holds; a `u` that is not the owner does nothing.
  void checkTraitCond(DUnit* u, DAtkResult* atkInfo, bool isEquip);
  // The effect of kind `type` (the row's type); atkInfo may be null.
  void doTraitEffect(std::string_view type, DAtkResult* atkInfo);

  DUnit* getUnit() const { return unit; }
  const std::shared_ptr<const TraitModel>& getTrait() const { return trait; }
  bool getIsEquipTrait() const { return is_equip_trait; }

  DUnit* unit { nullptr };
  std::shared_ptr<const TraitModel> trait;
  float initTime { 0 };
  float remainTime { 0 };
  CheckType checkType { CheckType::OnAtk };
  float duration { 0 };
  // Buffs and conditions of this trait still running.
  int curNest { 0 };
  // Times the trait's condition has held.
  int curApply { 0 };
  TraitType traitType { TraitType::NONE };
  bool isActive { true };
  bool is_equip_trait { false };

private:
  bool condHolds(DUnit& u, const DAtkResult* atkInfo);
  void applyBuff(DUnit& target, std::string_view type, bool withSecond);
  void splash(const DAtkResult& atkInfo, float fromX);
};
