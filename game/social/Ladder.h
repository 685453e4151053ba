#pragma once
// The parts of a leaderboard's 64-bit ladder value, by category. Each
// category packs its score into decimal digit ranges of one non-negative
// number; "div" and "mod" below are integer division and remainder.

#include <cstdint>

class Ladder {
public:
  // PvP weekly: the honour points (also a season row's rankpoint).
  static constexpr std::int64_t honour(std::int64_t l) { return l / kE10; }
  // PvP season: the grade (at least 1) and the points within the ladder.
  static constexpr std::int64_t seasonGrade(std::int64_t l) {
    const std::int64_t g = l / kE13;
    return g < 1 ? 1 : g;
  }
  static constexpr std::int64_t seasonPoints(std::int64_t l) { return l % kE13 / kE10; }
  // Tower: the upper and the lower part.
  static constexpr std::int64_t towerUpper(std::int64_t l) { return l / kE15; }
  static constexpr std::int64_t towerLower(std::int64_t l) { return l % kE15 / kE10; }
  // Infinite dungeons, personal: the floor sequence and the time value.
  static constexpr std::int64_t infiniteFloor(std::int64_t l) { return l / kE12; }
  static constexpr std::int64_t infiniteTime(std::int64_t l) { return l % kE12 / kE7; }
  // Infinite dungeons by guild, weekly and monthly: the points.
  static constexpr std::int64_t infiniteGuildPoints(std::int64_t l) { return l / kE7; }
  // Campaign, normal and hard: section, stage and the time value.
  static constexpr std::int64_t stageSection(std::int64_t l) { return l / kE14; }
  static constexpr std::int64_t stageIdx(std::int64_t l) { return l % kE14 / kE11; }
  static constexpr std::int64_t stageTime(std::int64_t l) { return l % kE11 / kE7; }

private:
  static constexpr std::int64_t kE7 = 10'000'000;
  static constexpr std::int64_t kE10 = 10'000'000'000;
  static constexpr std::int64_t kE11 = 100'000'000'000;
  static constexpr std::int64_t kE12 = 1'000'000'000'000;
  static constexpr std::int64_t kE13 = 10'000'000'000'000;
  static constexpr std::int64_t kE14 = 100'000'000'000'000;
  static constexpr std::int64_t kE15 = 1'000'000'000'000'000;
};
