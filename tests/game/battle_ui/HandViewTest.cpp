/*
 * Checks the hand's card views against the deck behind them: the cover that shows how much money
 * is lacking, the lock during a slide, and the look of a card that comes back through the queue.
 * The fixture deals seven cards, registers them so that they get views, and runs a frame before
 * the views are initialised. The tests then set the money and the deck timer directly and read the
 * result from the views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleUiFixture.h"
#include "battle/scene/DefenceDeck.h"
#include "battle_ui/DefenceCardObject.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {

using uitest::BattleUiTest;

// Cards 1..12 cost their id; the money cap is 10.
class HandViewTest : public BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    GradeStarMaker::registerType();
    CardData::List<CardModel> rows;
    for (int id = 1; id <= 12; ++id) {
      auto row = std::make_shared<CardModel>();
      row->id = id;
      row->type = "army";
      row->cost = id;
      rows.push_back(row);
    }
    CardData::setModel(rows);
    DefenceMain::base1->money = 100;
    prepared();
    std::vector<DefenceCard> deck;
    for (int id = 1; id <= 7; ++id) deck.emplace_back(id, 1, 0);
    // The slots are expected to follow this order: slot 3 holds card 4, which the cover test
    // relies on for its cost of 4.
    DefenceDeck::setDeck(deck, false);
    // A hand slot can be empty, hence the null check; the entry and the queue hold the cards
    // themselves.
    for (auto& [i, c] : DefenceDeck::hand)
      if (c) BattleUiHooks::get().registerCard(*c);
    for (auto& [i, c] : DefenceDeck::entry) BattleUiHooks::get().registerCard(c);
    for (auto& c : DefenceDeck::q) BattleUiHooks::get().registerCard(c);
    frame();  // the views start
    BattleUiHooks::get().initCard();
  }
  static DefenceCardObject* view(int slot) {
    auto c = DefenceDeck::getHand(slot);
    return c ? DefenceUI::cardView(c->go) : nullptr;
  }
  static float fill(const DefenceCardObject& v) {
    return v.ctObject.get()->getComponent<engine::Image>()->fillAmount();
  }
};

TEST_F(HandViewTest, CoverFollowsMoneyCostAndLock) {
  DefenceCardObject* four = view(3);
  ASSERT_TRUE(four);
  EXPECT_FLOAT_EQ(four->cost, 4);
  struct Case {
    float money;
    bool locked;
    float fill;
    bool ready;
  };
  // The fill is the share of the cost still missing: money 1 against cost 4 gives (4 - 1) / 4 =
  // 0.75, and money 9 gives 0, not a negative fill. A lock covers the card fully even when the
  // money suffices.
  for (const Case& c : { Case { 1, false, 0.75f, false }, Case { 4, false, 0, true },
                         Case { 9, false, 0, true }, Case { 9, true, 1, false } }) {
    DefenceMain::base1->money = c.money;
    four->isLock = c.locked;
    // Enlarged beforehand, so that a scale of 1 afterwards proves the refresh put it back.
    four->object()->setLocalScale({ 1.3f, 1.3f, 1 });
    BattleUiHooks::get().refreshCardCooltime(four->object());
    EXPECT_FLOAT_EQ(fill(*four), c.fill) << c.money;
    const auto* cover = four->ctObject.get()->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(cover->color().a, c.locked ? four->waitColor.a : four->coolColor.a);
    if (!c.locked) {
      EXPECT_EQ(shown(four->eff_readySlot), c.ready) << c.money;
      EXPECT_FLOAT_EQ(four->object()->localScale().x, 1) << c.money;
    }
  }
  // A free card must not divide by its cost of zero.
  EXPECT_FLOAT_EQ(DefenceCardObject::coverFill(0, 0), 0);

  // Above the cap of 10 a card is unusable until the money itself reaches it.
  DefenceCardObject* high = view(0);
  high->cost = 12;
  high->isLock = false;
  // The plain share would be 7 / 12, about 0.58; the full cover shows that the cap decides here.
  DefenceMain::base1->money = 5;
  high->checkCooltime();
  EXPECT_TRUE(shown(high->disableCover));
  EXPECT_FLOAT_EQ(fill(*high), 1);
  DefenceMain::base1->money = 12;
  high->checkCooltime();
  EXPECT_FALSE(shown(high->disableCover));
}

TEST_F(HandViewTest, RefilledCardPlaysOnlyAfterItsSlide) {
  // Taken before playing, because slot 0 no longer leads to this card afterwards.
  const engine::ObjectHandle playedGo = DefenceDeck::getHand(0)->go;
  ASSERT_TRUE(DefenceDeck::playHand(0));
  DefenceCardObject* played = DefenceUI::cardView(playedGo);
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->isLock);
  DefenceDeck::timer = 0;
  DefenceDeck::update(0.1f);
  DefenceCardObject* incoming = view(0);
  ASSERT_TRUE(incoming);
  EXPECT_TRUE(incoming->isLock);
  EXPECT_EQ(incoming->object()->parent(), DefenceUI::slot[0].get());
  seconds(0.25f);
  EXPECT_FALSE(played->object()->activeSelf());
  // The slide is still running, so the lock refuses the play although the card already belongs to
  // the slot.
  EXPECT_FALSE(DefenceDeck::playHand(0));
  seconds(0.3f);
  EXPECT_FALSE(incoming->isLock);
  EXPECT_TRUE(DefenceDeck::playHand(0));
}

TEST_F(HandViewTest, CardComingRoundAgainIsOpaqueAtItsScale) {
  const engine::ObjectHandle first = view(0)->object();
  DefenceCardObject* back = nullptr;
  // Bounded, so a card that never returns to the queue fails the assertion below instead of
  // hanging the test.
  for (int round = 0; round < 12 && !back; ++round) {
    DefenceDeck::timer = 0;
    if (view(0) && !view(0)->isLock) DefenceDeck::playHand(0);
    seconds(0.6f);
    DefenceDeck::timer = 0;
    DefenceDeck::update(0.1f);
    seconds(0.6f);
    if (first.get()->parent() == DefenceUI::qSlot.get()) back = DefenceUI::cardView(first);
  }
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->object()->activeSelf());
  EXPECT_FLOAT_EQ(back->object()->localScale().x, back->coolScale.x);
  // A transparency left over from the card's earlier play would show up here.
  for (const auto& part : back->part)
    for (auto* g : part.get()->getComponents<engine::Graphic>()) EXPECT_FLOAT_EQ(g->alpha(), 1);
}

}  // namespace
