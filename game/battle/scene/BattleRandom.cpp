#include "battle/scene/BattleRandom.h"

namespace {
// The cosmetic stream's seed is the battle seed moved by a fixed odd
// constant, so the two streams never run in step.
constexpr std::uint64_t kCosmeticOffset = 0x9E3779B97F4A7C15ull;
}  // namespace

void BattleRandom::seed(std::uint64_t battleSeed) {
  s_seed = battleSeed;
  s_gameplay.setSeed(battleSeed);
  s_cosmetic.setSeed(battleSeed ^ kCosmeticOffset);
}

void BattleRandom::seedBattle() {
  if (s_next) {
    seed(*s_next);
    s_next.reset();
    return;
  }
  seed(engine::Random::current().next());
}
