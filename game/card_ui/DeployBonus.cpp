/*
 * Turns the number of cards placed in a deck into the texts and limits the deck screens show. The
 * count becomes a step, the penalty shifts it, and the result picks the percentage that the
 * summary line wraps; no state is kept between calls.
 */
#include "card_ui/DeployBonus.h"

#include <algorithm>
#include <array>

#include "protocol/Value.h"
#include "shell/L.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

int DeployBonus::step(int placed) {
  // 7 placed gives 2 and 12 gives 7; the min holds any larger count at 7.
  return placed <= 6 ? 1 : std::min(placed, 12) - 5;
}

std::string DeployBonus::bonusText(int placed, int penalty) {
  const int s = step(placed) + penalty;
  if (s == 1) return text("ID_PAGE_DEPLY_MSG_NODEPLOY_BONUS_NOTICE_DETAIL");
  static constexpr std::array<const char*, 5> kPercent { "15", "30", "50", "65", "80" };
  // With 9 placed and a penalty of 1, s is 4 + 1 = 5, so index 3 gives "65".
  const char* percent = s >= 2 && s <= 6 ? kPercent[static_cast<std::size_t>(s - 2)] : "100";
  return L::replaceArgs(text("ID_PAGE_DEPLY_MSG_DEPLOY_BONUS_NOTICE_DETAIL"), { percent });
}

std::string DeployBonus::slotEffectLine(int placed, int penalty) {
  const std::string n = std::to_string(placed);
  return L::replaceArgs(text("ID_PAGE_DEPLY_MSG_PREFIX_SLOT_EFFECT_NOTICE_DETAIL"), { n }) +
         " : <color=#EA4124>" + n + "/12</color>(" + bonusText(placed, penalty) + ")";
}

int DeployBonus::pvpCostCap(int level) {
  return Value::getValueInt("ValueMaxCostPvp") + level / 3;
}

std::string DeployBonus::pvpCostLine(int costSum, int level) {
  return std::to_string(costSum) + "/" + std::to_string(pvpCostCap(level));
}

int DeployBonus::nextSkillCond(const std::vector<Deploy::Slot>& slots) {
  std::array<bool, 5> used {};
  // Condition ids index the array directly, so entry 0 stays unused.
  for (std::size_t k = 0; k < slots.size() && k < Deploy::kSlots; ++k)
    if (slots[k].cardId > 0 && slots[k].condId >= 1 && slots[k].condId <= 4)
      used[static_cast<std::size_t>(slots[k].condId)] = true;
  for (int q = 1; q <= 4; ++q)
    if (!used[static_cast<std::size_t>(q)]) return q;
  return 1;
}
