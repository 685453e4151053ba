#pragma once
// The guild records the server sends: a guild, a membership, a row of the
// guild level table, a join request, a timeline or card-get news line and
// an open banquet. Times are server Unix seconds. Fields the client does
// not read (org_level, win, lose, ladder, infinite_point, title) are
// carried as received.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/Bean.h"
#include "protocol/GuildMasterLocale.h"

class BufModel;

// Roles of a membership; 0 or less: no role (outside a guild).
enum GuildGrade : std::int32_t { kGuildMember = 1, kGuildSubMaster = 2, kGuildMaster = 3 };

class Guild : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string image;
  // The kingdom: 1, 2 or 3.
  std::int32_t type { 0 };
  std::int32_t level { 0 };
  std::int32_t org_level { 0 };
  std::int32_t rank { 0 };
  std::int32_t win { 0 };
  std::int32_t lose { 0 };
  std::int32_t cur_member { 0 };
  std::int32_t max_member { 0 };
  std::int32_t contribution { 0 };
  std::string master_name;
  std::string intro;
  std::string notice;
  std::int64_t create_at { 0 };
  std::int64_t ladder { 0 };
  // 0: anyone joins at once; 1 or more: joining takes an accepted request.
  std::int32_t is_public { 0 };
  // -1: the top level.
  std::int32_t next_exp { 0 };
  std::int32_t prev_exp { 0 };
  std::int32_t infinite_point { 0 };
  std::int32_t infinite_week_rank { 0 };
  std::int32_t infinite_month_rank { 0 };
  std::int64_t infinite_week_ladder { 0 };
  std::int64_t infinite_month_ladder { 0 };
  std::string guild_master_locale;

  static void init();

  // The kingdom's name; empty for a type outside 1 to 3.
  std::string getTypeName() const;
  GUILD_MASTER_LOCALE_TYPE getGuildMasterLocale() const {
    return parseGuildMasterLocale(guild_master_locale);
  }
};

class PlayerGuild : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t guild_id { 0 };
  std::int32_t player_level { 0 };
  std::string player_name;
  std::int32_t grade { 0 };
  std::int32_t contribution { 0 };
  std::int64_t join_at { 0 };
  // Below 1 when the server has none.
  std::int64_t last_login_at { 0 };
  std::int32_t player_main { 0 };
  std::int64_t open_banquet_at { 0 };
  std::int32_t inf_point { 0 };
  // Above 0 and unlike grade: a role change the guild page announces once.
  std::int32_t prev_grade { 0 };

  static void init();

  // The main character's picture ("s4_jwajwa" without a known main card).
  std::string getPlayerImage() const;
};

class GuildModel : public Bean {
public:
  std::int32_t level { 0 };
  std::int32_t next_exp { 0 };
  std::int32_t member_count { 0 };
  std::string image;
  std::string mascot;

  static void init();
};

class GuildReq : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t guild_id { 0 };
  std::int32_t player_id { 0 };
  std::string sender;
  std::string title;
  std::int64_t send_at { 0 };

  static void init();
};

class Chat : public Bean {
public:
  // Timeline kinds.
  static constexpr std::int32_t kMessage = 1;
  static constexpr std::int32_t kJoined = 3;
  static constexpr std::int32_t kLeft = 5;
  static constexpr std::int32_t kBecameMaster = 6;
  static constexpr std::int32_t kPromoted = 7;
  static constexpr std::int32_t kDemoted = 8;
  static constexpr std::int32_t kBanquet = 10;

  std::int32_t idx { 0 };
  std::int32_t player_id { 0 };
  std::string name;
  std::int32_t grade { 0 };
  std::int32_t type { 0 };
  // A banquet line: the banquet id; a card-get entry: "source_id[_level]".
  std::string msg;
  std::int64_t create_at { 0 };

  static void init();

  // The display line of a card-get news entry; none for an entry whose code
  // is malformed or names a card or equipment row the tables lack (logged).
  std::optional<std::string> getCardMsg() const;
};

class Banq : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t guild_id { 0 };
  std::int32_t player_id { 0 };
  std::int32_t buf_id { 0 };
  std::int32_t count { 0 };
  std::int32_t max_count { 0 };
  std::int64_t end_at { 0 };
  std::string name;
  std::int32_t grade { 0 };
  // Ids of the players who joined, separated by ",".
  std::string member;

  static void init();

  // The buff row, looked up on first use and kept; null while the buff
  // table lacks it.
  std::shared_ptr<BufModel> getModel();
  // The buff's value in whole per cent ("" without a buff row).
  std::string getValueToString();
  bool chkIn(std::int32_t playerId) const;

private:
  std::shared_ptr<BufModel> model;
};
