// The effect kinds that finish inside playSkill: summons, buffs and
// debuffs, heals and dispels.

#include <algorithm>
#include <set>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DBarrier.h"
#include "battle/sides/DBuff.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

namespace {

using UT = DUnit::UnitType;

void sound(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

bool contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

}  // namespace

// --- Summons ---

void DSkillEff::playSummon() {
  // Each branch below handles one word of the skill's effect. The area shield is dealt with first
  // because it needs no army row, while the other summons all build a unit from one.
  const std::string& word = skill->effect;
  const bool left = ally->isLeft;
  if (word == "SummonArea") {
    const std::string_view name =
        contains(skill->image, "reform") ? "magic_shield_reform" : "magic_shield";
    engine::Object* pic = nullptr;
    // The battle's object pool is tried first. When there is no pool manager, no pool of this
    // name, or Get returns null, the copy pools behind effectCopy supply the picture.
    if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
        pools && pools->isPool(name))
      pic = pools->Get(name);
    if (!pic)
      pic = effectCopy(name);
    // Without a picture there is no barrier and no sound: the whole summon is dropped before the
    // side is touched.
    if (!pic) return;
    sound("drop2");
    sound(contains(skill->image, "reform") ? "shield_s_loop" : "shield_loop");
    pic->setParent(layer(), false);
    pic->setPosition(setPosition());
    auto* barrier = new DBarrier(engine::ObjectHandle(pic), ally);
    // The duration is the row's value plus the side's bonus and does not depend on level; of the
    // values set here, only the per ratio does.
    barrier->setDuration(skill->duration + sideBonus(DefenceMain::barrierDurationBonus,
                                                     DefenceMain::pvpEnemyBarrierDurationBonus));
    // The cast drops the fraction, so an effect_range of 2.9 becomes 2.
    barrier->setRange(static_cast<int>(skill->effect_range));
    barrier->setPerRatio(skill->getPerNum(level));
    barrier->setType(skill->image);
    ally->addBarrier(barrier);
    return;
  }
  const bool known = word == "SummonBarrack" || word == "SummonTotem" || word == "SummonWall" ||
                     word == "SummonUnit" || word == "SummonTrap";
  if (!known) return;
  const auto row = skill->summon_unit != 0 ? CardData::getArmyModel(skill->summon_unit) : nullptr;
  if (!row) {
    // The set outlives the effect, so a card with a bad row is logged on its first cast and stays
    // quiet on later ones.
    static std::set<int> warned;
    if (warned.insert(skill->card_id).second)
      Log::w("DSkillEff: the summon of skill " + std::to_string(skill->card_id) +
             " names no army row (" + std::to_string(skill->summon_unit) + "); nothing is placed");
    return;
  }
  const DefenceCard source = hasCard ? card : DefenceCard();
  // Shared last step of the unit summons. perRatio is written before addUnit, so the side receives
  // the unit with its ratio already in place; barracks and walls pass false and keep the ratio
  // that make gave them.
  auto add = [&](engine::Object* pic, UT type, bool withRatio) -> std::shared_ptr<DUnit> {
    auto u = DUnit::make(row, pic, ally, source, type, false);
    if (withRatio) u->perRatio = skill->getPerNum(level);
    ally->addUnit(u);
    return u;
  };
  // Called before the picture is made, so the summon traits are raised even when makeObject then
  // returns null. The SummonUnit branch does not raise them.
  auto raiseSummonObj = [&] { DSkill::raiseTraits(*ally, DTrait::CheckType::SummonObj); };

  if (word == "SummonBarrack") {
    sound("drop");
    raiseSummonObj();
    engine::Object* pic = DefenceObject::makeObject(*ally, row->image);
    if (!pic) return;
    pic->setPosition(setPosition());
    auto u = add(pic, UT::Barrack, false);
    doSummonKnockback(u->getBound(), 1);
  } else if (word == "SummonTotem") {
    sound("drop2");
    raiseSummonObj();
    engine::Object* pic = DefenceObject::makeObject(*ally, row->image);
    if (!pic) return;
    const engine::Vec3 p = setPosition();
    pic->setPosition(p);
    playEffectInstant(p.x, p.y, p.z, row->image + "_init");
    auto u = add(pic, UT::Totem, true);
    doSummonKnockback(u->getBound(), 1);
  } else if (word == "SummonWall") {
    sound("drop2");
    raiseSummonObj();
    // The bonus is cut to a whole number and added to the one basic wall: a bonus of 2 gives three
    // walls. A right side outside PvP has bonus 0 and gets one.
    const int n =
        static_cast<int>(sideBonus(static_cast<float>(DefenceMain::scarecrowMaxBonus),
                                   static_cast<float>(DefenceMain::pvpEnemyScarecrowMaxBonus))) +
        1;
    // Kept so that the row pushes enemies back once, measured from its first wall, instead of once
    // for each wall.
    std::shared_ptr<DUnit> firstWall;
    for (int i = 0; i < n; ++i) {
      engine::Object* pic = DefenceObject::makeObject(*ally, row->image);
      if (!pic) break;
      const engine::Vec3 p = setPosition();
      // Walls stand 3 apart, running back towards genPoint, and the next line stops them there.
      // For a left side with p.x 5 and genPoint 0, three walls land at 5, 2 and 0, the last one
      // held back from -1. The right side mirrors this.
      float x = left ? p.x - 3.0f * static_cast<float>(i) : p.x + 3.0f * static_cast<float>(i);
      x = left ? std::max(x, ally->genPoint) : std::min(x, ally->genPoint);
      pic->setPosition({ x, p.y, p.z });
      playEffectInstant(x, p.y, p.z, row->image + "_init");
      auto u = add(pic, UT::Wall, false);
      if (!firstWall) firstWall = u;
    }
    doSummonKnockback(firstWall ? firstWall->getBound() : 0.0f, 1);
  } else if (word == "SummonUnit") {
    sound("summon");
    engine::Object* pic = DefenceObject::make(*ally, row->image, false, false, 0);
    if (!pic) return;
    engine::Vec3 p = setPosition();
    // In PvP a doll joins behind its side's last unit rather than at the cast place: with the tail
    // at 10 it stands at 7 on the left side and at 13 on the right. Only x changes, and with no
    // tail unit the normal place stands.
    if (InterDefence::type == InterDefence::DefenceType::PVP && contains(skill->image, "doll") &&
        ally->tailUnit)
      p.x = ally->tailUnit->x() + (left ? -3.0f : 3.0f);
    pic->setPosition(p);
    add(pic, UT::ProdUnit, true);
  } else if (word == "SummonTrap") {
    sound("drop2");
    raiseSummonObj();
    engine::Object* pic = DefenceObject::make(*ally, row->image, false, false, 0);
    if (!pic) return;
    const engine::Vec3 p = setPosition();
    pic->setPosition(p);
    playEffectInstant(p.x, p.y, p.z, "trap_init");
    auto u = add(pic, UT::Trap, true);
    doSummonKnockback(u->getBound(), 1);
  }
}

// --- Buffs and debuffs ---

bool DSkillEff::inCombination(const DUnit& u) const {
  // False for an effect without a combination and for a unit without a model, so callers need not
  // test either.
  return comb_model && u.model && comb_model->hasCard(u.model->card_id);
}

void DSkillEff::applyBuff(DUnit& u, std::string_view kind, std::string_view word, float duration,
                          float amount, bool first) {
  // The stat is set for both effect kinds, but the mark only for the first, so a skill with two
  // kinds shows one mark on the unit.
  u.setSkillStat(kind, word, duration, amount, nullptr, skill->image, comb_model, combBaseIsLeft);
  if (first) playBuffEffect(u, skill->image, kind, false, false);
}

void DSkillEff::playBuff(std::string_view kind, std::string_view word, float amount, bool first) {
  const std::string& image = skill->image;
  const bool isBuff = kind == "buff";
  if (isBuff)
    sound(contains(image, "reform") ? "buff_s" : "buff");
  else
    sound(image == "provoke" ? "taunt" : contains(image, "reform") ? "debuff_s" : "debuff");
  const float bonus =
      isBuff
          ? sideBonus(DefenceMain::buffDurationBonus, DefenceMain::pvpEnemyBuffDurationBonus)
          : sideBonus(DefenceMain::debuffDurationBonus, DefenceMain::pvpEnemyDebuffDurationBonus);
  const float duration = getBuffSkillDuration(bonus);
  const std::string& sub = skill->target_sub;
  if (hasTarget) {
    // The unit may have gone during the delay. The lock also keeps it alive until the buff has
    // been applied.
    const std::shared_ptr<DUnit> tu = targetUnit.lock();
    // A cast aimed at a unit ends here when that unit is gone or is a building; it does not fall
    // back to the whole side.
    if (!tu || tu->isBuildingType()) return;
    if (sub == "combination" && comb_model && !inCombination(*tu)) return;
    applyBuff(*tu, kind, word, duration, amount, first);
    return;
  }
  if (!targetBase) return;
  if (sub == "all" || sub == "combination") {
    for (const auto& u : getTargetList("all")) {
      // A combination's "all" passes over ProdUnit units, the type SummonUnit creates; a plain
      // card's "all" includes them.
      if (sub == "all" && comb_model && u->unitType == UT::ProdUnit) continue;
      if (sub == "combination" && !inCombination(*u)) continue;
      applyBuff(*u, kind, word, duration, amount, first);
    }
    return;
  }
  using C = DUnit::UnitClass;
  static constexpr std::pair<std::string_view, C> classes[] = {
    { "unit_bow", C::Bow },     { "unit_shield", C::Shield }, { "unit_magic", C::Magic },
    { "unit_horse", C::Horse }, { "unit_sword", C::Sword },   { "unit_car", C::Car },
    { "unit_spear", C::Spear },
  };
  for (const auto& [name, cls] : classes) {
    if (name != sub) continue;
    // Class buffs take the row's duration without the side's bonus, and
    // leave out the last entry of the list.
    const float plain = skill->getDuration(level);
    for (DUnit* u = targetBase->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get())
      if (!u->isBuildingType() && u->unitClass == cls)
        applyBuff(*u, kind, word, plain, amount, first);
    return;
  }
}

// --- Heals ---

void DSkillEff::healUnit(DUnit& u, float amount, bool first) {
  u.healBySkill(amount, skill->getPerNum(level));
  if (first) playBuffEffect(u, skill->image, "", false, false);
}

void DSkillEff::playHeal(float kindAmount, bool first) {
  sound(contains(skill->image, "high") ? "heal_s" : "heal");
  // The bonus is a share added on top: an amount of 0.2 with a bonus of 0.5 becomes 0.3.
  const float amount = kindAmount * (1 + sideBonus(DefenceMain::healRatioBonus,
                                                   DefenceMain::pvpEnemyHealRatioBonus));
  const std::string& sub = skill->target_sub;
  if (!targetBase) return;
  bool all = sub == "all";
  if (sub == "minHpOrder") {
    const int n = skill->target_num;
    int own = 0;
    for (const DUnit* u = ally->headUnit.get(); u; u = u->nextUnit.get())
      if (!u->isBuildingType()) ++own;
    // With fewer units than target_num there is nothing to choose between, so everyone is healed:
    // two units against a target_num of 3 take this path.
    if (own < n) {
      all = true;
    } else {
      std::vector<DUnit*> slots;
      for (int i = 0; i < n; ++i) slots.push_back(targetBase->getArmyByNum(i));
      // An empty slot, or a unit whose maxHp is 0, counts as full health, so it never beats
      // another unit and gives way to any wounded one.
      auto ratio = [](const DUnit* u) { return u && u->maxHp > 0 ? u->hp / u->maxHp : 1.0f; };
      for (DUnit* u = targetBase->headUnit.get(); u && u->nextUnit; u = u->nextUnit.get()) {
        if (u->isBuildingType()) continue;
        for (DUnit*& slot : slots) {
          if (slot == u) break;
          if (ratio(u) < ratio(slot)) {
            slot = u;
            break;
          }
        }
      }
      // The picks become shared pointers before the first heal, so they stay alive through the
      // whole loop; empty slots drop out here.
      std::vector<std::shared_ptr<DUnit>> keep;
      for (DUnit* s : slots)
        if (s) keep.push_back(s->shared_from_this());
      for (const auto& u : keep) healUnit(*u, amount, first);
      return;
    }
  }
  if (all)
    for (const auto& u : getTargetList("all")) healUnit(*u, amount, first);
}

// --- Dispels ---

void DSkillEff::playDispel(std::string_view word) {
  // "EraseAll", "EraseBuff" and "EraseDebuff" change no unit.
  const bool atk = word == "DispelAndAtk";
  if (!atk && word != "DispelAndHeal") return;
  const float num = skill->getEffectNum(level);
  const float per = skill->getPerNum(level);
  // The list holds shared pointers, so a unit struck down by attackBySkill stays valid until the
  // loop is over.
  for (const auto& u : getTargetList(skill->target_sub)) {
    // Counted before the buffs are ended, because the number of marks scales the result: 3 marks
    // with a num of 50 deal 150 damage.
    const int c = u->getBuffImageCount() + u->getDebuffImageCount();
    for (DBuff& b : u->buffList) b.setNormalBuffEnd();
    if (atk) {
      const float damage = static_cast<float>(c) * num;
      // Only negative results are skipped. A unit without marks gives 0 and still gets the picture
      // and the call.
      if (damage < 0) continue;
      playBuffEffect(*u, skill->image, "", false, false);
      u->attackBySkill(damage, "", per);
    } else {
      // Here num is a share of the unit's full health for each mark: 2 marks, a maxHp of 1000 and
      // a num of 0.05 heal 100.
      const float amount = static_cast<float>(c) * (u->maxHp * num);
      if (amount < 0) continue;
      playBuffEffect(*u, skill->image, "", false, false);
      u->healBySkill(amount, per);
    }
  }
}
