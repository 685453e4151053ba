/*
 * Turns the stat and value-type names of a row into enumerators by exact, case-sensitive
 * comparison. Text that matches nothing gives an empty optional, which the caller has to check
 * before use.
 */
#include "protocol/ARMY_STAT.h"

#include <array>
#include <utility>

namespace {
// The size is written out, so a new stat needs both a row and a larger number. Raising the number
// alone would leave a blank entry that maps empty text to speed, the enumerator with value 0.
constexpr std::array<std::pair<std::string_view, ARMY_STAT_TYPE>, 12> kTypeNames { {
    { "speed", ARMY_STAT_TYPE::speed },
    { "attackSpeed", ARMY_STAT_TYPE::attackSpeed },
    { "range", ARMY_STAT_TYPE::range },
    { "critProb", ARMY_STAT_TYPE::critProb },
    { "critPower", ARMY_STAT_TYPE::critPower },
    { "reduceCritProb", ARMY_STAT_TYPE::reduceCritProb },
    { "reduceCritPower", ARMY_STAT_TYPE::reduceCritPower },
    { "hitProb", ARMY_STAT_TYPE::hitProb },
    { "reduceHitProb", ARMY_STAT_TYPE::reduceHitProb },
    { "knockback", ARMY_STAT_TYPE::knockback },
    { "reduceKnockback", ARMY_STAT_TYPE::reduceKnockback },
    { "countKnockback", ARMY_STAT_TYPE::countKnockback },
} };
}  // namespace

std::optional<ARMY_STAT_TYPE> ARMY_STAT::parseType(std::string_view name) {
  for (const auto& [text, type] : kTypeNames)
    if (text == name) return type;
  return std::nullopt;
}

std::optional<ARMY_STAT_VALUE_TYPE> ARMY_STAT::parseValueType(std::string_view name) {
  if (name == "fix") return ARMY_STAT_VALUE_TYPE::fix;
  if (name == "ratio") return ARMY_STAT_VALUE_TYPE::ratio;
  return std::nullopt;
}
