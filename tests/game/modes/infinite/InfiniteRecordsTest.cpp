// The infinite dungeons' records and store: the tables and their lookups,
// the floor lists and the derived values, the clear records and the
// highest material floor, the ranking entries and their points, the floor
// texts, the buff-set countdown, and records whose texts do not read.

#include <string>
#include <vector>

#include "modes/infinite/InfiniteData.h"
#include "shell/L.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::ModesTest;

// Builds a table row holding just the floor number and, when given, the name. Every other field
// keeps its default, so a test sets `monster` or `reward` itself when it needs them.
std::shared_ptr<InfiniteInfoModel> floorRow(int seq, const std::string& name = "") {
  auto r = std::make_shared<InfiniteInfoModel>();
  r->seq = seq;
  r->name = name;
  return r;
}

std::shared_ptr<Infinite> clear(int seq) {
  auto r = std::make_shared<Infinite>();
  r->seq = seq;
  return r;
}

// Works for any record with `id`, `idx` and `card_id` members. Here it builds monster and
// buff-character rows, whose tables are looked up by outer id first and inner index second.
template <class T>
std::shared_ptr<T> pair(int outer, int inner, int card) {
  auto r = std::make_shared<T>();
  r->id = outer;
  r->idx = inner;
  r->card_id = card;
  return r;
}

// Reduces a floor list to its numbers in list order, so one comparison checks both which rows are
// present and how they are sorted. It dereferences each row, so the list must hold no null.
std::vector<int> seqs(const InfiniteData::List<InfiniteInfoModel>& list) {
  std::vector<int> out;
  for (const auto& r : list) out.push_back(r->seq);
  return out;
}

// Adds nothing to the shared fixture and only gives these tests their own suite name.
// `InfiniteData` is reached through static calls, so each test loads the tables it reads.
class InfiniteRecordsTest : public ModesTest {};

TEST_F(InfiniteRecordsTest, FloorListsSplitTheDungeonsAndTheLaterRowWins) {
  // Seven entries go in and five rows come out: the null is skipped and the second floor 2 takes
  // the place of the first. The input is deliberately out of order, so the ascending lists below
  // show that the store sorts by `seq`.
  InfiniteData::setInfiniteInfoModel({ floorRow(1001), floorRow(2), floorRow(1000), floorRow(999),
                                       floorRow(2, "later"), floorRow(1), nullptr });
  EXPECT_EQ(seqs(InfiniteData::getInfiniteInfoModelList()),
            (std::vector<int> { 1, 2, 999, 1000, 1001 }));
  // The split falls around 1000: floors 1, 2 and 999 land in the first list and 1001 in the
  // second. Floor 1000 is the boundary and belongs to neither, though the full list keeps it.
  EXPECT_EQ(seqs(InfiniteData::getInfiniteInfoModelList1()), (std::vector<int> { 1, 2, 999 }));
  EXPECT_EQ(seqs(InfiniteData::getInfiniteInfoModelList2()), (std::vector<int> { 1001 }));
  ASSERT_TRUE(InfiniteData::getInfiniteInfoModel(1000)) << "in no dungeon, still looked up";
  EXPECT_EQ(InfiniteData::getInfiniteInfoModel(2)->name, "later");
  EXPECT_EQ(InfiniteData::getInfiniteInfoModel(3), nullptr);

  InfiniteData::setInfiniteInfoModel({ floorRow(5) });
  EXPECT_EQ(seqs(InfiniteData::getInfiniteInfoModelList()), (std::vector<int> { 5 }))
      << "a load replaces the table";
}

TEST_F(InfiniteRecordsTest, TablesKeyedTwiceAndTheirLookups) {
  InfiniteData::setInfiniteMonsterModel(
      { pair<InfiniteMonsterModel>(1, 2, 1002), pair<InfiniteMonsterModel>(1, 1, 1001),
        pair<InfiniteMonsterModel>(10000, 1, 9), pair<InfiniteMonsterModel>(1, 1, 1003) });
  EXPECT_EQ(InfiniteData::getInfiniteMonsterModel(1, 1)->card_id, 1003) << "a repeat replaces";
  EXPECT_TRUE(logged("repeated row 1/1"));
  // The two misses differ: the first has a known pool but no such index, the second has no such
  // pool. Both must give null.
  EXPECT_EQ(InfiniteData::getInfiniteMonsterModel(1, 7), nullptr);
  EXPECT_EQ(InfiniteData::getInfiniteMonsterModel(7, 1), nullptr);
  // Pools are counted, not rows. Pool 1 has two indexes left after the repeat but adds one, and
  // pool 10000 adds nothing.
  EXPECT_EQ(InfiniteData::getInfMonsterCnt(), 1) << "pools 10000 and above are not counted";

  InfiniteData::setInfiniteBufCharModel({ pair<InfiniteBufCharModel>(3, 9, 1009),
                                          pair<InfiniteBufCharModel>(3, 1, 1001),
                                          pair<InfiniteBufCharModel>(3, 9, 1019) });
  std::vector<int> cards;
  // Unlike the floor lists, this one is not sorted by key: index 9 was loaded before index 1 and
  // stays first. The repeated 3/9 changes the card from 1009 to 1019 without moving the entry.
  for (const auto& c : InfiniteData::getInfBufCharList(3)) cards.push_back(c->card_id);
  EXPECT_EQ(cards, (std::vector<int> { 1019, 1001 })) << "load order, the repeat in its place";
  ASSERT_TRUE(InfiniteData::getInfBufCharIds(3));
  EXPECT_EQ(*InfiniteData::getInfBufCharIds(3), cards);
  EXPECT_TRUE(InfiniteData::getInfBufCharList(4).empty());
  // An unknown group gives an empty list from one getter but a null pointer from the other, so
  // callers of `getInfBufCharIds` must check before dereferencing.
  EXPECT_EQ(InfiniteData::getInfBufCharIds(4), nullptr);
  EXPECT_EQ(InfiniteData::getInfiniteBufCharModel(3, 1)->card_id, 1001);

  auto boss = std::make_shared<InfiniteBossModel>();
  boss->type = 2;
  boss->card_id = 1003;
  InfiniteData::setInfiniteBossModel({ boss });
  // The boss key is the pair of type and card. The next two lookups each change one half of it,
  // and both must miss.
  EXPECT_EQ(InfiniteData::getInfiniteBossModel(2, 1003), boss);
  EXPECT_EQ(InfiniteData::getInfiniteBossModel(2, 1004), nullptr);
  EXPECT_EQ(InfiniteData::getInfiniteBossModel(1, 1003), nullptr);

  auto script = [](int id) {
    auto r = std::make_shared<InfiniteGenScriptModel>();
    r->id = id;
    return r;
  };
  // Ids 9999 and 10000 sit on either side of the limit: the first is counted and the second is
  // not, which leaves 2.
  InfiniteData::setInfiniteGenScriptModel({ script(1), script(9999), script(10000) });
  EXPECT_EQ(InfiniteData::getInfGenScriptCnt(), 2);
}

TEST_F(InfiniteRecordsTest, ClearRecordsKeepTheHighestMaterialFloor) {
  // Floor 1001 has the largest number but is no material floor, so the highest one is 3. The full
  // list sets this value afresh, which is why it can fall to 0 after the next load.
  InfiniteData::SetInfiniteList({ clear(3), clear(1001), clear(2) });
  EXPECT_EQ(InfiniteData::getLastMatSeq(), 3);
  EXPECT_EQ(InfiniteData::GetInfinite(1001)->seq, 1001);
  InfiniteData::SetInfiniteList({ clear(1001), clear(1002) });
  EXPECT_EQ(InfiniteData::getLastMatSeq(), 0) << "level-up floors only";
  EXPECT_EQ(InfiniteData::GetInfinite(3), nullptr) << "the list replaces all records";

  InfiniteData::SetInfiniteList({ clear(5) });
  // A single record is merged into the existing ones, so floor 5 still counts after floor 1
  // arrives. Only a higher material floor, such as 7, moves the value.
  InfiniteData::SetInfinite(clear(1));
  EXPECT_EQ(InfiniteData::getLastMatSeq(), 5) << "never lowered";
  InfiniteData::SetInfinite(clear(7));
  EXPECT_EQ(InfiniteData::getLastMatSeq(), 7);
  EXPECT_TRUE(InfiniteData::GetInfinite(1));
}

TEST_F(InfiniteRecordsTest, PointsStepsAndRankBrackets) {
  auto step = [](int id, int need) {
    auto r = std::make_shared<InfinitePointRewardModel>();
    r->id = id;
    r->need_point = need;
    return r;
  };
  // The value looked up is the sum of `need_point` over all steps before the given one. For step 3
  // that is 100 + 250 = 350, and for step 5 it is 100 + 250 + 0 + 1000 = 1350.
  InfiniteData::setInfinitePointRewardModel({ step(1, 100), step(2, 250), step(4, 1000) });
  EXPECT_EQ(InfiniteData::getPrevInfinitePointRewardNeed(1), 0);
  EXPECT_EQ(InfiniteData::getPrevInfinitePointRewardNeed(0), 0);
  EXPECT_EQ(InfiniteData::getPrevInfinitePointRewardNeed(3), 350);
  EXPECT_EQ(InfiniteData::getPrevInfinitePointRewardNeed(5), 1350) << "step 3 missing counts 0";
  EXPECT_TRUE(logged("step 3 missing"));

  auto bracket = [](int id, int type, int start) {
    auto r = std::make_shared<InfiniteRewardModel>();
    r->id = id;
    r->type = type;
    r->rank_start = start;
    return r;
  };
  // Type 1 brackets are loaded with starts 11, 1 and 4 and must come back ascending by
  // `rank_start`, whatever their ids. The type 2 bracket must not appear among them.
  InfiniteData::setInfiniteRewardModel(
      { bracket(1, 1, 11), bracket(2, 2, 1), bracket(3, 1, 1), bracket(4, 1, 4) });
  std::vector<int> starts;
  for (const auto& r : InfiniteData::getInfiniteRewardModelType(1)) starts.push_back(r->rank_start);
  EXPECT_EQ(starts, (std::vector<int> { 1, 4, 11 }));
  EXPECT_TRUE(InfiniteData::getInfiniteRewardModelType(3).empty());

  const auto week = decode<InfiniteGuildWeek>(
      "<inf_guild_week><guild_id>4</guild_id><inf_key>w-9</inf_key><point>1234567890</point>"
      "<rank>2</rank><name>G</name><rank_item_list><rank_item><rank>1</rank><name>a</name>"
      "</rank_item><rank_item><rank>1</rank><name>b</name></rank_item><rank_item><rank>3</rank>"
      "</rank_item></rank_item_list></inf_guild_week>");
  ASSERT_TRUE(week);
  // Three items are sent, but two share rank 1. The dictionary is keyed by rank, so two entries
  // remain.
  EXPECT_EQ(week->listRankItemDict.size(), 2u);
  EXPECT_EQ(week->listRankItemDict.at(1)->name, "b") << "a later rank replaces";
  InfiniteData::setInfiniteGuildWeek(week);
  // The value matches whole division by 10,000,000: 1234567890 gives 123 with the remainder
  // dropped, and the player's 990000000 below gives 99.
  EXPECT_EQ(InfiniteData::infiniteGuildWeek->realPoint, 123);
  auto prev =
      decode<InfiniteGuildWeek>("<inf_guild_week><point>1234567890</point></inf_guild_week>");
  InfiniteData::setPrevInfiniteGuildWeek(prev);
  EXPECT_EQ(InfiniteData::prevInfiniteGuildWeek->realPoint, 0) << "previous periods keep 0";
  EXPECT_TRUE(prev->listRankItemDict.empty());
  auto month = std::make_shared<InfinitePlayerMonth>();
  month->point = 990000000;
  InfiniteData::setInfinitePlayerMonth(month);
  auto playerWeek = std::make_shared<InfinitePlayerWeek>();
  playerWeek->point = 990000000;
  InfiniteData::setInfinitePlayerWeek(playerWeek);
  EXPECT_EQ(InfiniteData::infinitePlayerWeek->realPoint, 99);
}

TEST_F(InfiniteRecordsTest, FloorTextsAndNames) {
  playertest::loadTexts("ID_FLOOR_1,First floor\n");
  auto f = floorRow(1, "ID_FLOOR_1");
  // Pieces are separated by spaces and read as card*level*count. Only the first survives: the
  // second has card 0 and the third lacks its count.
  f->monster = "101*5*2 0*1*1 102*3";
  f->reward = "s0*100 W0*2";
  auto bare = floorRow(2, "ID_NO_TEXT");
  bare->monster = "x*1*1 103*1*1";
  bare->reward = "";
  InfiniteData::setInfiniteInfoModel({ f, bare });
  InfiniteData::procMonster();
  ASSERT_EQ(f->monsterList.size(), 1u);
  EXPECT_EQ(f->monsterList[0].cardId, 101);
  EXPECT_EQ(f->monsterList[0].level, 5);
  EXPECT_EQ(f->monsterList[0].count, 2);
  ASSERT_EQ(f->displayRewardList.size(), 2u);
  EXPECT_EQ(f->displayRewardList[0]->type, "Silver");
  EXPECT_EQ(f->displayRewardList[1]->type, "WhetStone");
  EXPECT_EQ(f->GetName(), "First floor");
  // When no text is loaded for the key, the key itself is returned as the name.
  EXPECT_EQ(bare->GetName(), "ID_NO_TEXT");
  ASSERT_EQ(bare->monsterList.size(), 1u) << "an unreadable piece is skipped";
  EXPECT_TRUE(bare->displayRewardList.empty());

  // An unreadable reward code is left out and logged; an empty text keeps
  // the list.
  f->reward = "s0*100 ?9*x";
  f->procReward();
  // The list held two entries before this call, so a size of 1 shows that `procReward` rebuilds it
  // instead of appending.
  EXPECT_EQ(f->displayRewardList.size(), 1u);
  EXPECT_TRUE(logged("unreadable, left out"));
  f->reward = "";
  f->procReward();
  EXPECT_EQ(f->displayRewardList.size(), 1u);
}

TEST_F(InfiniteRecordsTest, TheBuffCountdownOfTheCurrentRecordOnly) {
  int ticks = 0;
  int completes = 0;
  InfiniteData::onBufCallback = [&] { ++ticks; };
  InfiniteData::onBufComplete = [&] { ++completes; };

  auto none = decode<PlayerInfinite>(
      "<player_infinite><refresh_remain>0</refresh_remain>"
      "</player_infinite>");
  InfiniteData::SetPlayerInfiniteData(none);
  EXPECT_FALSE(none->timer.is_tick) << "no countdown without time left";

  auto first = decode<PlayerInfinite>(
      "<player_infinite><refresh_remain>2</refresh_remain><ladder>5001200000000</ladder>"
      "<last_seq>4</last_seq></player_infinite>");
  ASSERT_TRUE(first);
  // The one `ladder` number carries both values: 5001200000000 is 5 × 10^12 plus 120 × 10^7,
  // giving floor 5 and 120 seconds.
  EXPECT_EQ(first->ladderFloor(), 5);
  EXPECT_EQ(first->ladderRemainSeconds(), 120);
  InfiniteData::SetPlayerInfiniteData(first);
  EXPECT_EQ(first->timer.count, 2);
  // The tick is called by hand, so the test waits for no real time. The count starts at 2, so this
  // beat runs the tick callback but not the completion.
  first->timer.onTick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(completes, 0);

  auto second = decode<PlayerInfinite>(
      "<player_infinite><refresh_remain>1</refresh_remain></player_infinite>");
  // Storing the new record must stop the old timer, because both would otherwise drive the same
  // shared callbacks.
  InfiniteData::SetPlayerInfiniteData(second);
  EXPECT_FALSE(first->timer.is_tick) << "the replaced record's countdown stops";
  second->timer.onTick();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ticks, 2) << "the last beat runs both";
  EXPECT_FALSE(second->timer.is_tick);

  InfiniteData::SetPlayerInfiniteData(nullptr);
  EXPECT_EQ(InfiniteData::playerInfiniteData, second) << "nothing to store keeps the record";
}

TEST_F(InfiniteRecordsTest, UnreadableNumbersKeepTheirDefaults) {
  auto state = decode<PlayerInfinite>(
      "<player_infinite><last_seq>x</last_seq><buf1>7</buf1><ladder>99999999999999999999</ladder>"
      "</player_infinite>");
  ASSERT_TRUE(state);
  // A field that does not parse leaves the rest of the record intact, as `buf1` shows. The
  // `ladder` text is all digits but too large for a 64-bit integer, so it too stays 0.
  EXPECT_EQ(state->last_seq, 0);
  EXPECT_EQ(state->buf1, 7);
  EXPECT_EQ(state->ladder, 0);
  auto pool = decode<InfiniteMonsterModel>(
      "<infiniteMonsterModel><id>1</id><idx>?</idx><card_id>9</card_id></infiniteMonsterModel>");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->idx, 0);
  EXPECT_EQ(pool->card_id, 9);
}

}  // namespace
