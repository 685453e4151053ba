/*
 * Sends the claim and routes its answer, keeping the success callback in one static slot while the
 * failure handler travels inside the request's own lambda. The player and the records are stored
 * before the callback runs, because the popup redraws from those stores.
 */
#include "lobby/Funevent2Logic.h"

#include <utility>

#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"

Funevent2Logic::Callback Funevent2Logic::rewardCallback;

void Funevent2Logic::doReward(int idx, Callback callback, std::function<void()> onFailed) {
  rewardCallback = std::move(callback);
  Comm::request(
      "funevent2/doReward", Comm::makeParam({ "result", idx }),
      [onFailed = std::move(onFailed)](Response& res) { loadedRewardResult(res, onFailed); }, 1);
  GameView::addLoading();
}

void Funevent2Logic::loadedRewardResult(Response& res, const std::function<void()>& onFailed) {
  GameView::removeLoading();
  if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) {
    rewardCallback = nullptr;
    if (onFailed) onFailed();
    return;
  }
  if (auto player = res.data->get<Player>("player")) PlayerData::set(player, false);
  FuneventData::storeFrom(*res.data);
  // The slot is emptied before the call, so a claim started inside the callback keeps its own
  // callback.
  Callback run = std::move(rewardCallback);
  rewardCallback = nullptr;
  if (run) run(res.data);
}
