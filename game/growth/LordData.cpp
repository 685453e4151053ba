/*
 * Holds the lord master rows and adds up the buffs that open lords give an army. The setters fill
 * two dictionaries, one by lord and one by lord and level. getLordBuffDict walks one side's lords,
 * addLord finds the rows of each and checks with covers whether the army is meant, and the value
 * lands in a LordBuffDict that getLordBuff reads. Both tables must be loaded before the sums mean
 * anything, as a lord with a row missing adds nothing.
 */
#include "growth/LordData.h"

#include <algorithm>

#include "growth/PlayerLordData.h"
#include "shell/L.h"
#include "shell/Log.h"

LordData::Map<std::int32_t, std::shared_ptr<LordMainModel>> LordData::lordMainModelDict;
LordData::Map<std::int32_t, LordData::Map<std::int32_t, std::shared_ptr<LordLevelModel>>>
    LordData::lordLevelModelDict;
LordData::Hooks LordData::hooks;
std::set<std::pair<std::int32_t, std::int32_t>> LordData::reportedMissing;

namespace {

std::size_t index(LordLevelStatType stat) {
  return static_cast<std::size_t>(stat);
}
std::size_t index(LordLevelStatRatioType ratio) {
  return static_cast<std::size_t>(ratio);
}

template <class T>
bool holds(const std::vector<T>* list, T value) {
  // A null list holds nothing, so a lord limited by a list it does not have covers no army.
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

// --- LordBuffDict ---

void LordBuffDict::add(LordLevelStatType stat, LordLevelStatRatioType ratio, float value) {
  // Values for the same stat and ratio add up: 5 from one lord and 10 from another give 15. A pair
  // outside the table is ignored, which keeps the index within the arrays.
  const std::size_t s = index(stat), r = index(ratio);
  if (s >= kStats || r >= kRatios) return;
  sum[s][r] += value;
  // Kept beside the sum so that a buff adding up to 0 still differs from no buff at all.
  has[s][r] = true;
}

bool LordBuffDict::contains(LordLevelStatType stat, LordLevelStatRatioType ratio) const {
  const std::size_t s = index(stat), r = index(ratio);
  return s < kStats && r < kRatios && has[s][r];
}

bool LordBuffDict::empty() const {
  for (const auto& row : has)
    for (bool h : row)
      if (h) return false;
  return true;
}

// --- Tables ---

void LordData::setLordMainModels(const std::vector<std::shared_ptr<LordMainModel>>& data) {
  lordMainModelDict.clear();
  // New rows may mend or bring gaps, so each load of either table lets a missing row be told
  // again.
  reportedMissing.clear();
  for (const auto& row : data) {
    if (!row) continue;
    // Parsed before it is stored, so nobody reads an unparsed row through the dictionary.
    row->procParse();
    lordMainModelDict.set(row->lord_id, row);
  }
}

void LordData::setLordLevelModels(const std::vector<std::shared_ptr<LordLevelModel>>& data) {
  lordLevelModelDict.clear();
  reportedMissing.clear();
  for (const auto& row : data) {
    if (!row) continue;
    row->procParse();
    lordLevelModelDict[row->lord_id].set(row->lord_level, row);
  }
}

std::vector<std::shared_ptr<LordMainModel>> LordData::getLordMainModelsSortedList() {
  // The sort works on a copy of the pointers; the dictionary keeps its own order.
  std::vector<std::shared_ptr<LordMainModel>> out = lordMainModelDict.values();
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a->lord_id < b->lord_id; });
  return out;
}

std::shared_ptr<LordMainModel> LordData::getLordMainModel(std::int32_t lordId) {
  const auto* row = lordMainModelDict.get(lordId);
  return row ? *row : nullptr;
}

std::shared_ptr<LordLevelModel> LordData::getLordLevelModel(std::int32_t lordId,
                                                            std::int32_t lordLevel) {
  const auto* levels = lordLevelModelDict.get(lordId);
  if (!levels) return nullptr;
  const auto* row = levels->get(lordLevel);
  return row ? *row : nullptr;
}

// Sums the costs of the rows below lordLevel, since a row's cost is that of leaving its level: for
// level 4 the rows 1, 2 and 3 count and row 4 does not. Costs of another type are left out, and an
// unknown lord gives an amount of 0.
RewardItem LordData::getTotalLordPointForLevelup(std::int32_t lordId, std::int32_t lordLevel) {
  RewardItem total("LordPoint", 0, 0);
  if (const auto* levels = lordLevelModelDict.get(lordId)) {
    for (const auto& [level, row] : *levels) {
      if (level >= lordLevel) continue;
      const RewardItem cost = row->getLevelUpCost();
      if (cost.type == std::optional<std::string>("LordPoint")) total.amount += cost.amount;
    }
  }
  return total;
}

std::string LordData::getAllBuffDesc(std::int32_t lordId, std::int32_t lordLevel) {
  const auto* levels = lordLevelModelDict.get(lordId);
  if (!levels || levels->empty()) return {};
  std::vector<std::shared_ptr<LordLevelModel>> rows = levels->values();
  // The text lists the levels from low to high, so the rows are put in order first. Each line ends
  // in a line break, the last one too.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a->lord_level < b->lord_level; });
  std::string out;
  for (const auto& row : rows) {
    std::string line = L::get("ID_POPUP_LORD_BUFF_MSG_BUFF_DESC",
                              { std::to_string(row->lord_level), row->getStringBuffDesc() })
                           .value_or(std::string());
    // Only the row of the asked level gets the colour and the mark; a level without a row leaves
    // every line plain.
    if (row->lord_level == lordLevel)
      line = "<color=#042985>" + line +
             L::get("ID_POPUP_LORD_BUFF_MSG_CURRENT_LEVEL").value_or(std::string()) + "</color>";
    out += line + "\n";
  }
  return out;
}

// --- Buff sums ---

bool LordData::covers(const LordMainModel& main, const ArmyModel& model) {
  switch (main.getType()) {
    case LordType::id_list:
      return holds(main.getIdList(), model.card_id);
    case LordType::army_sub_type:
      // The list may name All, which covers every army whatever its own sub type; the army types
      // below work the same way.
      return holds(main.getArmySubTypeValue(), ARMY_SUB_TYPE::All) ||
             holds(main.getArmySubTypeValue(), static_cast<ARMY_SUB_TYPE>(model.getArmySubType()));
    case LordType::army_type:
      return holds(main.getArmyTypeValue(), ArmyType::All) ||
             holds(main.getArmyTypeValue(), static_cast<ArmyType>(model.getType()));
    case LordType::none:
      return true;
  }
  // Reached by a type value outside the cases above, which is treated like none and covers every
  // army.
  return true;
}

void LordData::addLord(LordBuffDict& dict, const ArmyModel& model, const PlayerLord& lord) {
  const std::shared_ptr<LordMainModel>* main = lordMainModelDict.get(lord.lord_id);
  const auto* levels = main ? lordLevelModelDict.get(lord.lord_id) : nullptr;
  // Each lookup depends on the one before, so a null level stands for any gap on the way, and main
  // alone tells which message fits.
  const std::shared_ptr<LordLevelModel>* level = levels ? levels->get(lord.lord_level) : nullptr;
  if (!level) {
    // A table fault: the lord adds nothing, and is told once per load.
    if (reportedMissing.insert({ lord.lord_id, lord.lord_level }).second)
      Log::e(main ? "LordData: open lord without its level row"
                  : "LordData: open lord without its main row",
             lord.lord_id, lord.lord_level);
    return;
  }
  if (!covers(**main, model)) return;
  const LordLevelModel& row = **level;
  // A selected lord gives selected_stat_value in place of stat_value, not on top of it.
  dict.add(row.getStatType(), row.getStatRatioType(),
           lord.isSelected() ? row.selected_stat_value : row.stat_value);
}

// The left side is the player, read from PlayerLordData; the other side comes from a hook. Without
// that hook, or when it returns null, the opponent simply has no lord buffs. Lords that are not
// open are passed over on both sides.
LordBuffDict LordData::getLordBuffDict(const ArmyModel& model, bool isLeft) {
  LordBuffDict dict;
  if (isLeft) {
    for (const auto& [id, lord] : PlayerLordData::playerLordDict)
      if (lord->open_state == 2) addLord(dict, model, *lord);
    return dict;
  }
  const std::vector<std::shared_ptr<PlayerLord>>* oppo =
      hooks.oppoPlayerLordList ? hooks.oppoPlayerLordList() : nullptr;
  if (!oppo) return dict;
  for (const auto& lord : *oppo)
    if (lord && lord->getOpenState() == PLAYER_LORD_OPEN_STATE::OPEN) addLord(dict, model, *lord);
  return dict;
}

float LordData::getLordBuff(const LordBuffDict& lordBuffDict, LordLevelStatType lordLevelStatType,
                            LordLevelStatRatioType lordLevelStatRatioType) {
  // contains also checks the range, so the array below is read only with valid indexes.
  if (!lordBuffDict.contains(lordLevelStatType, lordLevelStatRatioType)) return 0;
  return lordBuffDict.sum[index(lordLevelStatType)][index(lordLevelStatRatioType)];
}

void LordData::reset() {
  lordMainModelDict.clear();
  lordLevelModelDict.clear();
  reportedMissing.clear();
  // The opponent's list hook goes too and must be set again before the other side's buffs count.
  hooks = Hooks {};
}
