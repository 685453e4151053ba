// The expedition page's rules apart from its scene: the reward chances and
// their rounding, the refresh and cash prices, the reward count, the
// detail background, the army data sent, the card picked for a place, the
// gift picture of a reward kind, the time text and the gauge.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "engine/core/Random.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchPage.h"
#include "modes/expedition/SearchRewardBox.h"
#include "modes/expedition/SearchSlots.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::ModesTest;

// The rules are called as static functions, so no page, slot or popup is built here. Only the
// chance test loads tables; the others pass in what they need.
class SearchPageRulesTest : public ModesTest {};

// Builds one chance row for either table. The two models name their key differently, cnt_army or
// map_id, and if constexpr drops the branch whose field T lacks, so one template compiles for
// both.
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

// Army chances for one card, map chances for star level 1.
void chances(std::vector<int> army, std::vector<int> map) {
  // Row ids run from 1 in the order of the vector, so position 0 is reward kind 1. Both lists are
  // handed over on each call, empty ones too, so a case with {} loads an empty table instead of
  // keeping the rows of the case before it.
  NewSearchData::List<SearchNewRewardArmyModel> a;
  NewSearchData::List<SearchNewRewardMapModel> m;
  for (std::size_t i = 0; i < army.size(); ++i)
    a.push_back(chance<SearchNewRewardArmyModel>(static_cast<int>(i) + 1, 1, army[i]));
  for (std::size_t i = 0; i < map.size(); ++i)
    m.push_back(chance<SearchNewRewardMapModel>(static_cast<int>(i) + 1, 1, map[i]));
  NewSearchData::initSearchNewRewardArmyModel(a);
  NewSearchData::initSearchNewRewardMapModel(m);
}

using Texts = std::array<std::string, 5>;

TEST_F(SearchPageRulesTest, ChancesAddUpToAHundredOnTheFirstKindShown) {
  struct Case {
    std::vector<int> army, map;
    int level, filled;
    Texts shown;
  };
  // Each text is the kind's share of the summed chances. With 0, 2, 1 the total is 3, so 2/3 shows
  // as 67% and 1/3 as 33%. In the third row kind 1 has 10 + 10 = 20 and kind 2 has -5 + 3 = -2,
  // which drops to 0, leaving kind 1 with 100%. Level 0 or no filled place gives 0% throughout,
  // even with army chances loaded.
  for (const Case& c : std::vector<Case> {
           { { 40, 30, 20, 10, 0 }, { 0, 0, 0, 0, 0 }, 1, 1, { "40%", "30%", "20%", "10%", "0%" } },
           { { 0, 2, 1, 0, 0 }, { 0, 0, 0, 0, 0 }, 1, 1, { "0%", "67%", "33%", "0%", "0%" } },
           // Both tables add; a sum below 1 counts as nothing.
           { { 10, -5, 0, 0, 0 }, { 10, 3, 0, 0, 0 }, 1, 1, { "100%", "0%", "0%", "0%", "0%" } },
           { { 40, 30, 20, 10, 0 }, {}, 0, 1, { "0%", "0%", "0%", "0%", "0%" } },
           { { 40, 30, 20, 10, 0 }, {}, 1, 0, { "0%", "0%", "0%", "0%", "0%" } },
           // Empty tables: nothing to weigh, nothing corrected.
           { {}, {}, 1, 1, { "0%", "0%", "0%", "0%", "0%" } } }) {
    chances(c.army, c.map);
    EXPECT_EQ(SearchPage::rewardProbTexts(c.level, c.filled), c.shown)
        << c.level << " " << c.filled << " " << c.army.size();
  }
}

TEST_F(SearchPageRulesTest, PricesCountsAndBackgrounds) {
  // The price starts at 10 and rises by 10 with each refresh until it stays at 50: 3 refreshes
  // give 40, while 4 and 10 both give 50.
  for (const auto& [count, price] :
       std::vector<std::pair<int, int>> { { 0, 10 }, { 3, 40 }, { 4, 50 }, { 10, 50 } })
    EXPECT_EQ(SearchPage::refreshPrice(count), price) << count;

  struct Cash {
    int seconds, status, level, index, price;
  };
  // The price is the seconds left divided by the index value, times a factor for the level: 5400 /
  // 600 = 9, doubled at level 4 to 18, and 7200 / 600 = 12, tripled at level 5 to 36. Level 9
  // falls back to the plain 12. Half a unit, 300 / 600, still costs 1, but no time left costs 0,
  // as does status 2.
  for (const Cash& c : std::vector<Cash> { { 5400, 1, 4, 600, 18 },
                                           { 300, 1, 1, 600, 1 },
                                           { 7200, 1, 5, 600, 36 },
                                           { 0, 1, 5, 600, 0 },
                                           { 7200, 2, 5, 600, 0 },
                                           { 7200, 1, 9, 600, 12 },
                                           // No server value: counted as 1, no division by 0.
                                           { 50, 1, 1, 0, 50 },
                                           { 50, 1, 1, -3, 50 } })
    EXPECT_EQ(SearchPage::cashPrice(c.seconds, c.status, c.level, c.index), c.price)
        << c.seconds << " " << c.level << " " << c.index;

  struct Count {
    int mapTime, timeIdx, filled, count;
  };
  // The answer is 3 in each row, with map times 0 and 6, time indexes 1 to 3 and one to four
  // filled places.
  for (const Count& c : std::vector<Count> {
           { 0, 3, 2, 3 }, { 0, 1, 4, 3 }, { 0, 2, 3, 3 }, { 6, 1, 1, 3 }, { 6, 3, 1, 3 } })
    EXPECT_EQ(SearchPage::rewardCount(c.mapTime, c.timeIdx, c.filled), c.count)
        << c.mapTime << " " << c.timeIdx << " " << c.filled;

  // Indexed by the id itself. Ids 1 to 14 map to pictures 0 to 3; 0 and 15 lie just outside that
  // range and give -1.
  const std::vector<int> backgrounds { -1, 2, 2, 0, 2, 2, 0, 1, 0, 3, 1, 0, 1, 3, 3, -1 };
  for (int id = 0; id <= 15; ++id)
    EXPECT_EQ(SearchPage::backgroundIndex(id), backgrounds[static_cast<std::size_t>(id)]) << id;

  // Empty places are sent as 0 and not left out, so each card keeps its position in the list.
  EXPECT_EQ(SearchPage::armyData({ 0, 1101, 0, 1104 }), "0,1101,0,1104");
}

std::shared_ptr<Card> card(int id, int grade) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->grade = grade;
  return c;
}

TEST_F(SearchPageRulesTest, APlaceGetsOneOfTheWeakestFreeCardsThatReachTheLevel) {
  // No card has grade 3, so a level 3 request must move up to grade 4. Grade 2 appears twice to
  // give the draw a real choice.
  const std::vector<std::shared_ptr<Card>> have { card(11, 1), card(21, 2), card(22, 2),
                                                  card(41, 4), card(61, 6) };
  const SearchArmySlot::TempCard none {};
  // A new generator per call makes the result depend on the seed alone, not on the calls before
  // it. A null card becomes 0, an id no card here has.
  const auto pick = [&](int level, std::vector<std::int32_t> busy, SearchArmySlot::TempCard chosen,
                        std::uint64_t seed) {
    engine::Random random(seed);
    const auto c = SearchArmySlot::getCardForSearch(have, busy, chosen, level, random);
    return c ? c->card_id : 0;
  };
  // Level 2: only the grade-2 cards, each drawn for some seed.
  std::set<int> drawn;
  // One seed would show just one of the two cards; the set over 20 seeds shows that both can come
  // up and nothing else does.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) drawn.insert(pick(2, {}, none, seed));
  EXPECT_EQ(drawn, (std::set<int> { 21, 22 }));
  EXPECT_EQ(pick(3, {}, none, 1), 41);
  EXPECT_EQ(pick(1, {}, none, 1), 11);
  // Away on an expedition, or chosen for another place: never picked.
  EXPECT_EQ(pick(2, { 21 }, { 0, 22, 0, 0 }, 1), 41);
  // With 11 away and both grade-2 cards chosen, the weakest card left for level 1 is the grade-4
  // one.
  EXPECT_EQ(pick(1, { 11 }, { 21, 22, 0, 0 }, 1), 41);
  // Grade 6 is never picked, even alone.
  EXPECT_EQ(pick(5, {}, none, 1), 0);
  // Everything except the grade-6 card is taken, so the result is no card at all.
  EXPECT_EQ(pick(1, { 11, 41 }, { 21, 22, 0, 0 }, 1), 0);
  // An empty entry in the card list is passed over without being read.
  EXPECT_EQ(SearchArmySlot::getCardForSearch({ nullptr }, {}, none, 1, engine::Random::current()),
            nullptr);
}

TEST_F(SearchPageRulesTest, GiftPicturesTimesAndGauges) {
  // The kind picks the prefix: 1 and 2 cop, 3 and 4 sil, 5 gol, and 6 has none. The rest is the
  // second piece of the name split at "_", so "search_reward_1" gives "reward" and its third piece
  // is dropped.
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(1, "map_forest"), "cop_forest");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(2, "map_forest"), "cop_forest");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(3, "map_forest"), "sil_forest");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(4, "map_forest"), "sil_forest");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(5, "search_reward_1"), "gol_reward");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(6, "map_forest"), "");
  // No "_": no second piece, no picture.
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(1, "forest"), "");
  EXPECT_EQ(SearchRewardInfoPopup::giftImage(1, ""), "");

  EXPECT_EQ(SearchRules::timeText(1), "00:00:01");
  EXPECT_EQ(SearchRules::timeText(3661), "01:01:01");
  EXPECT_EQ(SearchRules::timeText(0), "00:00:00");
  // The full bar is 198 wide, and the second argument is a duration in hours: 3600 seconds of 2
  // hours is half, 99. A duration of 0 takes the whole width and avoids the division.
  EXPECT_FLOAT_EQ(SearchRules::gaugeWidth(1, 1), 198.0f / 3600.0f);
  EXPECT_FLOAT_EQ(SearchRules::gaugeWidth(3600, 2), 99.0f);
  EXPECT_FLOAT_EQ(SearchRules::gaugeWidth(500, 0), 198.0f) << "no duration: the whole bar";
}

}  // namespace
