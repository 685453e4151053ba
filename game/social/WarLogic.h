#pragma once
// The PvP war's requests outside a battle (the war state, the paid
// opponent refresh, the battle log, the season reward, the top five and the
// previous season) and their answers, which fill WarData and tell the
// screens. The war state's answer also decides whether the season-result
// popup opens and whether the player may stay in the battle room.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "protocol/Response.h"

class WarLogic {
public:
  static constexpr std::int32_t REFRESH_MAX = 10;

  static engine::CallbackList<> callbackReward;
  static std::function<void()> callbackTop5;
  // The top-five request refused by the server or failed.
  static std::function<void()> callbackTop5Failed;
  static std::function<void()> callbackPrev;

  // Background: a dropped or failed answer lowers the overlay and changes
  // nothing.
  static void reqWarInfo();
  static void reqWarPrevInfo();
  // Foreground.
  static void reqWarTargetRefresh();
  static void reqWarLog();
  static void reqWarReward(const std::string& warkey);
  static void reqOppoTop5(std::int32_t type);

  // "ValueRefreshWar" times min(refresh_count + 1, REFRESH_MAX); one unit
  // without a current season row.
  static std::int32_t calcRefreshCost();

  static void warInfoLoaded(Response& res);
  static void targetRefreshLoaded(Response& res);
  static void warLogLoaded(Response& res);
  static void WarRewardLoaded(Response& res);
  static void OppoTop5Loaded(Response& res);
  static void warPrevInfoLoaded(Response& res);

  static void reset();
};
