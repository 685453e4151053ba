// The controller's operations that put units on the lane and take them off
// it: card use, barrack production, enemy generation, castle upgrades, and
// the fade-out and hit-flash routines of the battle scene root.

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/scene/GenGroup.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CardType.h"
#include "cards/TraitModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

namespace {

using UT = DUnit::UnitType;

void sound(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

// The pointer is borrowed from the controller, and it is null once reset() has dropped the sides,
// so callers check it before use.
DMBase* sideOf(bool isLeft) {
  return isLeft ? DefenceMain::base1.get() : DefenceMain::base2.get();
}

void refreshUnitCount() {
  const auto& show = BattleUiHooks::get().setTextUnitCount;
  if (show) show(DefenceMain::getTotalObjectCount());
}

// The player's own card decides the grade when there is one; otherwise the card's model row does,
// and 0 stands for neither.
int ownGrade(int id) {
  if (auto own = CardData::get(id, true)) return own->grade;
  auto row = CardData::getModel(id);
  return row ? row->grade : 0;
}

// The grade becomes part of the effect's name: grade 3 asks for "summon_unit3". A unit without a
// spine object gets no effect, as there is nothing to attach it to.
void showSummonEffect(DUnit& u, int grade) {
  engine::Object* o = u.getSpineObject();
  if (!o) return;
  if (engine::Object* eff =
          DefenceObject::showEffect(o, "summon_unit" + std::to_string(grade), u.isLeft, false, {}))
    u.effList.emplace_back(eff);
}

// A unit of the card's army row for the side, at its spawn point (or pos).
std::shared_ptr<DUnit> makeArmyUnit(DMBase& side, const DefenceCard& card,
                                    const std::shared_ptr<const ArmyModel>& row,
                                    std::string_view skeleton, UT type, bool atPos, float pos,
                                    bool isImmortal) {
  // The unit is made but not yet on its side: the caller sets what it needs and then calls
  // addUnit. Null means no object could be made.
  engine::Object* obj = DefenceObject::make(side, skeleton, false, atPos, pos);
  if (!obj) return nullptr;
  auto u = DUnit::make(row, obj, &side, card, type, isImmortal);
  return u;
}

void cover(bool show) {
  const BattleUiHooks& ui = BattleUiHooks::get();
  const auto& slot = show ? ui.coverShow : ui.coverHide;
  if (slot) slot();
}

// A boss darkens the background while it fades, until it is gone.
engine::Routine unitKill(std::shared_ptr<DUnit> u) {
  // The routine owns a shared pointer to the unit, so the unit stays in memory across the waits
  // below even if its side lets go of it.
  const bool boss = u->isBoss;
  if (boss) cover(true);
  // The rfind call tests for a prefix: "dollbomb" matches, "bigdoll" does not. Such a unit, when
  // it died, starts at alpha 0, so the loop is skipped and it disappears without a fade.
  const bool vanish = u->isDie && u->model && u->model->image.rfind("doll", 0) == 0;
  const engine::Object* pic = u->getSpineObject();
  // The position is read before the fade, so that the ghost appears where the unit fell even if
  // its picture is gone by then.
  const engine::Vec3 last = pic ? pic->position() : engine::Vec3 { u->x(), 0, 0 };
  float alpha = vanish ? 0.0f : 1.0f;
  while (alpha > 0) {
    // The unit can be destroyed during a wait. Leaving by break rather than by returning still
    // lifts a boss's cover below.
    if (u->isDestroyed()) break;
    if (auto* skel = u->sa.get()) skel->setAllSlotAlpha(alpha);
    // Alpha drops by 2 per second, so the fade lasts about half a second at any frame rate.
    alpha -= 2 * engine::Time::deltaTime();
    co_await engine::wait::nextFrame();
  }
  if (boss) cover(false);
  if (!u->isDestroyed() && !u->isBuildingType())
    if (DMBase* side = u->getAlly())
      DSkillEff::make(*side, 0)->playGhostSpine(*u, last.x, last.y, last.z);
  // Uncounting reads the unit's model and side, so it comes before the unit is torn down.
  DefenceMain::uncountCombinationUnit(*u);
  u->destroyUnit();
}

// A hit flash that brightens back to normal. The level rises by 1 per 0.1 s: a critical hit starts
// at 0 and takes about 0.1 s, a plain one starts at 0.5 and takes about 0.05 s. A critical hit
// keeps the red channel and lowers green and blue, which reddens the picture; a plain hit greys
// all three.
engine::Routine blankEff(std::weak_ptr<DUnit> weak, bool isCrit) {
  float level = isCrit ? 0.0f : 0.5f;
  while (level < 1) {
    // The unit is looked up again on every pass, since it may have died or been destroyed since
    // the last frame.
    std::shared_ptr<DUnit> u = weak.lock();
    if (!u || u->isDestroyed() || !u->sa || u->hp <= 0) break;
    engine::SkeletonAnimation* skel = u->sa.get();
    engine::Color c = skel->color();
    if (isCrit)
      c = { c.r, level, level, c.a };
    else
      c = { level, level, level, c.a };
    skel->setAllSlotColors(c);
    co_await engine::wait::nextFrame();
    level += engine::Time::deltaTime() / 0.1f;
  }
  // However the loop ended, the slots go back to white, or a flash cut short would leave its tint
  // behind.
  if (std::shared_ptr<DUnit> u = weak.lock())
    if (auto* skel = u->sa.get()) skel->setAllSlotColors({ 1, 1, 1, 1 });
}

// Holds a handle instead of a raw pointer, because the object may be destroyed during the wait.
// The cover is lifted before that check, so it goes away even when the object is already gone.
engine::Routine returnLater(engine::ObjectHandle object, float seconds) {
  co_await engine::wait::seconds(seconds);
  cover(false);
  engine::Object* o = object.get();
  if (!o) co_return;
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->Free(o);
  else
    engine::destroy(o);
}

}  // namespace

// Takes a unit off the lane, with a fade when the scene can run one. Castles are refused here.
void DefenceMain::kill(DUnit* u) {
  if (!u || u->unitType == UT::Castle || u->isFading() || u->isDestroyed()) return;
  // Marked before anything else happens, so a second kill during the fade returns at the test
  // above and the death is logged once.
  u->markFading();
  BattleLog::death(*u);
  std::shared_ptr<DUnit> keep = u->shared_from_this();
  engine::Component* root = mb.get();
  // Routines need an active scene root. Without one the unit is uncounted and destroyed at once,
  // with no fade or ghost.
  if (!root || !root->object() || !root->object()->activeInHierarchy()) {
    uncountCombinationUnit(*u);
    u->destroyUnit();
    return;
  }
  root->startRoutine(unitKill(std::move(keep)));
}

void DefenceMain::hitEffect(DUnit* u, bool isCrit) {
  // The flash only tints the picture: a headless batch has no one to see it.
  if (DefenceObjectPoolManager::skipVisuals) return;
  engine::Component* root = mb.get();
  if (!u || !u->sa || !root || !root->object() || !root->object()->activeInHierarchy()) return;
  root->startRoutine(blankEff(u->weak_from_this(), isCrit));
}

// Hands the object back after the delay, to the pool if there is a manager and otherwise by
// destroying it. With no active scene root to run the wait, the delay is ignored and the object
// goes immediately.
void DefenceMain::delayDeleteObject(engine::Object* object, float seconds) {
  if (!object) return;
  engine::Component* root = mb.get();
  if (!root || !root->object() || !root->object()->activeInHierarchy()) {
    if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
      pools->Free(object);
    else
      engine::destroy(object);
    return;
  }
  root->startRoutine(returnLater(engine::ObjectHandle(object), seconds));
}

// Plays a card for either side: an army card puts a unit on the lane, any other card goes to the
// skill hook. The card is taken by value because its generate index is set on this copy. A target
// id of 0 means there is nothing to play.
void DefenceMain::useCard(bool isLeft, DefenceCard card) {
  DMBase* side = sideOf(isLeft);
  if (!side || card.targetId == 0) return;
  BattleLog::cardPlayed(isLeft, card);
  if (card.isArmy) {
    sound("summon");
    auto row = CardData::getArmyModel(card.targetId);
    if (!row) return;
    // An image on the card itself takes precedence over the one in the army row.
    const std::string skeleton = !card.image.empty() ? card.image : row->image;
    // The index has to be set before the unit is made, because the unit is built from this card.
    card.setGenerateIndex();
    auto u = makeArmyUnit(*side, card, row, skeleton, UT::Unit, false, 0, false);
    if (!u) return;
    int rebirths = 0;
    for (const DTrait& t : u->traitList)
      if (t.checkType == DTrait::CheckType::OnDie && t.trait &&
          (t.trait->type == "Rebirth" || t.trait->type == "Immortality") && t.trait->max_apply > 0)
        ++rebirths;
    for (int i = 0; i < rebirths; ++i) {
      // The id is the list's size before the push, which makes it the index of the new counter:
      // with four counters present, a unit with one such trait gets id 4 and the list grows to
      // five.
      u->rebirthId = static_cast<int>(listRebirthCount.size());
      listRebirthCount.push_back(0);
    }
    // The unit joins its side before it is counted below: when it completes a combination,
    // countCombinationUnit casts for the whole side and relies on the new unit being there.
    side->addUnit(u);
    const int grade = ownGrade(card.targetId);
    showSummonEffect(*u, grade);
    if (grade >= CardData::GetCardMaxGrade(static_cast<int>(CardType::army))) {
      const auto& cut = BattleUiHooks::get().showUnitCutScene;
      if (cut) cut(isLeft, row->card_id);
      u->initAuraEffect("grade");
    }
    // Only the left side counts units as they are played; the opponent's deck is counted as a
    // whole in initPvpCombinations.
    if (isLeft) {
      const auto own = CardData::get(card.targetId, true);
      countCombinationUnit(own ? own->card_id : row->card_id, *u);
    }
  } else {
    sound("use_card");
    const auto& cast = BattleHooks::get().castSkillCard;
    if (cast) cast(isLeft, card);
    // The side's UseSkill traits are raised after the card's own cast.
    DSkill::raiseTraits(*side, DTrait::CheckType::UseSkill);
    ++cnt_use_skill;
  }
  refreshUnitCount();
}

// The deck decides whether the slot gives a card; without one nothing is played. The hand belongs
// to the player, hence the left side.
void DefenceMain::playHand(int index) {
  std::optional<DefenceCard> card = DefenceDeck::playHand(index);
  if (!card) return;
  useCard(true, *card);
}

namespace {

// Puts a unit on the lane without a card being played, so nothing is logged or counted towards
// combinations. The local shared pointer ends here: the returned raw pointer is good only while
// the unit is still owned elsewhere.
DUnit* traitUnit(DMBase& side, int unitId, int level, int rebirthId, bool isImmortal, bool atPos,
                 float pos) {
  auto row = CardData::getArmyModel(unitId);
  if (!row) {
    Log::w("trait unit without an army row: ", unitId);
    return nullptr;
  }
  DefenceCard card(unitId, level, 0);
  auto u = makeArmyUnit(side, card, row, row->image, UT::Unit, atPos, pos, isImmortal);
  if (!u) return nullptr;
  u->rebirthId = rebirthId;
  side.addUnit(u);
  return u.get();
}

}  // namespace

DUnit* DefenceMain::makeUnit(DMBase& side, int unitId, int level, int rebirthId, bool isImmortal,
                             float pos) {
  // The flag is passed twice, the second time as atPos: an immortal unit appears at pos, while any
  // other ignores pos and starts at the spawn point.
  DUnit* u = traitUnit(side, unitId, level, rebirthId, isImmortal, isImmortal, pos);
  if (!u || !isImmortal) return u;
  showSummonEffect(*u, u->grade);
  if (InterDefence::type == InterDefence::DefenceType::PVP) u->calcHpToPvp(u->hp);
  return u;
}

DUnit* DefenceMain::makeSummonUnit(DMBase& side, int unitId, int level, int rebirthId, float pos) {
  return traitUnit(side, unitId, level, rebirthId, false, true, pos);
}

// The unit appears 0.1 ahead of the barrack's x on the barrack's own side, and its ProdUnit type
// sets it apart from units made from played cards.
void DefenceMain::produceUnit(DUnit* barrack, int id, int level) {
  if (!barrack || id <= 0 || !barrack->getAlly()) return;
  DMBase& side = *barrack->getAlly();
  DefenceCard card(id, level, 0);
  auto row = CardData::getArmyModel(id);
  if (!row) return;
  const int grade = CardData::getCardGrade(id);
  engine::Object* obj = DefenceObject::produceUnit(side, row->image, barrack->x() + 0.1f, grade);
  if (!obj) return;
  auto u = DUnit::make(row, obj, &side, card, UT::ProdUnit, false);
  side.addUnit(u);
}

// Brings in one entry for the right-hand side, a unit or a skill, within the object limit and the
// limits of its group.
void DefenceMain::npcGenerate(DefenceCard card, GenGroup* group) {
  DMBase* side = base2.get();
  if (!side || isMaxObjectNum() || card.targetId == 0) return;
  // A group needs both room and stock: with curNum 3 and maxNum 3 it waits even if entryStock is
  // 5. A stock of -1 never runs out, and 0 means the group is finished.
  if (group &&
      !(group->curNum < group->maxNum && (group->entryStock > 0 || group->entryStock == -1))) {
    refreshUnitCount();
    return;
  }
  if (card.isArmy) {
    auto row = CardData::getArmyModel(card.targetId);
    if (!row) return;
    card.setGenerateIndex();
    auto u = makeArmyUnit(*side, card, row, row->image, UT::Unit, false, 0, false);
    if (!u) return;
    u->waveId = card.waveId;
    if (group) DefenceScriptControl::unitGroup[u.get()] = group;
    side->addUnit(u);
    // Debuff combinations already active were cast before this enemy arrived, so they are applied
    // to it on its own.
    castCombinationDebuffs(*u);
    BattleLog::enemyMade(*u);
    showSummonEffect(*u, u->grade);
    if (card.isBoss) {
      u->calcUnitPosition(true);
      u->initAuraEffect("boss");
      sound("boss");
      if (const engine::Object* o = u->getSpineObject()) {
        const engine::Vec3 p = o->position();
        DSkillEff::make(*side, 0)->playEffectInstant(p.x, p.y, p.z - 2, "boss_appear");
      }
      if (DMBase* player = base1.get()) {
        // A boss pushes the player's units back by half the distance between the spawn points:
        // points at 0 and 40 give 20. Buildings are left where they are.
        const float push = std::fabs(side->genPoint - player->genPoint) * 0.5f;
        for (DUnit* p = player->headUnit.get(); p; p = p->nextUnit.get())
          if (!p->isBuildingType()) p->checkKnockback(push, 3, DUnit::knockbackType::Always);
      }
      if (const auto& zoom = BattleUiHooks::get().autoCameraZoomOutMid) zoom(0.2f);
    }
    if (group) {
      ++group->curNum;
      ++group->genCount;
      // Only a positive stock is lowered, which keeps the endless -1 unchanged.
      if (group->entryStock > 0) --group->entryStock;
    }
    using T = InterDefence::DefenceType;
    // Each enemy of a group that came in is one fewer to come: every group
    // counts, whether or not the interface has a slot for it, so the tower
    // can be won.
    if (group && InterDefence::type == T::TOWER) --side->towerEntryCount;
    const bool stageLike = InterDefence::type == T::DEFENCE || InterDefence::type == T::INFINITE;
    // A boss group gets no cut scene here, and a boss card keeps the "boss" aura it was given
    // above instead of a grade aura.
    if (stageLike && ownGrade(card.targetId) >= 5 && !(group && group->isBoss)) {
      const auto& cut = BattleUiHooks::get().showUnitCutScene;
      if (cut) cut(false, row->card_id);
      if (!card.isBoss) u->initAuraEffect("grade");
    }
  } else {
    // A skill uses up stock but leaves no unit on the lane, so curNum stays as it is.
    if (group) {
      ++group->genCount;
      if (group->entryStock > 0) --group->entryStock;
    }
    BattleLog::cardPlayed(false, card);
    const auto& cast = BattleHooks::get().castSkillCard;
    if (cast) cast(false, card);
  }
  refreshUnitCount();
}

namespace {

// Runs after the level has moved, so the cost is that of the next upgrade. A cost of 0, or one
// above the most money the side can hold, shows the button as maxed.
void levelChanged(DMBase& side) {
  const BattleUiHooks& ui = BattleUiHooks::get();
  const float cost = side.getUpgradeCost();
  if (ui.refreshUpgradeTexts) ui.refreshUpgradeTexts();
  if (ui.replayUpgradeEffect) ui.replayUpgradeEffect();
  if ((cost > side.getMaxMoney() || cost == 0) && ui.showCastleUpgradeMax)
    ui.showCastleUpgradeMax();
}

void upgrade(bool isLeft, int step) {
  DMBase* side = sideOf(isLeft);
  if (!side) return;
  const BattleUiHooks& ui = BattleUiHooks::get();
  // The price is read before the level changes, so the money taken, the counter and the log all
  // use the old level's cost.
  const float cost = side->getUpgradeCost();
  if (side->money >= cost && side->level < side->maxLevel) {
    if (InterDefence::isTutorial && ui.tutorialUpgrade) ui.tutorialUpgrade();
    sound("use_moneyspeed");
    side->money -= cost;
    DefenceMain::cnt_defence_money += static_cast<int>(cost);
    // The level indexes the cost and income tables: it stays within them.
    side->level = std::clamp(side->level + step, 1, std::max(1, side->maxLevel));
    BattleLog::upgrade(isLeft, side->level, static_cast<int>(cost));
    levelChanged(*side);
  } else if (DefenceMain::upgradeKey) {
    // A refused upgrade shakes the button only for a pressed key, and not while the maximum is
    // already displayed.
    const bool maxShown = ui.isCastleUpgradeMaxShown && ui.isCastleUpgradeMaxShown();
    if (!maxShown && ui.shakeUpgradeButton) ui.shakeUpgradeButton();
  }
  // The key press is used up whether or not the upgrade went through, so one press cannot shake
  // the button again on a later call.
  DefenceMain::upgradeKey = false;
}

}  // namespace

void DefenceMain::doUpgrade(bool isLeft) {
  upgrade(isLeft, 1);
}

void DefenceMain::doUpgradeTutorial(bool isLeft) {
  // Five levels still cost a single upgrade, and the clamp stops at the top: level 8 of 10 ends at
  // 10, not 13.
  upgrade(isLeft, InterDefence::sectionIdx == MapData::combinationTutorialSectionId ? 5 : 1);
}

// Here level is the target and not a step: 7 takes a side from level 3 straight to 7, if its
// maximum allows. No money is taken.
void DefenceMain::doUpgradeByInfBuf(bool isLeft, int level) {
  DMBase* side = sideOf(isLeft);
  if (!side || side->level >= side->maxLevel) return;
  sound("use_moneyspeed");
  side->level = std::clamp(level, 1, std::max(1, side->maxLevel));
  levelChanged(*side);
}
