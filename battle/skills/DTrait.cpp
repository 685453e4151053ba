/*
 * Builds a battle trait from its TraitModel row: the constructor keeps the owner, row and start
 * time, then derives from the row when the trait is checked and which group it belongs to.
 */
#include "battle/skills/DTrait.h"

#include <array>
#include <utility>

#include "cards/TraitModel.h"

namespace {

using C = DTrait::CheckType;

constexpr std::array<std::pair<std::string_view, C>, 17> kCheckWords { {
    { "OnAtk", C::OnAtk },
    { "OnHit", C::OnHit },
    { "AfterAtk", C::AfterAtk },
    { "AfterHit", C::AfterHit },
    { "AfterDmgCalc", C::AfterDmgCalc },
    { "EndAtk", C::EndAtk },
    { "TimeCheck", C::TimeCheck },
    { "AllyDead", C::AllyDead },
    { "UseSkill", C::UseSkill },
    { "SummonObj", C::SummonObj },
    { "OnInit", C::OnInit },
    { "OnDie", C::OnDie },
    { "OnBuff", C::OnBuff },
    { "OnHeal", C::OnHeal },
    { "OnDebuff", C::OnDebuff },
    { "OnAlive", C::OnAlive },
    { "AfterSkillHit", C::AfterSkillHit },
} };

}  // namespace

DTrait::CheckType DTrait::checkTypeOf(std::string_view word) {
  for (const auto& [name, type] : kCheckWords)
    if (name == word) return type;
  // A word missing from the table is not reported; the trait is then checked as OnAtk.
  return CheckType::OnAtk;
}

DTrait::DTrait(DUnit* owner, std::shared_ptr<const TraitModel> row, float time)
    : unit(owner), trait(std::move(row)), initTime(time) {
  // Without a row there is nothing to derive, so neither enum is set here.
  if (!trait) return;
  setTraitType(trait->category);
  checkType = checkTypeOf(trait->check);
}

void DTrait::setTraitType(int category) {
  switch (category) {
    case 1:
    case 2:
      traitType = TraitType::ATTACK;
      return;
    case 3:
    case 4:
      traitType = TraitType::DEFENCE;
      return;
    case 5:
    case 6:
      traitType = TraitType::SUPPORT;
      return;
    default:
      break;
  }
  // Categories outside 1 to 6 are settled by trait id: category 0 with id 10007 gives DEFENCE, an
  // unlisted id gives NONE.
  switch (trait ? trait->id : 0) {
    case 10002:
    case 10003:
    case 10005:
    case 10006:
    case 10117:
    case 10131:
      traitType = TraitType::ATTACK;
      break;
    case 10007:
      traitType = TraitType::DEFENCE;
      break;
    default:
      traitType = TraitType::NONE;
      break;
  }
}
