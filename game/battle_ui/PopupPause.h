#pragma once
// The pause menu of a running battle: an object of the battle scene shown
// and hidden directly (not a popup of the popup manager). Pausing freezes
// the battle (time scale 0, state Pause) and shows it; resuming restores
// the battle's speed factor. From it the player continues, leaves the
// battle (lost), retries it, and switches music, effects and the help
// display. The test buttons end the battle at once; they show and act only
// in test mode or on the dev server.
//
// Scene children (made when the scene leaves them out): "bgmOn", "bgmOff",
// "soundOn", "soundOff", "helpOn", "helpOff", "btnMain", "btnRetry",
// "btnContinue", "warBtnMain", "warBtnContinue", "tmpTestWin",
// "tmpTestLose". Actions: PauseOn, togglePause, doContinue, gotoMain,
// doRetry, setBgmOff, setBgmOn, setSoundOff, setSoundOn, setHelpOff,
// setHelpOn, testWin, testLose.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PopupPause : public engine::Component {
public:
  // The battle scene's menu, while it exists.
  static inline engine::Handle<PopupPause> instance;

  static void registerType();

  void awake() override;
  void update() override;

  // Hides the menu and sets up its buttons and switches for the mode.
  void initPause();
  void showPause(bool on);
  // Pauses when playing, resumes when paused; refused (with a notice) in
  // the tutorial chapter's tutorial battle.
  void togglePause();
  void PauseOn();
  void PauseOff();
  // Resume and leave act once per showing.
  void doContinue();
  void gotoMain();
  void doRetry();
  void setBgmOff();
  void setBgmOn();
  void setSoundOff();
  void setSoundOn();
  void setHelpOff();
  void setHelpOn();
  void testWin();
  void testLose();

  // Test mode (the battle test tool) or the dev server.
  static bool testButtonsAllowed();

  engine::ObjectHandle bgmOn;
  engine::ObjectHandle bgmOff;
  engine::ObjectHandle soundOn;
  engine::ObjectHandle soundOff;
  engine::ObjectHandle helpOn;
  engine::ObjectHandle helpOff;
  engine::ObjectHandle btnMain;
  engine::ObjectHandle btnRetry;
  engine::ObjectHandle btnContinue;
  engine::ObjectHandle warBtnMain;
  engine::ObjectHandle warBtnContinue;
  engine::ObjectHandle tmpTestWin;
  engine::ObjectHandle tmpTestLose;
  bool locked { false };

private:
  static void clickSound();
  void pause();
  void resume();
  void endByTest(bool won);
};
