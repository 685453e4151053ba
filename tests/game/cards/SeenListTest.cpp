// The device's seen-lists of cards ("new_card", "rnew_card") and the
// relation and level queries over the owned cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "tests/game/cards/CardTestSupport.h"

namespace {

using namespace cardtest;

// Gives each test an empty in-memory key-value store, so a seen-list written by one test cannot
// decide what is new in the next.
class SeenListTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  }
  std::string stored(const char* key) { return engine::KeyValueStore::current().getString(key); }
  // Writes the model row straight into the dictionary; is_relation decides whether the card
  // belongs in the relation list.
  void relationRow(int id, int isRelation) {
    auto m = cardRow(id, "army");
    m->is_relation = isRelation;
    CardData::modelDict.set(id, m);
  }
};

TEST_F(SeenListTest, CardSeenListLoadsOrIsCreated) {
  struct Row {
    const char* what;
    std::string before;  // "-" for missing
    std::vector<int> ownedIds;
    std::string after;
    bool anyNew;
  };
  const Row rows[] = {
    { "first login marks all seen", "-", { 101, 102, 103 }, "101,102,103", false },
    { "a later card is new", "101,102", { 101, 102, 205 }, "101,102", true },
    { "empty, 0 and negative entries are ignored",
      "101,,0,-5,102",
      { 101, 102 },
      "101,,0,-5,102",
      false },
    { "no card: an empty list, treated as missing next time", "", {}, "", false },
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Held cards and stored keys are both static, so each row starts by emptying the two.
    CardData::dict.clear();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    if (r.before != "-") engine::KeyValueStore::current().setString("new_card", r.before);
    for (int id : r.ownedIds) owned(id, 1);
    owned(999, 1, 0, 1);  // a deleted card is never new
    // Reads the stored list, or writes one from the held cards if it is missing. The questions
    // about new cards below depend on this call having run.
    CardData::saveMainCurCardMap();
    EXPECT_EQ(stored("new_card"), r.after);
    EXPECT_EQ(CardData::chkCardDeployNew(), r.anyNew);
  }
  // The second row's follow-up: opening card 205 rewrites the list.
  EXPECT_EQ(CardData::chkNewCard.size(), 0u);
  engine::KeyValueStore::current().setString("new_card", "101,102");
  CardData::dict.clear();
  for (int id : { 101, 102, 205 }) owned(id, 1);
  CardData::saveMainCurCardMap();
  EXPECT_TRUE(CardData::chkCardOneNew(205));
  // Marks this one card as seen and writes the list back, so the key gains 205 behind the entries
  // it already had.
  CardData::chkCardOneNewSave(205);
  EXPECT_EQ(stored("new_card"), "101,102,205");
  EXPECT_FALSE(CardData::chkCardDeployNew());
}

TEST_F(SeenListTest, RelationSeenListTakesRelationCardsOnly) {
  relationRow(1, 1);
  relationRow(2, 0);
  // A value of 2 counts as a relation card just as 1 does; 0 does not.
  relationRow(3, 2);
  owned(1, 1);
  owned(2, 1);
  CardData::saveRelationCurCardMap();
  EXPECT_EQ(stored("rnew_card"), "1");
  EXPECT_FALSE(CardData::chkCardOneRelationNew(2)) << "not a relation card";
  // Added after the list was saved, so card 3 is held but not listed, which is what makes it new.
  owned(3, 1);
  EXPECT_TRUE(CardData::chkCardRelationNew());
  CardData::chkCardOneRelationNewSave(3);
  EXPECT_EQ(stored("rnew_card"), "1,3");
  EXPECT_FALSE(CardData::chkCardRelationNew());
}

TEST_F(SeenListTest, RelationAndLevelQueries) {
  auto skill = cardRow(50, "skill");
  CardData::modelDict.set(50, skill);
  for (int id : { 1, 2, 3 }) CardData::modelDict.set(id, cardRow(id, "army"));
  auto withRelation = [](int id, int rel) {
    auto c = owned(id, 1);
    c->relation_level = rel;
    return c;
  };
  withRelation(1, 1);
  withRelation(2, 2);
  withRelation(3, 5);
  withRelation(50, 4);
  // Each army card adds its level less one: 0 for level 1, 1 for level 2 and 4 for level 5. The
  // skill card at level 4 would have added 3.
  EXPECT_EQ(CardData::getTotalRelationLevelUp(), 5) << "0 + 1 + 4, the skill card not counted";
  EXPECT_EQ(CardData::getMaxRelationLevel(), 5);
  // Counts cards at level 4 or above. Unlike the sum above, this includes the skill card, next to
  // card 3.
  EXPECT_EQ(CardData::getSelectRelationLevel(4), 2);

  struct Row {
    std::vector<int> levels;
    int minLevel;
    bool want;
  };
  // In these rows the answer is true when exactly one card stands at the given level: two cards at
  // 3 fail, and so does having none there.
  const Row rows[] = {
    { { 3, 5, 4 }, 3, true },
    { { 3, 3, 5 }, 3, false },
    { { 5, 3 }, 3, true },
    { { 5, 4 }, 3, false },
  };
  for (const Row& r : rows) {
    CardData::dict.clear();
    int id = 1;
    // Ids start at 1 again for each row, so the cards match the army models registered above.
    for (int level : r.levels) withRelation(id++, level);
    EXPECT_EQ(CardData::getLowRelationLevelChk(r.minLevel), r.want) << r.levels.size();
  }
  CardData::dict.clear();
  EXPECT_EQ(CardData::getMaxRelationLevel(), 0);
  EXPECT_EQ(CardData::getMaxCurCardLevel(), 0);
  EXPECT_EQ(CardData::getSelectGradeLevel(0, 1), 0);
}

}  // namespace
