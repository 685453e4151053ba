#pragma once
// The older expedition's store: the area table, the one running expedition
// ("player_search") and its countdown, and the change notice the older page
// follows. Its records register only through initRecords (tests, and the
// older page when it shows); no master-data key loads the area table.
// Static, main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "modes/expedition/PlayerSearch.h"
#include "modes/expedition/SearchModel.h"
#include "shell/RemainTimer.h"

class SearchData {
public:
  static std::map<std::int32_t, std::shared_ptr<SearchModel>> searchDic;
  static engine::CallbackList<> onCallBack;
  static std::shared_ptr<PlayerSearch> playerSearch;
  static RemainTimer remainTimer;

  // "player_search", "searchModel", "search_view_reward_model".
  static void initRecords();
  static void initSearchModel(const std::vector<std::shared_ptr<SearchModel>>& list);
  static std::shared_ptr<SearchModel> getSearchModel(std::int32_t id);
  static void updateCallback();
  // The first record makes the countdown's end ask whether the expedition
  // is done; a record keeps the area rewards the one before had read. No
  // record changes nothing.
  static void set(std::shared_ptr<PlayerSearch> record, bool noCallback);

  static void reset();
};
