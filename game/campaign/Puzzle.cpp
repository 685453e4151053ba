/*
 * Binds the fields of the two puzzle records to their data names and derives texts, piece counts
 * and rewards from them. The records hold no pointer to each other: getModel goes from a player's
 * record to its master row by puzzle_id, and playerPuzzleOf finds a player's record by the same
 * kind of id. Both go through the shared hooks, so their result depends on what those return at
 * the time of the call.
 */
#include "campaign/Puzzle.h"

#include <charconv>

#include "campaign/Quest2.h"
#include "engine/core/Console.h"

void PuzzleModel::init() {
  using P = PuzzleModel;
  Bean::setBeanFieldData<P>(
      "puzzleModel",
      { Bean::field("id", &P::id), Bean::field("chapter", &P::chapter),
        Bean::field("name", &P::name), Bean::field("effect_desc", &P::effect_desc),
        Bean::field("image", &P::image), Bean::field("count", &P::count),
        Bean::field("effect", &P::effect), Bean::field("effect2", &P::effect2),
        Bean::field("count2", &P::count2), Bean::field("effect_desc2", &P::effect_desc2),
        Bean::field("title", &P::title), Bean::field("buf_type", &P::buf_type) });
}

// The field keeps its raw text and the getter localises it on each call, as the three getters
// below do.
std::string PuzzleModel::GetName() const {
  return questText::localised(name);
}
std::string PuzzleModel::GetTitle() const {
  return questText::localised(title);
}
std::string PuzzleModel::GetEffectDesc() const {
  return questText::localised(effect_desc);
}
std::string PuzzleModel::GetEffectDesc2() const {
  return questText::localised(effect_desc2);
}

Puzzle::Hooks Puzzle::hooks;

std::shared_ptr<PuzzleModel> Puzzle::getModel() const {
  // Calling an empty std::function throws, so an unfilled hook is tested for first.
  return hooks.puzzleModel ? hooks.puzzleModel(puzzle_id) : nullptr;
}

std::shared_ptr<Puzzle> Puzzle::playerPuzzleOf(int puzzleId) {
  return hooks.playerPuzzle ? hooks.playerPuzzle(puzzleId) : nullptr;
}

void Puzzle::init() {
  Bean::setBeanFieldData<Puzzle>("puzzle", { Bean::field("puzzle_id", &Puzzle::puzzle_id),
                                             Bean::field("puzzle_data", &Puzzle::puzzle_data),
                                             Bean::field("reward_puzzle", &Puzzle::reward_puzzle),
                                             Bean::field("new_chk", &Puzzle::new_chk) });
}

std::int32_t Puzzle::getPuzzleInfo(int idx) const {
  return questText::digitAt(puzzle_data, idx);
}

// Adds digit values rather than counting filled places: "1021" gives 4, although three pieces are
// present.
std::int32_t Puzzle::getTotal() const {
  std::int32_t total = 0;
  for (std::size_t i = 0; i < puzzle_data.size(); ++i)
    total += questText::digitAt(puzzle_data, static_cast<long long>(i));
  return total;
}

std::vector<std::shared_ptr<RewardItem>> Puzzle::getRewardItemList() const {
  std::vector<std::shared_ptr<RewardItem>> out;
  std::string_view text = reward_puzzle;
  while (!text.empty()) {
    const std::size_t at = text.find(',');
    const std::string_view part = text.substr(0, at);
    std::int32_t piece = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), piece);
    // The whole part must parse: "3a", " 3" and a number too large for 32 bits are skipped like an
    // empty part. "3,x,7" gives pieces 3 and 7.
    if (part.empty() || ec != std::errc() || p != part.data() + part.size())
      engine::Console::warning("puzzle " + std::to_string(puzzle_id) +
                               " reward piece skipped: " + std::string(part));
    else
      out.push_back(std::make_shared<RewardItem>("Puzzle", puzzle_id, piece));
    // Without a further comma this was the last part. A trailing comma leaves empty text, which
    // ends the loop without a warning.
    if (at == std::string_view::npos) break;
    text = text.substr(at + 1);
  }
  return out;
}
