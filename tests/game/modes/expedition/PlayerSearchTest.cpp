// The expedition records' accessors: the five slots' map texts, statuses,
// card lists and countdowns with neutral values outside 1 to 5, and the
// older record's areas and rewards.

#include <string>
#include <vector>

#include "modes/expedition/PlayerSearch.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "protocol/Bean.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::kNow;
using modestest::ModesTest;

// Queries expedition records by slot number, some decoded from XML through the fixture and some
// built in place with their fields set directly. Countdowns are a separate step: end times count
// against the fixture's kNow, and makeRemainTime has to run before a remaining time is read. The
// older record finds its area rows through a static hook, so its tests cover both the lookup
// without a hook and the one with it.
class PlayerSearchTest : public ModesTest {};

class AreaRow : public Bean {
public:
  explicit AreaRow(int areaId) : id(areaId) {}
  int id { 0 };
};

TEST_F(PlayerSearchTest, MapTextsGiveIdAndLevelOrOne) {
  auto s = decode<PlayerSearchNew>(
      "<player_search_new><map1>3*2</map1><map2>7*3</map2><map3>7</map3><map4>x*y</map4>"
      "<map5>*</map5><refresh_count>4</refresh_count></player_search_new>");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->refresh_count, 4);
  struct Case {
    int idx, mapId, level;
  };
  // Slot 3's "7" has no star, so the id stands and only the level falls back to 1. Slots 4 and 5
  // have a star but no numbers, so both halves fall back.
  for (const Case c : { Case { 1, 3, 2 }, Case { 2, 7, 3 }, Case { 3, 7, 1 }, Case { 4, 1, 1 },
                        Case { 5, 1, 1 }, Case { 0, 1, 1 }, Case { 6, 1, 1 } }) {
    EXPECT_EQ(s->getMapId(c.idx), c.mapId) << c.idx;
    EXPECT_EQ(s->getMapLevel(c.idx), c.level) << c.idx;
  }
}

TEST_F(PlayerSearchTest, SlotAccessorsAreNeutralOutsideOneToFive) {
  PlayerSearchNew s;
  s.map2_status = 1;
  s.map2_time = 8;
  s.map2_army_data = "5,6";
  EXPECT_EQ(s.getMapStatus(2), 1);
  EXPECT_EQ(s.getMapTime(2), 8);
  EXPECT_EQ(s.getArmyData(2), "5,6");
  EXPECT_EQ(s.getMapStatus(0), 0);
  EXPECT_EQ(s.getMapTime(6), 0);
  EXPECT_EQ(s.getMapRemainTime(0), 0);
  // Army data outside the slots is an absent value, not an empty text, while the numeric accessors
  // give 0.
  EXPECT_FALSE(s.getArmyData(6).has_value());
  EXPECT_FALSE(s.getArmyData(0).has_value());
}

TEST_F(PlayerSearchTest, CardsOnExpeditionsInSlotOrderSkippingBlanksAndJunk) {
  PlayerSearchNew s;
  s.map1_army_data = "101,102,";
  s.map3_army_data = "205";
  // Only -3 survives here: zero, words and blanks are dropped, and "7x" is dropped whole rather
  // than read as 7.
  s.map4_army_data = "0,abc,,7x,-3";
  EXPECT_EQ(s.getSearchingCardId(), (std::vector<int> { 101, 102, 205, -3 }));
}

TEST_F(PlayerSearchTest, CountdownsAndStatuses) {
  PlayerSearchNew s;
  s.map1_end_at = kNow + 90;
  s.map2_end_at = 0;
  s.map3_end_at = kNow - 30;
  // A leftover count: slot 2 has no end time, so makeRemainTime must bring it to 0.
  s.update_remain2 = 55;
  s.makeRemainTime();
  EXPECT_EQ(s.getMapRemainTime(1), 90);
  EXPECT_EQ(s.getMapRemainTime(2), 0) << "no end time";
  EXPECT_EQ(s.getMapRemainTime(3), -30) << "passed";

  EXPECT_FALSE(s.getMapSearchComplete());
  s.map1_status = 1;
  s.map3_status = 2;
  // A complete slot (status 2) counts along with the searching one.
  EXPECT_EQ(s.getSearchingCount(), 2);
  EXPECT_TRUE(s.getMapSearchComplete());
  EXPECT_EQ(PlayerSearchNew::max_map_count, 5);
}

TEST_F(PlayerSearchTest, OlderRecordRegistersOnlyByItsOwnInit) {
  // This check must stand before init(), after which the older type can be decoded.
  EXPECT_EQ(Bean::classOf<PlayerSearch>(), nullptr) << "not part of the start-up registration";
  EXPECT_NE(Bean::classOf<PlayerSearchNew>(), nullptr);
  PlayerSearch::init();
  auto s = decode<PlayerSearch>(
      "<player_search><search_area1>4,S*10</search_area1><area>4,S*10,x</area>"
      "<status>1</status><end_at>1700000100</end_at></player_search>");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->status, 1);
  s->makeRemainTime();
  EXPECT_EQ(s->update_remain, 100);
  EXPECT_EQ(s->getAreaReward(), "S*10");
}

TEST_F(PlayerSearchTest, OfferedAreasListEachAreaOnceWithTheFirstReward) {
  PlayerSearch s;
  s.search_area1 = "4,A";
  s.search_area2 = "4,B";
  s.search_area3 = "";
  s.search_area4 = "9,C";
  s.search_area5 = "x,D";
  s.search_area6 = "12";
  EXPECT_TRUE(s.getCurModelList().empty()) << "without the area store no row is listed";
  EXPECT_EQ(s.getAreaReward(4), "A");

  // Area 9 has no row, so it drops out of the list, yet its reward "C" is still found because
  // rewards come from the record's own texts.
  PlayerSearch::hooks.searchModel = [](int id) -> BeanPtr {
    return id == 9 ? nullptr : std::make_shared<AreaRow>(id);
  };
  const BeanList rows = s.getCurModelList();
  std::vector<int> ids;
  for (const BeanPtr& row : rows) ids.push_back(std::static_pointer_cast<AreaRow>(row)->id);
  EXPECT_EQ(ids, (std::vector<int> { 4, 12 }));
  EXPECT_EQ(s.getAreaReward(4), "A");
  EXPECT_EQ(s.getAreaReward(9), "C");
  // Area 12 is offered without a reward and gives an empty text; area 7 is not offered and gives
  // no value.
  EXPECT_EQ(s.getAreaReward(12), "");
  EXPECT_FALSE(s.getAreaReward(7).has_value());
  EXPECT_TRUE(logged("area \"x,D\" has no area id"));
  EXPECT_EQ(PlayerSearch().getAreaReward(), "");
}

}  // namespace
