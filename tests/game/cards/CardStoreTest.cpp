// The player's card store: storing, the lists and their filters, counts,
// sorts, the change notice and the decks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardLogic.h"
#include "cards/CollectionData.h"
#include "cards/Deploy.h"
#include "protocol/Comm.h"
#include "shell/Log.h"
#include "tests/game/cards/CardTestSupport.h"

namespace {

using namespace cardtest;

// Keeps the list's order, so comparing against its result checks the sequence as well as the
// membership.
std::vector<int> ids(const CardData::List<Card>& list) {
  std::vector<int> out;
  for (const auto& c : list) out.push_back(c->card_id);
  return out;
}

// Builds a loose card. It reaches the store only through setOne() or setList(), unlike owned() in
// the support header, which stores its card itself.
std::shared_ptr<Card> card(int id, int grade, int level = 1) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->grade = grade;
  c->level = level;
  return c;
}

std::shared_ptr<SkillModel> skillRow(int cardId, std::string type) {
  auto s = std::make_shared<SkillModel>();
  s->card_id = cardId;
  s->type = std::move(type);
  return s;
}

// The string holds comma-separated slots, each written as card|condition, with 0|1 for an empty
// slot.
std::shared_ptr<Deploy> deck(int idx, std::string cards) {
  auto d = std::make_shared<Deploy>();
  d->set(idx, std::move(cards));
  return d;
}

class PlayerCardsTest : public CardStoreTest {
protected:
  // Master grades and the cards' own grades differ on purpose: 1001 is master grade 1 but held at
  // grade 4, so a test can tell which of the two a function reads.
  void SetUp() override {
    CardStoreTest::SetUp();
    CollectionData::reset();
    Comm::reset();
    // 1001 sword grade 1, 1002 bow grade 2, 1003 spear grade 3 (viewable,
    // not owned), 2001 attack skill, 2002 heal skill (viewable, not owned),
    // 1004 sword grade 4 (owned only as a deleted card).
    auto viewable = [](std::shared_ptr<CardModel> m) {
      m->can_view = 1;
      return m;
    };
    CardData::setModel(
        { viewable(cardRow(1001, "army", 0, 1)), viewable(cardRow(1002, "army", 0, 2)),
          viewable(cardRow(1003, "army", 0, 3)), viewable(cardRow(2001, "skill", 0, 1)),
          viewable(cardRow(2002, "skill", 0, 2)), viewable(cardRow(1004, "army", 0, 4)) });
    CardData::setArmyModel({ armyRow(1001, "sword"), armyRow(1002, "bow"), armyRow(1003, "spear"),
                             armyRow(1004, "sword") });
    CardData::setSkillModel({ skillRow(2001, "attack"), skillRow(2002, "heal") });
    // Only army grade 3 and skill grade 2 have a highest level here. The placeholder for 1003, an
    // army card of grade 3, takes its level 40 from the first row.
    CardData::setCardMaxModel({ gradeRow("army", 3, 40), gradeRow("skill", 2, 20) });
    // Held but flagged as deleted, so it separates the functions that look at everything stored
    // from those that look at owned cards only.
    auto lost = card(1004, 4);
    lost->is_deleted = 1;
    CardData::setList(
        CardData::List<Card> { card(1001, 4, 7), card(1002, 2, 30), card(2001, 1, 5), lost }, true);
  }
  void TearDown() override {
    CollectionData::reset();
    Comm::reset();
    CardStoreTest::TearDown();
  }
};

// The store as one table of what each list, count and operation gives.
TEST_F(PlayerCardsTest, ListsCountsAndStoring) {
  for (const auto& [id, c] : CardData::dict)
    EXPECT_EQ(c->is_new, 10) << id << " after the login load";

  // setOne of a stored id replaces in place and keeps the decoded is_new.
  auto again = card(1002, 3, 31);
  // The new object takes the old one's place in the key order, so 1002 stays second. From here on
  // its own grade is 3 and its master grade is still 2, which the grade and synthesis rows below
  // depend on.
  CardData::setOne(again);
  EXPECT_EQ(CardData::get(1002, true), again);
  EXPECT_EQ(again->is_new, 0);
  EXPECT_EQ(CardData::dict.keys(), (std::vector<int> { 1001, 1002, 2001, 1004 }));

  struct Row {
    const char* what;
    std::vector<int> got;
    std::vector<int> want;
  };
  // Marks 1001 as already picked. It is the only owned card of grade 4, so the grade 4 filter
  // comes back empty, while grade 3 still finds 1002.
  CardData::Map<int, bool> chosen;
  chosen.set(1001, true);
  // Every list is computed while this array is being built, so all rows describe the same store
  // state, before any of the changes made further down.
  const Row rows[] = {
    { "owned", ids(CardData::getCardList()), { 1001, 1002, 2001 } },
    { "all held", ids(CardData::getAllCardList(false)), { 1001, 1002, 2001, 1004 } },
    { "army", ids(CardData::getArmyCardList()), { 1001, 1002 } },
    { "tab 0", ids(CardData::getCardListByType(0)), { 1001, 1002, 2001 } },
    { "tab 1", ids(CardData::getCardListByType(1)), { 1001, 1002, 2001 } },
    { "tab 2 sword", ids(CardData::getCardListByType(2)), { 1001 } },
    { "tab 3 bow", ids(CardData::getCardListByType(3)), { 1002 } },
    { "tab 8 skill", ids(CardData::getCardListByType(8)), { 2001 } },
    { "tab 9 army", ids(CardData::getCardListByType(9)), { 1001, 1002 } },
    // Placeholders follow for the viewable army cards not owned, the one
    // owned only as a deleted card included.
    { "troop 8", ids(CardData::getCardListByTypeForTroop(8)), { 1001, 1002, 1003, 1004 } },
    { "troop 13", ids(CardData::getCardListByTypeForTroop(13)), { 1001, 1002, 2001 } },
    { "troop 9 attack", ids(CardData::getCardListByTypeForTroop(9)), { 2001 } },
    { "troop 10 defence", ids(CardData::getCardListByTypeForTroop(10)), { 2002 } },
    { "troop 1 spear", ids(CardData::getCardListByTypeForTroop(1)), { 1003 } },
    { "grade 3 not chosen", ids(CardData::getCardListByGradeChkMap(3, chosen)), { 1002 } },
    { "grade 4 not chosen", ids(CardData::getCardListByGradeChkMap(4, chosen)), {} },
    { "synthesis 2", ids(CardData::getSynthesisCardList(2, "")), {} },
    // By master grade 1 or 2, whatever the card's own grade; the deleted
    // grade-4 card is never a material.
    { "synthesis 3", ids(CardData::getSynthesisCardList(3, "")), { 1001, 1002 } },
    { "synthesis 5", ids(CardData::getSynthesisCardList(5, "")), {} },
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;

  // The two totals are not interchangeable: for the same store the first gives 3, the length of
  // the owned list, and the second gives 2.
  EXPECT_EQ(CardData::getTotalCountCard(), 3);
  EXPECT_EQ(CardData::getTotalCardCount(), 2);
  // With true the lookup hides a deleted card; with false it returns it.
  EXPECT_FALSE(CardData::get(1004, true));
  EXPECT_TRUE(CardData::get(1004, false));
  EXPECT_EQ(CardData::getCardGrade(1004), 4) << "not owned: the master grade";
  EXPECT_EQ(CardData::getCardGrade(1002), 3);

  // Index 2 is card 1003, the first entry after the two owned army cards. Nothing is stored for
  // it, so its values come from the master side: grade 3 from its card row and level 40 from the
  // army grade 3 row.
  auto placeholder = CardData::getCardListByTypeForTroop(8)[2];
  EXPECT_FALSE(placeholder->is_exist);
  EXPECT_EQ(placeholder->grade, 3);
  EXPECT_EQ(placeholder->level, 40) << "the highest level of its grade";
  EXPECT_EQ(placeholder->relation_level, 1) << "no relation store: 1";

  // The same piece is sent twice. For 1004, which is deleted, the amount stays 0; for 1001, which
  // is owned, it becomes 5.
  CardPiece piece;
  piece.card_id = 1004;
  piece.amount = 5;
  CardData::setCardPiece(piece);
  EXPECT_EQ(CardData::get(1004, false)->piece, 0) << "a card not owned changes nothing";
  piece.card_id = 1001;
  CardData::setCardPiece(piece);
  EXPECT_EQ(CardData::get(1001, true)->piece, 5);
}

TEST_F(PlayerCardsTest, SortsAreStableAndReadTheMasterGrade) {
  auto list = CardData::getCardList();  // 1001 master 1 (own 4), 1002 master 2, 2001 master 1
  // By master grade the cards are 1, 2 and 1, so 1002 leads and the tied 1001 and 2001 keep their
  // list order. Read by own grade, 1001 would come first with its 4.
  EXPECT_EQ(ids(CardData::sortCardListByGrade(list, true)),
            (std::vector<int> { 1002, 1001, 2001 }));
  EXPECT_EQ(ids(CardData::sortCardListByGrade(list, false)),
            (std::vector<int> { 1001, 2001, 1002 }));
  // Level is the card's own value: 30, 7 and 5.
  EXPECT_EQ(ids(CardData::sortCardListByLevel(list, true)),
            (std::vector<int> { 1002, 1001, 2001 }));
  // A card without master row sorts as grade 0.
  CardData::setOne(card(9999, 5));
  auto withStray = CardData::getCardList();
  EXPECT_EQ(ids(CardData::sortCardListByGrade(withStray, false)).front(), 9999);
  EXPECT_TRUE(CardData::getCardListByType(2).size() == 1)
      << "a card without master row matches no tab";
}

// The change notice: nothing without subscribers, the collection check
// first, then the subscribers; changes made by a running handler count from
// the next notice.
TEST_F(PlayerCardsTest, ChangeNoticeAndCollectionCheck) {
  // Three collections cover the three outcomes: 7 has all its members held, 8 names no members,
  // and 9 needs 2002, which the player lacks. Member ids are separated by spaces.
  auto model = std::make_shared<CollectionModel>();
  model->type = "card";
  model->idx = 7;
  model->data = "1001 1004";  // complete: the deleted card still counts as held
  auto noMembers = std::make_shared<CollectionModel>();
  noMembers->type = "card";
  noMembers->idx = 8;
  auto lacking = std::make_shared<CollectionModel>();
  lacking->type = "card";
  lacking->idx = 9;
  lacking->data = "1001 2002";
  CollectionData::setCollectionModel({ model, noMembers, lacking });

  // Without a request host every request is logged as not sent: count them.
  int checksSent = 0;
  // The callback captures a local counter by reference, so it has to be removed before this test
  // returns.
  Log::callback = [&](const std::string& line) {
    if (line.find("card/CollectionCheck") != std::string::npos) ++checksSent;
  };
  Log::setLogOutput(1);
  CardData::update();
  EXPECT_FALSE(CardLogic::isCollectionCheckOut(7)) << "no subscriber: no check";

  std::vector<std::string> calls;
  // Declared ahead of the handler because the lambda captures it by reference and uses it to
  // remove itself. It is assigned by the time update() first runs the handler.
  CardData::deployUpdater first;
  first = CardData::updater.add([&] {
    // The handler swaps itself for another while the notice is running. The first update()
    // therefore records only "first", and the next one records only "second".
    calls.push_back("first");
    CardData::updater.remove(first);
    CardData::updater.add([&] { calls.push_back("second"); });
  });
  CardData::update();
  EXPECT_TRUE(CardLogic::isCollectionCheckOut(7));
  EXPECT_FALSE(CardLogic::isCollectionCheckOut(8)) << "a collection without ids is never checked";
  EXPECT_FALSE(CardLogic::isCollectionCheckOut(9)) << "a member not held";
  EXPECT_EQ(calls, (std::vector<std::string> { "first" }));
  CardData::update();
  EXPECT_EQ(calls, (std::vector<std::string> { "first", "second" }));
  // Collection 7 is still marked as out after the first notice, so the second update() sends no
  // further request for it.
  EXPECT_EQ(checksSent, 1) << "one check while it is out";
  Log::setLogOutput(0);
  // Detaches the lambda while the counter it refers to still exists.
  Log::callback = nullptr;
}

// Placement builds the whole twelve-slot deck string: the worked example and
// the edge cases.
TEST_F(PlayerCardsTest, DeckPlacementTable) {
  // Slots count from 1 to 12, and sent is the full string expected after putting cardId into slot
  // with condition cond.
  struct Row {
    const char* what;
    std::string stored;  // deck 2; "-" for none
    int slot, cardId, cond;
    std::string sent;
  };
  const Row rows[] = {
    { "worked example", "0|1,1203|1,0|1,0|1,1450|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1", 5, 1203, 2,
      "0|1,1450|2,0|1,0|1,1203|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1" },
    { "same slot: condition only", "0|1,1203|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1", 2, 1203, 4,
      "0|1,1203|4,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1" },
    { "into an empty slot", "0|1,1203|3,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1", 7, 1203, 2,
      "0|1,0|1,0|1,0|1,0|1,0|1,1203|2,0|1,0|1,0|1,0|1,0|1" },
    { "no stored deck", "-", 3, 1001, 2, "0|1,0|1,1001|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1" },
    { "five entries, short, bare and empty", "1001,,1002|3,0|1,7|2", 1, 1001, 1,
      "1001|1,0|1,1002|3,0|1,7|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1" },
    { "not a number reads as empty", "x|1,1002|y", 12, 5, 1,
      "0|1,1002|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,5|1" },
  };
  for (const Row& r : rows) {
    // Decks from the previous row must go first, or the row marked "-" would find one.
    CardData::deployDict.clear();
    if (r.stored != "-") CardData::setDeployOne(deck(2, r.stored));
    EXPECT_EQ(CardLogic::makeDeployString(2, r.slot, r.cardId, r.cond), r.sent) << r.what;
  }

  CardData::deployDict.clear();
  EXPECT_EQ(CardLogic::makeSkillCondString(1001, 3),
            "0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1");
  CardData::setDeployOne(deck(3, "1001|1,0|1,2001|1"));
  EXPECT_EQ(CardLogic::makeSkillCondString(4242, 3),
            "1001|1,0|1,2001|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1")
      << "a card not in deck 3: unchanged";
  // Only the entry of 2001 changes, from condition 1 to 3. The other stored entries are copied,
  // and the nine slots the short deck lacks are filled with 0|1.
  EXPECT_EQ(CardLogic::makeSkillCondString(2001, 3),
            "1001|1,0|1,2001|3,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1");
}

TEST_F(PlayerCardsTest, DeckStoreQueries) {
  EXPECT_EQ(CardData::getDeployByCount(), 0);
  EXPECT_FALSE(CardData::isAblePVP());
  EXPECT_FALSE(CardData::isAbleStory(1)) << "no deck at all";
  // A stored deck of twelve empty slots is not enough for PVP. It is not counted either: three
  // decks are stored further down, yet getDeployByCount() gives 2.
  CardData::setDeployOne(deck(3, "0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1"));
  EXPECT_FALSE(CardData::curChkAblePVP());
  CardData::setDeployOne(deck(2, "1001|1,1002|1,0|1"));
  // The decks are stored in the order 3, 2, 1, so that store order and index order differ in the
  // checks that follow.
  CardData::setDeployOne(deck(1, "1001|1"));
  // Both decks hold 1001, and the result is in index order although deck 2 was stored first.
  EXPECT_EQ(CardData::chkMakeDeployGetIdx(1001), (std::vector<int> { 1, 2 }));
  EXPECT_EQ(CardData::getDeployByCount(), 2);
  EXPECT_EQ(CardData::getDeployByCount(1), 2);
  // Deck 2 has three entries, but the empty one is not counted. An index with no deck gives 0.
  EXPECT_EQ(CardData::getDeployCountByIdx(2), 2);
  EXPECT_EQ(CardData::getDeployCountByIdx(5), 0);
  // Deck 1 lists a single slot; asking for its fourth gives the default condition 1.
  EXPECT_EQ(CardData::getDeploy(1)->getSkillCondIdSelectIdx(4), 1);
  EXPECT_EQ(deck(1, "")->getCardIdSelectIdx(1), 0);
  EXPECT_EQ(deck(1, "")->getSkillCondIdSelectIdx(1), 0);

  EXPECT_FALSE(CardData::getDeployChk(1002)) << "the map is a snapshot";
  CardData::chkMakeDeployMap();
  EXPECT_TRUE(CardData::getDeployChk(1002));
  // 1001 is in decks 2 and 1. The map keeps one deck for each card, and deck 2 was stored earlier.
  EXPECT_EQ(*CardData::deployChk.get(1001), 2) << "first deck in store order";
  // Empties deck 2 without rebuilding the map, so getDeployChk() still reports 1002.
  CardData::setDeployOne(deck(2, "0|1"));
  EXPECT_TRUE(CardData::getDeployChk(1002)) << "stale until rebuilt";
  EXPECT_EQ(CardData::compareIsDeploy(1, 2), -1);
  EXPECT_EQ(CardData::compareIsDeploy(2, 2), 0);
}

}  // namespace
