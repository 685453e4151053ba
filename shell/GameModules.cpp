#include "shell/GameModules.h"

#include "shell/ConstMsg.h"
#include "shell/CountAdder.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/ImgNum.h"
#include "shell/ImgTwo.h"
#include "shell/L.h"
#include "shell/LocaleImage.h"
#include "shell/LocaleText.h"
#include "shell/LocaleTextObject.h"
#include "shell/NumberEffect.h"
#include "shell/RemainCount.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shell/imgNameBg.h"
#include "title/LoaderStartup.h"

namespace {

void registerShellComponents() {
  Game::registerType();
  RemainCount::registerType();
  LocaleText::registerType();
  LocaleTextObject::registerType();
  LocaleImage::registerType();
  CountAdder::registerType();
  NumberEffect::registerType();
  ImgNum::registerType();
  ImgTwo::registerType();
  imgNameBg::registerType();
}

}  // namespace

void installGameModules() {
  registerShellComponents();
  // Each fills its own start-up slots and registers its own components.
  ConstMsg::installStartupHooks();
  L::installStartupHooks();
  SoundManager::installStartupHooks();
  GameView::installStartupHooks();
  SceneControl::installStartupHooks();
  LoaderStartup::install();
}
