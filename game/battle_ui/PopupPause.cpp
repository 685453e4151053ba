/*
 * Runs the pause menu as a small state machine over DefenceMain's battle state: pause() goes from
 * Play to Pause, resume() goes back, and neither acts from another state. Both change the battle
 * state, the engine's time scale and the menu's visibility together, so the three stay in step.
 * Buttons reach the methods by their UiActions names, and Enter reaches resume() through update().
 * initPause() prepares the buttons for the mode in InterDefence::type. The locked flag ties
 * continuing and leaving to one press per showing.
 */
#include "battle_ui/PopupPause.h"

#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "campaign/MapData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

namespace {

using Mode = InterDefence::DefenceType;
using State = DefenceMain::DefenceState;

// The scale belongs to the engine, not to this menu, so a 0 set by pause() lasts until someone
// sets it again; resume(), gotoMain() and doRetry() each do.
void setTimeScale(float scale) {
  engine::Engine::get().setTimeScale(scale);
}

// Keeps the two faces of a switch opposite, so one call settles both.
void faces(const engine::ObjectHandle& on, const engine::ObjectHandle& off, bool isOn) {
  engine::setActive(on, isOn);
  engine::setActive(off, !isOn);
}

}  // namespace

void PopupPause::registerType() {
  using P = PopupPause;
  engine::ComponentRegistry::add<P>("PopupPause")
      .child("bgmOn", &P::bgmOn, "bgmOn")
      .child("bgmOff", &P::bgmOff, "bgmOff")
      .child("soundOn", &P::soundOn, "soundOn")
      .child("soundOff", &P::soundOff, "soundOff")
      .child("helpOn", &P::helpOn, "helpOn")
      .child("helpOff", &P::helpOff, "helpOff")
      .child("btnMain", &P::btnMain, "btnMain")
      .child("btnRetry", &P::btnRetry, "btnRetry")
      .child("btnContinue", &P::btnContinue, "btnContinue")
      .child("warBtnMain", &P::warBtnMain, "warBtnMain")
      .child("warBtnContinue", &P::warBtnContinue, "warBtnContinue")
      .child("tmpTestWin", &P::tmpTestWin, "tmpTestWin")
      .child("tmpTestLose", &P::tmpTestLose, "tmpTestLose");
  // The braced list deduces a single pair type, so each method in it must have the same signature,
  // void(). One that takes a parameter needs its own add call.
  for (auto [name, method] :
       { std::pair { "PauseOn", &P::PauseOn }, std::pair { "togglePause", &P::togglePause },
         std::pair { "doContinue", &P::doContinue }, std::pair { "gotoMain", &P::gotoMain },
         std::pair { "doRetry", &P::doRetry }, std::pair { "setBgmOff", &P::setBgmOff },
         std::pair { "setBgmOn", &P::setBgmOn }, std::pair { "setSoundOff", &P::setSoundOff },
         std::pair { "setSoundOn", &P::setSoundOn }, std::pair { "setHelpOff", &P::setHelpOff },
         std::pair { "setHelpOn", &P::setHelpOn }, std::pair { "testWin", &P::testWin },
         std::pair { "testLose", &P::testLose } })
    engine::UiActions::add<P>(name, method);
}

void PopupPause::awake() {
  instance = this;
}

void PopupPause::update() {
  // Enter can only close the menu: during play the key is left alone.
  if (!DefenceMain::checkDefenceState(State::Pause)) return;
  const engine::Input& in = engine::Input::current();
  if (in.keyWentDown(engine::Key::Return) || in.keyWentDown(engine::Key::KeypadEnter)) PauseOff();
}

// Asked in two places: initPause() hides the buttons by it, and endByTest() asks again, so the
// actions are refused even when called by name.
bool PopupPause::testButtonsAllowed() {
  return InterDefence::isTestMode || Setting::server_mode == "dev";
}

void PopupPause::initPause() {
  showPause(false);
  // The cases only hide the group that does not belong to the mode; the other group keeps the
  // state it had. RAID hides neither group.
  switch (InterDefence::type) {
    case Mode::TUTORIAL:
    case Mode::DEFENCE:
    case Mode::INFINITE:
      engine::setActive(warBtnMain, false);
      engine::setActive(warBtnContinue, false);
      break;
    case Mode::PVP:
    case Mode::TOWER:
      engine::setActive(btnMain, false);
      engine::setActive(btnRetry, false);
      engine::setActive(btnContinue, false);
      break;
    case Mode::RAID:
      break;
  }
  // The sound settings are numbers: 0 shows the off face, any other value the on face.
  faces(bgmOn, bgmOff, SoundManager::getBgm() != 0);
  faces(soundOn, soundOff, SoundManager::getEffect() != 0);
  engine::setActive(helpOff, false);
  // Ending a live battle at a press is for testing only.
  engine::setActive(tmpTestWin, testButtonsAllowed());
  engine::setActive(tmpTestLose, testButtonsAllowed());
}

void PopupPause::showPause(bool on) {
  // The lock opens on showing, not on hiding, so a second press that arrives after the menu has
  // closed is still refused.
  if (on) locked = false;
  object()->setActive(on);
}

void PopupPause::clickSound() {
  if (SoundManager::getEffect() != 0)
    SoundManager::playDefenceEffect(SoundManager::kEffect, "click_button1", "mp3");
}

void PopupPause::pause() {
  // A second call while already paused stops here, so the click and the state change happen once.
  if (!DefenceMain::checkDefenceState(State::Play)) return;
  clickSound();
  DefenceMain::setDefenceState(State::Pause);
  setTimeScale(0);
  showPause(true);
}

void PopupPause::resume() {
  if (!DefenceMain::checkDefenceState(State::Pause)) return;
  DefenceMain::setDefenceState(State::Play);
  // Goes back to the battle's own speed, not to 1: with timeScale at 2 the battle runs on at 2.
  setTimeScale(DefenceStage::timeScale);
  clickSound();
  showPause(false);
}

void PopupPause::togglePause() {
  // Tested before the state, so in that battle this method neither pauses nor resumes. PauseOn()
  // and PauseOff() do not pass through this test.
  if (InterDefence::isTutorial && InterDefence::sectionId == MapData::tutorialSectionId) {
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT").value_or(""));
    return;
  }
  // The else matters: pause() leaves the state at Pause, and a separate second test would resume
  // at once.
  if (DefenceMain::checkDefenceState(State::Play))
    pause();
  else if (DefenceMain::checkDefenceState(State::Pause))
    resume();
}

void PopupPause::PauseOn() {
  pause();
}

void PopupPause::PauseOff() {
  resume();
}

void PopupPause::doContinue() {
  if (locked) return;
  locked = true;
  togglePause();
}

void PopupPause::gotoMain() {
  if (locked) return;
  locked = true;
  const Mode mode = InterDefence::type;
  if (mode == Mode::TUTORIAL || mode == Mode::RAID) return;
  // The pause left the engine at 0, and what follows the battle would stand still without this.
  setTimeScale(1);
  clickSound();
  // A test battle leaves before the code below, so it sets no result and keeps the auto-repeat
  // values.
  if (InterDefence::isTestMode) {
    SceneControl::loadDefenceTest();
    return;
  }
  if (mode == Mode::DEFENCE || mode == Mode::INFINITE) {
    // Leaving by hand also ends a run of repeated battles: the flag goes off and the count is put
    // at its maximum.
    DefenceStage::isAutoRepeat = false;
    DefenceStage::autoRepeatCount = DefenceStage::autoRepeatMaxCount;
    if (const auto& clear = BattleHooks::get().combinationBuffDictClear) clear();
  }
  if (mode == Mode::INFINITE) {
    // The exit's answer leaves the scene; the menu stays up until then.
    if (const auto& exit = BattleHooks::get().doInfiniteExit) exit(0, 1);
    return;
  }
  // DEFENCE, PVP and TOWER get here, and for them leaving counts as a defeat.
  showPause(false);
  DefenceMain::setGameover(DefenceMain::DefenceResult::Lose);
}

void PopupPause::doRetry() {
  // The start of an infinite floor sends nothing: a retry there would only
  // leave the battle at speed 1 with a retry pending.
  if (InterDefence::type == Mode::INFINITE) return;
  setTimeScale(1);
  clickSound();
  // Set before the start call, so that whatever runs inside it already sees a retry. The mode
  // passed is DEFENCE, not the current InterDefence::type.
  DefenceLogic::isRetry = true;
  DefenceLogic::defenceStart(static_cast<int>(Mode::DEFENCE), 0, 1);
}

// The name reads opposite to the effect: this turns the music on, storing 1 and showing bgmOn.
// setBgmOn() is its counterpart and stores 0.
void PopupPause::setBgmOff() {
  faces(bgmOn, bgmOff, true);
  SoundManager::setBgm(1);
}

void PopupPause::setBgmOn() {
  faces(bgmOn, bgmOff, false);
  SoundManager::setBgm(0);
}

// Reversed in the same way as the music pair: this one turns the effects on. clickSound() reads
// the value stored here.
void PopupPause::setSoundOff() {
  faces(soundOn, soundOff, true);
  SoundManager::setEffect(1);
}

void PopupPause::setSoundOn() {
  faces(soundOn, soundOff, false);
  SoundManager::setEffect(0);
}

// The help pair changes only the faces; no setting is stored.
void PopupPause::setHelpOff() {
  faces(helpOn, helpOff, true);
}

void PopupPause::setHelpOn() {
  faces(helpOn, helpOff, false);
}

void PopupPause::endByTest(bool won) {
  if (!testButtonsAllowed()) return;
  // From a paused battle this resumes first, so the result is set with the state back at Play, the
  // speed restored and the menu hidden.
  togglePause();
  DefenceMain::setGameover(won ? DefenceMain::DefenceResult::Win
                               : DefenceMain::DefenceResult::Lose);
}

void PopupPause::testWin() {
  endByTest(true);
}

void PopupPause::testLose() {
  endByTest(false);
}
