// The won battle's result sequence: a timed chain per mode that opens the
// win panel, runs the bar, reveals the rewards one by one, queues the
// new-card popups and ends with the buttons or an automatic repeat.

#include <any>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/DelayedCalls.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

using namespace resultparts;

namespace {

using P = PopupDefenceOver;

// A method by name on the popup (its engine-delayed steps).
void byName(const char* method, double delay) {
  // The step is found by its text, so renaming a method means changing the string at its call too.
  // With no popup the step is dropped.
  if (P* popup = P::instance.get()) engine::DelayedCalls::invoke(*popup, method, delay);
}

// A newly won army card that the player has not seen yet.
void offerNewCard(const std::shared_ptr<RewardItem>& item) {
  if (!item || item->type != "Card") return;
  const auto card = CardData::get(item->id, true);
  if (!card) return;
  const auto row = card->model();
  // All conditions must hold: an army card, is_new at 10 and no experience from before. A card
  // already owned with old_exp above 0 therefore opens no popup.
  if (!row || row->type != "army" || card->is_new != 10 || card->old_exp != 0) return;
  GameView::loadPopupSimple("card_get_in_defence", GameView::Args { std::any(card) });
}

}  // namespace

void PopupDefenceOver::showGameOver(int result) {
  SoundManager::stopBgm();
  // A test battle goes back to its own scene and shows no result at all.
  if (InterDefence::isTestMode) {
    SceneControl::loadDefenceTest();
    return;
  }
  // Only the stage mode waits 1.5 seconds before its panel; the others open it at once. A result
  // that is neither a win nor a defeat just stops the music.
  const bool stage = mode(Mode::DEFENCE);
  if (result == static_cast<int>(DefenceMain::DefenceResult::Lose)) {
    if (stage)
      later(1.5f, &P::setLosePopup);
    else if (mode(Mode::INFINITE))
      setInfLosePopup();
    else
      setLosePopup();
  } else if (result == static_cast<int>(DefenceMain::DefenceResult::Win)) {
    if (stage)
      later(1.5f, &P::setWinPopup);
    else
      setWinPopup();
  }
}

void PopupDefenceOver::setWinPopup() {
  Action chain;
  switch (InterDefence::type) {
    case Mode::DEFENCE:
      setPlayPoint();
      chain = &P::playWinExp;
      break;
    case Mode::PVP:
      setHonor();
      chain = &P::playWarWinExp;
      break;
    case Mode::TOWER:
      chain = &P::playTowerWinReward;
      break;
    case Mode::INFINITE:
      chain = &P::playInfiniteReward;
      break;
    default:
      break;
  }
  // A mode without a chain opens no panel and only plays the sound. Otherwise the dark background
  // starts at 0.5 seconds and takes 1 second to fade in, so it is complete when the chain begins
  // at 1.5.
  if (chain) {
    show(PopupWin, true);
    later(0.5f, &P::startBlack);
    later(1.5f, chain);
  }
  effect("win");
}

void PopupDefenceOver::setHonor() {
  setText(honorText, "+" + std::to_string(InterDefence::cur_honor - InterDefence::prev_honor));
}

void PopupDefenceOver::startBlack() {
  show(WinBlackBG, true);
  fade(WinBlackBG, 1, 1.0f, true);
}

// --- Stage ---

void PopupDefenceOver::playWinExp() {
  show(WinExp, true);
  // Each timer counts from this moment, not from the step before it, so name, level and notice
  // follow half a second apart.
  later(0.5f, &P::NameAppear);
  later(1.0f, &P::LevelAppear);
  later(1.5f, &P::NoticeAppear);
}

void PopupDefenceOver::NameAppear() {
  // The offset is where the text starts: it begins 50 units to the left and moves to its own place
  // while it fades in.
  slideIn(TextName, { -50, 0, 0 }, 1.0f);
  fade(TextName, 1, 1.0f, true);
}

void PopupDefenceOver::LevelAppear() {
  slideIn(TextLevel, { 0, -10, 0 }, 1.0f);
  fade(TextLevel, 1, 1.0f, true);
}

void PopupDefenceOver::playWinNext() {
  show(WinExp, false);
  show(WinReward, true);
  show(pointObj, false);
  // One reward is always kept back for after the roulette: three rewards show two before it, two
  // show one, and any other count shows none. afterRoulette reveals the one held back, so both
  // methods must split the cases alike.
  if (isFirst) {
    later(0.5f, &P::rewardAppear1);
    later(1.0f, &P::rewardAppear2);
    later(1.5f, &P::showRoulette);
  } else if (cntReward == 2) {
    later(0.5f, &P::rewardAppear1);
    later(1.0f, &P::showRoulette);
  } else {
    later(1.0f, &P::showRoulette);
  }
}

namespace {

void reveal(const H& slot) {
  effect("getsome");
  slotShow(slot);
}

}  // namespace

void PopupDefenceOver::rewardAppear1() {
  reveal(rewardSlots[0]);
}

void PopupDefenceOver::rewardAppear2() {
  reveal(rewardSlots[1]);
}

void PopupDefenceOver::rewardAppear3() {
  reveal(rewardSlots[2]);
}

void PopupDefenceOver::rewardAppear3ByName() {
  rewardAppear3();
}

void PopupDefenceOver::showRoulette() {
  // Started under a name because afterRoulette stops it by that same name.
  if (P* popup = instance.get()) popup->startRoutine("checkRouletteEnd", popup->checkRouletteEnd());
}

void PopupDefenceOver::afterRoulette() {
  if (P* popup = instance.get()) popup->stopRoutine("checkRouletteEnd");
  show(Roulette, false);
  if (isFirst) {
    // The held-back reward comes after 0.5 seconds and the buttons after 1, in every case, so the
    // buttons never come up before the last reward has started to appear.
    byName("rewardAppear3", 0.5);
  } else if (cntReward == 2) {
    later(0.5f, &P::rewardAppear2);
  } else {
    later(0.5f, &P::rewardAppear1);
  }
  byName("buttonAppear", 1.0);
}

void PopupDefenceOver::buttonAppear() {
  // Two slots are looked at even when only one reward came; offerNewCard ignores a slot without an
  // item.
  const int slots = isFirst ? 3 : 2;
  for (int i = 0; i < slots; ++i) offerNewCard(slotItem(rewardSlots[i]));

  const BattleHooks& hooks = BattleHooks::get();
  // Any one of the three conditions is enough to swap in the tutorial's buttons.
  const bool tutorial = InterDefence::isTutorial || InterDefence::sectionId == 1 ||
                        (hooks.readyTutorial && hooks.readyTutorial());
  show(tutorial ? tutorialWinButtons : winButtons, true);
  const auto& stage = InterDefence::stageModel;
  // With an end story to play, or with no stage after this one, these two buttons are switched
  // off. handleKeys tests the same children, so their keys stop working with them.
  if (stage && (!stage->story_end.empty() || stage->next_stage == -1)) {
    engine::Object* buttons = winButtons.get();
    for (const char* name : { "메인화면", "다음 스테이지" })
      if (engine::Object* b = buttons ? buttons->tryFind(name) : nullptr) b->setActive(false);
  }
  // Counted before the countdown is considered, as in loseEtcAppear, so the battle just won is
  // part of the total.
  ++DefenceStage::autoRepeatCount;
  showRepeatCountdown(autoRepeatWin, true);
}

// --- War ---

void PopupDefenceOver::playWarWinExp() {
  show(PopupWarEnd, true);
  later(1.5f, &P::NoticeAppear);
}

void PopupDefenceOver::playWarWinNext() {
  slotShow(warRewardSlot);
  show(warWinButton, true);
}

// --- Tower ---

void PopupDefenceOver::playTowerWinReward() {
  show(PopupTowerEnd, true);
  static constexpr void (*kAppear[])() = { &P::towerRewardAppear1, &P::towerRewardAppear2,
                                           &P::towerRewardAppear3 };
  // An empty slot gets no timer but the others keep their own: with the second empty, the first
  // still appears at 0.5 seconds and the third at 1.5.
  for (int i = 0; i < 3; ++i)
    if (slotItem(towerRewardSlot[i])) later(0.5f * static_cast<float>(i + 1), kAppear[i]);
  // Fixed at 1.5 seconds however many slots are filled, so a win without rewards still gets its
  // button.
  later(1.5f, &P::towerWinBtnAppear);
}

void PopupDefenceOver::towerRewardAppear1() {
  reveal(towerRewardSlot[0]);
}

void PopupDefenceOver::towerRewardAppear2() {
  reveal(towerRewardSlot[1]);
}

void PopupDefenceOver::towerRewardAppear3() {
  reveal(towerRewardSlot[2]);
}

void PopupDefenceOver::towerWinBtnAppear() {
  // The list is filled by setTowerReward, which must therefore run before this step.
  if (!towerItemGet.empty()) GameView::showItemEffectList(towerItemGet);
  show(towerWinButton, true);
}

// --- Infinite ---

void PopupDefenceOver::playInfiniteReward() {
  show(uifx_infinite_victory, true);
  later(1.5f, &P::infiniteWinBtnAppear);
}

void PopupDefenceOver::infiniteWinBtnAppear() {
  const bool last = WaveLogic::getCurWave() >= WaveLogic::getMaxWave();
  // Wave 10 of 10 offers only the end button; wave 9 offers stopping or going on.
  show(infinite_end_button, last);
  show(infinite_stop_button, !last);
  show(infinite_continue_button, !last);
  // A repeat stands for the whole dungeon, so only the last wave counts. The countdown is still
  // asked for on every wave, because it also carries the run to the next floor.
  if (last) ++DefenceStage::autoRepeatCount;
  showRepeatCountdown(autoRepeatWinInf, true);
}
