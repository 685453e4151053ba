/*
 * Answers what a reward type looks like and is called, from one constant table. Lookups by word go
 * through find, and a missing row or an empty column comes back as nullopt or an empty string.
 * pictureOf first handles the types whose picture depends on the id or amount, and passes the rest
 * to picture. Name and description keys are resolved through Value, captions through L.
 */
#include "rewards/RewardTable.h"

#include <array>

#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardItem.h"
#include "shell/L.h"

namespace {

// The table's columns are string views into literals like these, so a row owns no memory and stays
// valid for the whole run.
constexpr std::string_view kCommon = "COMMON";
constexpr std::string_view kLarge = "ResourcesLarge";
// Short names that keep each table row on one line.
constexpr RewardType::Own kOwnNone = RewardType::Own::none;
constexpr RewardType::Own kOwnName = RewardType::Own::name;
constexpr RewardType::Own kOwnBoth = RewardType::Own::nameAndDesc;

// clang-format off
constexpr std::array<RewardType, 38> kTypes { {
  { "AP", 'a', kCommon, "ap", "jpg", "ValueApName", "ValueApDesc", {}, kOwnBoth },
  { "BattlePoint", 'b', kCommon, "battle_point", "png", "ValueBattlePointName", "ValueBattlePointDesc", {}, kOwnBoth },
  { "Card", 'c', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "CardChoiceTicket", 'M', kCommon, "icon_bg_fiveselect", "png", "ValueCardChoiceTicket", "ValueCardChoiceTicketDesc", {}, kOwnName },
  { "CardPiece", 'B', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Cash", 'g', kCommon, "diamond", "jpg", "ValueCashName", "ValueCashDesc", "ID_DEFENCE_REWARD_MSG_REWARD_CASH", kOwnBoth },
  { "EnhanceFull", 'F', kCommon, "enhancefull", "jpg", "ValueEnhanceFullName", "ValueEnhanceFullDetail", {}, kOwnNone },
  { "EnhanceHalf", 'f', kCommon, "enhancehalf", "jpg", "ValueEnhanceTicketName", "ValueEnhanceTicketDetail", {}, kOwnNone },
  { "Equip", 'E', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "EquipMaterial", 'i', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "EquipRandom", 'H', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "EventAp", 'A', kCommon, "event_ap", "png", "ValueEventApName", "ValueEventApDesc", {}, kOwnNone },
  { "EventPoint", 'j', kCommon, "event_point", "png", "ValueEventPointName", "ValueEventPointDesc", "ID_PAGE_DEFENCE_MSG_RESULT_EVENT_POINT", kOwnName },
  { "Exp", 'e', kCommon, "exp", "jpg", "ValueExpName", "ValueExpDesc", {}, kOwnName },
  { "GachaCard", 'C', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "GachaPoint", 'P', kCommon, "gacha_point", "jpg", {}, {}, "ID_SLOT_ITEM_NAME_GACHA_TICKET", kOwnNone },
  { "Gift", 'r', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "GradeUpArmyItem", 'G', kLarge, "GradeUpArmyItem", "jpg", "ValueGradeUpArmyItemName", "ValueGradeUpArmyItemDesc", {}, kOwnBoth },
  { "InfiniteKey", 'I', kCommon, "infinitekey", "png", "ValueInfiniteKeyName", "ValueInfiniteKeyDesc", {}, kOwnNone },
  { "InfinitePoint", 't', kCommon, "infinitepoint", "jpg", "ValueInfinitePointName", "ValueInfinitePointDesc", "ID_PAGE_INFINITE_MSG_RANKING_INFINITEPOINT", kOwnNone },
  { "InstantTicket", 'k', kCommon, "instant", "jpg", "ValueInstantTicketName", "ValueInstantTicketDesc", "ID_SLOT_ITEM_NAME_INSTANT_TICKET", kOwnBoth },
  { "LevelupPiece", 'l', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "LevelupPieceSelect", 'L', kCommon, "icon_levelup", "png", {}, {}, {}, kOwnNone },
  { "LordPoint", 'R', kLarge, "LordPoint", "jpg", "ValueLordPointName", "ValueLordPointDesc", {}, kOwnBoth },
  { "MagicPowder", 'o', kCommon, "powder", "jpg", {}, {}, "ID_PAGE_MIX_MSG_MAGIC_POWDER_NAME", kOwnNone },
  { "Medal", 'm', kCommon, "medal", "jpg", "ValueMedalName", "ValueMedalDesc", "ID_COMMON_CONST_MSG_MEDAL_POINT", kOwnBoth },
  { "Money", 'n', {}, {}, {}, {}, {}, "ID_DEFENCE_TOWER_MSG_ITEM_SLOT_TOWER_MONEY", kOwnNone },
  { "PackageItem", 'V', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Point", 'p', kCommon, "play_point", "jpg", "ValuePointName", "ValuePointDesc", {}, kOwnName },
  { "Puzzle", 'z', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Scroll", 'D', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Silver", 's', kCommon, "silver", "jpg", "ValueSilverName", "ValueSilverDesc", "ID_DEFENCE_REWARD_MSG_REWARD_SILVER", kOwnName },
  { "SummonTicket", 'h', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Talent", 'x', kLarge, "icon_Talent", "jpg", "ValueTalentName", "ValueTalentDesc", {}, kOwnBoth },
  { "TowerMedal", 'w', kCommon, "tower_medal", "jpg", "ValueTowerMedalName", "ValueTowerMedalDesc", "ID_DEFENCE_TOWER_MSG_ITEM_SLOT_TOWER_POINT", kOwnBoth },
  { "TowerPuzzle", '\0', {}, {}, {}, {}, {}, {}, kOwnNone },
  { "Vigor", 'v', kCommon, "vigor", "jpg", "ValueVigorName", "ValueVigorDetail", {}, kOwnNone },
  { "WhetStone", 'W', kCommon, "whetstone", "jpg", "ValueWhestoneName", "ValueWhestoneDetail", {}, kOwnNone },
} };
// clang-format on

RewardPicture common(std::string name, const char* ext) {
  return RewardPicture { std::string(kCommon), std::move(name), ext };
}

}  // namespace

// The array's length is written out in its type, so a new row must raise it as well. Too many rows
// fail to compile, while too few would leave rows with an empty word at the end of this span.
std::span<const RewardType> RewardTable::all() {
  return kTypes;
}

// A plain scan with an exact, case-sensitive match, so the order of the rows doesn't matter here.
// The returned pointer refers to the constant table and may be kept.
const RewardType* RewardTable::find(std::string_view word) {
  for (const RewardType& t : kTypes)
    if (t.word == word) return &t;
  return nullptr;
}

std::optional<RewardPicture> RewardTable::picture(std::string_view word) {
  const RewardType* t = find(word);
  // A known word can still have no picture of its own: "Card" and "Equip" have rows with an empty
  // picture column and end here, just as an unknown word does.
  if (!t || t->picture.empty()) return std::nullopt;
  return RewardPicture { std::string(t->folder), std::string(t->picture), std::string(t->ext) };
}

std::optional<RewardPicture> RewardTable::pictureOf(const RewardItem& reward) {
  if (!reward.type) return std::nullopt;
  const std::string& w = *reward.type;
  const std::string id = std::to_string(reward.id);
  // These two pick their picture by id. The table also has a plain picture for "GachaPoint", but
  // an id without a key gives none here and does not fall back to it.
  if (w == "Scroll" || w == "GachaPoint") {
    const char* key =
        w == "Scroll" ? ItemPicture::scrollKey(reward.id) : ItemPicture::gachaPointKey(reward.id);
    // Must come before the call below, because building a std::string from a null pointer is
    // undefined.
    if (!key) return std::nullopt;
    return common(key, "jpg");
  }
  // The id becomes part of the file name: id 4 asks for "icon_levelpiece_4" with extension png in
  // the COMMON folder.
  if (w == "LevelupPiece") return common("icon_levelpiece_" + id, "png");
  if (w == "PackageItem") return common("icon_package_item_" + id, "png");
  // The amount picks the picture here, not the id: an amount of 10 gives "summon_ticket_10".
  if (w == "SummonTicket") return common("summon_ticket_" + std::to_string(reward.amount), "png");
  return picture(w);
}

std::string RewardTable::name(std::string_view word) {
  const RewardType* t = find(word);
  // The empty-key test keeps types without a name constant, such as "MagicPowder", from asking
  // Value for an empty key. That type has only a caption, so its name is empty while caption still
  // finds its text.
  return t && !t->nameKey.empty() ? Value::getValueString(t->nameKey) : std::string();
}

std::string RewardTable::desc(std::string_view word) {
  const RewardType* t = find(word);
  return t && !t->descKey.empty() ? Value::getValueString(t->descKey) : std::string();
}

std::string RewardTable::caption(std::string_view word) {
  const RewardType* t = find(word);
  // A key that L has no text for gives an empty caption, the same result as a type without a key.
  return t && !t->captionKey.empty() ? L::get(t->captionKey).value_or(std::string())
                                     : std::string();
}
