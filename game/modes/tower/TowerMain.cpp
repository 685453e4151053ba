/*
 * Sets up the tower scene and forwards its back press to the page. awake publishes the instance
 * and fits the canvas; start closes popups and clears the defence and deploy state before the
 * "main" music plays.
 */
#include "modes/tower/TowerMain.h"

#include "battle/DefenceMain.h"
#include "engine/core/ComponentRegistry.h"
#include "modes/tower/Page_Tower.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

void TowerMain::registerType() {
  engine::ComponentRegistry::add<TowerMain>("TowerMain")
      .field("tPage", &TowerMain::tPage)
      .field("go_canvas", &TowerMain::go_canvas);
}

void TowerMain::awake() {
  instance = this;
  // Opened without the start scene: start again from the loading scene.
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  // With matchScreenHeight set the scaler gets 1, otherwise 0; an empty handle leaves it as it
  // was.
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
}

void TowerMain::start() {
  GameView::onClosePopup(4);
  DefenceMain::setDefenceState(DefenceMain::DefenceState::None);
  SceneControl::TowerGoDeploy = false;
  SoundManager::playSound(SoundManager::kBgm, "main");
}

void TowerMain::ClickBack() {
  // Without a page the press does nothing.
  if (Page_Tower* page = tPage.get()) page->onClickBack();
}
