// The hand of cards: dealing by deck size, plays that pay and rotate the
// ring, refills in emptied order a second apart, and refused plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/sides/DMBase.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// Drives the static DefenceDeck through setDeck, playHand and update, then reads back its hand,
// ring (entry), queue (q) and emptied slots (emptyQ). A play takes its cost from the base's money,
// empties the slot, sends the ring's first card to the queue and puts the played card in the ring.
// A later update fills the emptied slots from the front of the queue, spaced by a timer. All of
// this state is global, so each test starts and ends with a reset. Most tests deal without mixing,
// so a card's id tells where it began.
class DefenceDeckTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::get().reset();
    BattleModule::reset();
    CardData::reset();
    // Cards 1..12 cost their id; card 13 has a negative cost.
    CardData::List<CardModel> rows;
    for (int id = 1; id <= 13; ++id) {
      auto row = std::make_shared<CardModel>();
      row->id = id;
      row->type = "army";
      row->cost = id == 13 ? -4 : id;
      rows.push_back(row);
    }
    CardData::setModel(rows);
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    // Enough for any single card, as the dearest costs 12; tests about refusal lower it
    // themselves.
    DefenceMain::base1->money = 100;
    DefenceMain::cnt_defence_money = 0;
    BattleRandom::seed(3);
  }
  void TearDown() override {
    // Tests install lambdas that capture their local variables by reference, so the hooks must be
    // cleared before a later test can call them.
    BattleUiHooks::get() = BattleUiHooks {};
    DefenceMain::base1.reset();
    BattleModule::reset();
    CardData::reset();
    engine::Engine::get().reset();
  }

  // Cards 1..n in order.
  static std::vector<DefenceCard> cards(int n) {
    std::vector<DefenceCard> out;
    for (int id = 1; id <= n; ++id) out.emplace_back(id, 1, 0);
    return out;
  }
  // An emptied slot shows as 0, which cannot be mistaken for a card because the ids start at 1.
  static std::vector<int> handIds() {
    std::vector<int> ids;
    for (const auto& [slot, card] : DefenceDeck::hand) ids.push_back(card ? card->targetId : 0);
    return ids;
  }
  static std::vector<int> queueIds() {
    std::vector<int> ids;
    for (const DefenceCard& c : DefenceDeck::q) ids.push_back(c.targetId);
    return ids;
  }
  static std::vector<int> ringIds() {
    std::vector<int> ids;
    for (const auto& [pos, c] : DefenceDeck::entry) ids.push_back(c.targetId);
    return ids;
  }
};

TEST_F(DefenceDeckTest, TheDeckSizeDecidesHandRingAndQueue) {
  struct Case {
    int n;
    std::vector<int> hand, ring, queue;
  };
  // The last card always goes to the queue. The hand takes up to five but leaves two cards over,
  // so five cards give a hand of three, and whatever remains forms the ring.
  const std::vector<Case> cases {
    { 12, { 1, 2, 3, 4, 5 }, { 6, 7, 8, 9, 10, 11 }, { 12 } },
    { 8, { 1, 2, 3, 4, 5 }, { 6, 7 }, { 8 } },
    { 7, { 1, 2, 3, 4, 5 }, { 6 }, { 7 } },
    { 5, { 1, 2, 3 }, { 4 }, { 5 } },
    { 3, { 1 }, { 2 }, { 3 } },
    { 2, {}, { 1 }, { 2 } },
    { 1, {}, {}, { 1 } },
    { 0, {}, {}, {} },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The deals follow one another on the same statics, so setDeck must also drop what the
    // previous, larger deck left behind.
    DefenceDeck::setDeck(cards(c.n), false);
    EXPECT_EQ(handIds(), c.hand);
    EXPECT_EQ(ringIds(), c.ring);
    EXPECT_EQ(DefenceDeck::entryCount, static_cast<int>(c.ring.size()));
    EXPECT_EQ(queueIds(), c.queue);
    if (c.n <= 2) {
      // No hand: nothing to play, nothing to refill.
      EXPECT_FALSE(DefenceDeck::playHand(0));
      // Two seconds is longer than the gap between refills, so a waiting timer cannot be why the
      // hand stays empty.
      DefenceDeck::update(2);
      EXPECT_TRUE(DefenceDeck::hand.empty());
      EXPECT_EQ(queueIds(), c.queue);
    }
  }
}

TEST_F(DefenceDeckTest, PlayingSlotTwoOfTwelvePaysAndRotatesTheRing) {
  DefenceDeck::setDeck(cards(12), false);
  const auto played = DefenceDeck::playHand(2);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->targetId, 3);
  // Slot 2 holds card 3, which costs 3: 100 - 3 = 97. The spending counter rises by the same 3.
  EXPECT_FLOAT_EQ(DefenceMain::base1->money, 97);
  EXPECT_EQ(DefenceMain::cnt_defence_money, 3);
  EXPECT_EQ(handIds(), (std::vector<int> { 1, 2, 0, 4, 5 }));
  EXPECT_FALSE(DefenceDeck::getHand(2));
  EXPECT_FALSE(DefenceDeck::playHand(2));
  // The ring's first card goes to the queue behind the queued one; the
  // played card takes its place.
  EXPECT_EQ(queueIds(), (std::vector<int> { 12, 6 }));
  EXPECT_EQ(ringIds(), (std::vector<int> { 3, 7, 8, 9, 10, 11 }));

  // The first refill does not wait: one short frame is enough. It takes card 12 from the front of
  // the queue and only then starts the timer for the next slot.
  DefenceDeck::update(0.016f);
  EXPECT_EQ(handIds(), (std::vector<int> { 1, 2, 12, 4, 5 }));
  EXPECT_EQ(queueIds(), (std::vector<int> { 6 }));
  EXPECT_FLOAT_EQ(DefenceDeck::timer, DefenceDeck::REFILL_TIME);
}

TEST_F(DefenceDeckTest, RefillsComeASecondApartInTheOrderSlotsWereEmptied) {
  std::vector<int> filled;
  BattleUiHooks::get().fillHand = [&](int slot, const engine::ObjectHandle&) {
    filled.push_back(slot);
  };
  DefenceDeck::setDeck(cards(12), false);
  // Slot 4 is emptied before slot 1, so a refill that went by slot number would give the wrong
  // order below.
  ASSERT_TRUE(DefenceDeck::playHand(4));
  ASSERT_TRUE(DefenceDeck::playHand(1));
  DefenceDeck::update(0.25f);
  EXPECT_EQ(filled, (std::vector<int> { 4 }));
  // Three steps bring the wait to 0.75 s, still short of the gap, and the next one completes it.
  // Quarters are exact in binary, so the sum reaches 1 without rounding error.
  for (int i = 0; i < 3; ++i) DefenceDeck::update(0.25f);
  EXPECT_EQ(filled, (std::vector<int> { 4 }));
  DefenceDeck::update(0.25f);
  EXPECT_EQ(filled, (std::vector<int> { 4, 1 }));
  // The queue held 12 and then 6, so slot 4, filled first, gets 12 and slot 1 gets 6.
  EXPECT_EQ(handIds(), (std::vector<int> { 1, 6, 3, 4, 12 }));
  // The timer is left as it is by the next deal.
  DefenceDeck::setDeck(cards(12), false);
  EXPECT_FLOAT_EQ(DefenceDeck::timer, DefenceDeck::REFILL_TIME);
}

// Seven cards leave a ring of one place. Card 6 sits there first, so playing 1, 2 and 3 pushes out
// 6, then 1, then 2, and card 3 stays in the ring.
TEST_F(DefenceDeckTest, WithSevenCardsEachPlaySendsThePreviouslyPlayedCardToTheQueue) {
  DefenceDeck::setDeck(cards(7), false);
  std::vector<int> sent;
  for (int slot : { 0, 1, 2 }) {
    ASSERT_TRUE(DefenceDeck::playHand(slot));
    sent.push_back(DefenceDeck::q.back().targetId);
  }
  EXPECT_EQ(sent, (std::vector<int> { 6, 1, 2 }));
  EXPECT_EQ(ringIds(), (std::vector<int> { 3 }));
}

TEST_F(DefenceDeckTest, ARefusedPlayOnlyShakesTheCard) {
  engine::Object* cardObject = engine::Object::create("card");
  DefenceDeck::setDeck(cards(12), false);
  // The card needs an object here, since the shake is seen as a tween on that object.
  DefenceDeck::hand[4]->go = cardObject;
  // Covers everything a successful play would change: money, hand, queue, ring, the slots waiting
  // for a refill and the spending counter.
  const auto expectUnchanged = [&](float money) {
    EXPECT_FLOAT_EQ(DefenceMain::base1->money, money);
    EXPECT_EQ(handIds(), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(queueIds(), (std::vector<int> { 12 }));
    EXPECT_EQ(ringIds(), (std::vector<int> { 6, 7, 8, 9, 10, 11 }));
    EXPECT_TRUE(DefenceDeck::emptyQ.empty());
    EXPECT_EQ(DefenceMain::cnt_defence_money, 0);
  };

  // Card 5 costs 5, so 4.5 is just too little.
  DefenceMain::base1->money = 4.5f;
  EXPECT_FALSE(DefenceDeck::playHand(4));
  expectUnchanged(4.5f);
  EXPECT_EQ(engine::Tween::count(cardObject), 1);

  // The lane holds its most objects.
  DefenceMain::base1->money = 100;
  // The limit is set equal to the present count, which shows that reaching it already refuses the
  // play, not only passing it.
  DefenceMain::MAX_OBJECT_NUM = DefenceMain::getTotalObjectCount();
  EXPECT_FALSE(DefenceDeck::playHand(4));
  expectUnchanged(100);

  // A locked card and a card the tutorial pause forbids do nothing at all.
  DefenceMain::MAX_OBJECT_NUM = 500;
  BattleUiHooks::get().isCardLocked = [&](const engine::ObjectHandle& go) {
    return go.get() == cardObject;
  };
  EXPECT_FALSE(DefenceDeck::playHand(4));
  InterDefence::isTutorial = true;
  DefenceMain::setDefenceState(DefenceMain::DefenceState::TutorialPause);
  std::vector<int> used;
  // Card 2 alone is allowed. Slot 0 is refused and slot 1 accepted in the same state, so this hook
  // decides, and only the accepted card is reported as used.
  BattleUiHooks::get().tutorialForbidsCard = [](int id) { return id != 2; };
  BattleUiHooks::get().tutorialCardUsed = [&](int id) { used.push_back(id); };
  EXPECT_FALSE(DefenceDeck::playHand(0));
  expectUnchanged(100);
  EXPECT_TRUE(DefenceDeck::playHand(1));
  EXPECT_EQ(used, (std::vector<int> { 2 }));
}

TEST_F(DefenceDeckTest, ANegativeCostIsPaidAsZero) {
  std::vector<DefenceCard> deck = cards(4);
  // Four cards give a hand of two, so the first card of the deck lands in slot 0.
  deck.front() = DefenceCard(13, 1, 0);
  DefenceDeck::setDeck(deck, false);
  // With no money at all, the play shows that a cost of -4 neither blocks the card nor pays 4
  // back.
  DefenceMain::base1->money = 0;
  ASSERT_TRUE(DefenceDeck::playHand(0));
  EXPECT_FLOAT_EQ(DefenceMain::base1->money, 0);
  EXPECT_EQ(DefenceMain::cnt_defence_money, 0);
}

TEST_F(DefenceDeckTest, MixingShufflesFromTheBattleSeedExceptInTheTutorial) {
  // Reads hand, ring and queue in dealing order, so an unmixed deck comes back as 1 to 12. Seeding
  // inside the lambda makes every deal start from the same random state.
  auto deal = [](std::uint64_t seed) {
    BattleRandom::seed(seed);
    DefenceDeck::setDeck(cards(12), true);
    std::vector<int> all = handIds();
    for (int id : ringIds()) all.push_back(id);
    for (int id : queueIds()) all.push_back(id);
    return all;
  };
  const auto first = deal(11);
  EXPECT_EQ(deal(11), first);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // Sorting proves that mixing loses and doubles no card; the next check proves that the order
  // really changed.
  EXPECT_EQ(sorted, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
  EXPECT_NE(first, sorted);
  InterDefence::isTutorial = true;
  EXPECT_EQ(deal(11), sorted);
}

}  // namespace
