#pragma once
// The duel fun event's server actions: ticket exchange, start, the picked
// result, and closing a won, drawn or lost duel (retry or end), plus the
// cumulative reward; and the kill goals' two claims. Each duel answer stores the player and the
// duel record (the win and the cumulative reward also pay their rewards) and then runs its pending
// callback once; an error answer runs the failure handler instead. Static, main thread only.
//
// The duel's outcome is decided on the client and sent as a result code;
// the server takes it as given.

#include <functional>
#include <string>

class Response;

class FuneventLogic {
public:
  using Callback = std::function<void()>;

  static void doExchangeTicket(int type, Callback callback, Callback onFailed = {});
  static void doEventStart(Callback callback, Callback onFailed = {});
  static void doSelectResult(int idxResult, Callback callback, Callback onFailed = {});
  static void doEventWin(Callback callback, Callback onFailed = {});
  static void doEventDraw(Callback callback, Callback onFailed = {});
  static void doEventRetry(Callback callback, Callback onFailed = {});
  static void doEventLoseEnd(Callback callback, Callback onFailed = {});
  static void doGetLastReward(Callback callback, Callback onFailed = {});

  // The kill goals' claims of group `idx` (1 to 3): today's and the
  // event's. A successful answer stores the kill-goal record and shows a
  // short notice; the callback runs after an error answer too.
  static void doGetDailyRewardFun3(int idx, Callback callback);
  static void doGetLastRewardFun3(int idx, Callback callback);

  // The pending callback of each request kind, emptied when its answer has
  // been handled.
  static Callback dETcallback;
  static Callback startCallback;
  static Callback selectResultCallback;
  static Callback eventWinCallback;
  static Callback eventRetryCallback;
  static Callback eventLoseEndCallback;
  static Callback eventDrawCallback;
  static Callback getLastRewardCallback;
  static Callback getDailyRewardCallbackFun3;
  static Callback getLastRewardCallbackFun3;

  static void reset();

private:
  static void send(const char* action, std::string param, Callback& slot, Callback callback,
                   Callback onFailed, bool rewards);
  static void sendFun3(const char* action, int idx, Callback& slot, Callback callback);
};
