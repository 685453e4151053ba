// The fun-event stores: the next cumulative reward, the board's reward
// totals, and which records an answer replaces.

#include <gtest/gtest.h>

#include "cards/CardHooks.h"
#include "lobby/FuneventData.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Adds nothing to LobbyTest; it gives these tests a suite name of their own.
class FuneventDataTest : public LobbyTest {};

TEST_F(FuneventDataTest, TheNextCumulativeRewardIsTheFirstZero) {
  struct Case {
    std::optional<std::string> taken;
    int idx;
  };
  // The result is the position of the first "0", counted from 0. A character that is neither
  // digit, as in "1x0", is passed over but still counts as a position, giving 2. Without any zero,
  // or without a record, the result is -1.
  const Case cases[] = {
    { "110000", 2 }, { "111111", -1 }, { "011111", 0 },
    { "", -1 },      { "1x0", 2 },     { std::nullopt, -1 },
  };
  for (const Case& c : cases) {
    std::shared_ptr<Funevent> record;
    // With no value the pointer stays null, so the store is handed an empty record.
    if (c.taken) {
      record = std::make_shared<Funevent>();
      record->get_last_reward = *c.taken;
    }
    FuneventData::setFunevent(record);
    EXPECT_EQ(FuneventData::getLastRewardIdx(), c.idx) << c.taken.value_or("(no record)");
  }
}

TEST_F(FuneventDataTest, TheBoardTotalsCountTheFirstRowOfEachId) {
  // Before any rows are set, group 3 already counts 1.
  EXPECT_EQ(Funevent2RewardData::groupTotalQuantityList, (std::vector<int> { 0, 0, 1 }));
  auto row = [](int id, int group, int quantity) {
    auto r = std::make_shared<Funevent2RewardModel>();
    r->id = id;
    r->group_id = group;
    r->quantity = quantity;
    return r;
  };
  // Group 1 adds up to 2 + 3 = 5. The second row with id 2 is dropped along with its 50, so group
  // 2 stays at 0. Group 3 keeps its 1 whatever its row says, here 9, and the sum is 5 + 0 + 1 = 6.
  Funevent2RewardData::setFunevent2RewardModel(
      { row(1, 1, 2), row(2, 1, 3), row(2, 2, 50), row(3, 3, 9) });
  EXPECT_EQ(Funevent2RewardData::getGroupTotalQuantity(1), 5);
  EXPECT_EQ(Funevent2RewardData::getGroupTotalQuantity(2), 0) << "the repeated id is ignored";
  EXPECT_EQ(Funevent2RewardData::getGroupTotalQuantity(3), 1);
  EXPECT_EQ(Funevent2RewardData::getGroupTotalQuantity(4), 0);
  EXPECT_EQ(Funevent2RewardData::getAllTotalQuantity(), 6);
  EXPECT_EQ(Funevent2RewardData::getFunevent2RewardModel(2)->quantity, 3);
  EXPECT_EQ(Funevent2RewardData::getFunevent2RewardModel(9), nullptr);
  // An empty list clears the earlier sums and leaves the 1 of group 3.
  Funevent2RewardData::setFunevent2RewardModel({});
  EXPECT_EQ(Funevent2RewardData::getAllTotalQuantity(), 1);
}

TEST_F(FuneventDataTest, AnAnswerReplacesOnlyTheRecordsItCarries) {
  // The answer below has no funevent element, so this exact object must still be stored
  // afterwards.
  auto first = std::make_shared<Funevent>();
  FuneventData::setFunevent(first);
  const ResponseData data =
      GameData::read(
          answer("<funevent2><use_search>4</use_search><block_state>1,0,1</block_state></funevent2>"
                 "<funevent3><cnt_last2>12</cnt_last2></funevent3>"))
          .data;
  FuneventData::storeFrom(data);
  EXPECT_EQ(FuneventData::getFunevent(), first);
  ASSERT_NE(Funevent2Data::getFunevent2(), nullptr);
  EXPECT_EQ(Funevent2Data::getFunevent2()->use_search, 4);
  EXPECT_EQ(Funevent2Data::getFunevent2()->block_state, "1,0,1");
  ASSERT_NE(FuneventData::getFunevent3(), nullptr);
  EXPECT_EQ(FuneventData::getFunevent3()->cnt_last2, 12);
  // The other subsystems' slots take only their own record type.
  CardHooks::get().setFunevent(Funevent2Data::getFunevent2());
  EXPECT_EQ(FuneventData::getFunevent(), first);
}

}  // namespace
