/*
 * Sends the lord actions to the server and files the answers in the player and lord stores. Each
 * request goes out through send, which raises the loading overlay and ties the caller's callback
 * to that request; the matching load handler passes through accepted, which takes the overlay
 * down, then files the records and runs the callback. A refused answer stops at accepted, so
 * nothing is filed and its callback does not run.
 */
#include "growth/LordLogic.h"

#include "growth/PlayerLordData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/Log.h"

namespace {
constexpr int kForeground = 1;

std::string lordParam(std::int32_t lordId) {
  return "lordId=" + std::to_string(lordId);
}
}  // namespace

void LordLogic::send(const char* action, std::string param, Callback callback, Handler handler) {
  Comm::request(
      action, std::move(param),
      [handler, cb = std::move(callback)](Response& res) { handler(res, cb); }, kForeground);
  GameView::addLoading();
}

void LordLogic::DoOpenLord(std::int32_t lordId, Callback callback) {
  send("lord/DoOpenLord", lordParam(lordId), std::move(callback), &LordLogic::loadDoOpenLord);
}

void LordLogic::DoLevelupLord(std::int32_t lordId, Callback callback) {
  send("lord/DoLevelupLord", lordParam(lordId), std::move(callback), &LordLogic::loadDoLevelupLord);
}

void LordLogic::DoSelectLord(std::int32_t lordId, Callback callback) {
  send("lord/DoSelectLord", lordParam(lordId), std::move(callback), &LordLogic::loadDoSelectLord);
}

void LordLogic::DoResetLord(std::int32_t lordId, std::int32_t lordLevel, Callback callback) {
  // Lord 7 at level 3 gives the parameter text lordId=7&lordLevel=3.
  send("lord/DoResetLord", lordParam(lordId) + "&lordLevel=" + std::to_string(lordLevel),
       std::move(callback), &LordLogic::loadDoResetLord);
}

void LordLogic::DoCheckOpenLord(Callback callback) {
  send("lord/DoCheckOpenLord", std::string(), std::move(callback), &LordLogic::loadDoCheckOpenLord);
}

bool LordLogic::accepted(Response& res) {
  // Comes before the error test so that a refused answer also takes down the overlay that send
  // raised.
  GameView::removeLoading();
  return !GameData::chkErrorMsg(res, std::nullopt, true);
}

void LordLogic::takePlayerAndLord(Response& res, const char* action) {
  if (auto player = res.data ? res.data->get<Player>("player") : nullptr)
    PlayerData::set(std::move(player), false);
  else
    Log::e(std::string(action) + " answered without a player record; the player stays");
  // A missing lord record is passed over without a log line; the stored lord stays and the
  // callback still runs.
  if (auto lord = res.data ? res.data->get<PlayerLord>("player_lord") : nullptr)
    PlayerLordData::setPlayerLord(std::move(lord));
}

void LordLogic::takeLordList(Response& res) {
  if (!res.data) return;
  // Without the list the store keeps its records, while a list with no entries would empty it,
  // since setData clears first.
  if (auto list = res.data->getList<PlayerLord>("player_lord_list")) PlayerLordData::setData(*list);
}

void LordLogic::run(const Callback& slot) {
  // Calling an empty std::function throws, so this test is what lets a caller pass no callback.
  if (slot) slot();
}

void LordLogic::loadDoOpenLord(Response& res, const Callback& callback) {
  if (!accepted(res)) return;
  if (auto lord = res.data ? res.data->get<PlayerLord>("player_lord") : nullptr)
    PlayerLordData::setPlayerLord(std::move(lord));
  run(callback);
}

void LordLogic::loadDoLevelupLord(Response& res, const Callback& callback) {
  if (!accepted(res)) return;
  takePlayerAndLord(res, "lord/DoLevelupLord");
  run(callback);
}

void LordLogic::loadDoSelectLord(Response& res, const Callback& callback) {
  if (!accepted(res)) return;
  takeLordList(res);
  run(callback);
}

void LordLogic::loadDoResetLord(Response& res, const Callback& callback) {
  if (!accepted(res)) return;
  takePlayerAndLord(res, "lord/DoResetLord");
  run(callback);
}

void LordLogic::loadDoCheckOpenLord(Response& res, const Callback& callback) {
  if (!accepted(res)) return;
  takeLordList(res);
  run(callback);
}

void LordLogic::reset() {}
