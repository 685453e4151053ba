/*
 * Holds the infinite dungeons' data in static maps and pointers shared by the whole program. The
 * table setters rebuild their maps from loaded lists and drop null rows, which lets the list
 * builders use rows unchecked. Server-side state comes in through the Set methods, which also keep
 * the highest cleared material floor and the running countdown in step. Derived data, such as the
 * card ids of each pool, is rebuilt together with its source map. The floors have to be loaded
 * before procMonster runs, and reset empties everything again.
 */
#include "modes/infinite/InfiniteData.h"

#include <algorithm>
#include <string>

#include "shell/Log.h"

std::map<std::int32_t, InfiniteData::Ptr<InfiniteInfoModel>> InfiniteData::InfiniteInfoDict;
std::map<std::int32_t, InfiniteData::Ptr<InfiniteBufModel>> InfiniteData::infiniteBufModelDict;
std::map<std::int32_t, InfiniteData::Ptr<InfiniteBufGroupModel>>
    InfiniteData::infiniteBufGroupModelDict;
std::map<std::int32_t, InfiniteData::Ptr<Infinite>> InfiniteData::infiniteDict;
// Highest material floor among the clear records, 0 when there is none; noteMaterialClear raises
// it and SetInfiniteList recounts it.
std::int32_t InfiniteData::last_mat_seq { 0 };
std::map<std::int32_t, InfiniteData::Ptr<InfinitePointRewardModel>>
    InfiniteData::infinitePointRewardDict;
std::map<std::int32_t, InfiniteData::Ptr<InfiniteRewardModel>> InfiniteData::infiniteRewardDict;
std::map<std::int32_t, InfiniteData::Ptr<InfiniteGenScriptModel>>
    InfiniteData::infGenScriptModelDict;
std::map<std::int32_t, std::map<std::int32_t, InfiniteData::Ptr<InfiniteMonsterModel>>>
    InfiniteData::infMonsterModelDict;
std::map<std::int32_t, engine::OrderedMap<std::int32_t, InfiniteData::Ptr<InfiniteBufCharModel>>>
    InfiniteData::infBufCharModelDict;
std::map<std::int32_t, std::map<std::int32_t, InfiniteData::Ptr<InfiniteBossModel>>>
    InfiniteData::infBossModelDict;
std::map<std::int32_t, InfiniteData::Ptr<RankItem>> InfiniteData::listPlayerRankItemDict;
InfiniteData::Ptr<PlayerInfinite> InfiniteData::playerInfiniteData;
InfiniteData::Ptr<InfiniteGuildMonth> InfiniteData::infiniteGuildMonth;
InfiniteData::Ptr<InfiniteGuildMonth> InfiniteData::prevInfiniteGuildMonth;
InfiniteData::Ptr<InfiniteGuildWeek> InfiniteData::infiniteGuildWeek;
InfiniteData::Ptr<InfiniteGuildWeek> InfiniteData::prevInfiniteGuildWeek;
InfiniteData::Ptr<InfinitePlayerMonth> InfiniteData::infinitePlayerMonth;
InfiniteData::Ptr<InfinitePlayerMonth> InfiniteData::prevInfinitePlayerMonth;
InfiniteData::Ptr<InfinitePlayerWeek> InfiniteData::infinitePlayerWeek;
InfiniteData::Ptr<InfinitePlayerWeek> InfiniteData::prevInfinitePlayerWeek;
InfiniteData::Action InfiniteData::onBufCallback;
InfiniteData::Action InfiniteData::onBufComplete;
// A flat copy of the card ids in infBufCharModelDict. Whatever changes that map has to rebuild
// this one too, as setInfiniteBufCharModel and reset do.
std::map<std::int32_t, std::vector<int>> InfiniteData::bufCharIds;

namespace {

// Replaces the whole map, so rows of an earlier load do not survive. Null rows are skipped, and of
// two rows with key 5 the later one stays, without a log entry.
template <class T, class Key>
void loadByKey(std::map<std::int32_t, std::shared_ptr<T>>& into,
               const std::vector<std::shared_ptr<T>>& list, Key key) {
  into.clear();
  for (const auto& row : list)
    if (row) into[key(*row)] = row;
}

// A table keyed twice holds each pair once; a repeat replaces the earlier
// row, and is logged, so the last row of the table is the one the battle
// reads whichever map it sits in.
template <class Inner, class Row>
void addPair(std::map<std::int32_t, Inner>& into, std::int32_t outer, std::int32_t inner,
             std::shared_ptr<Row> row, const char* table) {
  // Creates the inner map on the first row of its outer key, so a pool exists only once it has a
  // row.
  Inner& slot = into[outer];
  if (slot.find(inner) != slot.end())
    Log::w(std::string("infinite table ") + table + ": repeated row " + std::to_string(outer) +
           "/" + std::to_string(inner) + " replaces the earlier one");
  slot[inner] = std::move(row);
}

// Uses find rather than the index operator, which would insert a null row for a missing key and so
// break the rule that stored rows are not null.
template <class T>
std::shared_ptr<T> lookup(const std::map<std::int32_t, std::shared_ptr<T>>& from,
                          std::int32_t key) {
  const auto it = from.find(key);
  return it == from.end() ? nullptr : it->second;
}

// Takes a plain function pointer, so the filters passed in cannot capture anything; they judge a
// floor by its seq alone.
InfiniteData::List<InfiniteInfoModel> floorsWhere(bool (*keep)(std::int32_t seq)) {
  InfiniteData::List<InfiniteInfoModel> out;
  // The map is ordered by seq already.
  for (const auto& [seq, row] : InfiniteData::InfiniteInfoDict)
    if (keep(seq)) out.push_back(row);
  return out;
}

// Keeps a running maximum: material clears 4, 9 and 6 leave 9. Level-up floors are ignored, as
// their larger seq values would otherwise swamp the material progress.
void noteMaterialClear(std::int32_t seq) {
  if (InfiniteInfoModel::isMaterial(seq) && seq >= InfiniteData::last_mat_seq)
    InfiniteData::last_mat_seq = seq;
}

}  // namespace

void InfiniteData::setInfiniteInfoModel(const List<InfiniteInfoModel>& list) {
  loadByKey(InfiniteInfoDict, list, [](const InfiniteInfoModel& r) { return r.seq; });
}

void InfiniteData::setInfiniteBufModel(const List<InfiniteBufModel>& list) {
  loadByKey(infiniteBufModelDict, list, [](const InfiniteBufModel& r) { return r.id; });
}

void InfiniteData::setInfiniteRewardModel(const List<InfiniteRewardModel>& list) {
  loadByKey(infiniteRewardDict, list, [](const InfiniteRewardModel& r) { return r.id; });
}

void InfiniteData::setInfinitePointRewardModel(const List<InfinitePointRewardModel>& list) {
  loadByKey(infinitePointRewardDict, list, [](const InfinitePointRewardModel& r) { return r.id; });
}

void InfiniteData::setInfiniteBufGroupModel(const List<InfiniteBufGroupModel>& list) {
  loadByKey(infiniteBufGroupModelDict, list, [](const InfiniteBufGroupModel& r) { return r.id; });
}

void InfiniteData::setInfiniteGenScriptModel(const List<InfiniteGenScriptModel>& list) {
  loadByKey(infGenScriptModelDict, list, [](const InfiniteGenScriptModel& r) { return r.id; });
}

// Two-level key: the pool id first, then the row's idx within that pool.
void InfiniteData::setInfiniteMonsterModel(const List<InfiniteMonsterModel>& list) {
  infMonsterModelDict.clear();
  for (const auto& row : list)
    if (row) addPair(infMonsterModelDict, row->id, row->idx, row, "infiniteMonsterModel");
}

void InfiniteData::setInfiniteBufCharModel(const List<InfiniteBufCharModel>& list) {
  infBufCharModelDict.clear();
  // Cleared along with the pools, so ids of a pool that is gone from the new table do not linger.
  bufCharIds.clear();
  for (const auto& row : list)
    if (row) addPair(infBufCharModelDict, row->id, row->idx, row, "infiniteBufCharModel");
  // Runs after all rows are placed, so the card id of a row that a repeat replaced does not get
  // into the list.
  for (const auto& [pool, rows] : infBufCharModelDict) {
    std::vector<int>& ids = bufCharIds[pool];
    for (const auto& [idx, row] : rows) ids.push_back(row->card_id);
  }
}

// Keyed by boss type, then by card, the same order in which getInfiniteBossModel takes its
// arguments.
void InfiniteData::setInfiniteBossModel(const List<InfiniteBossModel>& list) {
  infBossModelDict.clear();
  for (const auto& row : list)
    if (row) addPair(infBossModelDict, row->type, row->card_id, row, "infiniteBossModel");
}

InfiniteData::Ptr<InfiniteInfoModel> InfiniteData::getInfiniteInfoModel(std::int32_t seq) {
  return lookup(InfiniteInfoDict, seq);
}

InfiniteData::Ptr<Infinite> InfiniteData::GetInfinite(std::int32_t seq) {
  return lookup(infiniteDict, seq);
}

InfiniteData::Ptr<InfiniteBufModel> InfiniteData::getInfiniteBufModel(std::int32_t bufID) {
  return lookup(infiniteBufModelDict, bufID);
}

InfiniteData::Ptr<InfiniteBufGroupModel> InfiniteData::getInfiniteBufGroupModel(
    std::int32_t groupId) {
  return lookup(infiniteBufGroupModelDict, groupId);
}

InfiniteData::Ptr<InfiniteRewardModel> InfiniteData::getInfiniteRewardModel(std::int32_t id) {
  return lookup(infiniteRewardDict, id);
}

InfiniteData::Ptr<InfinitePointRewardModel> InfiniteData::getInfinitePointRewardModel(
    std::int32_t id) {
  return lookup(infinitePointRewardDict, id);
}

InfiniteData::Ptr<InfiniteGenScriptModel> InfiniteData::getInfiniteGenScriptModel(std::int32_t id) {
  return lookup(infGenScriptModelDict, id);
}

// The pool is checked first, so an unknown pool and an unknown idx both end in null.
InfiniteData::Ptr<InfiniteMonsterModel> InfiniteData::getInfiniteMonsterModel(std::int32_t id,
                                                                              std::int32_t idx) {
  const auto pool = infMonsterModelDict.find(id);
  return pool == infMonsterModelDict.end() ? nullptr : lookup(pool->second, idx);
}

InfiniteData::Ptr<InfiniteBufCharModel> InfiniteData::getInfiniteBufCharModel(std::int32_t id,
                                                                              std::int32_t idx) {
  const auto pool = infBufCharModelDict.find(id);
  if (pool == infBufCharModelDict.end()) return nullptr;
  // OrderedMap's get gives a pointer to the stored shared pointer, hence the test before the
  // dereference.
  const auto* row = pool->second.get(idx);
  return row ? *row : nullptr;
}

InfiniteData::Ptr<InfiniteBossModel> InfiniteData::getInfiniteBossModel(std::int32_t type,
                                                                        std::int32_t cardId) {
  const auto bosses = infBossModelDict.find(type);
  return bosses == infBossModelDict.end() ? nullptr : lookup(bosses->second, cardId);
}

InfiniteData::List<InfiniteInfoModel> InfiniteData::getInfiniteInfoModelList() {
  return floorsWhere([](std::int32_t) { return true; });
}

InfiniteData::List<InfiniteInfoModel> InfiniteData::getInfiniteInfoModelList1() {
  return floorsWhere([](std::int32_t seq) { return InfiniteInfoModel::isMaterial(seq); });
}

InfiniteData::List<InfiniteInfoModel> InfiniteData::getInfiniteInfoModelList2() {
  // Floor 1000 itself is in neither this list nor the material one.
  return floorsWhere([](std::int32_t seq) { return seq > 1000; });
}

InfiniteData::List<InfiniteBufCharModel> InfiniteData::getInfBufCharList(std::int32_t id) {
  List<InfiniteBufCharModel> out;
  const auto pool = infBufCharModelDict.find(id);
  if (pool != infBufCharModelDict.end())
    for (const auto& [idx, row] : pool->second) out.push_back(row);
  return out;
}

// The pointer leads into bufCharIds itself, which spares a copy per call. It must not be kept
// across setInfiniteBufCharModel or reset, since both clear that map.
const std::vector<int>* InfiniteData::getInfBufCharIds(std::int32_t id) {
  const auto pool = bufCharIds.find(id);
  return pool == bufCharIds.end() ? nullptr : &pool->second;
}

InfiniteData::List<InfiniteRewardModel> InfiniteData::getInfiniteRewardModelType(
    std::int32_t type) {
  List<InfiniteRewardModel> out;
  for (const auto& [id, row] : infiniteRewardDict)
    if (row->type == type) out.push_back(row);
  // The rows arrive in id order, and the stable sort keeps that order for equal rank_start: ids 1,
  // 2, 3 with starts 11, 1, 11 come out as 2, 1, 3.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a->rank_start < b->rank_start; });
  return out;
}

// Sums the steps before id, not id itself: with needs of 10, 20 and 30, id 3 gives 30. For id 1 or
// less the loop does not run and the result is 0.
std::int32_t InfiniteData::getPrevInfinitePointRewardNeed(std::int32_t id) {
  std::int32_t sum = 0;
  for (std::int32_t step = 1; step < id; ++step) {
    if (const auto row = getInfinitePointRewardModel(step))
      sum += row->need_point;
    else
      Log::w("infinite point reward step " + std::to_string(step) + " missing; counted 0");
  }
  return sum;
}

// Counts only scripts with an id below 10000; 9999 counts and 10000 does not.
std::int32_t InfiniteData::getInfGenScriptCnt() {
  return static_cast<std::int32_t>(std::count_if(infGenScriptModelDict.begin(),
                                                 infGenScriptModelDict.end(),
                                                 [](const auto& e) { return e.first < 10000; }));
}

// Counts pools, not monsters: the outer map is walked, so a pool with five rows adds 1.
std::int32_t InfiniteData::getInfMonsterCnt() {
  return static_cast<std::int32_t>(std::count_if(infMonsterModelDict.begin(),
                                                 infMonsterModelDict.end(),
                                                 [](const auto& e) { return e.first < 10000; }));
}

void InfiniteData::SetPlayerInfiniteData(Ptr<PlayerInfinite> record) {
  // A null record leaves the current one and its countdown in place.
  if (!record) return;
  // Two countdowns would each reach the store's callbacks every second.
  if (playerInfiniteData && playerInfiniteData != record) playerInfiniteData->Clear();
  // The move empties the parameter, so the lines after it must go through playerInfiniteData.
  playerInfiniteData = std::move(record);
  // The countdown starts only when time is left; a record with 0 or less is stored without one.
  if (playerInfiniteData->refresh_remain > 0) playerInfiniteData->initTimer();
}

void InfiniteData::SetInfiniteList(const List<Infinite>& list) {
  infiniteDict.clear();
  // Starts again from 0 because the new list replaces all records, so the maximum may also go
  // down.
  last_mat_seq = 0;
  for (const auto& row : list) {
    if (!row) continue;
    infiniteDict[row->seq] = row;
    noteMaterialClear(row->seq);
  }
}

void InfiniteData::SetInfinite(Ptr<Infinite> record) {
  if (!record) return;
  // Copied first, because record is empty after the move and noteMaterialClear still needs the
  // number.
  const std::int32_t seq = record->seq;
  // Replaces the record of this floor alone; the other floors keep theirs.
  infiniteDict[seq] = std::move(record);
  noteMaterialClear(seq);
}

// Lets each loaded floor work out its monsters, then its rewards. It covers the rows present at
// the time of the call, so rows set by a later setInfiniteInfoModel need another call.
void InfiniteData::procMonster() {
  for (const auto& [seq, row] : InfiniteInfoDict) {
    row->procMonster();
    row->procReward();
  }
}

void InfiniteData::setInfiniteGuildWeek(Ptr<InfiniteGuildWeek> entry) {
  // SetRealPoint runs before the entry is published, so readers of the static pointer do not meet
  // an unprocessed one. A null entry is accepted and clears the stored one.
  if (entry) entry->SetRealPoint();
  infiniteGuildWeek = std::move(entry);
}

void InfiniteData::setInfiniteGuildMonth(Ptr<InfiniteGuildMonth> entry) {
  if (entry) entry->SetRealPoint();
  infiniteGuildMonth = std::move(entry);
}

void InfiniteData::setInfinitePlayerWeek(Ptr<InfinitePlayerWeek> entry) {
  if (entry) entry->SetRealPoint();
  infinitePlayerWeek = std::move(entry);
}

void InfiniteData::setInfinitePlayerMonth(Ptr<InfinitePlayerMonth> entry) {
  infinitePlayerMonth = std::move(entry);
}

// The setters for the previous period store the entry as it is, without calling SetRealPoint; null
// clears it here too.
void InfiniteData::setPrevInfiniteGuildWeek(Ptr<InfiniteGuildWeek> entry) {
  prevInfiniteGuildWeek = std::move(entry);
}

void InfiniteData::setPrevInfiniteGuildMonth(Ptr<InfiniteGuildMonth> entry) {
  prevInfiniteGuildMonth = std::move(entry);
}

void InfiniteData::setPrevInfinitePlayerWeek(Ptr<InfinitePlayerWeek> entry) {
  prevInfinitePlayerWeek = std::move(entry);
}

void InfiniteData::setPrevInfinitePlayerMonth(Ptr<InfinitePlayerMonth> entry) {
  prevInfinitePlayerMonth = std::move(entry);
}

void InfiniteData::setPlayerInfiniteRanking(const List<RankItem>& list) {
  listPlayerRankItemDict.clear();
  // Keyed by rank, so walking the map goes in rising rank order however the list was sorted.
  for (const auto& item : list)
    if (item) listPlayerRankItemDict[item->rank] = item;
}

void InfiniteData::updateBuf() {
  // Calling an empty std::function throws, so with no listener set the call does nothing.
  if (onBufCallback) onBufCallback();
}

void InfiniteData::completeBuf() {
  if (onBufComplete) onBufComplete();
}

// Returns the store to its initial state. Player data, tables and callbacks go together, so a
// listener has to set its callback again afterwards.
void InfiniteData::reset() {
  // Comes first, while the record is still reachable: dropping our pointer does not stop the
  // countdown by itself if something else still holds the record.
  if (playerInfiniteData) playerInfiniteData->Clear();
  InfiniteInfoDict.clear();
  infiniteBufModelDict.clear();
  infiniteBufGroupModelDict.clear();
  infiniteDict.clear();
  // Belongs to infiniteDict above; with the records gone, an old maximum would still report
  // progress.
  last_mat_seq = 0;
  infinitePointRewardDict.clear();
  infiniteRewardDict.clear();
  infGenScriptModelDict.clear();
  infMonsterModelDict.clear();
  infBufCharModelDict.clear();
  bufCharIds.clear();
  infBossModelDict.clear();
  listPlayerRankItemDict.clear();
  playerInfiniteData.reset();
  infiniteGuildMonth.reset();
  prevInfiniteGuildMonth.reset();
  infiniteGuildWeek.reset();
  prevInfiniteGuildWeek.reset();
  infinitePlayerMonth.reset();
  prevInfinitePlayerMonth.reset();
  infinitePlayerWeek.reset();
  prevInfinitePlayerWeek.reset();
  // Releases whatever the callbacks captured and makes updateBuf and completeBuf do nothing until
  // new ones are set.
  onBufCallback = nullptr;
  onBufComplete = nullptr;
}
