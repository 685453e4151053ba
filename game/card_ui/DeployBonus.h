#pragma once
// The deck summary every deck screen shows: the placement bonus of the
// number of cards placed (shifted by the player's VIP penalty), the PvP
// cost cap of a player level, and the skill condition the next placed
// skill card gets.

#include <string>
#include <vector>

#include "cards/Deploy.h"

namespace DeployBonus {

// 1 for up to 6 cards placed, then one more per card: 2 for 7 ... 7 for 12.
int step(int placed);
// The bonus text for step(placed) + penalty: the no-bonus text for 1, the
// bonus text with "15", "30", "50", "65", "80" for 2 to 6, "100" otherwise.
std::string bonusText(int placed, int penalty);
// The summary line: "<prefix> : <color=#EA4124>n/12</color>(<bonus>)".
std::string slotEffectLine(int placed, int penalty);
// "ValueMaxCostPvp" + level / 3.
int pvpCostCap(int level);
// "<sum>/<cap>".
std::string pvpCostLine(int costSum, int level);
// The lowest of conditions 1-4 no placed card holds; 1 when all are held.
int nextSkillCond(const std::vector<Deploy::Slot>& slots);

}  // namespace DeployBonus
