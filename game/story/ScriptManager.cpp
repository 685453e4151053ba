/*
 * Sorts script lines by their type number into separate pools and hands them out again. Most
 * requests draw one line at random from a pool, while gift lines are looked up by index. The pools
 * are optional and made on demand, so each getter copes with one that does not exist yet.
 */
#include "cards/ScriptManager.h"

#include "engine/core/Random.h"
#include "growth/ScriptModel.h"

namespace {

ScriptManager::Line pick(const std::optional<std::vector<ScriptManager::Line>>& list) {
  // Returning null here also avoids drawing from an empty range.
  if (!list || list->empty()) return nullptr;
  const int i = engine::Random::current().range(0, static_cast<int>(list->size()));
  return (*list)[static_cast<std::size_t>(i)];
}

}  // namespace

void ScriptManager::init() {
  for (auto* list :
       { &normalList, &normalLevelList, &inspireList, &mainDialogList, &towerDialogList })
    if (!*list) list->emplace();
  if (!giftDict) giftDict.emplace();
}

void ScriptManager::addScript(const Line& script) {
  if (!script) return;
  init();
  switch (script->type) {
    case 1:
      normalList->push_back(script);
      break;
    case 2:
      normalLevelList->push_back(script);
      break;
    case 3:
      giftDict->set(script->idx, script);
      break;
    case 4:
      inspireList->push_back(script);
      break;
    case 5:
      mainDialogList->push_back(script);
      break;
    case 6:
      towerDialogList->push_back(script);
      break;
    default:
      // A line of any other type is dropped silently.
      break;
  }
}

void ScriptManager::clear() {
  *this = ScriptManager();
  // The fresh manager is given empty pools again at once.
  init();
}

ScriptManager::Line ScriptManager::getGiftDialog(std::int32_t level) const {
  if (!giftDict) return nullptr;
  // The level must equal a gift line's idx exactly; there is no fallback to a lower one.
  const Line* line = giftDict->get(level);
  return line ? *line : nullptr;
}

ScriptManager::Line ScriptManager::getInspireMsg(std::int32_t /*cardId*/) const {
  return pick(inspireList);
}

// Pools all plain lines with the level lines already reached, then draws once. With three plain
// lines and level lines for 5 and 10, level 7 draws from four.
ScriptManager::Line ScriptManager::getNormalMsg(std::int32_t /*cardId*/, std::int32_t level) const {
  std::vector<Line> candidates = normalList.value_or(std::vector<Line> {});
  if (normalLevelList)
    for (const Line& line : *normalLevelList)
      if (line->req_level <= level) candidates.push_back(line);
  return pick(candidates);
}

std::string ScriptManager::getMainDialogMsg() const {
  const Line line = pick(mainDialogList);
  return line ? line->dialog : std::string();
}

ScriptManager::Line ScriptManager::getMainDialogScriptModel() const {
  return pick(mainDialogList);
}

std::string ScriptManager::getTowerDialogMsg() const {
  const Line line = pick(towerDialogList);
  return line ? line->dialog : std::string();
}
