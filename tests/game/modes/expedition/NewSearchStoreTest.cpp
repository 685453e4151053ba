// The expedition store: the three tables with repeated keys and missing
// rows, the map name and the reward-text readers, and a record's arrival:
// the countdowns of slots with time left restart, an ended slot's keeps
// running, and the page's list or detail redraw runs by its lobby flag.

#include <memory>
#include <string>
#include <vector>

#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/NewSearchModel.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::kNow;
using modestest::ModesTest;

class NewSearchStoreTest : public ModesTest {};

std::shared_ptr<NewSearchModel> map(int id, std::string name, std::string reward1 = {}) {
  auto m = std::make_shared<NewSearchModel>();
  m->id = id;
  m->name = std::move(name);
  m->reward1 = std::move(reward1);
  return m;
}

template <class T>
std::shared_ptr<T> chance(int kind, int key, int prob) {
  auto r = std::make_shared<T>();
  r->id = kind;
  if constexpr (std::is_same_v<T, SearchNewRewardArmyModel>)
    r->cnt_army = key;
  else
    r->map_id = key;
  r->prob = prob;
  return r;
}

std::shared_ptr<PlayerSearchNew> record(std::vector<std::int64_t> ends) {
  auto r = std::make_shared<PlayerSearchNew>();
  std::int64_t* slots[] = { &r->map1_end_at, &r->map2_end_at, &r->map3_end_at, &r->map4_end_at,
                            &r->map5_end_at };
  for (std::size_t i = 0; i < ends.size() && i < 5; ++i) *slots[i] = ends[i];
  return r;
}

std::vector<int> counts() {
  std::vector<int> out;
  for (int slot = 1; slot <= 5; ++slot) out.push_back(NewSearchData::remainTimer(slot)->count);
  return out;
}

TEST_F(NewSearchStoreTest, TablesKeepTheLastRowOfAKeyAndGiveZeroForMissingRows) {
  NewSearchData::initSearchModel({ map(1, "a"), map(2, "b"), map(1, "c"), nullptr });
  EXPECT_EQ(NewSearchData::searchDic.size(), 2u);
  EXPECT_EQ(NewSearchData::getSearchModel(1)->name, "c") << "a repeated key replaces the row";
  EXPECT_EQ(NewSearchData::getSearchModel(9), nullptr);

  using Army = SearchNewRewardArmyModel;
  using Map = SearchNewRewardMapModel;
  NewSearchData::initSearchNewRewardArmyModel({ chance<Army>(1, 2, 30), chance<Army>(1, 4, 50),
                                                chance<Army>(2, 4, 7), chance<Army>(1, 2, 35) });
  NewSearchData::initSearchNewRewardMapModel({ chance<Map>(3, 5, 12) });
  struct Case {
    int kind, key, army, map;
  };
  for (const Case c : { Case { 1, 2, 35, 0 }, Case { 1, 4, 50, 0 }, Case { 2, 4, 7, 0 },
                        Case { 1, 3, 0, 0 } /* the kind, not the count */, Case { 3, 5, 0, 12 },
                        Case { 3, 4, 0, 0 }, Case { 9, 1, 0, 0 } }) {
    EXPECT_EQ(NewSearchData::getRewardArmyProb(c.kind, c.key), c.army) << c.kind << "/" << c.key;
    EXPECT_EQ(NewSearchData::getRewardMapProb(c.kind, c.key), c.map) << c.kind << "/" << c.key;
  }
  // A load replaces the table whole.
  NewSearchData::initSearchNewRewardArmyModel({});
  EXPECT_EQ(NewSearchData::getRewardArmyProb(1, 2), 0);
}

TEST_F(NewSearchStoreTest, NameFromTheTextTableOrAsStored) {
  playertest::loadTexts("ID_SEARCH_MAP_1,Old Forest\n");
  EXPECT_EQ(map(1, "ID_SEARCH_MAP_1")->GetName(), "Old Forest");
  EXPECT_EQ(map(2, "Plain name")->GetName(), "Plain name");
  EXPECT_EQ(map(3, "")->GetName(), "");
}

TEST_F(NewSearchStoreTest, RewardTextsGiveTheGiftIdAndTheSilverText) {
  struct Case {
    const char* text;
    int giftId;
    const char* silver;
  };
  const Case cases[] = {
    { "g12*3 s*500%10", 12, "500" },
    { "g7 s*1200", 7, "1200" },      // no "%": everything after the "*"
    { "g", 1, "" },                  // the type character alone
    { "", 1, "" },                   // an empty text
    { "gx*2 s*5%", 1, "5" },         // no number after the type
    { "g3*1 s500", 3, "" },          // a second token without "*"
    { "g3*1", 3, "" },               // no second token
    { "g3  s*9", 3, "" },            // single blanks: the second token is empty
    { "*5 s**7%%", 1, "*7" },        // only the first "*" and the next "%"
    { "g99999999999 s*1", 1, "1" },  // a number too large to read
    { " g4 s*2", 1, "" },            // a leading blank leaves an empty first token
  };
  for (const Case& c : cases) {
    const auto m = map(1, "m", c.text);
    EXPECT_EQ(m->getGiftIdReward(1), c.giftId) << '"' << c.text << '"';
    EXPECT_EQ(m->getSilverAmount(1), c.silver) << '"' << c.text << '"';
  }
  const auto m = map(1, "m", "g5 s*1");
  m->reward5 = "g8 s*40%";
  EXPECT_EQ(m->getGiftIdReward(5), 8);
  EXPECT_EQ(m->getSilverAmount(5), "40");
  EXPECT_EQ(m->getGiftIdReward(2), 1) << "an empty kind";
}

TEST_F(NewSearchStoreTest, ARecordRestartsTheCountdownsWithTimeLeftAndKeepsAnEndedOnes) {
  NewSearchData::set(record({ kNow + 100, kNow + 200, kNow + 300, 0, kNow + 50 }));
  EXPECT_EQ(counts(), (std::vector<int> { 100, 200, 300, 0, 50 }));
  EXPECT_TRUE(NewSearchData::remainTimer1.is_tick);
  EXPECT_FALSE(NewSearchData::remainTimer4.is_tick);

  // Slot 3 ended (past), slot 4 none, slot 5 far ahead: 3 keeps running.
  NewSearchData::set(record({ kNow + 10, kNow + 20, kNow - 5, 0, kNow + 10 * 24 * 3600 }));
  EXPECT_EQ(counts(), (std::vector<int> { 10, 20, 300, 0, 10 * 24 * 3600 }));
  EXPECT_TRUE(NewSearchData::remainTimer3.is_tick);
  EXPECT_EQ(NewSearchData::playerSearch->update_remain3, -5) << "seconds since its end";
  EXPECT_EQ(NewSearchData::playerSearch->getMapRemainTime(4), 0);

  // No record: nothing changes.
  const auto held = NewSearchData::playerSearch;
  NewSearchData::set(nullptr);
  EXPECT_EQ(NewSearchData::playerSearch, held);
  EXPECT_EQ(counts()[0], 10);
}

TEST_F(NewSearchStoreTest, ARecordRunsTheListOrTheDetailRedrawOrNone) {
  int list = 0, detail = 0;
  NewSearchData::set(record({}));
  EXPECT_TRUE(NewSearchData::isSearchPageLobby) << "no page shown: nothing to run";

  NewSearchData::pageCallback1 = [&] { ++list; };
  NewSearchData::pageCallback2 = [&] { ++detail; };
  NewSearchData::set(record({}));
  EXPECT_EQ(list, 1);
  EXPECT_EQ(detail, 0);
  NewSearchData::isSearchPageLobby = false;
  NewSearchData::set(record({}));
  EXPECT_EQ(list, 1);
  EXPECT_EQ(detail, 1);
  NewSearchData::pageCallback2 = nullptr;
  NewSearchData::set(record({}));
  EXPECT_EQ(list, 1) << "the detail is chosen even without its redraw";
}

TEST_F(NewSearchStoreTest, BadSlotTextsAndTimesReadAsDefaults) {
  const auto r = decode<PlayerSearchNew>(
      "<player_search_new><map1>7</map1><map1_status>1</map1_status>"
      "<map1_army_data>101,,x</map1_army_data><map1_end_at>0</map1_end_at>"
      "<map2>x*y</map2><map2_status>1</map2_status><map2_end_at>" +
      std::to_string(kNow - 3600) +
      "</map2_end_at><map3></map3><map3_status>1</map3_status><map3_end_at>" +
      std::to_string(kNow + 400LL * 24 * 3600) +
      "</map3_end_at><map4_end_at>junk</map4_end_at><map5_status>x</map5_status>"
      "</player_search_new>");
  ASSERT_TRUE(r);
  NewSearchData::set(r);
  struct Case {
    int slot, mapId, level, status, remain, count;
  };
  for (const Case c : { Case { 1, 7, 1, 1, 0, 0 } /* "7", no end */,
                        Case { 2, 1, 1, 1, -3600, 0 } /* "x*y", ended */,
                        Case { 3, 1, 1, 1, 400 * 24 * 3600, 400 * 24 * 3600 } /* "", far */,
                        Case { 4, 1, 1, 0, 0, 0 } /* an end that does not parse */,
                        Case { 5, 1, 1, 0, 0, 0 } /* a status that does not parse */ }) {
    EXPECT_EQ(r->getMapId(c.slot), c.mapId) << c.slot;
    EXPECT_EQ(r->getMapLevel(c.slot), c.level) << c.slot;
    EXPECT_EQ(r->getMapStatus(c.slot), c.status) << c.slot;
    EXPECT_EQ(r->getMapRemainTime(c.slot), c.remain) << c.slot;
    EXPECT_EQ(NewSearchData::remainTimer(c.slot)->count, c.count) << c.slot;
  }
  EXPECT_EQ(r->getSearchingCardId(), std::vector<std::int32_t> { 101 })
      << "blank and junk left out";
  EXPECT_EQ(NewSearchData::remainTimer(0), nullptr);
  EXPECT_EQ(NewSearchData::remainTimer(6), nullptr);
}

}  // namespace
