// The card quest conditions count the player's owned cards only: a card the
// player lost stays in the store flagged deleted and must never advance a
// quest.

#include <gtest/gtest.h>

#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "protocol/Value.h"
#include "tests/game/campaign/QuestTestSupport.h"

namespace {

using namespace questtest;

// The values meet every condition in the table below, so the deleted flag and the id are all that
// tell two of these cards apart.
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

  // In the grade rows value1 is the cards' grade 3, and value2 repeats their level 10 or reinforce
  // 5. The live value is what the one owned card gives: 1 for most conditions, but 2 for the
  // relation count, where relation level 3 counts as two.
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
    // The limit now equals the live value, and reaching it exactly is enough.
    q->max_count = r.live;
    EXPECT_TRUE(QuestReach::holds(*q)) << r.cond;
  }
}

}  // namespace

namespace {

using namespace questtest;

void constants(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  std::vector<std::shared_ptr<V>> rows;
  for (const auto& [k, v] : pairs) {
    auto row = std::make_shared<V>();
    row->key = k;
    row->value = v;
    rows.push_back(row);
  }
  Value::setValueModel(rows);
}

// The card tutorial asks the deploy quest's count of the current deck, and
// the tutorial card's level and grade.
TEST_F(QuestStoreTest, CardTutorialChecks) {
  // No quest with index 9 is stored, so the skill check has nothing to wait for and answers true.
  constants({ { "ValueLevelupTutorialQuest2Index", "1" },
              { "ValueSkillDeployTutorialQuest2Index", "9" },
              { "ValueTutorialGetCardId", "1001" } });
  setPlayer(0);
  // The deck number must match the one filled below, since the checks count the player's current
  // deck only.
  PlayerData::get()->deck = 2;
  auto q = quest(101, "reach_deploy", 1);
  q->max_count = 2;
  Quest2Data::setQuest2List(Quest2Data::List<Quest2> { q }, true);
  Quest2Data::mainQuestQcode = 101;
  ASSERT_TRUE(Quest2Data::getDeployCardQuest());

  EXPECT_FALSE(CardData::IsDeployTutorialArmy()) << "no current deck counts as 0";
  EXPECT_TRUE(CardData::IsDeployTutorialSkill()) << "no skill deploy quest";
  auto deck = std::make_shared<Deploy>();
  // A card id of 0 is an empty place, so this deck counts 1 of the 2 cards asked.
  deck->set(2, "1001|1,0|1");
  CardData::setDeployOne(deck);
  EXPECT_FALSE(CardData::IsDeployTutorialArmy());
  // The deck is changed in place after it was handed over; the store shares the object and sees
  // the second card at once.
  deck->set(2, "1001|1,1002|1");
  EXPECT_TRUE(CardData::IsDeployTutorialArmy());

  EXPECT_FALSE(CardData::CompleteLevelupTutorialCard()) << "the card is not owned";
  auto card = gradeThree(1001, 0);
  // Level 1 is not yet a level-up, while grade 3 already satisfies the grade check; level 2 then
  // satisfies the first as well.
  card->level = 1;
  CardData::setOne(card);
  EXPECT_FALSE(CardData::CompleteLevelupTutorialCard());
  EXPECT_TRUE(CardData::CompleteGradeupTutorialCard());
  card->level = 2;
  EXPECT_TRUE(CardData::CompleteLevelupTutorialCard());
  // A deleted card counts as not owned, so the grade check fails although the grade is unchanged.
  card->is_deleted = 1;
  EXPECT_FALSE(CardData::CompleteGradeupTutorialCard());
}

}  // namespace
