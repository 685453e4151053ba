/*
 * Drives a running battle frame by frame: it advances the clocks, spawns the enemies the script
 * hands out, updates the battle and then reads the keys. Key presses pass through methods that
 * turn away war battles, then through a check of the battle state, before they reach DefenceMain
 * or DCastleAttack. The auto-play methods reach the same two under their own checks, choosing a
 * hand slot by a random roll, the situation on the field and the rank of the cards.
 */
#include "battle/scene/DefenceStage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DCastleAttack.h"
#include "battle/units/DUnit.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "shell/GameFocus.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

namespace {

using State = DefenceMain::DefenceState;
using Mode = InterDefence::DefenceType;

bool cameraLocked() {
  const auto& locked = BattleUiHooks::get().isCameraLocked;
  return locked && locked();
}

// The hand stays usable while a tutorial holds the battle, though procPlay runs only in Play.
bool handState() {
  return DefenceMain::checkDefenceState(State::Play) ||
         DefenceMain::checkDefenceState(State::TutorialPause);
}

// Compared whole with the card row's image name. Auto play holds these back until the enemy has
// two units, so an area skill not listed here can be cast at a single one.
constexpr std::array<std::string_view, 13> kAreaSkills {
  "acid_rain",     "blizzard",        "bomb",      "doll_bomb",     "fireball",
  "fireball_big",  "fireball_small",  "hurricane", "hurricane_big", "lightning",
  "lightning_big", "lightning_small", "stunbomb"
};
constexpr std::array<std::string_view, 3> kRockSkills { "fallrock_small", "fallrock_normal",
                                                        "fallrock_big" };

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void DefenceStage::registerType() {
  engine::ComponentRegistry::add<DefenceStage>("DefenceStage");
}

void DefenceStage::start() {
  timeScale = 1;
  t = 0;
  // Below the first step, so that the script is also checked at generation time 0.
  s = -1;
  genTime = 0;
}

void DefenceStage::update() {
  if (DefenceMain::checkDefenceState(State::Play)) procPlay(engine::Engine::get().deltaTime());
  // The state is read afresh, so a change made during procPlay counts in this frame. The else
  // keeps one key press from pausing and resuming at once.
  if (handState()) {
    keys();
  } else if (DefenceMain::checkDefenceState(State::Pause)) {
    const engine::Input& in = engine::Input::current();
    if (in.keyWentDown(engine::Key::P) || in.keyWentDown(engine::Key::Escape)) togglePause();
  }
}

void DefenceStage::togglePause() {
  if (const auto& toggle = GameFocus::hooks.toggleBattlePause) toggle();
}

void DefenceStage::keys() {
  using engine::Key;
  const engine::Input& in = engine::Input::current();
  if (InterDefence::type != Mode::PVP) {
    constexpr Key hand[] { Key::Q, Key::W, Key::E, Key::R, Key::T };
    for (int i = 0; i < 5; ++i)
      if (in.keyWentDown(hand[i])) pressHand(i);
    const BattleUiHooks& ui = BattleUiHooks::get();
    if (in.keyWentDown(Key::S)) pressCastleAttack();
    if (in.keyWentDown(Key::D)) pressUpgrade();
    if (in.keyWentDown(Key::U) && ui.keyBoost) ui.keyBoost();
    const float f = engine::Engine::get().fixedDeltaTime();
    if (in.keyHeld(Key::UpArrow)) DefenceMain::scale(2 * f);
    if (in.keyHeld(Key::DownArrow)) DefenceMain::scale(-2 * f);
    if (in.keyHeld(Key::LeftArrow)) DefenceMain::translate(-4 * f);
    if (in.keyHeld(Key::RightArrow)) DefenceMain::translate(4 * f);
  }
  if (!in.keyWentDown(Key::P) && !in.keyWentDown(Key::Escape)) return;
  // An open dialogue takes the pause keys, even without an escape callback, so the battle is not
  // paused beneath it.
  if (SceneControl::showCharDialogue) {
    if (SceneControl::callbackEscape) SceneControl::callbackEscape();
    return;
  }
  togglePause();
}

void DefenceStage::pressCastleAttack() {
  if (InterDefence::type == Mode::PVP) return;
  const auto& disabled = BattleUiHooks::get().castleAttackDisabled;
  if (disabled && disabled()) return;
  doCastleAttack();
}

void DefenceStage::pressUpgrade() {
  if (InterDefence::type == Mode::PVP) return;
  const auto& disabled = BattleUiHooks::get().castleUpgradeDisabled;
  if (disabled && disabled()) return;
  // A refused upgrade then shakes the button.
  DefenceMain::upgradeKey = true;
  doUpgrade();
}

void DefenceStage::pressHand(int idx) {
  if (InterDefence::type == Mode::PVP) return;
  useCard(idx);
}

void DefenceStage::procPlay(float dt) {
  t += dt;
  genTime += static_cast<float>(time.getCount(dt));
  if (InterDefence::isTutorial)
    if (const auto& tutorial = BattleUiHooks::get().updateTutorial) tutorial(dt);
  // genTime counts tenths of a second, so step 25 asks the script at 2.5. A long frame going from
  // step 24 to 27 makes one check, at 2.7. Frames that bring no new step skip the script.
  if (InterDefence::type != Mode::PVP && s < genTime) {
    s = genTime;
    // This walks the control's own list, so nothing called from the loop may run check or init,
    // which clear it.
    for (const DefenceCard& card : DefenceScriptControl::check(genTime / 10)) {
      GenGroup* group = card.group;
      DefenceMain::npcGenerate(card, group);
    }
  }
  DefenceMain::update(dt);
  BattleLog::frame();
}

void DefenceStage::useCard(int idx) {
  if (!handState() || cameraLocked()) return;
  DefenceMain::playHand(idx);
}

void DefenceStage::doUpgrade() {
  // The tutorial upgrade is also taken in TutorialPause; the normal one needs Play.
  if (InterDefence::isTutorial) {
    if (handState()) DefenceMain::doUpgradeTutorial(true);
    return;
  }
  if (DefenceMain::checkDefenceState(State::Play)) DefenceMain::doUpgrade(true);
}

namespace {

void castleVolley() {
  DCastleAttack::fire();
}

}  // namespace

void DefenceStage::doCastleAttack() {
  if (InterDefence::isTutorial) {
    if (!handState()) return;
    if (const auto& told = BattleUiHooks::get().tutorialArrowRain) told();
  } else if (!DefenceMain::checkDefenceState(State::Play)) {
    return;
  }
  castleVolley();
}

// Unlike doCastleAttack, this does not fire in TutorialPause and does not tell the tutorial.
void DefenceStage::doCastleAttackAuto() {
  if (DefenceMain::checkDefenceState(State::Play)) castleVolley();
}

void DefenceStage::doUpgradeAuto() {
  if (DefenceMain::checkDefenceState(State::Play)) DefenceMain::doUpgrade(true);
}

// Decides whether auto play may cast this skill now. The tests add up: a debuff with a rock image
// needs two enemy units and also a Bow or Magic unit among them. A skill that no test covers
// passes.
bool DefenceStage::checkAutoSkillCond(const DefenceCard& card) {
  const auto row = CardData::getModel(card.targetId);
  if (!row) return false;
  DMBase* enemy = DefenceMain::base2.get();
  DMBase* own = DefenceMain::base1.get();
  if (listed(kAreaSkills, row->image) || row->type == "debuff")
    if (!enemy || enemy->getUnitCount() < 2) return false;
  if (listed(kRockSkills, row->image)) {
    bool target = false;
    for (const DUnit* u = enemy ? enemy->headUnit.get() : nullptr; u && !target;
         u = u->nextUnit.get())
      target = u->unitClass == DUnit::UnitClass::Bow || u->unitClass == DUnit::UnitClass::Magic;
    if (!target) return false;
  }
  if (row->type == "dispel") {
    // An image name with "self" but without "attack" looks at the player's own units, any other at
    // the enemy's. One unit showing a buff or debuff picture is enough.
    const bool self = row->image.find("attack") == std::string::npos &&
                      row->image.find("self") != std::string::npos;
    const DMBase* side = self ? own : enemy;
    for (const DUnit* u = side ? side->headUnit.get() : nullptr; u; u = u->nextUnit.get())
      if (u->getBuffImageCount() > 0 || u->getDebuffImageCount() > 0) return true;
    return false;
  }
  return true;
}

void DefenceStage::useCardAuto() {
  if (!handState() || cameraLocked()) return;
  bool skillInHand = false;
  for (int i = 0; i < 5; ++i)
    if (const auto card = DefenceDeck::getHand(i); card && !card->isArmy) skillInHand = true;
  // Skills get their turn only with a skill in hand, at least three own units and a roll under
  // 0.4, about two times in five.
  const DMBase* own = DefenceMain::base1.get();
  // The roll is drawn only when it can matter, as the stream's order is
  // part of a battle's replay.
  const bool useSkill = skillInHand && own && own->getUnitCount() > 2 &&
                        BattleRandom::gameplay().range(0.0f, 1.0f) < 0.4f;
  int bestGrade = 0;
  int bestCost = 0;
  int bestLevel = -1;
  int bestSlot = -1;
  for (int i = 0; i < 5; ++i) {
    const auto card = DefenceDeck::getHand(i);
    if (!card) continue;
    const auto row = CardData::getModel(card->targetId);
    if (!row) return;
    // Once the roll favours skills, army cards are out, so a hand whose skills all fail their
    // check yields no pick in this call.
    const bool eligible = useSkill ? (!card->isArmy && checkAutoSkillCond(*card)) : card->isArmy;
    if (!eligible) continue;
    const int cost = row->getCost(true);
    // Grade outranks cost: grade 3 at cost 20 beats grade 2 at cost 50. Level is looked at only
    // when both are equal.
    if (bestSlot < 0) {
      bestGrade = row->grade;
      bestCost = cost;
      bestSlot = i;
    } else if (row->grade > bestGrade) {
      bestGrade = row->grade;
      bestCost = cost;
      bestLevel = card->level;
      bestSlot = i;
    } else if (row->grade == bestGrade && cost > bestCost) {
      bestCost = cost;
      bestLevel = card->level;
      bestSlot = i;
    } else if (row->grade == bestGrade && cost == bestCost &&
               (bestLevel == -1 || bestLevel < card->level)) {
      bestLevel = card->level;
      bestSlot = i;
    }
  }
  // A slot already held in realIdx wins over this call's pick and is used again until the field is
  // back at -1. If neither gives a slot, nothing is played.
  if (realIdx == -1) realIdx = bestSlot;
  if (realIdx != -1) DefenceMain::playHand(realIdx);
}
