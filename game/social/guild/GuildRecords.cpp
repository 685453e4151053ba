/*
 * Describes the guild records to the bean layer and turns their raw fields into what the screens
 * show. The init methods pair field names with members, so records can be filled by name. The
 * other methods look ids up in the card, equipment and buff data, and most have an answer for a
 * failed lookup: a stock picture, an empty text or no value. Chat::getCardMsg is the largest,
 * reading a compact message such as "gacha_120" into a finished line of news. Malformed server
 * text is logged and skipped, so one bad entry does not spoil the rest of a list.
 */
#include "social/guild/GuildRecords.h"

#include <optional>
#include <string_view>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/io/Numbers.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "growth/Buf.h"
#include "protocol/PlayerData.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"

// The quoted names are the keys under which the values are looked for. A member can be renamed
// freely, but its quoted name has to stay the one used in the data.
void Guild::init() {
  using R = Guild;
  Bean::setBeanFieldData<R>("guild",
                            { Bean::field("id", &R::id),
                              Bean::field("name", &R::name),
                              Bean::field("image", &R::image),
                              Bean::field("type", &R::type),
                              Bean::field("level", &R::level),
                              Bean::field("org_level", &R::org_level),
                              Bean::field("rank", &R::rank),
                              Bean::field("win", &R::win),
                              Bean::field("lose", &R::lose),
                              Bean::field("cur_member", &R::cur_member),
                              Bean::field("max_member", &R::max_member),
                              Bean::field("contribution", &R::contribution),
                              Bean::field("master_name", &R::master_name),
                              Bean::field("intro", &R::intro),
                              Bean::field("notice", &R::notice),
                              Bean::field("create_at", &R::create_at),
                              Bean::field("ladder", &R::ladder),
                              Bean::field("is_public", &R::is_public),
                              Bean::field("next_exp", &R::next_exp),
                              Bean::field("prev_exp", &R::prev_exp),
                              Bean::field("infinite_point", &R::infinite_point),
                              Bean::field("infinite_week_rank", &R::infinite_week_rank),
                              Bean::field("infinite_month_rank", &R::infinite_month_rank),
                              Bean::field("infinite_week_ladder", &R::infinite_week_ladder),
                              Bean::field("infinite_month_ladder", &R::infinite_month_ladder),
                              Bean::field("guild_master_locale", &R::guild_master_locale) });
}

// Types 1, 2 and 3 are the three kingdoms Wei, Shu and Wu; any other value gives an empty text.
std::string Guild::getTypeName() const {
  switch (type) {
    case 1:
      return "魏";
    case 2:
      return "蜀";
    case 3:
      return "呉";
    default:
      return {};
  }
}

void PlayerGuild::init() {
  using R = PlayerGuild;
  Bean::setBeanFieldData<R>(
      "player_guild",
      { Bean::field("player_id", &R::player_id), Bean::field("guild_id", &R::guild_id),
        Bean::field("player_level", &R::player_level), Bean::field("player_name", &R::player_name),
        Bean::field("grade", &R::grade), Bean::field("contribution", &R::contribution),
        Bean::field("join_at", &R::join_at), Bean::field("last_login_at", &R::last_login_at),
        Bean::field("player_main", &R::player_main),
        Bean::field("open_banquet_at", &R::open_banquet_at),
        Bean::field("inf_point", &R::inf_point), Bean::field("prev_grade", &R::prev_grade) });
}

// Falls back to a stock picture both when no main card is set and when the id is not in the card
// data, so the caller always gets an image name.
std::string PlayerGuild::getPlayerImage() const {
  if (player_main > 0)
    if (const auto card = CardData::getModel(player_main)) return card->getImage();
  return "s4_jwajwa";
}

void GuildModel::init() {
  using R = GuildModel;
  Bean::setBeanFieldData<R>(
      "guildModel", { Bean::field("level", &R::level), Bean::field("next_exp", &R::next_exp),
                      Bean::field("member_count", &R::member_count),
                      Bean::field("image", &R::image), Bean::field("mascot", &R::mascot) });
}

void GuildReq::init() {
  using R = GuildReq;
  Bean::setBeanFieldData<R>(
      "guild_req", { Bean::field("id", &R::id), Bean::field("guild_id", &R::guild_id),
                     Bean::field("player_id", &R::player_id), Bean::field("sender", &R::sender),
                     Bean::field("title", &R::title), Bean::field("send_at", &R::send_at) });
}

void Chat::init() {
  using R = Chat;
  Bean::setBeanFieldData<R>("chat",
                            { Bean::field("idx", &R::idx), Bean::field("player_id", &R::player_id),
                              Bean::field("name", &R::name), Bean::field("grade", &R::grade),
                              Bean::field("type", &R::type), Bean::field("msg", &R::msg),
                              Bean::field("create_at", &R::create_at) });
}

namespace {

// An empty text yields one empty piece, so the result is never empty and its first element can be
// read without a check. The pieces point into the text and must not outlive it.
std::vector<std::string_view> splitAt(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(sep, from);
    out.push_back(
        text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

// A missing text becomes an empty string here, so a line is shown with a gap, not with a raw key.
std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

std::string textWith(std::string_view key, const std::vector<std::string>& args) {
  return L::get(key, args).value_or(std::string());
}

// Pairs the first word of a card message with the key of the text naming where the card came from.
struct CardSource {
  std::string_view word;
  std::string_view textKey;
};
// This table also decides what the id means: a word listed here makes it a card id, and any other
// word makes it an equipment id. A new source of cards therefore needs a row.
constexpr CardSource kCardSources[] = {
  { "tower", "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER" },
  { "shop", "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_SHOP" },
  { "gacha", "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_GACHA" },
  { "synthesis", "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_SYNTHESIS" },
};

// Logs the reason and returns no value, so that getCardMsg can report and leave in one statement.
// The message is escaped because it is server text.
std::optional<std::string> skipped(const Chat& entry, std::string_view why) {
  Log::w("card-get news entry " + std::to_string(entry.idx) + " (\"" + Log::escaped(entry.msg) +
         "\") skipped: " + std::string(why));
  return std::nullopt;
}

}  // namespace

// Reads word, id and, for "enhance", a level, separated by underscores. "gacha_120" is card 120
// from the gacha, "enhance_45_7" is equipment 45 raised to +7, and "infinite_45" is equipment 45
// from the infinite dungeon. The choice rests on the word in the message; the entry's type field
// is not consulted.
std::optional<std::string> Chat::getCardMsg() const {
  const auto pieces = splitAt(msg, '_');
  // The id is read from the second piece below, so a message without an underscore has to be
  // turned away first.
  if (pieces.size() < 2) return skipped(*this, "no item id");
  const auto id = engine::numbers::parseInt(pieces[1]);
  if (!id) return skipped(*this, "the item id is not a number");
  // Another player's name, set among the line's colour tags.
  const std::string who =
      "<color=#a4c0f8>" + PlayerText::defuse(name, PlayerText::kNameChars) + "</color>";
  // Cards come first: a matching word returns from inside the loop, found or not, so its id is
  // never looked up as equipment.
  for (const CardSource& s : kCardSources) {
    if (pieces[0] != s.word) continue;
    const auto card = CardData::getModel(*id);
    if (!card) return skipped(*this, "no such card");
    return textWith(
        "ID_PAGE_COMMON_MSG_CARD_GET_MSG_DETAIL_MAIN",
        { who, text(s.textKey), ConstMsg::getCardNameByGrade(card->GetName1(), card->grade) });
  }
  const auto equip = EquipData::getEquipModel(*id);
  if (!equip) return skipped(*this, "no such equipment");
  if (pieces[0] == "enhance") {
    // Only an enhancement needs a third piece. A missing level and an unreadable one both end as
    // no value and skip the entry.
    const auto level = pieces.size() > 2 ? engine::numbers::parseInt(pieces[2]) : std::nullopt;
    if (!level) return skipped(*this, "the enhancement level is not a number");
    const std::string item = "+" + std::to_string(*level) + " " + equip->GetName();
    return textWith("ID_POPUP_ENHANCE_MSG_MSG_EQUIP_LOG_MSG_ENHANCE",
                    { who, ConstMsg::getEquipGradeNameColor(item, equip->rarity) });
  }
  // Words other than "infinite" reach this point too, and their line is built with an empty
  // source.
  const std::string source =
      pieces[0] == "infinite" ? text("ID_COMMON_PAGE_MSG_INFINITE_DUNGEON_NAME") : std::string();
  return textWith(
      "ID_POPUP_ENHANCE_MSG_MSG_EQUIP_LOG_MSG_GET",
      { who, source, ConstMsg::getEquipGradeNameColor(equip->GetName(), equip->rarity) });
}

void Banq::init() {
  using R = Banq;
  Bean::setBeanFieldData<R>(
      "banq", { Bean::field("id", &R::id), Bean::field("guild_id", &R::guild_id),
                Bean::field("player_id", &R::player_id), Bean::field("buf_id", &R::buf_id),
                Bean::field("count", &R::count), Bean::field("max_count", &R::max_count),
                Bean::field("end_at", &R::end_at), Bean::field("name", &R::name),
                Bean::field("grade", &R::grade), Bean::field("member", &R::member) });
}

// Looked up on first use and then kept in `model`. A failed lookup is not remembered, so the next
// call tries again; once a model is found, a later change of buf_id is not noticed here.
std::shared_ptr<BufModel> Banq::getModel() {
  if (!model) model = PlayerData::getBufModel<BufModel>(buf_id);
  return model;
}

// The value is shown times one hundred with the fraction cut off, so 0.25 reads "25"; no percent
// sign is added. Without a model the text is empty.
std::string Banq::getValueToString() {
  const auto row = getModel();
  return row ? std::to_string(Number::times100Truncated(row->value)) : std::string();
}

// Compares whole numbers, not text, so player 7 is not found in "17,70". In "12,,x,7" the empty
// piece is passed over silently, "x" is logged and skipped, and 7 still matches.
bool Banq::chkIn(std::int32_t playerId) const {
  for (const std::string_view piece : splitAt(member, ',')) {
    // An empty member list also arrives as one empty piece, so this keeps a banquet without
    // members from being logged as malformed.
    if (piece.empty()) continue;
    const auto value = engine::numbers::parseInt(piece);
    if (!value) {
      Log::w("banquet " + std::to_string(id) + ": member \"" + Log::escaped(piece) +
             "\" is not a number; skipped");
      continue;
    }
    if (*value == playerId) return true;
  }
  return false;
}
