#pragma once
// A tower boss the player has met (record "player_tower_boss"): the floor it
// stands on, the puzzle pieces collected (one digit per piece) and whether
// its card was claimed.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class PlayerTowerBoss : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t tower_boss_id { 0 };
  // One decimal digit per piece, piece 0 first; above 0: collected.
  std::string puzzle_data;
  // 0 or less: on no floor.
  std::int32_t floor { 0 };
  std::int32_t rewarded { 0 };

  // 0 for a claimed boss when checkRewarded is set; else the pieces held.
  std::int32_t getPuzzleCount(bool checkRewarded) const;
  // The digit of piece `index`; 0 outside the data or for a character that
  // is no digit.
  std::int32_t getPuzzle(std::int32_t index) const;
  // Piece `index` becomes `value`; an index outside the data or a value
  // that is no single digit leaves the data unchanged (logged).
  void setPuzzle(std::int32_t index, std::int32_t value);
  void resetPuzzle() { puzzle_data = "00000000"; }

  static void init();
};
