/*
 * Runs the scripted tutorial battles as numbered steps held in static state. Battle time is fed in
 * and, at each new whole second, a schedule may spawn units or open the current step's popup,
 * which puts the battle in TutorialPause and names the action it waits for. Reporting that action,
 * or touching the screen where a touch is enough, raises a flag; the next check then resumes play
 * and advances the step. Two battles are scripted, the first tutorial stage and the combination
 * stage, each with its own schedule and step setup.
 */
#include "battle_ui/DTutorialControl.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle_ui/DCameraControl.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/UiParts.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

namespace {

using State = DefenceMain::DefenceState;
using Action = DTutorialControl::ActionType;

constexpr int kTutorialStage = 1;
constexpr float kSpawnSpread = 0.2f;

void show(const engine::ObjectHandle& o, bool on) {
  engine::setActive(o, on);
}

// The card a step of the running tutorial asks for, as an ally row index;
// 0 when the step asks for none.
int askedAllyIndex(bool tutorialBattle, int step) {
  // These indices have to agree with the ones the step methods pass to SetBaseMoney, or the player
  // would be given the money for one card and asked for another.
  if (tutorialBattle) {
    switch (step) {
      case 3:
        return DTutorialControl::allyCardDeckIndex1;
      case 5:
        return DTutorialControl::allyCardDeckIndex2;
      case 6:
        return DTutorialControl::allyCardDeckIndex3;
      case 7:
        return DTutorialControl::allyCardDeckIndex4;
      case 8:
        return DTutorialControl::allyCardDeckIndex5;
      default:
        return 0;
    }
  }
  switch (step) {
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
      return 3;
    default:
      return 0;
  }
}

// A touch or a held pointer counts, so a finger still down from before also answers a Touch step.
bool fingerDown() {
  const engine::Input& in = engine::Input::current();
  return in.touchCount() > 0 || in.pointerHeld();
}

}  // namespace

void DTutorialControl::registerType() {
  engine::ComponentRegistry::add<DTutorialControl>("DTutorialControl")
      .field("go_back_layer", &DTutorialControl::go_back_layer)
      .field("go_card_arrows", &DTutorialControl::go_card_arrows)
      .expect("화살표_카드")
      .expect("화살표_업그레이드")
      .expect("화살표_화살비")
      .expect("대사창/텍스트", "Text");
}

// The state is static and outlives the component, so it is put back by hand. The step starts at 1,
// not 0, because the schedules have no step 0.
void DTutorialControl::reset() {
  instance = nullptr;
  tutorialPopup = nullptr;
  cardArrow = nullptr;
  upgradeArrow = nullptr;
  castleArrow = nullptr;
  tipBoxObject = nullptr;
  card_arrows = {};
  back_layer = nullptr;
  timeFloat = 0;
  timeInt = 0;
  stageIdx = 0;
  tutorialStep = 1;
  actionType = ActionType::None;
  callbackFlag = false;
}

void DTutorialControl::initTutorial() {
  instance = this;
  engine::Object* self = object();
  tutorialPopup = self;
  cardArrow = self->findChild("화살표_카드");
  upgradeArrow = self->findChild("화살표_업그레이드");
  castleArrow = self->findChild("화살표_화살비");
  tipBoxObject = self->tryFind("대사창/텍스트");
  for (const auto* arrow : { &cardArrow, &upgradeArrow, &castleArrow }) show(*arrow, false);

  // The static progress of a previous battle would otherwise carry over into this one.
  timeFloat = 0;
  timeInt = 0;
  stageIdx = InterDefence::stageIdx;
  tutorialStep = 1;
  actionType = ActionType::None;
  callbackFlag = false;

  // Money and camera are held from the start in stages up to 5, whatever the section; the
  // schedules release them at set steps.
  if (stageIdx <= 5) {
    DefenceMain::isMoneyLock = true;
    lockCamera(true);
  }
  show(DefenceUI::boostButtons, false);
  show(DefenceUI::btnAuto, false);

  card_arrows = {};
  // Bounded by both lists, so a scene that assigns fewer arrows leaves the remaining handles
  // empty.
  for (std::size_t i = 0; i < card_arrows.size() && i < go_card_arrows.size(); ++i) {
    card_arrows[i] = go_card_arrows[i];
    show(card_arrows[i], false);
  }
  back_layer = go_back_layer;
  show(back_layer, false);

  // The back key only ends a step whose action has come: it never skips a
  // step nor opens the pause menu.
  SceneControl::enableCallbackEscape([] {
    if (DefenceMain::checkDefenceState(State::TutorialPause)) checkWaitAction();
  });
}

// Polls for the awaited action on each frame of a tutorial pause; the clock is advanced
// separately, through UpdateTutorial.
void DTutorialControl::update() {
  if (DefenceMain::checkDefenceState(State::TutorialPause)) checkWaitAction();
}

void DTutorialControl::UpdateTutorial(float t) {
  updateTime(t);
}

// The schedule runs at most once per call, and only when the whole second changes: from 0.6,
// adding 0.5 gives 1.1 and runs second 1, and a further 0.5 gives 1.6 and runs nothing. The
// schedules can therefore compare seconds for equality without firing twice.
void DTutorialControl::updateTime(float t) {
  timeFloat += t;
  const int whole = static_cast<int>(std::floor(timeFloat));
  if (whole == timeInt) return;
  timeInt = whole;
  checkTimeEventNew();
}

bool DTutorialControl::inTutorialBattle() {
  return InterDefence::sectionId == MapData::tutorialSectionId && stageIdx == kTutorialStage;
}

bool DTutorialControl::inCombinationTutorial() {
  return InterDefence::sectionId == MapData::combinationTutorialSectionId &&
         stageIdx == MapData::combinationTutorialStageIdx;
}

void DTutorialControl::checkTimeEventNew() {
  if (InterDefence::sectionId == MapData::tutorialSectionId) {
    if (stageIdx == kTutorialStage) tutorialBattleSchedule();
  } else if (inCombinationTutorial()) {
    combinationSchedule();
  }
}

// Each step waits for its own second, and the step number moves on only when its popup is
// answered. Step 1 brings units at seconds 1, 3 and 5 and opens its popup at 6; step 2 follows at
// 7.
void DTutorialControl::tutorialBattleSchedule() {
  const int s = timeInt;
  switch (tutorialStep) {
    case 1:
      if (s == 1) {
        if (DCameraControl* cam = DCameraControl::current()) cam->initDefenceCameraMove();
        for (int i = 0; i < 3; ++i) setTutorialChar(enemyCardDeckIndex1);
      } else if (s == 3) {
        setTutorialChar(enemyCardDeckIndex2);
        setTutorialChar(enemyCardDeckIndex3);
      } else if (s == 5) {
        setTutorialChar(enemyCardDeckIndex4);
        setTutorialChar(enemyCardDeckIndex5);
      } else if (s == 6) {
        // The opening pan started at second 1 clears the lock when it ends, so the camera is
        // locked again for the popup.
        lockCamera(true);
        showNewTutorialPopup();
      }
      break;
    case 2:
      if (s == 7) showNewTutorialPopup();
      break;
    case 3:
      // The camera is free from second 8 until the popup of step 10 locks it again; step 3's own
      // popup comes at 10.
      if (s == 8) lockCamera(false);
      if (s == 10) showNewTutorialPopup();
      break;
    case 9:
      if (s == 30) {
        // From here money is no longer locked, just before the step that asks for an upgrade.
        DefenceMain::isMoneyLock = false;
        showNewTutorialPopup();
      }
      break;
    case 10:
      if (s == 32) {
        lockCamera(true);
        showNewTutorialPopup();
      }
      break;
    default: {
      // Indexed by step, with zeros filling the places of steps 0 to 3: step 4 opens at second 19,
      // step 7 at 25. The range test before the lookup keeps other steps from reading outside the
      // table.
      static constexpr int kSecondOfStep[] = { 0, 0, 0, 0, 19, 20, 21, 25, 26 };
      if (tutorialStep >= 4 && tutorialStep <= 8 && s == kSecondOfStep[tutorialStep])
        showNewTutorialPopup();
      break;
    }
  }
}

// Steps 3 to 6 open at the second equal to their number. Steps 2, 7, 8 and 9 name no second, so
// they open at the next new one. After step 9 nothing more is scheduled.
void DTutorialControl::combinationSchedule() {
  const int s = timeInt;
  switch (tutorialStep) {
    case 1:
      if (s == 1) {
        if (DCameraControl* cam = DCameraControl::current()) cam->initDefenceCameraMove();
        lockCamera(true);
        showNewTutorialPopup();
      }
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      if (s == tutorialStep) showNewTutorialPopup();
      break;
    case 2:
    case 7:
    case 8:
      showNewTutorialPopup();
      break;
    case 9:
      DefenceMain::isMoneyLock = false;
      lockCamera(false);
      showNewTutorialPopup();
      break;
    default:
      break;
  }
}

// The step's setup comes first because it chooses the action to wait for, and the text is read by
// the same step number, which must not advance until the popup is answered.
void DTutorialControl::showNewTutorialPopup() {
  show(back_layer, true);
  if (inTutorialBattle())
    tutorialBattleStep();
  else if (inCombinationTutorial())
    combinationStep();
  DefenceMain::setDefenceState(State::TutorialPause);
  setTutorialText();
  show(tutorialPopup, true);
  // Cleared last: an action reported before this popup, while the previous step's action type was
  // still set, must not answer the new step.
  callbackFlag = false;
}

void DTutorialControl::tutorialBattleStep() {
  switch (tutorialStep) {
    case 3:
      // Arrows count from 0, so this is the fifth card arrow; step 4 turns it off again.
      setArrowCardActive(4, true);
      SetBaseMoney(allyCardDeckIndex1);
      actionType = Action::UseCard;
      break;
    case 4:
      setArrowCardActive(4, false);
      setArrowCastleActive(true);
      if (DMBase* player = DefenceMain::base1.get()) {
        // The cooldown is put below zero before the castle attack display is checked, so that the
        // check works with the new value.
        player->curAtkCool = -1;
        DefenceUI::checkCastleAttack(*player);
      }
      SoundManager::playDefenceEffect(SoundManager::kEffect, "use_rainofarrow", "mp3");
      show(DefenceUI::eff_ReadyArrow, true);
      show(DefenceUI::castleAtkPrepareText, false);
      actionType = Action::ArrowRain;
      break;
    case 5:
    case 6:
    case 7:
    case 8: {
      // Indexed by step; entries 0 to 4 are fillers, since only steps 5 to 8 read it.
      static constexpr int kAsked[] = { 0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        allyCardDeckIndex2,
                                        allyCardDeckIndex3,
                                        allyCardDeckIndex4,
                                        allyCardDeckIndex5 };
      // Each step removes the pointer of the one before. Step 5 follows the castle step, so it
      // hides that arrow and shows card arrow 0; step 6 hides 0 and shows 1, and step 8 hides 2
      // and shows 3, which step 9 removes.
      if (tutorialStep == 5)
        setArrowCastleActive(false);
      else
        setArrowCardActive(tutorialStep - 6, false);
      setArrowCardActive(tutorialStep - 5, true);
      SetBaseMoney(kAsked[tutorialStep]);
      actionType = Action::UseCard;
      break;
    }
    case 9:
      setArrowCardActive(3, false);
      setArrowUpgradeActive(true);
      setMoney(10);
      actionType = Action::Upgrade;
      break;
    case 10:
      setArrowUpgradeActive(false);
      actionType = Action::Touch;
      break;
    default:
      actionType = Action::Touch;
      break;
  }
}

// The arrow is one less than the ally index here: the steps ask for cards 2, 4 and 3 and point
// with arrows 1, 3 and 2. Steps without a case of their own just wait for a touch.
void DTutorialControl::combinationStep() {
  switch (tutorialStep) {
    case 3:
      setArrowCardActive(1, true);
      SetBaseMoney(2);
      actionType = Action::UseCard;
      break;
    case 4:
      setArrowCardActive(1, false);
      setArrowCardActive(3, true);
      SetBaseMoney(4);
      actionType = Action::UseCard;
      break;
    case 5:
      setArrowCardActive(3, false);
      setArrowCardActive(2, true);
      SetBaseMoney(3);
      actionType = Action::UseCard;
      break;
    case 6:
      setArrowCardActive(2, false);
      actionType = Action::Touch;
      break;
    case 9:
      setArrowUpgradeActive(true);
      setMoney(10);
      actionType = Action::Upgrade;
      break;
    default:
      actionType = Action::Touch;
      break;
  }
}

void DTutorialControl::setTutorialText() {
  // Section 1, stage 1 and step 3 would give the key ending in "_1_1_3". A key without a text
  // empties the box, so the previous step's words do not linger.
  const std::string key = "ID_DEFENCE_NEW_TUTORIAL_MSG_" + std::to_string(InterDefence::sectionId) +
                          "_" + std::to_string(stageIdx) + "_" + std::to_string(tutorialStep);
  uiparts::setText(tipBoxObject, L::get(key).value_or(""));
}

// Spawns the same troop for both sides from one enemy row, so the two meet evenly. Nothing is
// spawned unless the row, both bases and the army model are there.
void DTutorialControl::setTutorialChar(int enemyIndex) {
  auto row = CardData::GetTutorialEnemyCardModel(InterDefence::sectionId, stageIdx, enemyIndex);
  DMBase* player = DefenceMain::base1.get();
  DMBase* enemy = DefenceMain::base2.get();
  if (!row || !player || !enemy) return;
  auto army = CardData::getArmyModel(row->id);
  if (!army) return;
  const int grade = CardData::getCardGrade(row->id);
  const DefenceCard card(row->id, row->level, 0);
  engine::Random& random = BattleRandom::gameplay();
  struct Side {
    DMBase* base;
    float x;
  };
  // Each unit is shifted by up to 0.2, the player's by adding and the enemy's by subtracting, so
  // that units spawned together do not stand on one spot. The player's random number is drawn
  // first; changing that order changes what a given gameplay random sequence produces.
  for (const Side& side : { Side { player, player->genPoint + random.range(0.0f, kSpawnSpread) },
                            Side { enemy, enemy->genPoint - random.range(0.0f, kSpawnSpread) } }) {
    engine::Object* obj = DefenceObject::produceUnit(*side.base, army->image, side.x, grade);
    // One side failing to produce its object does not stop the other.
    if (!obj) continue;
    side.base->addUnit(
        std::make_shared<DUnit>(army, obj, side.base, card, DUnit::UnitType::ProdUnit, false));
  }
}

// Sets the money to exactly the asked card's cost, replacing what was there, so the card is
// affordable with nothing to spare. If the row or card is missing the amount stays, but the
// displays are still refreshed. The cards are refreshed last, after the new amount is in place.
void DTutorialControl::SetBaseMoney(int index) {
  DMBase* player = DefenceMain::base1.get();
  if (!player) return;
  if (auto row = CardData::GetTutorialAllyCardModel(InterDefence::sectionId, stageIdx, index))
    if (auto card = CardData::getModel(row->id))
      player->money = static_cast<float>(card->getCost(true));
  DefenceUI::updateMoney(player->money, player->getMaxMoney());
  DefenceUI::checkUpgrade(*player);
  DefenceDeck::refreshCard();
}

void DTutorialControl::setMoney(float money) {
  DMBase* player = DefenceMain::base1.get();
  if (!player) return;
  player->money = money;
  DefenceUI::updateMoney(player->money, player->getMaxMoney());
  DefenceUI::checkUpgrade(*player);
}

void DTutorialControl::setArrowCardActive(int i, bool flag) {
  // Out-of-range arrows are ignored, so callers may compute the index from the step.
  if (i < 0 || i >= kCardArrows) return;
  show(card_arrows[static_cast<std::size_t>(i)], flag);
}

void DTutorialControl::setArrowCastleActive(bool flag) {
  show(castleArrow, flag);
}

void DTutorialControl::setArrowUpgradeActive(bool flag) {
  show(upgradeArrow, flag);
}

// True only for the exact card the current step asks for. Outside the two scripted battles, and in
// steps that ask for no card, the answer is false.
bool DTutorialControl::checkNewTutorialUseCard(int id) {
  const bool tutorialBattle = inTutorialBattle();
  if (!tutorialBattle && !inCombinationTutorial()) return false;
  const int index = askedAllyIndex(tutorialBattle, tutorialStep);
  if (index == 0) return false;
  auto row = CardData::GetTutorialAllyCardModel(InterDefence::sectionId, stageIdx, index);
  return row && row->id == id;
}

void DTutorialControl::tutorialAction(ActionType type, int /*cardId*/) {
  // Only raises the flag; the step ends at the next checkWaitAction. An action of another kind is
  // ignored, so the player cannot pass a step by doing something else.
  if (type == actionType) callbackFlag = true;
}

// Both callers make sure the battle is in TutorialPause first; without that, a held finger could
// advance steps during play.
void DTutorialControl::checkWaitAction() {
  if (actionType == Action::Touch && fingerDown()) callbackFlag = true;
  if (!callbackFlag) return;
  // Tested before the step advances, since step 10 is the one whose popup locked the camera.
  if (tutorialStep == 10) lockCamera(false);
  DefenceMain::setDefenceState(State::Play);
  ++tutorialStep;
  show(tutorialPopup, false);
  if (DMBase* player = DefenceMain::base1.get())
    DefenceUI::updateMoney(player->money, player->getMaxMoney());
  show(back_layer, false);
}

void DTutorialControl::lockCamera(bool lock) {
  DCameraControl* cam = DCameraControl::current();
  // Outside a battle there is no controller, and the request is dropped.
  if (!cam) return;
  if (lock)
    cam->lockCamera();
  else
    cam->unlockCamera();
}
