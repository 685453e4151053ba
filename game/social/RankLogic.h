#pragma once
// The eight leaderboards: their requests, the lists their answers fill
// (sorted by rank), the open rankings popup's redraw hook and the tab the
// popup opens on. Each answer is filed into the list its request named.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/Response.h"
#include "social/RankPlayer.h"

class RankLogic {
public:
  using List = std::optional<std::vector<std::shared_ptr<RankPlayer>>>;

  static List towerRankList;
  static List warRankList;
  static List infiniteRankList;
  static List infiniteWeekRankList;
  static List infiniteMonthRankList;
  static List warWeekRankList;
  static List normalStageRankList;
  static List hardStageRankList;
  static std::function<void()> onCallbackRankingPopup;
  static std::int32_t rankOpenTab;
  static std::int32_t stageRankType;

  static void requestWarWeekRank();
  static void requestWarRank();
  static void requestTowerRank();
  static void requesInfMainRank();
  static void requesInfWeekRank();
  static void requesInfMonthRank();
  // Type 1 normal, otherwise hard.
  static void requestStageRank(std::int32_t type);

  // Opens "ranking" on rankOpenTab.
  static void requestWarRankOpen();
  // Ascending rank.
  static bool compareRank(const std::shared_ptr<RankPlayer>& a,
                          const std::shared_ptr<RankPlayer>& b) {
    return RankPlayer::byRank(a, b);
  }

  // The answer of a request for `target`: the list replaced and sorted, the
  // popup told. Without "rank_player_list" the list stays and only a
  // campaign answer tells the popup.
  static void rankLoaded(Response& res, List& target, bool notifyWithoutList);

  static void reset();
};
