// The collection store: loading, lookups, the counts and the puzzle kinds.

#include <gtest/gtest.h>

#include <string>

#include "cards/CollectionData.h"

namespace {

// Fills the static CollectionData store with small tables and checks what its lookups, counts and
// percentages give back. The free functions make one object each: model and puzzleRow make table
// rows, record and puzzle make the player's records, which the store matches to the rows by idx or
// id. The store is shared by the whole process, so the fixture resets it before and after each
// test. Inside a test the steps build on each other, since later checks rely on the rows loaded
// earlier.
std::shared_ptr<CollectionModel> model(int idx, std::string data, std::string type = "card") {
  auto m = std::make_shared<CollectionModel>();
  m->type = std::move(type);
  m->idx = idx;
  m->data = std::move(data);
  return m;
}

std::shared_ptr<Collection> record(int idx, int chkReward) {
  auto c = std::make_shared<Collection>();
  c->type = "card";
  c->idx = idx;
  c->chk_reward = chkReward;
  return c;
}

std::shared_ptr<PuzzleModel> puzzleRow(int id, int chapter) {
  auto p = std::make_shared<PuzzleModel>();
  p->id = id;
  p->chapter = chapter;
  return p;
}

std::shared_ptr<Puzzle> puzzle(int id, int newChk) {
  auto p = std::make_shared<Puzzle>();
  p->puzzle_id = id;
  p->new_chk = newChk;
  return p;
}

class CollectionDataTest : public ::testing::Test {
protected:
  void SetUp() override { CollectionData::reset(); }
  void TearDown() override { CollectionData::reset(); }
};

TEST_F(CollectionDataTest, CardCollectionCounts) {
  EXPECT_FALSE(CollectionData::canGetCollectionReward());
  EXPECT_EQ(CollectionData::getCollectionCardTotalPer(), 0);

  // Kept in a variable so that the check below can compare pointers: the front row must be this
  // very object, standing where the first idx 1 row stood and not at the end.
  auto repeated = model(1, "1 2");
  CollectionData::setCollectionModel(
      { model(1, "9 9"), model(2, "1 2 3"), model(3, ""), repeated, model(4, "1 x 2") });
  EXPECT_EQ(CollectionData::cardCollectionModelList("card")->front(), repeated)
      << "a repeated key replaces the row in place";
  EXPECT_FALSE(CollectionData::cardCollectionModelList("event"));
  EXPECT_EQ(CollectionData::getCollectionModel("card", 3)->getMaxCount(), 1)
      << "empty data: one piece";
  EXPECT_TRUE(CollectionData::getCollectionModel("card", 3)->getMemberIds().empty());
  // The piece "x" gives no member id, yet the total of 9 used below counts three cards for this
  // row. The count goes by pieces, the ids by numbers.
  EXPECT_EQ(CollectionData::getCollectionModel("card", 4)->getMemberIds(),
            (std::vector<int> { 1, 2 }));

  struct Row {
    int chk1, chk2;
    bool claimable;
    int complete, per;
  };
  // Totals: 2 + 3 + 1 + 3 member cards = 9.
  const Row rows[] = {
    { 0, 0, false, 0, 0 },
    { 1, 0, true, 1, 0 },    // complete and claimable, nothing in the percentage
    { 2, 0, false, 1, 22 },  // 2 / 9 = 22.2
    { 2, 2, false, 2, 55 },  // 5 / 9 = 55.5
  };
  for (const Row& r : rows) {
    // Each load replaces both records. A chk_reward of 1 is complete and can be claimed, 2 is
    // complete and already taken, and the percentage is cut to a whole number.
    CollectionData::setCollectionList(
        CollectionData::List<Collection> { record(1, r.chk1), record(2, r.chk2) }, true);
    EXPECT_EQ(CollectionData::canGetCollectionReward(), r.claimable) << r.chk1 << r.chk2;
    EXPECT_EQ(CollectionData::getCollectionCardCompleteCount(), r.complete) << r.chk1 << r.chk2;
    EXPECT_EQ(CollectionData::getCollectionCardTotalPer(), r.per) << r.chk1 << r.chk2;
  }

  int notices = 0;
  CollectionData::onPuzzleUpdater.add([&] { ++notices; });
  // The true asks for a notice, as the calls below show, but without a list none is raised. The
  // records of the last table row are dropped all the same.
  CollectionData::setCollectionList(std::nullopt, true);
  EXPECT_EQ(notices, 0) << "a missing list raises no notice";
  EXPECT_FALSE(CollectionData::getCollection("card", 1));
  CollectionData::setCollectionOne(record(5, 0), false);
  EXPECT_EQ(notices, 0);
  // The same idx is stored a second time, and the lookup must then give the new chk_reward.
  CollectionData::setCollectionOne(record(5, 1), true);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(CollectionData::getCollection("card", 5)->chk_reward, 1);
}

TEST_F(CollectionDataTest, PuzzleKindsAndCompletion) {
  EXPECT_EQ(CollectionData::getPuzzleTotalPer(2), "0/0");
  // With no rows the total is 0, so the percentage has to come out as 0 without dividing by it.
  EXPECT_EQ(CollectionData::getPuzzleTotalPerCent(2), 0);
  EXPECT_FALSE(CollectionData::getCompletePuzzle());

  // The chapters sit on both sides of 1000, the border between the kinds. Kind 1 lists 1, 999 and
  // 1000, kind 2 lists 1000 and 1001, and kind 0 lists all four.
  CollectionData::setPuzzleModel(
      { puzzleRow(1, 1), puzzleRow(2, 999), puzzleRow(3, 1000), puzzleRow(4, 1001) });
  CollectionData::setPuzzleList(
      CollectionData::List<Puzzle> { puzzle(1, 2), puzzle(3, 1), puzzle(4, 0) }, true);

  struct Row {
    int kind;
    std::size_t listed;
    std::string text;
    int perCent;
  };
  const Row rows[] = {
    { 1, 3, "1/2", 50 },  // chapter 1000 listed under kind 1, not counted there
    { 2, 2, "1/2", 50 },
    { 0, 4, "2/4", 50 },
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CollectionData::puzzleModelListType(r.kind).size(), r.listed) << r.kind;
    EXPECT_EQ(CollectionData::getPuzzleTotalPer(r.kind), r.text) << r.kind;
    EXPECT_EQ(CollectionData::getPuzzleTotalPerCent(r.kind), r.perCent) << r.kind;
  }
  // Four rows and three records are loaded, but the result is 2: the puzzles with new_chk above 0,
  // which are 1 and 3.
  EXPECT_EQ(CollectionData::getPuzzleTotalCount(), 2);
  EXPECT_TRUE(CollectionData::getPuzzleCompleteChk(1));
  EXPECT_FALSE(CollectionData::getPuzzleCompleteChk(4));
  EXPECT_EQ(CollectionData::getCompletePuzzle()->puzzle_id, 3) << "new_chk 2 is never announced";
}

}  // namespace
