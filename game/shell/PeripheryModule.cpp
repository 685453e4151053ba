/*
 * Registers the component types of the side popups, shared widgets and title minigame in one call,
 * then connects scene unloading to the hover-frame list. Each line hands over to the class's own
 * registerType, so names and scene fields stay beside the class and this list only decides which
 * types are registered.
 */
#include "shell/PeripheryModule.h"

#include "protocol/CouponPopup.h"
#include "protocol/JsonUtil.h"
#include "protocol/couponTest.h"
#include "shell/BannerPoint.h"
#include "shell/KeyBoardGuidePopup.h"
#include "shell/KeyPanel.h"
#include "shell/LetterboxScreen.h"
#include "shell/MedalPanel.h"
#include "shell/OptionPopup.h"
#include "shell/PointPanel.h"
#include "shell/RollOver.h"
#include "shell/SampleMain.h"
#include "shell/SceneControl.h"
#include "shell/ScrollKeyBoard.h"
#include "shell/SelectPoint.h"
#include "shell/SlotScroll.h"
#include "shell/TabButton.h"
#include "shell/TopPanel.h"
#include "shell/csSEffTestShot.h"
#include "shell/csTestMain.h"
#include "title/ConnectPopup.h"
#include "title/TitleMinigame.h"

void PeripheryModule::install() {
  OptionPopup::registerType();
  KeyBoardGuidePopup::registerType();
  KeyPanel::registerType();
  PointPanel::registerType();
  MedalPanel::registerType();
  TopPanel::registerType();
  TabButton::registerType();
  SelectPoint::registerType();
  BannerPoint::registerType();
  SlotScroll::registerType();
  LetterboxScreen::registerType();
  ScrollKeyBoard::registerType();
  RollOver::registerType();
  // RollOver and the three types after it share one header, yet each needs its own registration.
  RollOverObj::registerType();
  RollOverObjKey::registerType();
  RollOverObjUp::registerType();
  csSEffTestShot::registerType();
  csTestMain::registerType();
  SampleMain::registerType();
  CouponPopup::registerType();
  couponTest::registerType();
  JsonUtil::registerType();
  ConnectPopup::registerType();
  TitleMinigame::registerType();
  // Replaces whatever function the slot held. OverInitScene empties the list without destroying
  // the frames in it.
  SceneControl::hooks.onSceneUnloaded = [] { RollOver::OverInitScene(); };
}
