#pragma once
// The fun events' stores: plain slots for the player's three records, which
// every answer carrying one replaces without a notice (screens read them
// when they draw), and the lucky-bag board's reward table with its group
// totals.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "lobby/Funevent.h"

class ResponseData;

class FuneventData {
public:
  static void setFunevent(std::shared_ptr<Funevent> record) { pFunevent = std::move(record); }
  static std::shared_ptr<Funevent> getFunevent() { return pFunevent; }
  static void setFunevent3(std::shared_ptr<Funevent3> record) { pFunevent3 = std::move(record); }
  static std::shared_ptr<Funevent3> getFunevent3() { return pFunevent3; }
  // The position of the first "0" of get_last_reward (the next cumulative
  // reward); -1 without a record or when every reward is taken.
  static int getLastRewardIdx();

  // Stores whichever of "funevent", "funevent2" and "funevent3" the answer
  // carries; the others stay as they were. Every answer handler that may
  // receive them calls this.
  static void storeFrom(const ResponseData& data);

  static std::shared_ptr<Funevent> pFunevent;
  static std::shared_ptr<Funevent3> pFunevent3;

  static void reset();
};

class Funevent2Data {
public:
  static void setFunevent2(std::shared_ptr<Funevent2> record) { pFunevent2 = std::move(record); }
  static std::shared_ptr<Funevent2> getFunevent2() { return pFunevent2; }

  static std::shared_ptr<Funevent2> pFunevent2;

  static void reset() { pFunevent2.reset(); }
};

class Funevent2RewardData {
public:
  // Rebuilds the table (the first row of an id wins) and the totals of
  // groups 1, 2 and 3 (group 3's is always 1).
  static void setFunevent2RewardModel(
      const std::vector<std::shared_ptr<Funevent2RewardModel>>& rows);
  // The total of group 1 to 3; 0 for any other.
  static int getGroupTotalQuantity(int groupId);
  static int getAllTotalQuantity();
  static std::shared_ptr<Funevent2RewardModel> getFunevent2RewardModel(std::int32_t id);

  static std::map<std::int32_t, std::shared_ptr<Funevent2RewardModel>> funevent2RewardDict;
  static std::vector<int> groupTotalQuantityList;

  static void reset();
};
