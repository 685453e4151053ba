#pragma once
// Attack, defence and hit points of an army card as the detail popup and the
// grade-up popup show them: the army row's values at a given grade and
// level, and, unless `withBonuses` is off, every bonus the player holds
// (relation, banquet, collection puzzles, costume, worn items, research and
// lord). 32-bit floats throughout, summed in one fixed order. Only the army
// row's values follow `grade`: the relation rate is the one of the card's
// own grade, so a next-grade column changes nothing else.

class Card;

namespace CardInfoStats {

struct Values {
  float atk { 0 };
  float def { 0 };
  float hp { 0 };
};

// False (and zeros) when the card has no army row.
bool compute(Card& card, int grade, int level, bool withBonuses, Values& out);

}  // namespace CardInfoStats
