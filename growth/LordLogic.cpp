/*
 * Sends the lord requests and files their answers. Each Do method goes through send, which stores
 * the caller's callback in the action's static slot and adds the loading overlay. The matching
 * load method takes the overlay down through accepted, files the records and runs the slot. A
 * server error stops it before both, so a callback that runs means the server accepted the action.
 */
#include "growth/LordLogic.h"

#include "growth/PlayerLordData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/Log.h"

LordLogic::Callback LordLogic::doOpenLordCallback;
LordLogic::Callback LordLogic::doLevelupLordCallback;
LordLogic::Callback LordLogic::doSelecteLordCallback;
LordLogic::Callback LordLogic::doResetLordCallback;
LordLogic::Callback LordLogic::doCheckOpenLordCallback;

namespace {
constexpr int kForeground = 1;

std::string lordParam(std::int32_t lordId) {
  return "lordId=" + std::to_string(lordId);
}
}  // namespace

// The slot is filled before the request goes out, so the handler finds the callback however soon
// the answer comes. With one slot per action, selecting lord 3 with callback A and then lord 5
// with B before any answer leaves B to run for both answers.
void LordLogic::send(const char* action, std::string param, Callback& slot, Callback callback,
                     Response::Callback handler) {
  slot = std::move(callback);
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

void LordLogic::DoOpenLord(std::int32_t lordId, Callback callback) {
  send("lord/DoOpenLord", lordParam(lordId), doOpenLordCallback, std::move(callback),
       &LordLogic::loadDoOpenLord);
}

void LordLogic::DoLevelupLord(std::int32_t lordId, Callback callback) {
  send("lord/DoLevelupLord", lordParam(lordId), doLevelupLordCallback, std::move(callback),
       &LordLogic::loadDoLevelupLord);
}

void LordLogic::DoSelectLord(std::int32_t lordId, Callback callback) {
  send("lord/DoSelectLord", lordParam(lordId), doSelecteLordCallback, std::move(callback),
       &LordLogic::loadDoSelectLord);
}

void LordLogic::DoResetLord(std::int32_t lordId, std::int32_t lordLevel, Callback callback) {
  // Lord 3 at level 10 gives "lordId=3&lordLevel=10".
  send("lord/DoResetLord", lordParam(lordId) + "&lordLevel=" + std::to_string(lordLevel),
       doResetLordCallback, std::move(callback), &LordLogic::loadDoResetLord);
}

void LordLogic::DoCheckOpenLord(Callback callback) {
  send("lord/DoCheckOpenLord", std::string(), doCheckOpenLordCallback, std::move(callback),
       &LordLogic::loadDoCheckOpenLord);
}

// Each load method must call this first, and once, because the overlay added by send has to come
// off for an error as well. No title is passed to chkErrorMsg, so the error code picks the popup.
bool LordLogic::accepted(Response& res) {
  GameView::removeLoading();
  return !GameData::chkErrorMsg(res, std::nullopt, true);
}

void LordLogic::takePlayerAndLord(Response& res, const char* action) {
  if (auto player = res.data ? res.data->get<Player>("player") : nullptr)
    PlayerData::set(std::move(player), false);
  else
    Log::e(std::string(action) + " answered without a player record; the player stays");
  // Only the one lord is patched here; the other lords held stay as they are.
  if (auto lord = res.data ? res.data->get<PlayerLord>("player_lord") : nullptr)
    PlayerLordData::setPlayerLord(std::move(lord));
}

void LordLogic::takeLordList(Response& res) {
  if (!res.data) return;
  // An answer without the list leaves the held lords untouched, and the caller still runs its
  // callback.
  if (auto list = res.data->getList<PlayerLord>("player_lord_list")) PlayerLordData::setData(*list);
}

// An empty callback is allowed. The slot is not cleared after the call, so it keeps its captures
// alive until the next send of the same action or reset.
void LordLogic::run(const Callback& slot) {
  if (slot) slot();
}

void LordLogic::loadDoOpenLord(Response& res) {
  if (!accepted(res)) return;
  // The open answer is read for its lord alone, and a missing lord does not hold back the
  // callback.
  if (auto lord = res.data ? res.data->get<PlayerLord>("player_lord") : nullptr)
    PlayerLordData::setPlayerLord(std::move(lord));
  run(doOpenLordCallback);
}

void LordLogic::loadDoLevelupLord(Response& res) {
  if (!accepted(res)) return;
  takePlayerAndLord(res, "lord/DoLevelupLord");
  run(doLevelupLordCallback);
}

void LordLogic::loadDoSelectLord(Response& res) {
  if (!accepted(res)) return;
  takeLordList(res);
  run(doSelecteLordCallback);
}

void LordLogic::loadDoResetLord(Response& res) {
  if (!accepted(res)) return;
  takePlayerAndLord(res, "lord/DoResetLord");
  run(doResetLordCallback);
}

void LordLogic::loadDoCheckOpenLord(Response& res) {
  if (!accepted(res)) return;
  takeLordList(res);
  run(doCheckOpenLordCallback);
}

// Releases whatever the callbacks captured. An answer that arrives afterwards still files its
// records, but finds an empty slot and calls nothing.
void LordLogic::reset() {
  doOpenLordCallback = nullptr;
  doLevelupLordCallback = nullptr;
  doSelecteLordCallback = nullptr;
  doResetLordCallback = nullptr;
  doCheckOpenLordCallback = nullptr;
}
