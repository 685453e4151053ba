/*
 * Sends the player's requests through Comm and stores what the answers bring. Each sender names
 * its handler, and the handler lets GameData::chkErrorMsg stop a failed answer before it passes
 * any record to PlayerData or to the hooks. The three reloads run in the background, while the
 * resource grant and the coupon put up a loading overlay that their handlers take down. What a
 * handler needs from its sender waits in testType or callback_name, each holding the value of one
 * request at a time.
 */
#include "protocol/PlayerLogic.h"

#include "protocol/Comm.h"
#include "protocol/DataDic.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"

std::int32_t PlayerLogic::testType { 0 };
std::function<void()> PlayerLogic::callback_name;
std::function<void()> PlayerLogic::callback;
PlayerLogic::Hooks PlayerLogic::hooks;

namespace {
constexpr int kBackground = 0;
constexpr int kForeground = 1;

std::string text(std::string_view key) {
  // A key without a text gives an empty string, so callers need no check.
  return L::get(key).value_or(std::string());
}
}  // namespace

void PlayerLogic::reloadPlayerInfo() {
  Comm::request("player/PlayerInfo", std::string(), &PlayerLogic::loadPlayerInfo, kBackground);
}

void PlayerLogic::reloadPlayerTowerInfo() {
  Comm::request("player/PlayerTowerInfo", std::string(), &PlayerLogic::loadPlayerTowerInfo,
                kBackground);
}

void PlayerLogic::reloadPlayerEventStage() {
  Comm::request("player/ReloadPlayerEventStage", std::string(), &PlayerLogic::loadPlayerEventStage,
                kBackground);
}

void PlayerLogic::loadPlayerInfo(Response& res) {
  if (GameData::chkErrorMsg(res)) return;
  auto player = res.data ? res.data->get<Player>("player") : nullptr;
  // An answer without the record leaves the held player untouched and runs no change notice.
  if (!player) return;
  PlayerData::set(std::move(player), false);
}

void PlayerLogic::loadPlayerTowerInfo(Response& res) {
  if (GameData::chkErrorMsg(res)) return;
  if (!res.data) return;
  // The two records are handled independently, so an answer may carry either one alone.
  if (auto tower = res.data->get("player_tower")) {
    if (hooks.setPlayerTower) hooks.setPlayerTower(std::move(tower), false);
  }
  if (auto search = res.data->get("player_search_new")) {
    if (hooks.setPlayerSearchNew) hooks.setPlayerSearchNew(std::move(search));
  }
}

void PlayerLogic::loadPlayerEventStage(Response& res) {
  if (GameData::chkErrorMsg(res)) return;
  auto record = res.data ? res.data->get("player_eventStage") : nullptr;
  if (!record) return;
  PlayerData::setPlayerEventStage(std::move(record));
}

void PlayerLogic::doPlusResource(std::int32_t type) {
  auto player = PlayerData::get();
  // A player not loaded yet is refused with the same notice as one still in the tutorial.
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(text("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  // Kept for loadPlusResourcce, which picks its popup text by it.
  testType = type;
  Comm::request("player/doPlusResource", makeParam({ "type", type }),
                &PlayerLogic::loadPlusResourcce, kForeground);
  GameView::addLoading();
}

void PlayerLogic::loadPlusResourcce(Response& res) {
  // Comes before the error check, so a refused request also takes its overlay down.
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  if (auto player = res.data ? res.data->get<Player>("player") : nullptr)
    PlayerData::set(std::move(player), false);
  else
    Log::w("player/doPlusResource answered without a player record");
  const char* detail = nullptr;
  // Type 2, for example, shows the silver text; a type outside 1 to 3 leaves detail null and shows
  // no popup, though the player is already stored.
  switch (testType) {
    case 1:
      detail = "ID_COMMON_CONST_MSG_TEST_AP_GET_DESC";
      break;
    case 2:
      detail = "ID_COMMON_CONST_MSG_TEST_SILVER_GET_DESC";
      break;
    case 3:
      detail = "ID_COMMON_CONST_MSG_TEST_CASH_GET_DESC";
      break;
    default:
      break;
  }
  if (detail)
    GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"), text(detail), {});
  testType = 0;
}

void PlayerLogic::doCoupon(const std::string& code) {
  Comm::request("player/doCouponNew", makeParam({ "code", code }), &PlayerLogic::doCouponLoaded,
                kForeground);
  GameView::addLoading();
}

void PlayerLogic::doCouponLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res)) return;
  // The coupon's rewards arrive as mail; no store changes here.
  GameView::showVolatile("보상이 우편으로 지급되었습니다.");
}

void PlayerLogic::doMakeName(const std::string& name, std::function<void()> callback) {
  callback_name = std::move(callback);
  Log::d("doMakeName name = " + name);
  Comm::request("auth/doMake", makeParam({ "name", name }), &PlayerLogic::loadMakeLoaded,
                kForeground);
}

void PlayerLogic::loadMakeLoaded(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, true)) {
    // After a refusal only the callback runs; the opening story does not start.
    if (callback_name) callback_name();
    return;
  }
  // An answer without the record keeps the stored one.
  if (std::shared_ptr<Player> made = res.data->get<Player>("player")) PlayerData::set(made, false);
  // Runs after the store is updated, so the callback already sees the new record.
  if (callback_name) callback_name();
  DataDic::setStorySkip(true);
  // Read back from the store because the answer may lack the record; the held name then serves, or
  // an empty one without a player.
  const std::shared_ptr<Player> player = PlayerData::get();
  if (hooks.setStoryPlayerName) hooks.setStoryPlayerName(player ? player->name : std::string());
  if (SceneControl::hooks.setStoryTextNames)
    SceneControl::hooks.setStoryTextNames(std::string("OP"), std::nullopt);
  // Comes last, once the player name and the "OP" text name have been handed over.
  SceneControl::dialogueSingleLoad();
}

void PlayerLogic::reset() {
  testType = 0;
  callback_name = nullptr;
  callback = nullptr;
  // Drops the owners' functions too, so they must be filled again before tower or search records
  // are kept.
  hooks = Hooks {};
}
