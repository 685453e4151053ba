/*
 * Takes the application from the exit request to the quit. The popup's request goes out through
 * reqGameExit, its answer comes to loadExit, and GameView::gameExit then reaches closeApplication
 * through the slot that install fills.
 */
#include "shell/GameExit.h"

#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameExitPopup.h"
#include "shell/GameView.h"
#include "shell/Log.h"

void GameExit::install() {
  GameExitPopup::registerType();
  GameView::backKeyHooks.gameExit = &GameExit::closeApplication;
}

void GameExit::closeApplication() {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setString(Setting::loginProcKey, "");
  store.setInt(Setting::savedSelectServerKey, 0);
  // Only the current server's name goes: the others still label their rows.
  store.setString(Setting::savedPlayerNameKey + std::to_string(Setting::curServerNum), "");
  // Saved before the services are disposed and the quit is asked for, so the three cleared values
  // are already stored by then.
  store.save();

  Setting::platform = "none";
  engine::Platform& platform = engine::Platform::instance();
  if (platform.playGames().isSignedIn()) platform.playGames().signOut();
  Setting::userData.clear();
  Setting::googleIdToken.clear();
  Setting::accessToken.clear();

  platform.dependencies().disposeApp();
  // Cleared right after the dispose, so a later reader finds null and not a disposed app.
  Game::firebaseApp.store(nullptr);
  if (Setting::isOneStore) platform.oneStore().shutdown();

  // Needs the player record still in PlayerData; without one it returns and schedules nothing.
  Game::setLocalPushes();
  Log::i("[GameExit] quitting");
  platform.app().quit();
}

void PlayerLogic::reqGameExit() {
  Comm::request("auth/GameExit", Setting::getLoginParam(), &PlayerLogic::loadExit, 1);
}

void PlayerLogic::loadExit(Response& res) {
  // A true result ends the exit here and the application stays open.
  if (GameData::chkErrorMsg(res, std::nullopt, true, {})) return;
  GameView::gameExit();
}
