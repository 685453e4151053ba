/*
 * Starts the battle room scene: it publishes the instance, fits the canvas, resets the exit flags
 * and starts the music. ClickBack passes the back key on to the page.
 */
#include "social/BattleMain.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

void BattleMain::registerType() {
  engine::ComponentRegistry::add<BattleMain>("BattleMain")
      .field("bPage", &BattleMain::bPage)
      .field("go_canvas", &BattleMain::go_canvas);
}

void BattleMain::awake() {
  instance = this;
  // Opened without the start scene: start again from the loading scene.
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
}

void BattleMain::start() {
  GameView::onClosePopup(3);
  // BattlePage raises these flags on its way out, so each visit starts with both off.
  SceneControl::BattleRoomGoShop = false;
  SceneControl::BattleRoomGoDeploy = false;
  SoundManager::playSound(SoundManager::kBgm, "main");
}

void BattleMain::ClickBack() {
  if (BattlePage* page = bPage.get()) page->onClickBack();
}
