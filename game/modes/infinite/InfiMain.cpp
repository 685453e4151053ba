/*
 * Runs the infinite scene's start-up: awake publishes the instance and fits the canvas, then start
 * plays the lobby music and hands over to the page's StartDeploy.
 */
#include "modes/infinite/InfiMain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

void InfiMain::registerType() {
  engine::ComponentRegistry::add<InfiMain>("InfiMain")
      .field("mainPage", &InfiMain::mainPage)
      .field("go_canvas", &InfiMain::go_canvas);
}

void InfiMain::awake() {
  instance = this;
  // Opened without the start scene: start again from the loading scene.
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  // The canvas scaler matches height at 1 and width at 0, so the flag picks one side outright and
  // never blends them.
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
}

void InfiMain::start() {
  SoundManager::playSound(SoundManager::kBgm, "bgm_infinite_lobby");
  GameView::onClosePopup(2);
  // Runs after onClosePopup, so the popup it may load comes after that call.
  if (InfiPage* page = mainPage.get()) page->StartDeploy();
  SceneControl::InfiniteSceneEnterPage = false;
}

bool InfiMain::mainPageShown() const {
  const InfiPage* page = mainPage.get();
  return page && page->object()->activeInHierarchy();
}
