#pragma once
// The expedition store: the map table and the two reward-chance tables, the
// player's five-slot expedition record, one countdown per slot and the
// expedition page's two redraws. Static, main thread only.
//
// The store sets no tick or complete callback on its countdowns: the screens
// that show a slot's time set tick callbacks while shown, and ask the server
// when a countdown reaches 0 (SearchLogic::checkCompleteSearchNew).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "modes/expedition/NewSearchModel.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "shell/RemainTimer.h"

class NewSearchData {
public:
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;
  using Action = std::function<void()>;

  static constexpr std::int32_t max_map_count = PlayerSearchNew::max_map_count;

  static std::map<std::int32_t, std::shared_ptr<NewSearchModel>> searchDic;
  // Reward kind, then cards sent.
  static std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<SearchNewRewardArmyModel>>>
      searchNewRewardArmyDic;
  // Reward kind, then map key (the slot's star level).
  static std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<SearchNewRewardMapModel>>>
      searchNewRewardMapDic;
  // Set by the expedition page: its map-list redraw and its detail redraw.
  static Action pageCallback1;
  static Action pageCallback2;
  // True while the page shows its map list (or no page is shown).
  static bool isSearchPageLobby;
  static std::shared_ptr<PlayerSearchNew> playerSearch;
  static RemainTimer remainTimer1;
  static RemainTimer remainTimer2;
  static RemainTimer remainTimer3;
  static RemainTimer remainTimer4;
  static RemainTimer remainTimer5;
  // Slots whose countdown ended and whose check was sent: one check per
  // end, until a record starts the slot's countdown again or ends its
  // search.
  static std::set<std::int32_t> endChecked;

  // --- Tables; each load replaces its table, a repeated key the row before ---
  static void initSearchModel(const List<NewSearchModel>& list);
  static void initSearchNewRewardArmyModel(const List<SearchNewRewardArmyModel>& list);
  static void initSearchNewRewardMapModel(const List<SearchNewRewardMapModel>& list);

  // Stores the record, restarts the countdown of each slot with time left
  // (an ended slot's countdown keeps what it had) and runs the page's list
  // or detail redraw. Without a record nothing changes.
  static void set(std::shared_ptr<PlayerSearchNew> record);

  static std::shared_ptr<NewSearchModel> getSearchModel(std::int32_t id);
  // 0 when either key is missing.
  static std::int32_t getRewardArmyProb(std::int32_t kind, std::int32_t armyCount);
  static std::int32_t getRewardMapProb(std::int32_t kind, std::int32_t mapKey);
  // Slot 1 to 5's countdown; null for another number.
  static RemainTimer* remainTimer(std::int32_t slot);

  static void reset();
};
