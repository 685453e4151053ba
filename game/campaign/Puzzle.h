#pragma once
// Chapter puzzles: the master row of a puzzle and the player's puzzle. The
// card store (collection data) keeps them; these are the records and their
// own operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class PuzzleModel : public Bean {
public:
  std::int32_t id { 0 };
  // Above 1000: a hard chapter.
  std::int32_t chapter { 0 };
  std::string name;
  std::string effect_desc;
  std::string image;
  std::int32_t count { 0 };
  float effect { 0 };
  std::string effect_desc2;
  // Number of pieces, and the number the bonus needs.
  std::int32_t count2 { 0 };
  float effect2 { 0 };
  std::string title;
  // 105 unit attack, 106 unit defence, 107 unit hit points.
  std::int32_t buf_type { 0 };

  static void init();
  std::string GetName() const;
  std::string GetTitle() const;
  std::string GetEffectDesc() const;
  std::string GetEffectDesc2() const;
  float getBuffValue(int total) const { return total >= count2 ? effect2 : 0.0f; }
};

class Puzzle : public Bean {
public:
  // The collection store fills them: the master row of a puzzle id, the
  // player's record of a puzzle id, and the acknowledgement of a completed
  // puzzle ("collection/doPuzzleComplete"). Unfilled, a lookup gives none
  // and the acknowledgement is not sent.
  struct Hooks {
    std::function<std::shared_ptr<PuzzleModel>(int puzzleId)> puzzleModel;
    std::function<std::shared_ptr<Puzzle>(int puzzleId)> playerPuzzle;
    std::function<void(int puzzleId)> doChkCompletePuzzle;
  };
  static Hooks hooks;

  std::int32_t puzzle_id { 0 };
  // One digit per piece, piece 1 first.
  std::string puzzle_data;
  // Piece numbers just received, separated by ",".
  std::string reward_puzzle;
  // 0 collecting; above 0 completed; 1 completed and not acknowledged.
  std::int32_t new_chk { 0 };

  static void init();
  // The digit at idx; 0 outside the text.
  std::int32_t getPuzzleInfo(int idx) const;
  std::int32_t getTotal() const;
  // One "Puzzle" reward per received piece, in order; a part that is not a
  // number is skipped (logged).
  std::vector<std::shared_ptr<RewardItem>> getRewardItemList() const;
  // The master row of puzzle_id; none when the table does not hold it.
  std::shared_ptr<PuzzleModel> getModel() const;
  static std::shared_ptr<Puzzle> playerPuzzleOf(int puzzleId);
};
