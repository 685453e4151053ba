#pragma once
// The random source of one battle: two streams from one battle seed. The
// gameplay stream serves every draw that changes the fight (the hand
// shuffle, spawn intervals and cards, the x spread of new units, rolls);
// the cosmetic stream serves what only changes the picture (depth y, arrow
// places, ghost size, victory speed, defeat tip), so a change in what is
// drawn for the picture never shifts the fight. Tests seed it; the
// controller seeds it once per battle.

#include <cstdint>
#include <optional>

#include "engine/core/Random.h"

class BattleRandom {
public:
  // Restarts both streams from the battle seed.
  static void seed(std::uint64_t battleSeed);
  // The seed of the running battle.
  static std::uint64_t battleSeed() { return s_seed; }

  static engine::Random& gameplay() { return s_gameplay; }
  static engine::Random& cosmetic() { return s_cosmetic; }

  // The seed of the next battle (the runner's, a test's); used once.
  static void setNextBattleSeed(std::uint64_t battleSeed) { s_next = battleSeed; }
  // Seeds the starting battle: the seed set for it, else one draw of the
  // engine's random source.
  static void seedBattle();

  // Back to seed 0, no seed set for the next battle (tests).
  static void reset() {
    s_next.reset();
    seed(0);
  }

private:
  static inline std::uint64_t s_seed { 0 };
  static inline std::optional<std::uint64_t> s_next;
  static inline engine::Random s_gameplay { 0 };
  static inline engine::Random s_cosmetic { 0x9E3779B97F4A7C15ull };
};
