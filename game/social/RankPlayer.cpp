/*
 * Ties a leaderboard row's members to the fields of its record, and turns raw row data into usable
 * form. The stored card texts are split into a map of numbers when asked for, not when the row is
 * read. A whole board is put in rank order in place, which RankLogic does before it stores an
 * answered list.
 */
#include "social/RankPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/io/Numbers.h"
#include "shell/Log.h"

void RankPlayer::init() {
  using P = RankPlayer;
  Bean::setBeanFieldData<P>("rank_player",
                            { Bean::field("id", &P::id),
                              Bean::field("name", &P::name),
                              Bean::field("level", &P::level),
                              Bean::field("guild_name", &P::guild_name),
                              Bean::field("rank", &P::rank),
                              Bean::field("ladder", &P::ladder),
                              Bean::field("img_main", &P::img_main),
                              Bean::field("member", &P::member),
                              Bean::field("max_member", &P::max_member),
                              Bean::field("is_public", &P::is_public),
                              Bean::field("total_atk", &P::total_atk),
                              Bean::field("total_def", &P::total_def),
                              Bean::field("total_hp", &P::total_hp),
                              Bean::field("grade", &P::grade),
                              Bean::field("exp", &P::exp),
                              Bean::field("card_list", &P::card_list),
                              Bean::field("costume_list", &P::costume_list),
                              Bean::field("war_elo", &P::war_elo),
                              Bean::field("card_grade_list", &P::card_grade_list),
                              Bean::field("guild_master_locale", &P::guild_master_locale) });
}

RankPlayer::Pairs RankPlayer::readPairs(std::string_view text) {
  Pairs out;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    // Cutting the rest before the piece is examined lets each "continue" below move on; a trailing
    // comma leaves nothing and ends the loop.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (piece.empty()) continue;
    const std::size_t bar = piece.find('|');
    const auto key = engine::numbers::parseInt(piece.substr(0, bar));
    // A piece without a bar has no value: "7" reads as key 7 and is skipped, while "7|2" is kept.
    const auto value = bar == std::string_view::npos
                           ? std::nullopt
                           : engine::numbers::parseInt(piece.substr(bar + 1));
    if (!key || !value) {
      Log::w("Skipped an unreadable card pair", std::string(piece));
      continue;
    }
    out[*key] = *value;
  }
  return out;
}

void RankPlayer::sortByRank(std::vector<std::shared_ptr<RankPlayer>>& rows) {
  // Empty rows must go first, since the loop below reads each row's rank through its pointer.
  std::erase(rows, nullptr);
  // The ranks are sorted beside the rows' places, so that a board of
  // thousands is not sorted through a pointer per comparison.
  std::vector<std::pair<std::int32_t, std::uint32_t>> order;
  order.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    order.emplace_back(rows[i]->rank, static_cast<std::uint32_t>(i));
  // Pairs compare by rank, then by place, so equal ranks stay in their incoming order: ranks 3, 1,
  // 3 give places 1, 0, 2.
  std::sort(order.begin(), order.end());
  std::vector<std::shared_ptr<RankPlayer>> sorted;
  sorted.reserve(rows.size());
  // Each place occurs once in the order, so moving the pointer out never meets an emptied row.
  for (const auto& [rank, at] : order) sorted.push_back(std::move(rows[at]));
  rows = std::move(sorted);
}
