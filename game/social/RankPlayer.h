#pragma once
// One row of a leaderboard, of the PvP opponent list or of the top five
// (record "rank_player"): a player's or, on the guild leaderboards, a
// guild's summary, with the stored PvP deck the PvP screens draw.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/Deploy.h"
#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"
#include "protocol/GuildMasterLocale.h"

class RankPlayer : public Bean {
public:
  using Pairs = engine::OrderedMap<std::int32_t, std::int32_t>;

  std::int32_t id { 0 };
  std::string name;
  std::int32_t level { 0 };
  // On guild rows: the guild's emblem picture key.
  std::string guild_name;
  std::int32_t rank { 0 };
  std::int64_t ladder { 0 };
  std::int32_t img_main { 0 };
  std::int32_t member { 0 };
  std::int32_t max_member { 0 };
  std::int32_t is_public { 0 };
  std::int32_t total_atk { 0 };
  std::int32_t total_def { 0 };
  std::int32_t total_hp { 0 };
  std::int32_t grade { 0 };
  std::int32_t exp { 0 };
  std::string card_list;
  std::string costume_list;
  std::int32_t war_elo { 0 };
  std::string card_grade_list;
  std::string guild_master_locale;

  static void init();

  GUILD_MASTER_LOCALE_TYPE getGuildMasterLocale() const {
    return parseGuildMasterLocale(guild_master_locale);
  }
  // The stored deck's twelve slots by the deck's reading rules (card id 0:
  // an empty or unreadable entry).
  std::vector<Deploy::Slot> getDeckSlots() const { return Deploy::readSlots(card_list); }
  // costume_list and card_grade_list by card id.
  Pairs getCostumeMap() const { return readPairs(costume_list); }
  Pairs getCardGradeMap() const { return readPairs(card_grade_list); }

  // "id|value" pairs joined by ","; a piece that is not two numbers is
  // skipped (logged), and a repeated card id keeps its last value.
  static Pairs readPairs(std::string_view text);

  // Ascending rank; among equal ranks no order is kept.
  static bool byRank(const std::shared_ptr<RankPlayer>& a, const std::shared_ptr<RankPlayer>& b) {
    return a->rank < b->rank;
  }
  // Drops empty rows and sorts by rank.
  static void sortByRank(std::vector<std::shared_ptr<RankPlayer>>& rows);
};
