#pragma once
// One stat bonus of an army grade, built by the card store from an
// army-grade master row (not a server record): what it changes, whether the
// value is a fixed amount or a ratio, and the value.

#include <optional>
#include <string_view>

enum class ARMY_STAT_TYPE {
  speed,
  attackSpeed,
  range,
  critProb,
  critPower,
  reduceCritProb,
  reduceCritPower,
  hitProb,
  reduceHitProb,
  knockback,
  reduceKnockback,
  countKnockback,
};

enum class ARMY_STAT_VALUE_TYPE { fix, ratio };

struct ARMY_STAT {
  ARMY_STAT_TYPE type { ARMY_STAT_TYPE::speed };
  ARMY_STAT_VALUE_TYPE valueType { ARMY_STAT_VALUE_TYPE::fix };
  float value { 0 };

  // The enumerator of that exact name; none for any other text, so a row
  // with an unknown stat is skipped rather than read as "speed".
  static std::optional<ARMY_STAT_TYPE> parseType(std::string_view name);
  static std::optional<ARMY_STAT_VALUE_TYPE> parseValueType(std::string_view name);
};
