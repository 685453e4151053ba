/*
 * Holds the older expedition's state in statics: the area table, the running record and its
 * countdown. A new record goes through set, which replaces the stored one, restarts the countdown
 * from it and then tells the listeners unless asked not to; reset empties all of it.
 */
#include "modes/expedition/SearchData.h"

#include "modes/expedition/SearchLogic.h"

std::map<std::int32_t, std::shared_ptr<SearchModel>> SearchData::searchDic;
engine::CallbackList<> SearchData::onCallBack;
std::shared_ptr<PlayerSearch> SearchData::playerSearch;
RemainTimer SearchData::remainTimer;

void SearchData::initRecords() {
  PlayerSearch::init();
  SearchModel::init();
  SearchViewRewardModel::init();
}

void SearchData::initSearchModel(const std::vector<std::shared_ptr<SearchModel>>& list) {
  searchDic.clear();
  for (const auto& row : list)
    if (row) searchDic[row->id] = row;
}

std::shared_ptr<SearchModel> SearchData::getSearchModel(std::int32_t id) {
  const auto it = searchDic.find(id);
  return it == searchDic.end() ? nullptr : it->second;
}

void SearchData::updateCallback() {
  onCallBack.invoke();
}

void SearchData::set(std::shared_ptr<PlayerSearch> record, bool noCallback) {
  if (!record) return;
  // Only a first record, or the first after reset, finds none stored, so the completion callback
  // is bound once. A later record takes over non-empty rewards from its predecessor.
  if (!playerSearch)
    remainTimer.setCompleteCallback(&SearchLogic::completeSearch);
  else if (!playerSearch->dictReward.empty())
    record->dictReward = playerSearch->dictReward;
  playerSearch = std::move(record);
  playerSearch->makeRemainTime();
  // A remainder of 0 or less leaves the countdown as it stands.
  if (playerSearch->update_remain > 0) remainTimer.setCount(playerSearch->update_remain);
  if (!noCallback) onCallBack.invoke();
}

void SearchData::reset() {
  searchDic.clear();
  onCallBack.clear();
  playerSearch.reset();
  remainTimer.tickOff();
  remainTimer.setTickCallback({});
  remainTimer.setCompleteCallback({});
}
