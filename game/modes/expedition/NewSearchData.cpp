/*
 * Holds the expedition tables and the player's five-slot record, and turns each new record into
 * running countdowns and a redraw. The table loads fill maps keyed by id, which the lookups read
 * without adding entries. NewSearchData::set is the path for records: it stores, recomputes the
 * time left, restarts timers, updates the ended-slot marks and then calls one page callback.
 * Everything is static, so reset has to undo each part by hand.
 */
#include "modes/expedition/NewSearchData.h"

#include "shell/Log.h"

std::map<std::int32_t, std::shared_ptr<NewSearchModel>> NewSearchData::searchDic;
std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<SearchNewRewardArmyModel>>>
    NewSearchData::searchNewRewardArmyDic;
std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<SearchNewRewardMapModel>>>
    NewSearchData::searchNewRewardMapDic;
NewSearchData::Action NewSearchData::pageCallback1;
NewSearchData::Action NewSearchData::pageCallback2;
bool NewSearchData::isSearchPageLobby { true };
std::shared_ptr<PlayerSearchNew> NewSearchData::playerSearch;
RemainTimer NewSearchData::remainTimer1;
RemainTimer NewSearchData::remainTimer2;
RemainTimer NewSearchData::remainTimer3;
RemainTimer NewSearchData::remainTimer4;
RemainTimer NewSearchData::remainTimer5;
std::set<std::int32_t> NewSearchData::endChecked;

namespace {

// Uses find on both levels, since operator[] would insert empty entries, and on the inner map a
// null row that the next lookup would dereference.
template <class Row, class Key>
std::int32_t probOf(const std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<Row>>>& dic,
                    std::int32_t kind, Key key) {
  const auto inner = dic.find(kind);
  if (inner == dic.end()) return 0;
  const auto row = inner->second.find(key);
  return row == inner->second.end() ? 0 : row->second->prob;
}

}  // namespace

void NewSearchData::initSearchModel(const List<NewSearchModel>& list) {
  searchDic.clear();
  for (const auto& row : list)
    if (row) searchDic[row->id] = row;
}

void NewSearchData::initSearchNewRewardArmyModel(const List<SearchNewRewardArmyModel>& list) {
  searchNewRewardArmyDic.clear();
  for (const auto& row : list)
    if (row) searchNewRewardArmyDic[row->id][row->cnt_army] = row;
}

void NewSearchData::initSearchNewRewardMapModel(const List<SearchNewRewardMapModel>& list) {
  searchNewRewardMapDic.clear();
  for (const auto& row : list)
    if (row) searchNewRewardMapDic[row->id][row->map_id] = row;
}

// The record is stored and the timers are set before the redraw, because the redraw reads both
// from this store.
void NewSearchData::set(std::shared_ptr<PlayerSearchNew> record) {
  if (!record) {
    Log::w("[NewSearchData] set without an expedition record; the stored one stays");
    return;
  }
  playerSearch = std::move(record);
  playerSearch->makeRemainTime();
  for (std::int32_t slot = 1; slot <= max_map_count; ++slot) {
    const std::int32_t left = playerSearch->getMapRemainTime(slot);
    if (left > 0) remainTimer(slot)->setCount(left);
    // A slot at status 1 with 0 seconds left keeps its mark, so its end is not asked about twice.
    // With 90 seconds left, or at any other status, the mark goes and the next end can send a
    // check again.
    if (left > 0 || playerSearch->getMapStatus(slot) != 1) endChecked.erase(slot);
  }
  // Only the view on display is redrawn: the map list when the flag is true, the detail otherwise.
  // Either callback may be empty while no page is shown.
  const Action& redraw = isSearchPageLobby ? pageCallback1 : pageCallback2;
  if (redraw) redraw();
}

std::shared_ptr<NewSearchModel> NewSearchData::getSearchModel(std::int32_t id) {
  const auto it = searchDic.find(id);
  return it == searchDic.end() ? nullptr : it->second;
}

std::int32_t NewSearchData::getRewardArmyProb(std::int32_t kind, std::int32_t armyCount) {
  return probOf(searchNewRewardArmyDic, kind, armyCount);
}

std::int32_t NewSearchData::getRewardMapProb(std::int32_t kind, std::int32_t mapKey) {
  return probOf(searchNewRewardMapDic, kind, mapKey);
}

RemainTimer* NewSearchData::remainTimer(std::int32_t slot) {
  switch (slot) {
    case 1:
      return &remainTimer1;
    case 2:
      return &remainTimer2;
    case 3:
      return &remainTimer3;
    case 4:
      return &remainTimer4;
    case 5:
      return &remainTimer5;
    default:
      return nullptr;
  }
}

void NewSearchData::reset() {
  endChecked.clear();
  searchDic.clear();
  searchNewRewardArmyDic.clear();
  searchNewRewardMapDic.clear();
  pageCallback1 = nullptr;
  pageCallback2 = nullptr;
  isSearchPageLobby = true;
  playerSearch.reset();
  // The timers are static objects and outlive the session, so each is stopped and loses its
  // callbacks, which could otherwise reach a screen of the session before.
  for (std::int32_t slot = 1; slot <= max_map_count; ++slot) {
    RemainTimer* t = remainTimer(slot);
    t->tickOff();
    t->setTickCallback({});
    t->setCompleteCallback({});
  }
}
