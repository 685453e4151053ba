/*
 * Splits the offered-area texts of the record into area rows and reward texts. getCurModelList
 * empties dictReward and refills it through makeList, so the getAreaReward that takes an id
 * answers from the last build and finds nothing before the first. The overload without an id
 * splits the running expedition's text itself and needs no earlier call. Rows come from
 * hooks.searchModel, which has to be set before the list is built.
 */
#include "modes/expedition/PlayerSearch.h"

#include <string_view>

#include "engine/io/Numbers.h"
#include "shell/ClientTime.h"
#include "shell/Log.h"

PlayerSearch::Hooks PlayerSearch::hooks;

namespace {

// The text before the first "," and the text between it and the next.
std::pair<std::string_view, std::string_view> areaParts(std::string_view text) {
  // "7,50,9" gives "7" and "50"; without a comma the whole text is the id and the reward is empty.
  // Both views point into the caller's text and must not outlive it.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return { text, {} };
  std::string_view rest = text.substr(comma + 1);
  return { text.substr(0, comma), rest.substr(0, rest.find(',')) };
}

}  // namespace

void PlayerSearch::init() {
  using M = PlayerSearch;
  Bean::setBeanFieldData<M>(
      "player_search",
      { Bean::field("level", &M::level), Bean::field("exp", &M::exp),
        Bean::field("search_count", &M::search_count),
        Bean::field("search_area1", &M::search_area1),
        Bean::field("search_area2", &M::search_area2),
        Bean::field("search_area3", &M::search_area3),
        Bean::field("search_area4", &M::search_area4),
        Bean::field("search_area5", &M::search_area5),
        Bean::field("search_area6", &M::search_area6),
        Bean::field("search_area7", &M::search_area7),
        Bean::field("search_area8", &M::search_area8), Bean::field("army_data", &M::army_data),
        Bean::field("search_max", &M::search_max), Bean::field("area", &M::area),
        Bean::field("status", &M::status), Bean::field("end_at", &M::end_at) });
}

void PlayerSearch::makeRemainTime() {
  update_remain = end_at < 1 ? 0 : ClientTime::getRemainTime(end_at);
}

BeanList PlayerSearch::getCurModelList() {
  dictReward.clear();
  BeanList list;
  for (const std::string* areaText : { &search_area1, &search_area2, &search_area3, &search_area4,
                                       &search_area5, &search_area6, &search_area7, &search_area8 })
    makeList(*areaText, list);
  return list;
}

void PlayerSearch::makeList(const std::string& areaText, BeanList& list) {
  if (areaText.empty()) return;
  const auto [idText, reward] = areaParts(areaText);
  const auto id = engine::numbers::parseInt(idText);
  if (!id) {
    Log::w("[PlayerSearch] area \"" + areaText + "\" has no area id");
    return;
  }
  // The first text for an id wins: a repeat neither replaces the reward nor adds a second row.
  if (dictReward.contains(*id)) return;
  // Stored before the row lookup, so an area without a row still has its reward text.
  dictReward[*id] = std::string(reward);
  if (!hooks.searchModel) return;
  if (BeanPtr row = hooks.searchModel(*id)) list.push_back(std::move(row));
}

std::optional<std::string> PlayerSearch::getAreaReward(std::int32_t searchId) const {
  // No value means the area was not in the last build; an empty string means it was listed without
  // a reward.
  const auto it = dictReward.find(searchId);
  if (it == dictReward.end()) return std::nullopt;
  return it->second;
}

std::string PlayerSearch::getAreaReward() const {
  if (area.empty()) return std::string();
  return std::string(areaParts(area).second);
}
