/*
 * Turns the text of the lord tables into enumeration values and lists, and builds the texts shown
 * for a lord. The init methods tie field names to members; procParse then reads the type words of
 * a row through the lord_words lookups and keeps the results on the row. Words that match nothing
 * are logged and read as none, so a bad row stays usable but has no typed effect. The buff text
 * also depends on the player's current record in PlayerLordData, so it can change without the row
 * changing.
 */
#include "growth/PlayerLord.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/io/Numbers.h"
#include "growth/PlayerLordData.h"
#include "shell/L.h"
#include "shell/Log.h"

namespace {

// Compares whole words, case included, and returns the first match: "AtkUp" is found, "atkup" is
// not. An empty result means an unknown word, which callers can tell apart from the valid word
// "none".
template <class E, std::size_t N>
std::optional<E> byName(const std::array<std::pair<std::string_view, E>, N>& names,
                        std::string_view word) {
  for (const auto& [name, value] : names)
    if (name == word) return value;
  return std::nullopt;
}

std::string localised(const std::string& key) {
  // A key without a text is shown as itself, so a missing translation appears on screen as its
  // key.
  return L::get(key).value_or(key);
}

// Shortest general form, at most seven significant digits ("5", "2.5").
std::string shortFloat(float value) {
  // Seven significant digits with sign, point and exponent stay well under 32 characters. From ten
  // million on the format switches to an exponent: 10000000 gives "1e+07".
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

namespace lord_words {

std::optional<LordType> lordType(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, LordType>, 4> kNames { {
      { "none", LordType::none },
      { "army_type", LordType::army_type },
      { "army_sub_type", LordType::army_sub_type },
      { "id_list", LordType::id_list },
  } };
  return byName(kNames, word);
}

std::optional<LordLevelStatType> statType(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, LordLevelStatType>, 7> kNames { {
      { "none", LordLevelStatType::none },
      { "AtkUp", LordLevelStatType::AtkUp },
      { "HpUp", LordLevelStatType::HpUp },
      { "DefUp", LordLevelStatType::DefUp },
      { "AtkSpdUp", LordLevelStatType::AtkSpdUp },
      { "CritUp", LordLevelStatType::CritUp },
      { "CritPowerUp", LordLevelStatType::CritPowerUp },
  } };
  return byName(kNames, word);
}

std::optional<LordLevelStatRatioType> ratioType(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, LordLevelStatRatioType>, 3> kNames { {
      { "none", LordLevelStatRatioType::none },
      { "ratio", LordLevelStatRatioType::ratio },
      { "add", LordLevelStatRatioType::add },
  } };
  return byName(kNames, word);
}

}  // namespace lord_words

// --- PlayerLord ---

void PlayerLord::init() {
  Bean::setBeanFieldData<PlayerLord>("player_lord",
                                     { Bean::field("player_id", &PlayerLord::player_id),
                                       Bean::field("lord_id", &PlayerLord::lord_id),
                                       Bean::field("lord_level", &PlayerLord::lord_level),
                                       Bean::field("open_state", &PlayerLord::open_state),
                                       Bean::field("selected", &PlayerLord::selected),
                                       Bean::field("cond_count", &PlayerLord::cond_count) });
}

// PlayerLordData tests the raw numbers 1 and 2 itself, so a change to this mapping has to be made
// there too.
PLAYER_LORD_OPEN_STATE PlayerLord::getOpenState() const {
  if (open_state == 1) return PLAYER_LORD_OPEN_STATE::CAN_OPEN;
  if (open_state == 2) return PLAYER_LORD_OPEN_STATE::OPEN;
  return PLAYER_LORD_OPEN_STATE::NOT_OPEN;
}

// --- LordMainModel ---

void LordMainModel::init() {
  // Only the raw columns are tied here. The parsed type and its lists are not among them and stay
  // at none and empty until procParse runs.
  Bean::setBeanFieldData<LordMainModel>(
      "lordMainModel",
      { Bean::field("lord_id", &LordMainModel::lord_id),
        Bean::field("lord_card_id", &LordMainModel::lord_card_id),
        Bean::field("string_lord_name", &LordMainModel::string_lord_name),
        Bean::field("string_lord_script", &LordMainModel::string_lord_script),
        Bean::field("type", &LordMainModel::type),
        Bean::field("type_value", &LordMainModel::type_value),
        Bean::field("get_cond", &LordMainModel::get_cond),
        Bean::field("get_value_0", &LordMainModel::get_value_0),
        Bean::field("get_value_1", &LordMainModel::get_value_1),
        Bean::field("get_cond_count", &LordMainModel::get_cond_count),
        Bean::field("string_get_cond", &LordMainModel::string_get_cond),
        Bean::field("pos", &LordMainModel::pos), Bean::field("scale", &LordMainModel::scale),
        Bean::field("horizon_inverse", &LordMainModel::horizon_inverse) });
}

std::string LordMainModel::getStringLordName() const {
  return localised(string_lord_name);
}
std::string LordMainModel::getStringLordScript() const {
  return localised(string_lord_script);
}
std::string LordMainModel::getStringGetCond() const {
  return localised(string_get_cond);
}

// Clears all three lists first, so parsing a row again does not append its entries twice. At most
// one list is filled, the one that belongs to the parsed type.
void LordMainModel::procParse() {
  armyTypes.clear();
  armySubTypes.clear();
  idList.clear();
  const std::optional<LordType> t = lord_words::lordType(type);
  if (!t) Log::e("LordMainModel: no LordType named \"" + type + "\"", lord_id);
  parsedType = t.value_or(LordType::none);
  if (parsedType == LordType::none) return;
  // A view into type_value, so cutting off pieces copies nothing; type_value must not change while
  // the loop runs.
  std::string_view rest(type_value);
  while (true) {
    const std::size_t comma = rest.find(',');
    // For "3,7" the first pass takes "3" and leaves "7"; the second finds no comma and takes the
    // whole rest. Spaces are not trimmed, so "3, 7" yields " 7", and an empty text still yields
    // one empty piece.
    const std::string_view piece = rest.substr(0, comma);
    if (parsedType == LordType::army_type) {
      if (auto a = card_words::armyType(piece))
        armyTypes.push_back(*a);
      else
        Log::e("LordMainModel: no ArmyType named \"" + std::string(piece) + "\"", lord_id);
    } else if (parsedType == LordType::army_sub_type) {
      if (auto s = card_words::armySubType(piece))
        armySubTypes.push_back(*s);
      else
        Log::e("LordMainModel: no ARMY_SUB_TYPE named \"" + std::string(piece) + "\"", lord_id);
    } else if (auto id = engine::numbers::parseInt(piece)) {
      // A piece that does not parse as a number is left out, and the ids around it are kept.
      idList.push_back(*id);
    }
    // Has to come before the cut below: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would never end.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

// --- LordLevelModel ---

void LordLevelModel::init() {
  Bean::setBeanFieldData<LordLevelModel>(
      "lordLevelModel", { Bean::field("lord_id", &LordLevelModel::lord_id),
                          Bean::field("lord_level", &LordLevelModel::lord_level),
                          Bean::field("stat_type", &LordLevelModel::stat_type),
                          Bean::field("stat_ratio_type", &LordLevelModel::stat_ratio_type),
                          Bean::field("stat_value", &LordLevelModel::stat_value),
                          Bean::field("selected_stat_value", &LordLevelModel::selected_stat_value),
                          Bean::field("level_up_cost", &LordLevelModel::level_up_cost),
                          Bean::field("init_cost", &LordLevelModel::init_cost),
                          Bean::field("string_buff_desc", &LordLevelModel::string_buff_desc) });
}

// The two words are read independently, so an unknown stat still leaves a valid ratio type in
// place, and the other way round.
void LordLevelModel::procParse() {
  const std::optional<LordLevelStatType> s = lord_words::statType(stat_type);
  if (!s)
    Log::e("LordLevelModel: no LordLevelStatType named \"" + stat_type + "\"", lord_id, lord_level);
  parsedStat = s.value_or(LordLevelStatType::none);
  const std::optional<LordLevelStatRatioType> r = lord_words::ratioType(stat_ratio_type);
  if (!r)
    Log::e("LordLevelModel: no LordLevelStatRatioType named \"" + stat_ratio_type + "\"", lord_id,
           lord_level);
  parsedRatio = r.value_or(LordLevelStatRatioType::none);
}

std::string LordLevelModel::getStringBuffDesc() const {
  // Works on a local copy, so the scaling below never reaches the stored value.
  float value = stat_value;
  const std::shared_ptr<PlayerLord> mine = PlayerLordData::getPlayerLord(lord_id);
  // Only the selected mark counts here, not the open state, unlike in getSelectPlayerLord.
  if (mine && mine->isSelected()) value = selected_stat_value;
  // Scales whichever value was chosen above: a ratio of 0.025 is shown as "2.5", while an add
  // value is shown unscaled. It relies on procParse having run, since an unparsed row has ratio
  // type none and would show "0.025".
  if (parsedRatio == LordLevelStatRatioType::ratio) value *= 100;
  return L::get(string_buff_desc, { shortFloat(value) }).value_or(string_buff_desc);
}
