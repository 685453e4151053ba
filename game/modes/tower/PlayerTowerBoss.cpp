/*
 * Keeps a player's puzzle pieces for one boss as a string of digits. The getters and setPuzzle all
 * read characters through digitOf, so they agree on what an odd character is worth. The string's
 * length fixes which piece indexes exist, and setPuzzle never lengthens it.
 */
#include "modes/tower/PlayerTowerBoss.h"

#include "shell/Log.h"

namespace {

std::int32_t digitOf(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void PlayerTowerBoss::init() {
  using M = PlayerTowerBoss;
  Bean::setBeanFieldData<M>(
      "player_tower_boss",
      { Bean::field("player_id", &M::player_id), Bean::field("tower_boss_id", &M::tower_boss_id),
        Bean::field("puzzle_data", &M::puzzle_data), Bean::field("floor", &M::floor),
        Bean::field("rewarded", &M::rewarded) });
}

std::int32_t PlayerTowerBoss::getPuzzleCount(bool checkRewarded) const {
  // Just the exact value 1 counts as claimed here.
  if (checkRewarded && rewarded == 1) return 0;
  std::int32_t n = 0;
  // With "10200000" pieces 0 and 2 count, giving 2: a digit above 1 still adds one piece.
  for (char c : puzzle_data)
    if (digitOf(c) > 0) ++n;
  return n;
}

std::int32_t PlayerTowerBoss::getPuzzle(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= puzzle_data.size()) return 0;
  return digitOf(puzzle_data[static_cast<std::size_t>(index)]);
}

void PlayerTowerBoss::setPuzzle(std::int32_t index, std::int32_t value) {
  if (index < 0 || static_cast<std::size_t>(index) >= puzzle_data.size() || value < 0 ||
      value > 9) {
    Log::w("[PlayerTowerBoss] boss " + std::to_string(tower_boss_id) + ": piece " +
           std::to_string(index) + " = " + std::to_string(value) + " left out of \"" + puzzle_data +
           "\"");
    return;
  }
  // Written back digit by digit: a character that was no digit reads 0.
  std::string digits;
  digits.reserve(puzzle_data.size());
  for (char c : puzzle_data) digits.push_back(static_cast<char>('0' + digitOf(c)));
  // "1x0" with piece 2 set to 5 becomes "105".
  digits[static_cast<std::size_t>(index)] = static_cast<char>('0' + value);
  puzzle_data = std::move(digits);
}
