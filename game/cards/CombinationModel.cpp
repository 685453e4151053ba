/*
 * Turns one combination row into its member ids, its level and its effect text. The member
 * questions all go through getCardIds, which parses card_ids on each call, and getLevel divides
 * the sum from getTotalCardGrade by the member count. Grades are looked up in CardData at the time
 * of the call, so a level follows the player's cards without any refresh here.
 */
#include "cards/CombinationModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cards/CardData.h"
#include "engine/io/Numbers.h"
#include "shell/L.h"

namespace {

// General decimal form with at most seven significant digits.
std::string general(float v) {
  char buf[32];
  // The g format drops trailing zeros, so 2.0 prints as "2" and 12.5 as "12.5".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace

void CombinationModel::init() {
  Bean::setBeanFieldData<CombinationModel>(
      "combinationModel", { Bean::field("id", &CombinationModel::id),
                            Bean::field("card_ids", &CombinationModel::card_ids),
                            Bean::field("skill_id", &CombinationModel::skill_id) });
}

std::vector<int> CombinationModel::getCardIds() const {
  std::vector<int> out;
  std::size_t start = 0;
  // The last piece has no "_" after it and runs to the end of the string; start then moves past
  // the size and ends the loop. "12_x_15" gives 12 and 15.
  while (start <= card_ids.size()) {
    std::size_t bar = card_ids.find('_', start);
    if (bar == std::string::npos) bar = card_ids.size();
    if (auto v = engine::numbers::parseInt(std::string_view(card_ids).substr(start, bar - start)))
      out.push_back(*v);
    start = bar + 1;
  }
  return out;
}

bool CombinationModel::hasCard(int cardId) const {
  const auto ids = getCardIds();
  return std::find(ids.begin(), ids.end(), cardId) != ids.end();
}

// True when there are no readable members, since none is missing then.
bool CombinationModel::activeCombination(const std::vector<int>& ids) const {
  for (int member : getCardIds())
    if (std::find(ids.begin(), ids.end(), member) == ids.end()) return false;
  return true;
}

int CombinationModel::getTotalCardGrade(bool isMax) const {
  int sum = 0;
  for (int member : getCardIds()) {
    if (isMax) {
      if (auto model = CardData::getModel(member))
        sum += CardData::GetCardMaxGrade(model->getType());
    } else if (auto card = CardData::get(member, true)) {
      // A member that is not held adds nothing here but still counts in getLevel's divisor, so it
      // pulls the level down.
      sum += card->grade;
    }
  }
  return sum;
}

int CombinationModel::getLevel(bool isMax) const {
  const int sum = getTotalCardGrade(isMax);
  const auto members = static_cast<int>(getCardIds().size());
  if (sum < 1 || members == 0) return 0;
  // Rounds down: grades 3, 2 and 2 sum to 7, and 7 / 3 gives level 2.
  return sum / members;
}

std::optional<std::string> CombinationModel::getName() const {
  return L::get("combination_name_" + std::to_string(id));
}

std::string CombinationModel::getInfo(int level) const {
  auto skill = CardData::getSkillModel(skill_id, 0);
  if (!skill) return {};
  const std::string key = "combination_info_" + std::to_string(id);
  if (skill->awake == 1) return L::get(key, { std::to_string(level) }).value_or("");
  // A base strictly between 0 and 1 keeps decimals in the text; any other effect number is cut to
  // a whole one.
  const bool small = skill->base_num > 0.0f && skill->base_num < 1.0f;
  const float n = skill->getEffectNumType(level, small);
  float value;
  if (small) {
    const float m = std::nearbyintf(n * 10.0f);  // the default rounding: half to even
    const float e = skill->image == "Invincible" ? 100.0f : 10.0f;
    // With n = 0.25, n * 10 is 2.5, which rounds to the even 2 and shows as 0.2; 0.46 rounds to 5
    // and shows as 0.5.
    value = static_cast<float>(static_cast<int>(e * (m / 10.0f))) / e;
  } else {
    value = static_cast<float>(static_cast<int>(n));
  }
  // Scales by 100 and cuts after two decimals: 0.125 shows as 12.5.
  const float per =
      static_cast<float>(static_cast<int>(skill->getPerNum(level) * 1000.0f / 10.0f * 100.0f)) /
      100.0f;
  return L::get(key, { general(value), general(per) }).value_or("");
}
