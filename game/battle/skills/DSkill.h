#pragma once
// One skill cast. The object exists only for its constructor: it works out
// the side the skill aims at, decides how many effects to make and when,
// and starts them; the effects live on by themselves. Every road that casts
// a skill comes here: a skill card from either hand, a skill entry of the
// enemy spawn script, the PvP skill slot and the PvP triggers, an infinite
// boss's stop, and the combinations (the combination constructor).

#include <memory>

#include "battle/scene/DefenceCard.h"
#include "battle/skills/DTrait.h"

class CombinationModel;
class DMBase;
class DUnit;
class SkillModel;

class DSkill {
public:
  using SkillPtr = std::shared_ptr<const SkillModel>;
  using CombPtr = std::shared_ptr<const CombinationModel>;

  // A card cast; its effects take the card's level.
  DSkill(DMBase& useBase, SkillPtr skill, const DefenceCard& card);
  // A combination cast, aimed at targetUnit when given (a combination's
  // buff on a unit the player produces, its debuff on a generated enemy).
  // Its effects take the combination's level, on every road.
  DSkill(DMBase& useBase, SkillPtr skill, CombPtr comb_model,
         const std::shared_ptr<DUnit>& targetUnit);

  // The cast of a card road: the card's skill row (awake 0) as a DSkill for
  // the side. False when the card has no skill row.
  static bool castCard(DMBase& side, const DefenceCard& card);
  // The side's units test their traits of that check moment (the traits
  // build's DMBase::checkAllTrait, through BattleHooks).
  static void raiseTraits(DMBase& side, DTrait::CheckType check);
  // Fills the battle's cast and volley slots.
  static void install();

  SkillPtr skill;
  bool hasCard { false };
  DefenceCard card;
  DMBase* ally { nullptr };
  DMBase* oppo { nullptr };
  DMBase* targetBase { nullptr };
  std::shared_ptr<DUnit> targetUnit;
  float maxY { 3.5f };
  float minY { 2.0f };
  int level { 0 };
  CombPtr comb_model;

private:
  void initSides(DMBase& useBase);
  void skillPlay();
  void combinationSkillPlay();
  // The cases both casts share; a combination cast plays no summons.
  void play(bool combination);
};
