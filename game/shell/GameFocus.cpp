/*
 * Handles the application leaving and coming back. On leaving it schedules local reminders from
 * the player's timers and stops a running battle; on return it asks for fresh records and removes
 * the reminders. Two flags, chkFocusOut for focus and bPaused for pause, pair each return with an
 * earlier leave. Records of other subsystems are read through the hook slots.
 */
#include "shell/GameFocus.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/PushNotificator.h"
#include "shell/SceneControl.h"

GameFocus::Hooks GameFocus::hooks;

namespace {

bool has(const std::function<bool()>& slot) {
  // An empty std::function throws when called, so the slot itself is tested first.
  return slot && slot();
}

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

void scheduleAfter(std::string_view key, std::int64_t seconds) {
  // A record that is already full or finished gives no positive delay.
  if (seconds <= 0) return;
  // The notifier takes an int. A delay of 3000000000 seconds becomes 2147483647 here, where a bare
  // cast would change its value.
  const auto capped = std::min<std::int64_t>(seconds, std::numeric_limits<int>::max());
  PushNotificator::setLocalNotifications(text(key), static_cast<int>(capped));
}

}  // namespace

void GameFocus::reloadTimedState(bool withProduceTab) {
  if (PlayerData::get() && Comm::isAlive()) PlayerLogic::reloadPlayerInfo();
  if (has(hooks.hasPlayerTower) && has(hooks.hasPlayerSearch) && Comm::isAlive())
    PlayerLogic::reloadPlayerTowerInfo();
  if (PlayerData::pEventStage && Comm::isAlive()) PlayerLogic::reloadPlayerEventStage();
  // Its timers would otherwise show the time before the app was left.
  if (withProduceTab && has(hooks.produceTabShown) && hooks.buildProduce) hooks.buildProduce();
}

void Game::setLocalPushes() {
  auto player = PlayerData::get();
  if (!player) return;
  player->makeRemainTime();
  if (player->ap_update_remain > 0) {
    // The running timer gives the next point, so only the points after it cost a full TimeAP. With
    // 100 seconds left, TimeAP 300 and 47 of 50 points: 100 + 300 * 2 = 700. At 50 of 50 the sum
    // is 100 - 300 = -200, which scheduleAfter drops.
    const std::int64_t toFull =
        std::int64_t { player->ap_update_remain } +
        std::int64_t { Value::getValueInt("TimeAP") } * (player->max_ap - player->ap - 1);
    scheduleAfter("ID_PUSH_LOCAL_MSG_AP_FULL", toFull);
  }

  const GameFocus::Hooks& h = GameFocus::hooks;
  if (!has(h.hasPlayerSearch)) return;
  if (h.searchMakeRemainTime) h.searchMakeRemainTime();
  const int maps = h.searchMaxMapCount ? h.searchMaxMapCount() : 0;
  for (int i = 1; i <= maps; ++i) {
    if (!h.searchMapStatus || h.searchMapStatus(i) != 1 || !h.searchMapRemainTime) continue;
    scheduleAfter("ID_PUSH_LOCAL_MSG_SEARCH_COMPLETE", h.searchMapRemainTime(i));
  }
}

void Game::onApplicationFocus(bool focused) {
  if (!focused) {
    setLocalPushes();
    chkFocusOut = true;
    return;
  }
  // A focus gain with no loss before it sends no reloads, but the reminders below are still
  // cleared.
  if (chkFocusOut && SceneControl::isInit) GameFocus::reloadTimedState(true);
  PushNotificator::clearLocalNotifications();
  chkFocusOut = false;
}

void Game::onApplicationPause(bool paused) {
  if (paused) {
    // The playing test matters because the hook is a toggle: on a battle already paused it would
    // work the other way.
    const GameFocus::Hooks& h = GameFocus::hooks;
    if (SceneControl::getCurSceneName() == "scDefence" && has(h.battleIsPlaying) &&
        h.toggleBattlePause)
      h.toggleBattlePause();
    bPaused = true;
    return;
  }
  if (!bPaused) return;
  bPaused = false;
  GameFocus::reloadTimedState(false);
  PushNotificator::clearLocalNotifications();
}
