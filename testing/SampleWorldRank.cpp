/*
 * Builds leaderboard answers by arithmetic alone, so the same request gives the same list each
 * time, apart from the player's own row. A request passes through the rule set up by install to
 * list, which turns action and type into a list kind and then makes one row per index. The index
 * fixes the rank, the rank fixes the ladder value, and the index also picks names, guilds and
 * other figures. An empty body from list is what install turns into a refusal. The player's record
 * is fetched anew for each list, through the function given to install, which must come first for
 * that row to appear.
 */
#include "testing/SampleWorldRank.h"

#include <array>
#include <optional>
#include <string>

#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

constexpr long long kE7 = 10'000'000;
constexpr long long kE10 = 10'000'000'000;
constexpr long long kE11 = 100'000'000'000;
constexpr long long kE12 = 1'000'000'000'000;
constexpr long long kE13 = 10'000'000'000'000;
constexpr long long kE14 = 100'000'000'000'000;
constexpr long long kE15 = 1'000'000'000'000'000;

// Puts the value in as it stands, so text with markup in it has to be escaped by the caller.
std::string tag(const char* name, const std::string& value) {
  return std::string("<") + name + ">" + value + "</" + name + ">";
}

// One name holds markup on purpose of the data: it must pass through escapedXml before it enters a
// row, or it would break the XML.
constexpr std::array<const char*, 12> kNames { "Rival", "Hana", "<b>Bold</b>", "Mori",
                                               "Kaede", "Jun",  "Sora",        "Tae",
                                               "Nami",  "Ren",  "Yuki",        "Aoi" };
constexpr std::array<const char*, 4> kGuilds { "Wolves", "", "Crows", "Owls" };
constexpr std::array<const char*, 3> kLocales { "Korean", "Japanese", "English" };

// The rank of the k-th row sent: every rank 1..kRows once, out of order.
int rankAt(int k) {
  // 17 and 47 share no factor, so k from 0 to 46 meets every rank once: 0, 1, 2, 3 give 1, 18, 35,
  // 5. A row count divisible by 17 would repeat ranks.
  return (k * 17) % SampleRank::kRows + 1;
}

// Each list's ladder at a rank, falling as the rank grows.
long long ladder(const std::string& list, int rank) {
  // The places below this rank: 46 at rank 1, 0 at rank 47.
  const long long down = SampleRank::kRows - rank;
  if (list == "war_week") return (40 + down) * kE10;
  // The leading digit is the bracket: 4 for ranks 1 to 3, 3 up to rank 20, then 2. The rest peaks
  // at 330 x kE10, below one kE13, so it cannot lift a row into the next bracket.
  if (list == "war") return (rank <= 3 ? 4 : rank <= 20 ? 3 : 2) * kE13 + (100 + 5 * down) * kE10;
  // Ranks 1..5 climbed the tower once already.
  if (list == "tower") return (rank <= 5 ? kE15 : 0) + (1 + down % 20) * kE10;
  if (list == "infinite") return (1 + down / 10) * kE12 + (30 + down) * kE7;
  if (list == "guild") return (1000 + 250 * down) * kE7;
  // Campaign: section 2 (1 for hard) stage 1..3, and its time value.
  const long long section = list == "hard" ? 1 : 2;
  return section * kE14 + (1 + down % 3) * kE11 + (20 + down) * kE7;
}

std::string playerRow(int id, const std::string& name, int level, int rank, long long ladderValue,
                      const std::string& guild, const std::string& locale) {
  return "<rank_player>" + tagXml("id", id) + tag("name", name) + tagXml("level", level) +
         tag("guild_name", guild) + tagXml("rank", rank) + tagXml("ladder", ladderValue) +
         tagXml("img_main", 1001 + id % 5) + tagXml("total_atk", 1500 + 41 * id) +
         tagXml("total_def", 900 + 13 * id) + tagXml("total_hp", 90'000 + 211 * id) +
         tag("guild_master_locale", locale) + "</rank_player>";
}

// Ids run from 500 to 546, apart from the made-up players' 100 to 146. Members run from 10 to 29,
// under the maximum of 30.
std::string guildRow(int k, int rank, long long ladderValue) {
  // guild_name carries the emblem key on the guild lists.
  return "<rank_player>" + tagXml("id", 500 + k) +
         tag("name", escapedXml(std::string(kNames[static_cast<std::size_t>(k) % kNames.size()]) +
                                " Guild")) +
         tag("guild_name", "guild_emblem_" + std::to_string(1 + k % 6)) + tagXml("rank", rank) +
         tagXml("ladder", ladderValue) + tagXml("member", 10 + k % 20) + tagXml("max_member", 30) +
         tagXml("is_public", k % 3 == 0 ? 1 : 0) +
         tag("guild_master_locale", kLocales[static_cast<std::size_t>(k) % kLocales.size()]) +
         "</rank_player>";
}

}  // namespace

void SampleRank::install(StandInServer& server, std::function<std::string()> player) {
  m_player = std::move(player);
  const auto rule = [this, &server](const char* action, bool typed) {
    // The handler keeps this, so the object must live as long as the server may call it. The
    // server reference is used during install alone.
    server.setFallbackRule(action, [this, action, typed](const StandInRequest& r) {
      // An untyped action goes on with type 0, which list ignores for it. A typed one without a
      // usable number gets no type and is refused.
      const auto type = typed ? numberParam(r, "type") : std::optional<long long>(0);
      const std::string body = type ? list(action, *type) : std::string();
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("ranking/RankList", true);
  rule("ranking/InfiniteRankList", false);
  rule("ranking/InfiniteTypeRankList", true);
  rule("ranking/DoGetStageRankList", true);
}

std::string SampleRank::list(const std::string& action, long long type) const {
  std::string kind;
  if (action == "ranking/RankList")
    kind = type == 1 ? "war" : type == 2 ? "tower" : type == 3 ? "war_week" : "";
  else if (action == "ranking/InfiniteRankList")
    kind = "infinite";
  else if (action == "ranking/InfiniteTypeRankList")
    kind = type == 1 || type == 2 ? "guild" : "";
  else if (action == "ranking/DoGetStageRankList")
    kind = type == 1 ? "normal" : type == 2 ? "hard" : "";
  if (kind.empty()) return {};
  const std::string self = m_player ? m_player() : std::string();
  std::string xml = "<rank_player_list>";
  for (int k = 0; k < kRows; ++k) {
    const int rank = rankAt(k);
    // The monthly list differs from the weekly one.
    const long long value = ladder(kind, rank) * (kind == "guild" && type == 2 ? 4 : 1);
    if (kind == "guild") {
      xml += guildRow(k, rank, value);
    } else if (rank == kOwnRank && !self.empty()) {
      xml += playerRow(xml::number(xml::tagValue(self, "id")), xml::tagValue(self, "name"),
                       xml::number(xml::tagValue(self, "level")), rank, value, "", "");
    } else {
      xml +=
          playerRow(100 + k, escapedXml(kNames[static_cast<std::size_t>(k) % kNames.size()]),
                    5 + k % 40, rank, value, kGuilds[static_cast<std::size_t>(k) % kGuilds.size()],
                    kLocales[static_cast<std::size_t>(k) % kLocales.size()]);
    }
  }
  return answerXml(xml + "</rank_player_list>");
}

}  // namespace testkit
