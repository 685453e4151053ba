/*
 * Turns one cast into a set of DSkillEff objects and starts them, all inside the constructor. Both
 * constructors fill in the sides first, because play reads them, and then run play with a flag
 * telling a card from a combination. It branches on the skill's words: random targets, strikes
 * over the whole lane, a single effect, or a row of summons. Effects meant to follow one another
 * get growing delays, and nothing here waits for them.
 */
#include "battle/skills/DSkill.h"

#include <string>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DCastleAttack.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "battle_ui/BattleScreenHooks.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "shell/SoundManager.h"

namespace {

bool isOppoTarget(std::string_view t) {
  return t == "OppoHead" || t == "OppoMid" || t == "OppoTail" || t == "OppoBase" ||
         t == "OppoUnit" || t == "OppoAll";
}

// A dead entry is drawn again, but never without end: a draw that finds no
// live unit in this many tries gives up.
constexpr int kMaxRedraw = 64;

}  // namespace

DSkill::DSkill(DMBase& useBase, SkillPtr s, const DefenceCard& c)
    : skill(std::move(s)), hasCard(true), card(c) {
  initSides(useBase);
  if (skill) BattleLog::cast(useBase.isLeft, skill->card_id, card.level, 0);
  skillPlay();
}

// The level is read from comb before comb is moved away, which holds because level is declared
// ahead of comb_model in the class; swapping the two members would leave the level at 0.
DSkill::DSkill(DMBase& useBase, SkillPtr s, CombPtr comb, const std::shared_ptr<DUnit>& target)
    : skill(std::move(s)),
      targetUnit(target),
      level(comb ? comb->getLevel(false) : 0),
      comb_model(std::move(comb)) {
  initSides(useBase);
  if (skill)
    BattleLog::cast(useBase.isLeft, skill->card_id, level, comb_model ? comb_model->id : 0);
  combinationSkillPlay();
}

void DSkill::initSides(DMBase& useBase) {
  ally = &useBase;
  // A raw pointer that is null when the opposing side is gone; targetBase is then null too for a
  // skill aimed at the enemy, so the cases below test it.
  oppo = useBase.oppo.lock().get();
  targetBase = skill && isOppoTarget(skill->target) ? oppo : ally;
}

void DSkill::skillPlay() {
  play(false);
}

void DSkill::combinationSkillPlay() {
  play(true);
}

void DSkill::play(bool combination) {
  if (!skill || !ally) return;
  const SkillModel& s = *skill;
  // The card forms of the effects; for a combination they carry its level
  // and its model instead of a card.
  auto fromCard = [&](std::shared_ptr<DSkillEff> eff) {
    // The card constructor has already set the level from an empty card here, so it must be
    // overwritten before the effect is played.
    if (combination) {
      eff->hasCard = false;
      eff->card = DefenceCard();
      eff->level = level;
      eff->comb_model = comb_model;
      eff->combBaseIsLeft = ally->isLeft;
    }
    return eff;
  };
  const DefenceCard& c = card;

  if (s.target_sub == "rand") {
    if (!targetBase) return;
    std::vector<DUnit*> entries;
    for (DUnit* u = targetBase->headUnit.get(); u; u = u->nextUnit.get()) entries.push_back(u);
    const int count = static_cast<int>(entries.size());
    if (count == 0) return;
    // The last entry (normally the castle) is drawn only from a list of one.
    const int span = count == 1 ? 1 : count - 1;
    // Without this test a list of dead units would use up every redraw for each target and still
    // pick nothing.
    bool anyLive = false;
    for (int i = 0; i < span; ++i)
      anyLive = anyLive || entries[static_cast<std::size_t>(i)]->hp > 0;
    if (!anyLive) return;
    engine::Random& rnd = BattleRandom::gameplay();
    for (int j = 0; j < s.target_num; ++j) {
      DUnit* picked = nullptr;
      for (int tries = 0; tries < kMaxRedraw && !picked; ++tries) {
        DUnit* u = entries[static_cast<std::size_t>(rnd.range(0, count - 1))];
        if (u->hp > 0) picked = u;
      }
      // The list may offer the same unit for several j; each pick is its own effect, started 0.1
      // seconds after the one before.
      if (picked)
        fromCard(DSkillEff::make(*ally, skill, c, picked->shared_from_this()))
            ->playSkillWithDelay(static_cast<float>(j) * 0.1f);
      // Caps a large target_num by the size of the list: with 3 entries the loop ends after j = 4,
      // so at most five effects start.
      if (j == count + 1) break;
    }
    return;
  }
  if (s.effect != "SummonUnit") {
    if (s.effect == "AttackAll") {
      if (!oppo) return;
      if (s.image == "blizzard") {
        SoundManager::playDefenceEffect(SoundManager::kEffect, "icestorm", "mp3");
        const int n = s.target_num;
        // These carry their index, which doSkillEffect compares to choose the strike that deals
        // the damage; the second loop spreads effects by position.
        for (int i = 0; i < n; ++i)
          fromCard(DSkillEff::make(*ally, skill, c, i))
              ->playSkillWithDelay(static_cast<float>(i) * 0.1f);
        // With generation points at -10 and 10 and n = 5 the step is 4, placing effects at -10,
        // -6, -2, 2 and 6. The test for zero avoids a division by zero.
        const float step = n != 0 ? (oppo->genPoint - ally->genPoint) / static_cast<float>(n) : 0;
        for (int i = 0; i < n; ++i)
          fromCard(DSkillEff::make(
                       *ally, skill, c, ally->genPoint + static_cast<float>(i) * step, 0.0f, 0.0f))
              ->playSkillWithDelay(static_cast<float>(i) * 0.1f);
      } else if (s.image == "acid_rain" || s.image == "fallrock_cave") {
        fromCard(DSkillEff::make(*ally, skill, c, (ally->genPoint + oppo->genPoint) / 2,
                                             0.0f, 0.0f))
            ->playSkill();
      }
      return;
    }
    // The combination form is used directly because it passes targetUnit on, which the card form
    // here leaves empty.
    if (combination)
      DSkillEff::make(*ally, skill, comb_model, targetUnit)->playSkill();
    else
      DSkillEff::make(*ally, skill, c, std::shared_ptr<DUnit>())->playSkill();
    return;
  }
  // A combination grants no summons.
  if (combination || s.effect_range < 1) return;
  int bonus = 0;
  if (ally->isLeft)
    bonus = DefenceMain::dollbombMaxBonus;
  else if (InterDefence::type == InterDefence::DefenceType::PVP)
    bonus = DefenceMain::pvpEnemyDollbombMaxBonus;
  const float step = s.image == "doll_bomb" ? 1.0f : 0.2f;
  // An effect_range of 3 with a bonus of 2 starts five summons, for "doll_bomb" at 0, 1, 2, 3 and
  // 4 seconds, otherwise 0.2 seconds apart.
  for (int k = 0; static_cast<float>(k) < s.effect_range + static_cast<float>(bonus); ++k)
    DSkillEff::make(*ally, skill, c, std::shared_ptr<DUnit>())
        ->playSkillWithDelay(static_cast<float>(k) * step);
}

bool DSkill::castCard(DMBase& side, const DefenceCard& card) {
  auto row = CardData::getSkillModel(card.targetId, 0);
  if (!row) return false;
  // The constructor does all the work, so the object can be dropped at once; the delayed effects
  // keep themselves alive.
  [[maybe_unused]] const DSkill cast(side, row, card);
  return true;
}

void DSkill::raiseTraits(DMBase& side, DTrait::CheckType check) {
  // The slot may be empty, in which case no trait is tested.
  if (const auto& raise = BattleHooks::get().checkAllTrait) raise(side, check);
}

void DSkill::install() {
  BattleHooks& hooks = BattleHooks::get();
  hooks.castSkillCard = [](bool isLeft, const DefenceCard& card) {
    DMBase* side = isLeft ? DefenceMain::base1.get() : DefenceMain::base2.get();
    if (side) castCard(*side, card);
  };
  hooks.castleArrow = &DCastleAttack::launchArrow;
  BattleScreenHooks::get().castSkill = [](DMBase& side, const Card& card) {
    castCard(side, DefenceCard(card));
    raiseTraits(side, DTrait::CheckType::UseSkill);
  };
}
