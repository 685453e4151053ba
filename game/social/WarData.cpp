/*
 * Holds the PvP war state in static members: the grade and reward tables, the season, the player's
 * records, opponents and battle log. Setters replace what was there, and lookups answer null or a
 * fallback number when a row is absent. Two timers drive refreshing: when the season phase or the
 * battle point wait runs out, their callbacks call WarLogic::reqWarInfo. The phase timer gets its
 * callback from setGradeModel and its count from setWar, so both must have run before a phase end
 * sends a request.
 */
#include "social/WarData.h"

#include <algorithm>
#include <string>

#include "shell/ClientTime.h"
#include "shell/Log.h"
#include "social/WarLogic.h"

engine::OrderedMap<std::int32_t, WarData::Ptr<WarGrade>> WarData::warGradeDict;
engine::OrderedMap<std::int32_t, WarData::Ptr<WarReward>> WarData::warRewardDict;
WarData::Ptr<War> WarData::war;
WarData::Ptr<PlayerWar> WarData::player_war;
WarData::Ptr<PlayerWar> WarData::player_war_prev;
WarData::Ptr<PlayerWarStat> WarData::player_war_stat;
engine::OrderedMap<std::int32_t, WarData::Ptr<PlayerWarStat>> WarData::playerWarStatDict;
WarData::List<RankPlayer> WarData::playerWarOppoList;
WarData::List<RankPlayer> WarData::playerWarOppoList1_5;
std::optional<WarData::List<WarRecord>> WarData::logList;
RemainTimer WarData::warInfoTimer;
RemainTimer WarData::battleProtectionTimer;
RemainTimer WarData::bpTimer;
engine::CallbackList<> WarData::warMainUpdater;
engine::CallbackList<bool> WarData::battleProtectionInit;

namespace {

// Sorts a copy of the list, so the caller's order is untouched; the rows themselves are shared.
void fillRankList(WarData::List<RankPlayer>& into, const WarData::List<RankPlayer>& rows) {
  into = rows;
  RankPlayer::sortByRank(into);
}

}  // namespace

// Counts down to the end of the current phase, so state 2 uses time3. Any other state, such as
// closed, leaves the timer as it was.
void WarData::setWar(Ptr<War> record) {
  war = std::move(record);
  if (!war) return;
  switch (war->state) {
    case 1:
      warInfoTimer.setCount(ClientTime::getRemainTime(war->time2));
      break;
    case 2:
      warInfoTimer.setCount(ClientTime::getRemainTime(war->time3));
      break;
    case 3:
      warInfoTimer.setCount(ClientTime::getRemainTime(war->time4));
      break;
    default:
      break;
  }
}

void WarData::setPlayerWar(Ptr<PlayerWar> playerWar) {
  // Runs for the first record, and again after clearPlayerWar or reset, both of which remove this
  // callback and empty player_war.
  if (!player_war) bpTimer.setCompleteCallback([] { WarLogic::reqWarInfo(); });
  player_war = std::move(playerWar);
  if (!player_war) return;
  PlayerWar& w = *player_war;
  w.makeRemainTime();
  Log::i("player_war.grade1 = " + std::to_string(w.grade1) + ", player_war.grade2  = " +
         std::to_string(w.grade2) + ", player_war.point1 = " + std::to_string(w.point1) +
         ", player_war point2 = " + std::to_string(w.point2) +
         ", status = " + std::to_string(w.status));
  // A wait of zero or less leaves the timer untouched.
  if (w.bp_update_remain > 0) bpTimer.setCount(w.bp_update_remain);
}

void WarData::setPlayerWarStat(Ptr<PlayerWarStat> stat) {
  player_war_stat = std::move(stat);
}

// Goes through setWarStatOne, which skips null rows; when two rows share an id, the later one
// wins.
void WarData::setPlayerWarStatList(const List<PlayerWarStat>& list) {
  playerWarStatDict.clear();
  for (const auto& s : list) setWarStatOne(s);
}

void WarData::setWarStatOne(Ptr<PlayerWarStat> stat) {
  if (!stat) return;
  const std::int32_t id = stat->id;
  playerWarStatDict[id] = std::move(stat);
}

void WarData::ClearWarStatList() {
  playerWarStatDict.clear();
}

void WarData::setOppoRankPlayerList(const List<RankPlayer>& list) {
  fillRankList(playerWarOppoList, list);
}

void WarData::setOppoRankPlayerList1_5(const List<RankPlayer>& list) {
  fillRankList(playerWarOppoList1_5, list);
}

// Sets the optional even when no rows remain, so an empty log that was received differs from
// nullopt, the state after reset.
void WarData::setLogList(const List<WarRecord>& list) {
  List<WarRecord> rows;
  for (const auto& r : list)
    if (r) rows.push_back(r);
  logList = std::move(rows);
}

// Listeners are told whether protection is running before the timer is set. For a date already
// past, the count is then forced to 0 so that no negative remainder stays in it.
void WarData::setBattleProtection(std::int64_t date) {
  const std::int32_t r = ClientTime::getRemainTime(date);
  battleProtectionInit.invoke(r > 0);
  battleProtectionTimer.setCount(r);
  if (r <= 0) battleProtectionTimer.count = 0;
}

void WarData::setGradeModel(const List<WarGrade>& list) {
  warInfoTimer.setCompleteCallback([] { WarLogic::reqWarInfo(); });
  warGradeDict.clear();
  for (const auto& g : list)
    if (g) warGradeDict[g->grade] = g;
}

void WarData::setRewardModel(const List<WarReward>& list) {
  warRewardDict.clear();
  for (const auto& r : list)
    if (r) warRewardDict[r->id] = r;
}

// The callback is removed before the timer is stopped, so stopping it cannot send a request.
// setPlayerWar installs it again with the next record.
void WarData::clearPlayerWar() {
  player_war.reset();
  bpTimer.setCompleteCallback({});
  bpTimer.tickOff();
}

WarData::Ptr<WarGrade> WarData::getWarGradeModel(std::int32_t grade) {
  const auto it = warGradeDict.find(grade);
  return it == warGradeDict.end() ? nullptr : it->second;
}

WarData::Ptr<WarReward> WarData::getWarRewardModel(std::int32_t id) {
  const auto it = warRewardDict.find(id);
  return it == warRewardDict.end() ? nullptr : it->second;
}

// Returns a sorted copy, highest grade first. The map has one row per grade, so there are no ties.
WarData::List<WarGrade> WarData::getWarGradeList() {
  List<WarGrade> out;
  out.reserve(warGradeDict.size());
  for (const auto& [grade, row] : warGradeDict) out.push_back(row);
  std::sort(out.begin(), out.end(), &WarData::compareGrade);
  return out;
}

WarData::List<PlayerWarStat> WarData::getTargetList() {
  List<PlayerWarStat> out;
  out.reserve(playerWarStatDict.size());
  for (const auto& [id, row] : playerWarStatDict) out.push_back(row);
  return out;
}

// The points at which a grade begins are the next_point of the grade below: if grade 2 has
// next_point 200, grade 3 starts at 200.
std::int32_t WarData::getPrevExp(std::int32_t grade) {
  if (grade <= 1) return 0;
  const auto below = getWarGradeModel(grade - 1);
  return below ? below->next_point : 0;
}

// Answers -1 for an unknown grade, unlike getPrevExp, whose fallback is 0.
std::int32_t WarData::getNextExp(std::int32_t grade) {
  const auto row = getWarGradeModel(grade);
  return row ? row->next_point : -1;
}

// Dereferences both rows, which relies on setGradeModel dropping nulls. The comparison must stay
// strict, as std::sort requires.
bool WarData::compareGrade(const Ptr<WarGrade>& a, const Ptr<WarGrade>& b) {
  return a->grade > b->grade;
}

// Also empties the tables, the listeners and the timer callbacks, so tables must be set again and
// listeners added again before the store works as before.
void WarData::reset() {
  warGradeDict.clear();
  warRewardDict.clear();
  war.reset();
  player_war.reset();
  player_war_prev.reset();
  player_war_stat.reset();
  playerWarStatDict.clear();
  playerWarOppoList.clear();
  playerWarOppoList1_5.clear();
  logList.reset();
  for (RemainTimer* t : { &warInfoTimer, &battleProtectionTimer, &bpTimer }) {
    t->tickOff();
    t->setTickCallback({});
    t->setCompleteCallback({});
  }
  warMainUpdater.clear();
  battleProtectionInit.clear();
}
