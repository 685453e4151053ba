// The store patching every reward handler shares: player counters in the
// handler's order, card pieces onto their cards with one change notice.

#include "rewards/RewardGrants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/GradeModel.h"
#include "protocol/Player.h"
#include "rewards/RewardItem.h"

namespace {

// Checks how rewards from the server become a list of reward items and how granted card pieces
// reach the stored cards. A list is flattened into one string of type:id:amount entries, so a
// single comparison covers content, order and surplus items. CardData is static and is therefore
// reset around each test.
std::string listText(const RewardGrants::RewardList& list) {
  std::string s;
  for (const auto& r : list)
    s += (s.empty() ? "" : " ") + r->type.value_or("-") + ":" + std::to_string(r->id) + ":" +
         std::to_string(r->amount);
  return s;
}

class RewardGrantsTest : public ::testing::Test {
protected:
  void SetUp() override { CardData::reset(); }
  void TearDown() override { CardData::reset(); }
};

TEST_F(RewardGrantsTest, EachReaderTakesItsCountersInOneOrderAndOnlyAboveZero) {
  Player p;
  p.reward_silver = 100;
  p.reward_cash = 0;
  p.reward_def_scroll = 3;
  p.reward_medal = 5;
  p.reward_vigor = 2;
  p.reward_levelup_piece_car = 1;
  p.reward_talent = -2;
  // Must be missing from all three results, although it is above zero.
  p.reward_grade_up_army = 9;  // the grant's own, after its duplicate cards
  struct Case {
    RewardGrants::Reader reader;
    std::string items;
  };
  // Cash at 0 and talent at -2 drop out everywhere. Each reader takes a shorter run of the same
  // order: quest stops after Medal, eventQuest after Scroll. Some counters turn into a type with
  // an id, such as def_scroll into Scroll 2.
  const Case cases[] = {
    { RewardGrants::Reader::grant, "Silver:0:100 Scroll:2:3 Medal:0:5 Vigor:0:2 LevelupPiece:7:1" },
    { RewardGrants::Reader::quest, "Silver:0:100 Scroll:2:3 Medal:0:5" },
    { RewardGrants::Reader::eventQuest, "Silver:0:100 Scroll:2:3" },
  };
  for (const Case& c : cases) {
    RewardGrants::RewardList items;
    RewardGrants::addPlayerFields(p, c.reader, items);
    EXPECT_EQ(listText(items), c.items) << static_cast<int>(c.reader);
  }
}

TEST_F(RewardGrantsTest, CardPiecesGoOntoTheirCardsWithOneChangeNotice) {
  auto card = std::make_shared<Card>();
  card->card_id = 1001;
  card->piece = 4;
  CardData::setList(std::vector<std::shared_ptr<Card>> { card }, true);
  int notices = 0;
  // Added after setList, so filling the store does not count as a notice.
  CardData::updater.add([&] { ++notices; });

  auto a = std::make_shared<CardPiece>();
  a->card_id = 1001;
  a->amount = 6;
  auto b = std::make_shared<CardPiece>();
  b->card_id = 2002;  // not owned: still granted, nothing to add onto
  b->amount = 1;
  ResponseData data;
  data.add("card_piece_list", BeanList { a, b });
  RewardGrants::RewardList items;
  RewardGrants::takeCardPieces(data, items);

  EXPECT_EQ(listText(items), "CardPiece:1001:6 CardPiece:2002:1");
  // 4 pieces held plus 6 granted. Two entries arrive, yet one notice is sent for the whole list.
  EXPECT_EQ(CardData::get(1001, true)->piece, 10);
  EXPECT_EQ(notices, 1);
}

}  // namespace
