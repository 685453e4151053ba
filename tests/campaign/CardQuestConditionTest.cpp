// The card quest conditions count the player's owned cards only: a card the
// player lost stays in the store flagged deleted and must never advance a
// quest.

#include <gtest/gtest.h>

#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "tests/campaign/QuestTestSupport.h"

namespace {

using namespace questtest;

std::shared_ptr<Card> gradeThree(int id, int deleted) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->grade = 3;
  c->level = 10;
  c->next_exp = -1;
  c->reinforce = 5;
  c->relation_level = 3;
  c->relation_next = -1;
  c->is_deleted = deleted;
  return c;
}

TEST_F(QuestStoreTest, CardConditionsNeverCountADeletedCard) {
  auto army = [](int id) {
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->type = "army";
    m->grade = 3;
    return m;
  };
  CardData::setModel({ army(1001), army(1002) });
  CardData::setList(CardData::List<Card> { gradeThree(1001, 0), gradeThree(1002, 1) }, true);

  struct Row {
    const char* cond;
    int value1, value2;
    int live;
  };
  const Row rows[] = {
    { "reach_card_level", 3, 10, 1 },        { "reach_card_level_max", 3, 0, 1 },
    { "reach_card_relation", 0, 3, 1 },      { "reach_relation_count", 0, 0, 2 },
    { "reach_card_relation_max", 0, 0, 1 },  { "reach_card_reinforce", 3, 5, 1 },
    { "reach_card_reinforce_max", 3, 0, 1 },
  };
  for (const Row& r : rows) {
    auto q = quest(101, r.cond, 1);
    q->value1 = r.value1;
    q->value2 = r.value2;
    EXPECT_EQ(QuestReach::liveValue(*q), r.live) << r.cond;
    // The deleted card would make it twice (four for the relation levels).
    q->max_count = r.live * 2;
    EXPECT_FALSE(QuestReach::holds(*q)) << r.cond;
    q->max_count = r.live;
    EXPECT_TRUE(QuestReach::holds(*q)) << r.cond;
  }
}

}  // namespace
