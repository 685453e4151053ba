#pragma once
// The numbers the troop list cell and the card comparison show for one
// card: an army card's attack, defence and hit points with every bonus the
// player has, its speed classes, and a skill card's description numbers.
// All stats are 32-bit floats summed in one fixed order, so the two screens
// agree to the last bit.

#include <string>

class ArmyModel;
class Card;
class SkillModel;

namespace CardStats {

// The collection puzzles' shares (buff types 105, 106, 107). They do not
// depend on the card: a screen sums them once per redraw.
struct PuzzleShares {
  float atk { 0 };
  float def { 0 };
  float hp { 0 };
};
PuzzleShares puzzleShares();

struct Totals {
  float atk { 0 };
  float def { 0 };
  float hp { 0 };
};
// withLord adds the player's lord buffs (the comparison shows them; the list
// cell does not). Fills the card's equipment additions. A card without an
// army row gives zeros.
Totals armyTotals(Card& card, const PuzzleShares& puzzles, bool withLord);

// "N0" text of a total.
std::string statText(float value);

// The attack-speed and move-speed classes: a rank (10 fastest, 2
// slowest) and the text key naming it.
struct SpeedClass {
  int rank;
  const char* key;
};
SpeedClass attackSpeed(float attackSpeed);
SpeedClass moveSpeed(float speed);
inline const char* attackSpeedClass(float a) { return attackSpeed(a).key; }
inline const char* moveSpeedClass(float s) { return moveSpeed(s).key; }

// The skill's detail with "$0" and "$1" filled for the card's level. The
// list cell truncates after the research bonus; the comparison truncates
// the base value first, then applies the bonus.
enum class SkillRounding { Cell, Compare };
std::string skillDetail(const SkillModel& m, int level, SkillRounding rounding);

}  // namespace CardStats
