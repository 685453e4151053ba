/*
 * Opens the main scene: awake checks that start-up has run and sets the canvas scaling, then start
 * clears leftover state of other subsystems and shows the page picked by chooseFirstPage. A result
 * without a key means the tutorial battle starts and no page is loaded.
 */
#include "shell/GameMain.h"

#include "engine/core/ComponentRegistry.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"

GameMain::Hooks GameMain::hooks;

void GameMain::registerType() {
  engine::ComponentRegistry::add<GameMain>("GameMain").field("go_canvas", &GameMain::go_canvas);
}

void GameMain::reset() {
  hooks = Hooks {};
}

void GameMain::awake() {
  // A main scene opened before start-up has run sends the player to the first scene.
  if (!SceneControl::isInit) SceneControl::gotoFirst();
  if (engine::CanvasScaler* scaler = go_canvas.get())
    scaler->setMatchWidthOrHeight(Game::matchScreenHeight ? 1.0f : 0.0f);
}

GameMain::FirstPage GameMain::chooseFirstPage() {
  // Tested before the player's name, so a page to return to wins over both the name page and the
  // tutorial battle. An empty string counts as no page.
  if (hooks.prevPageKey)
    if (std::optional<std::string> back = hooks.prevPageKey(); back && !back->empty())
      return { back, true, true };
  const std::shared_ptr<Player> player = PlayerData::get();
  if (!player || player->name.empty()) {
    if (Game::clear_tutorial) return { std::string("create"), false, false };
    return { std::nullopt, false, false };
  }
  if (SceneControl::InfiniteSceneEnterPage) return { std::string("card_troop"), true, true };
  if (SceneControl::BattleRoomGoShop) return { std::string("shop"), true, true };
  // These flags are only read here. GameView::procMainBack clears them when Back leads to the mode
  // scene.
  if (SceneControl::BattleRoomGoDeploy || SceneControl::TowerGoDeploy)
    return { std::string("card_troop"), true, true };
  return { std::string("main"), true, true };
}

void GameMain::start() {
  if (hooks.clearDefenceProcNow) hooks.clearDefenceProcNow();
  if (hooks.clearGachaProcNow) hooks.clearGachaProcNow();
  // Also opens the newest waiting popup request, if there is one.
  GameView::enableOpenPopup();
  if (hooks.setDefenceStateNone) hooks.setDefenceStateNone();

  const FirstPage first = chooseFirstPage();
  if (first.key) {
    if (first.music) SoundManager::playSound(SoundManager::kBgm, "main");
    if (*first.key == "battle") GameView::isOpenLogBattle = true;
    GameView::loadPage(*first.key, first.loading);
  } else {
    const std::shared_ptr<Player> player = PlayerData::get();
    const std::string name = player ? player->name : std::string();
    if (hooks.setInterDialogue) hooks.setInterDialogue(name, std::nullopt, std::nullopt);
    // Fields not set here keep their default of 1; sectionId stays empty without a hook.
    TutorialBattle battle;
    if (hooks.tutorialSectionId) battle.sectionId = hooks.tutorialSectionId();
    if (hooks.startTutorialBattle)
      hooks.startTutorialBattle(battle);
    else
      Log::w("GameMain: no battle subsystem to start the tutorial battle");
  }
  // Hides the cover of layer 0 only; its popup stack is not changed.
  GameView::onClosePopup(0);
}
