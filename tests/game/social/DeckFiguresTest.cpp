// Where a stored PvP deck's cards stand as figures: cars behind a card swap
// to the front, slots 5 and 11 have no figure, and only army cards of the
// first twelve entries are placed.

#include "social/DeckFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/cards/CardTestSupport.h"

namespace {

using cardtest::armyRow;
using cardtest::cardRow;

// Checks the two steps from a stored deck string to figures on screen: place turns the string into
// slot and card pairs, and figureOf turns a slot into a figure index. SetUp loads a small
// catalogue in which 7 is the one car and 9 has no army row, so each deck string in the table can
// be read against it.
class DeckFiguresTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    // 1..4 swords, 7 a car, 9 a skill card (no army row).
    std::vector<std::shared_ptr<CardModel>> rows;
    std::vector<std::shared_ptr<ArmyModel>> armies;
    for (int id : { 1, 2, 3, 4 }) {
      rows.push_back(cardRow(id, "army"));
      armies.push_back(armyRow(id, "sword"));
    }
    rows.push_back(cardRow(7, "army"));
    armies.push_back(armyRow(7, "car"));
    rows.push_back(cardRow(9, "skill"));
    CardData::setModel(rows);
    CardData::setArmyModel(armies);
  }
  // The defaulted comparison lets EXPECT_EQ compare whole vectors, so the order of the placements,
  // ascending by slot, is checked too.
  struct Spot {
    int slot;
    int card;
    bool operator==(const Spot&) const = default;
  };
  static std::vector<Spot> placed(const std::string& deck) {
    std::vector<Spot> out;
    for (const auto& p : DeckFigures::place(deck)) out.push_back({ p.slot, p.cardId });
    return out;
  }
};

TEST_F(DeckFiguresTest, PlacementTable) {
  struct Case {
    const char* what;
    std::string deck;
    std::vector<Spot> placed;
  };
  // An entry's position is its slot, and entries left out still use theirs up: in the fourth deck
  // card 3 is the sixth entry and lands in slot 5. The slot in front of a back slot is six lower,
  // which is why the car at 8 trades with 2. A bare id without "|1" is read as well.
  const Case cases[] = {
    { "a car at 8 with a card at 2 swaps with it",
      "1|1,,2|1,,,,,,7|1",
      { { 0, 1 }, { 2, 7 }, { 8, 2 } } },
    { "a car at 8 with slot 2 empty stays", "1|1,,,,,,,,7|1", { { 0, 1 }, { 8, 7 } } },
    { "a car in front stays", "7|1,,,,,,1|1", { { 0, 7 }, { 6, 1 } } },
    { "skill cards, unknown ids, empty and unreadable entries are left out",
      "9|1,55|1,,abc|1,0|1,3",
      { { 5, 3 } } },
    { "only the first twelve of fourteen entries",
      "1,2,3,4,1,2,3,4,1,2,3,4,7,7",
      { { 0, 1 },
        { 1, 2 },
        { 2, 3 },
        { 3, 4 },
        { 4, 1 },
        { 5, 2 },
        { 6, 3 },
        { 7, 4 },
        { 8, 1 },
        { 9, 2 },
        { 10, 3 },
        { 11, 4 } } },
    { "an empty deck", "", {} },
  };
  for (const Case& c : cases) EXPECT_EQ(placed(c.deck), c.placed) << c.what;
}

TEST_F(DeckFiguresTest, SlotsFiveAndElevenHaveNoFigure) {
  // Slots after the gap at 5 move down by one, so slot 6 uses figure 5 and slot 10 uses figure 9.
  // Slots outside 0 to 11 also give -1.
  const int expected[] = { 0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9, -1 };
  for (int slot = 0; slot < 12; ++slot)
    EXPECT_EQ(DeckFigures::figureOf(slot), expected[slot]) << slot;
  EXPECT_EQ(DeckFigures::figureOf(-1), -1);
  EXPECT_EQ(DeckFigures::figureOf(12), -1);
}

}  // namespace
