// The lost battle's panels, the automatic repeat's countdowns and stop
// buttons, and the infinite dungeon's go-on and leave actions.

#include <string>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "battle_ui/result/ResultParts.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

using namespace resultparts;

namespace {

using P = PopupDefenceOver;

}  // namespace

void PopupDefenceOver::setLosePopup() {
  effect("lose");
  setHonorLose();
  show(PopupLose, true);
  loseBgAppear();
}

void PopupDefenceOver::loseBgAppear() {
  // The fade lasts 2 seconds and the next step is due after 1.5, so the two overlap. It runs on
  // unscaled time, so the battle's speed does not change its length.
  fade(LoseBlackBG, 1, 2.0f, true);
  later(1.5f, &P::loseImageAppear);
}

// Shows nothing itself and only holds the gap before the tip and buttons.
void PopupDefenceOver::loseImageAppear() {
  later(1.5f, &P::loseEtcAppear);
}

void PopupDefenceOver::loseEtcAppear() {
  if (mode(Mode::PVP)) {
    show(warLoseBgTip, false);
  } else {
    show(TextAdvice, true);
    show(TextBgAdvice, true);
  }
  switch (InterDefence::type) {
    case Mode::DEFENCE:
      if (InterDefence::isTutorial) {
        show(tutorialLoseButtons, true);
        // Leaves before the counter and the countdown, so a lost tutorial neither counts as a
        // repeat nor starts one.
        return;
      }
      show(LoseButtons, true);
      // Must come before showRepeatCountdown, which compares the count with the maximum: with a
      // maximum of 3, the third result makes it 3 and the run ends.
      ++DefenceStage::autoRepeatCount;
      showRepeatCountdown(autoRepeatLose, false);
      break;
    case Mode::PVP:
      later(1.0f, &P::playWarLoseReward);
      break;
    case Mode::TOWER:
      show(warLoseButton, true);
      break;
    default:
      break;
  }
}

void PopupDefenceOver::playWarLoseNext() {
  show(warLoseRewardSlot, true);
  slotShow(warLoseRewardSlot);
  show(warLoseButtonNew, true);
}

void PopupDefenceOver::setInfLosePopup() {
  effect("lose");
  const int cur = WaveLogic::getCurWave();
  // The two tests split every wave between them, so exactly one button shows: wave 1 gets the stop
  // button, wave 2 and up the end button. AutoRepeatLoseCoroutine picks its exit by the same
  // split.
  show(infinite_lose_end_button, cur > 1);
  show(infinite_lose_stop_button, cur < 2);
  show(uifx_infinite_defeat, true);
  // Only a defeat on the last wave uses up a repeat; one on an earlier wave leaves the count
  // alone.
  if (cur >= WaveLogic::getMaxWave()) ++DefenceStage::autoRepeatCount;
  showRepeatCountdown(autoRepeatLoseInf, false);
}

// A countdown when the run goes on after this result, else the run ends.
void PopupDefenceOver::showRepeatCountdown(const H& panel, bool win) {
  // The count must still be below the maximum, and isAutoRepeatCancelLose matters only after a
  // defeat, since a win passes that test outright.
  const bool goesOn = DefenceStage::isAutoRepeat &&
                      DefenceStage::autoRepeatCount < DefenceStage::autoRepeatMaxCount &&
                      (win || !DefenceStage::isAutoRepeatCancelLose);
  // The countdown runs on the popup instance, so without one the run is ended rather than left
  // marked as going on.
  P* popup = instance.get();
  if (!goesOn || !popup) {
    endAutoRepeat();
    return;
  }
  show(panel, true);
  // Kept so that the stop buttons can halt this very countdown.
  popup->lastRoutine =
      popup->startRoutine(win ? popup->AutoRepeatWinCoroutine() : popup->AutoRepeatLoseCoroutine());
}

namespace {

void writeCount(const H& count) {
  setText(count, uiparts::tr("ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT3",
                             { std::to_string(DefenceStage::autoRepeatCount) }));
}

void writeSeconds(const H& seconds, int left) {
  setText(seconds, uiparts::tr("ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT1", { std::to_string(left) }));
}

}  // namespace

// Acts for the player after five seconds. A won stage is fought again; a won floor leads to the
// next one until the last wave, where the dungeon is left.
engine::Routine PopupDefenceOver::AutoRepeatWinCoroutine() {
  const bool infinite = mode(Mode::INFINITE);
  if (!infinite && !mode(Mode::DEFENCE)) {
    co_await engine::wait::nextFrame();
    co_return;
  }
  writeCount(infinite ? txtAutoRepeatWinCountInf : txtAutoRepeatWinCount);
  // Writes 5, 4, 3, 2, 1 and waits a second after each, so the action follows a full second after
  // the 1.
  for (int left = 5; left >= 1; --left) {
    writeSeconds(infinite ? txtAutoRepeatWinInf : txtAutoRepeatWin, left);
    co_await engine::wait::seconds(1);
  }
  if (!infinite)
    btnWin1();
  else if (WaveLogic::getCurWave() < WaveLogic::getMaxWave())
    InfiniteNext();
  else
    clickInfiniteBtnWin();
}

engine::Routine PopupDefenceOver::AutoRepeatLoseCoroutine() {
  const bool infinite = mode(Mode::INFINITE);
  if (!infinite && !mode(Mode::DEFENCE)) {
    co_await engine::wait::nextFrame();
    co_return;
  }
  writeCount(infinite ? txtAutoRepeatLoseCountInf : txtAutoRepeatLoseCount);
  for (int left = 5; left >= 1; --left) {
    writeSeconds(infinite ? txtAutoRepeatLoseInf : txtAutoRepeatLose, left);
    co_await engine::wait::seconds(1);
  }
  if (!infinite) {
    doRetry();
    co_return;
  }
  const BattleHooks& hooks = BattleHooks::get();
  const int cur = WaveLogic::getCurWave();
  // Mirrors the buttons of setInfLosePopup: wave 1 takes the stop exit, later waves the defeat
  // exit with the wave reached.
  if (cur <= 1) {
    if (hooks.doInfiniteExit) hooks.doInfiniteExit(0, 1);
  } else if (hooks.infiniteExitLose) {
    hooks.infiniteExitLose(cur);
  }
}

void PopupDefenceOver::btnWinAutoRepeatStop() {
  // Halted first, so the pending restart or next floor cannot fire after the panel is hidden. The
  // ordinary result buttons are not touched.
  lastRoutine.stop();
  show(mode(Mode::INFINITE) ? autoRepeatWinInf : autoRepeatWin, false);
  endAutoRepeat();
}

void PopupDefenceOver::btnLoseAutoRepeatStop() {
  lastRoutine.stop();
  show(mode(Mode::INFINITE) ? autoRepeatLoseInf : autoRepeatLose, false);
  endAutoRepeat();
}

// Called back by the quest refresh that btnWin1 asks for, by which time isRetry is already set.
void PopupDefenceOver::loadedBtnWin1() {
  DefenceLogic::defenceStart(static_cast<int>(Mode::DEFENCE), 0, 1);
}

// --- The infinite dungeon ---

void PopupDefenceOver::clickInfiniteBtnNext() {
  if (SceneControl::unloadChk) return;
  effect("click_button1");
  // Only agreeing has a handler; AutoRepeatWinCoroutine skips this question and calls InfiniteNext
  // directly.
  GameView::loadPopupSimple("Decision",
                            GameView::Args { uiparts::tr("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             uiparts::tr("ID_DEFENCE_INFINITE_MSG_WIN_NEXTNOTICE"),
                                             GameView::Action(&P::InfiniteNext) });
}

// The order matters: the floor hook runs while the wave is still the one just won, and the start
// is requested only after addWave has moved it on.
void PopupDefenceOver::InfiniteNext() {
  Game::openCamera();
  const BattleHooks& hooks = BattleHooks::get();
  if (hooks.infiniteGoNextFloor) hooks.infiniteGoNextFloor();
  WaveLogic::addWave();
  if (hooks.reqInfiniteStart) hooks.reqInfiniteStart(0);
}

void PopupDefenceOver::InfiniteBack() {
  // Sends 1 with the wave reached, where the defeat exits through this hook send 0 and 1.
  if (const auto& exit = BattleHooks::get().doInfiniteExit) exit(1, WaveLogic::getCurWave());
}

void PopupDefenceOver::NoInfiniteBack() {
  DefenceMain::open_inf_stop_popup = false;
}
