/*
 * Sends the fun events' requests and turns each answer into stored data followed by one callback.
 * The duel actions go through send and the two kill-goal claims through sendFun3; both park the
 * caller's callback in a static slot of the request's kind and put up the loading view until the
 * answer comes. A slot holds a single callback, so a second request of the same kind sent before
 * the first is answered replaces it.
 */
#include "lobby/FuneventLogic.h"

#include <string>
#include <utility>

#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"

FuneventLogic::Callback FuneventLogic::dETcallback;
FuneventLogic::Callback FuneventLogic::startCallback;
FuneventLogic::Callback FuneventLogic::selectResultCallback;
FuneventLogic::Callback FuneventLogic::eventWinCallback;
FuneventLogic::Callback FuneventLogic::eventRetryCallback;
FuneventLogic::Callback FuneventLogic::eventLoseEndCallback;
FuneventLogic::Callback FuneventLogic::eventDrawCallback;
FuneventLogic::Callback FuneventLogic::getLastRewardCallback;
FuneventLogic::Callback FuneventLogic::getDailyRewardCallbackFun3;
FuneventLogic::Callback FuneventLogic::getLastRewardCallbackFun3;

namespace {

constexpr int kForeground = 1;

}  // namespace

// The answer handler keeps a reference to slot, so slot has to outlive the request; the callers
// pass static members. The failure handler travels inside the lambda instead and needs no slot.
// With rewards set, the answer's rewards are also handed to RewardManager.
void FuneventLogic::send(const char* action, std::string param, Callback& slot, Callback callback,
                         Callback onFailed, bool rewards) {
  slot = std::move(callback);
  Comm::request(
      action, std::move(param),
      [&slot, onFailed = std::move(onFailed), rewards](Response& res) {
        GameView::removeLoading();
        // An answer without data counts as a failure too: nothing is stored, and the pending
        // callback is dropped unrun.
        if (GameData::chkErrorMsg(res, std::nullopt, true) || !res.data) {
          slot = nullptr;
          if (onFailed) onFailed();
          return;
        }
        const ResponseData& data = *res.data;
        // The stores are filled before the callback runs, because the duel popup's completion
        // methods rebuild the screen from them.
        if (auto player = data.get<Player>("player")) PlayerData::set(player, false);
        FuneventData::storeFrom(data);
        if (rewards) RewardManager::procRewardManager(res.data, RewardManager::kNormal);
        // The slot is emptied before the call, so a callback that sends the same kind of request
        // again can fill it without having its new entry wiped afterwards.
        Callback run = std::move(slot);
        slot = nullptr;
        if (run) run();
      },
      kForeground);
  GameView::addLoading();
}

void FuneventLogic::doExchangeTicket(int type, Callback callback, Callback onFailed) {
  send("funevent/doExchangeTicket", Comm::makeParam({ "type", type }), dETcallback,
       std::move(callback), std::move(onFailed), false);
}

void FuneventLogic::doEventStart(Callback callback, Callback onFailed) {
  send("funevent/doEventStart", std::string(), startCallback, std::move(callback),
       std::move(onFailed), false);
}

void FuneventLogic::doSelectResult(int idxResult, Callback callback, Callback onFailed) {
  send("funevent/doSelectResult", Comm::makeParam({ "result", idxResult }), selectResultCallback,
       std::move(callback), std::move(onFailed), false);
}

void FuneventLogic::doEventWin(Callback callback, Callback onFailed) {
  send("funevent/doEventWin", std::string(), eventWinCallback, std::move(callback),
       std::move(onFailed), true);
}

void FuneventLogic::doEventDraw(Callback callback, Callback onFailed) {
  send("funevent/doEventDraw", std::string(), eventDrawCallback, std::move(callback),
       std::move(onFailed), false);
}

void FuneventLogic::doEventRetry(Callback callback, Callback onFailed) {
  send("funevent/doEventRetry", std::string(), eventRetryCallback, std::move(callback),
       std::move(onFailed), false);
}

void FuneventLogic::doEventLoseEnd(Callback callback, Callback onFailed) {
  send("funevent/doEventLoseEnd", std::string(), eventLoseEndCallback, std::move(callback),
       std::move(onFailed), false);
}

void FuneventLogic::doGetLastReward(Callback callback, Callback onFailed) {
  send("funevent/doGetLastReward", std::string(), getLastRewardCallback, std::move(callback),
       std::move(onFailed), true);
}

// Unlike send, this has no failure handler and does not store a player. The callback takes no
// argument, so it cannot tell a claim that went through from a refused one except by reading the
// stored record.
void FuneventLogic::sendFun3(const char* action, int idx, Callback& slot, Callback callback) {
  slot = std::move(callback);
  Comm::request(
      action, Comm::makeParam({ "idx", idx }),
      [&slot](Response& res) {
        GameView::removeLoading();
        if (!GameData::chkErrorMsg(res, std::nullopt, true) && res.data) {
          FuneventData::storeFrom(*res.data);
          GameView::showVolatile(L::get("ID_POPUP_FUN_EVENT3_MSG_VOLATILE_GET_REWARD")
                                     .value_or("ID_POPUP_FUN_EVENT3_MSG_VOLATILE_GET_REWARD"));
        }
        Callback run = std::move(slot);
        slot = nullptr;
        if (run) run();
      },
      kForeground);
  GameView::addLoading();
}

void FuneventLogic::doGetDailyRewardFun3(int idx, Callback callback) {
  sendFun3("funevent3/doGetDailyRewardFun3", idx, getDailyRewardCallbackFun3, std::move(callback));
}

void FuneventLogic::doGetLastRewardFun3(int idx, Callback callback) {
  sendFun3("funevent3/doGetLastRewardFun3", idx, getLastRewardCallbackFun3, std::move(callback));
}

// Drops the pending callbacks but cancels no request: an answer that still arrives is stored as
// usual and then finds its slot empty. Failure handlers are held by the requests themselves and
// stay in place.
void FuneventLogic::reset() {
  for (Callback* slot :
       { &dETcallback, &startCallback, &selectResultCallback, &eventWinCallback,
         &eventRetryCallback, &eventLoseEndCallback, &eventDrawCallback, &getLastRewardCallback,
         &getDailyRewardCallbackFun3, &getLastRewardCallbackFun3 })
    *slot = nullptr;
}
