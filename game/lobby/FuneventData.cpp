/*
 * Holds the event records and the reward table in static members, a null pointer standing for a
 * record the player does not have yet. Answers replace records through storeFrom. Setting the
 * table also sums the quantities per group, and the board popup measures the player's counts
 * against these totals.
 */
#include "lobby/FuneventData.h"

#include "protocol/Response.h"

std::shared_ptr<Funevent> FuneventData::pFunevent;
std::shared_ptr<Funevent3> FuneventData::pFunevent3;
std::shared_ptr<Funevent2> Funevent2Data::pFunevent2;
std::map<std::int32_t, std::shared_ptr<Funevent2RewardModel>>
    Funevent2RewardData::funevent2RewardDict;
// An absent table reads as an empty one.
std::vector<int> Funevent2RewardData::groupTotalQuantityList { 0, 0, 1 };

int FuneventData::getLastRewardIdx() {
  // "1101" gives 2, the first reward not taken. With none left the result is -1, the same as
  // without a record.
  if (!pFunevent) return -1;
  const auto at = pFunevent->get_last_reward.find('0');
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void FuneventData::storeFrom(const ResponseData& data) {
  // A record absent from the answer leaves the stored one as it was.
  if (auto record = data.get<Funevent>("funevent")) setFunevent(std::move(record));
  if (auto record = data.get<Funevent2>("funevent2"))
    Funevent2Data::setFunevent2(std::move(record));
  if (auto record = data.get<Funevent3>("funevent3")) setFunevent3(std::move(record));
}

void FuneventData::reset() {
  pFunevent.reset();
  pFunevent3.reset();
}

void Funevent2RewardData::setFunevent2RewardModel(
    const std::vector<std::shared_ptr<Funevent2RewardModel>>& rows) {
  funevent2RewardDict.clear();
  // For a repeated id emplace keeps the first row.
  for (const auto& row : rows)
    if (row) funevent2RewardDict.emplace(row->id, row);
  int totals[2] = { 0, 0 };
  const auto entries = static_cast<std::int32_t>(funevent2RewardDict.size());
  // The sums rest on ids that run from 1 without gaps. Quantities 3 and 4 in group 1 and 2 in
  // group 2 give { 7, 2, 1 }, since group 3 counts as 1 whatever the table holds.
  for (std::int32_t id = 1; id <= entries; ++id) {
    const auto row = getFunevent2RewardModel(id);
    if (row && (row->group_id == 1 || row->group_id == 2))
      totals[row->group_id - 1] += row->quantity;
  }
  groupTotalQuantityList = { totals[0], totals[1], 1 };
}

int Funevent2RewardData::getGroupTotalQuantity(int groupId) {
  if (groupId < 1 || static_cast<std::size_t>(groupId) > groupTotalQuantityList.size()) return 0;
  return groupTotalQuantityList[static_cast<std::size_t>(groupId) - 1];
}

int Funevent2RewardData::getAllTotalQuantity() {
  int sum = 0;
  for (int total : groupTotalQuantityList) sum += total;
  return sum;
}

std::shared_ptr<Funevent2RewardModel> Funevent2RewardData::getFunevent2RewardModel(
    std::int32_t id) {
  const auto row = funevent2RewardDict.find(id);
  return row == funevent2RewardDict.end() ? nullptr : row->second;
}

void Funevent2RewardData::reset() {
  funevent2RewardDict.clear();
  groupTotalQuantityList = { 0, 0, 1 };
}
