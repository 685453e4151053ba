#pragma once
// The lucky-bag board's one server action: claiming a mission's reward.
// The answer stores the player and the board record, then goes to the
// pending callback, which reveals the block and pays the rewards; an error
// answer goes to the failure handler instead. Static, main thread only.

#include <functional>
#include <optional>

#include "protocol/Response.h"

class Funevent2Logic {
public:
  using Callback = std::function<void(const std::optional<ResponseData>& res)>;

  static void doReward(int idx, Callback callback, std::function<void()> onFailed = {});

  // The pending claim's callback, emptied when its answer has been handled.
  static Callback rewardCallback;

  static void reset() { rewardCallback = nullptr; }

private:
  static void loadedRewardResult(Response& res, const std::function<void()>& onFailed);
};
