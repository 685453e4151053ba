/*
 * Keeps the research master rows and the player's researches, and derives bonuses, counts and the
 * unlock badge from them. Both kinds of data can arrive in either order: setModel and the player
 * setters each rebuild heldRows, the resolved list that other code reads. Change notices are sent
 * after that rebuild, so listeners see current values. The ids already seen on the research page
 * live in the key-value store as comma-separated text and are compared with what the player's
 * level unlocks.
 */
#include "growth/ResearchData.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "protocol/PlayerData.h"

// One main row per id, which the page lists and the type filter use; the rows of every level are
// in researchLevelDict.
ResearchData::Map<std::int32_t, ResearchData::Ptr> ResearchData::researchDict;
ResearchData::Map<std::int32_t, ResearchData::Map<std::int32_t, ResearchData::Ptr>>
    ResearchData::researchLevelDict;
ResearchData::Map<std::int32_t, std::int32_t> ResearchData::researchMaxLevelDict;
ResearchData::Map<std::int32_t, std::shared_ptr<Research>> ResearchData::playerResearchDict;
engine::CallbackList<> ResearchData::onResearchUpdater;
engine::Delegate<void(std::int32_t)> ResearchData::researchCompleteCallback;
ResearchData::Hooks ResearchData::hooks;
// Derived from playerResearchDict and researchLevelDict; code that changes either must call
// rebuildHeldRows, or the army sums read old values.
std::vector<ResearchRow> ResearchData::heldRows;

// --- Filling ---

void ResearchData::setModel(const std::vector<Ptr>& rows) {
  researchDict.clear();
  researchLevelDict.clear();
  researchMaxLevelDict.clear();
  for (const Ptr& row : rows) {
    if (!row) continue;
    // The first row of an id is its main row; a repeated (id, level)
    // replaces the earlier row in place.
    if (!researchDict.contains(row->id) || (researchDict.at(row->id)->level == row->level))
      researchDict.set(row->id, row);
    researchLevelDict[row->id].set(row->level, row);
    // Keeps a running maximum, so the rows of an id may come in any level order.
    std::int32_t& max = researchMaxLevelDict[row->id];
    max = std::max(max, row->level);
  }
  // The same player levels may now resolve to other rows, and researches that arrived before the
  // table find theirs here.
  rebuildHeldRows();
}

void ResearchData::setResearchList(
    const std::optional<std::vector<std::shared_ptr<Research>>>& list, bool isFirst) {
  // Done before the check for a missing list, so a first load without a list leaves the player
  // with no researches. That path sends no notice.
  if (isFirst) {
    playerResearchDict.clear();
    rebuildHeldRows();
  }
  if (!list) return;
  // Passing false holds back the notice for each entry; listeners are called once, after the whole
  // list is in.
  for (const auto& r : *list) setResearchOne(r, false);
  researchUpdate();
}

void ResearchData::setResearchOne(std::shared_ptr<Research> research, bool update) {
  // A level 0 record is ignored rather than stored, so it does not remove a research already held.
  if (!research || research->level == 0) return;
  // Read before the move below empties the pointer.
  const std::int32_t id = research->research_id;
  playerResearchDict.set(id, std::move(research));
  rebuildHeldRows();
  if (update) researchUpdate();
}

void ResearchData::researchUpdate() {
  onResearchUpdater.invoke();
}

void ResearchData::rebuildHeldRows() {
  heldRows.clear();
  for (const auto& [id, research] : playerResearchDict) {
    // A research whose level has no master row is left out and adds no bonus until a table with
    // that row is set.
    const Ptr row = getResearchModel(id, research->level);
    if (row) heldRows.push_back(ResearchRow { row->value1, row->value2, row->effect });
  }
}

// --- Queries ---

std::shared_ptr<Research> ResearchData::getPlayerResearch(std::int32_t id) {
  const auto* r = playerResearchDict.get(id);
  return r ? *r : nullptr;
}

ResearchData::Ptr ResearchData::getResearchModel(std::int32_t id, std::int32_t level) {
  // Uses get at both steps, so asking for an unknown id does not add an empty entry to the table.
  const auto* levels = researchLevelDict.get(id);
  if (!levels) return nullptr;
  const Ptr* row = levels->get(level);
  return row ? *row : nullptr;
}

std::int32_t ResearchData::getMaxLevel(std::int32_t id) {
  const std::int32_t* max = researchMaxLevelDict.get(id);
  return max ? *max : 0;
}

std::vector<ResearchData::Ptr> ResearchData::researchMainModelList() {
  return researchDict.values();
}

std::vector<ResearchData::Ptr> ResearchData::researchMainModelListByType(std::int32_t type) {
  std::vector<Ptr> out;
  for (const auto& [id, row] : researchDict)
    if (row->type == type) out.push_back(row);
  return out;
}

std::int32_t ResearchData::getChkLevelResearch(std::int32_t level) {
  std::int32_t n = 0;
  for (const auto& [id, r] : playerResearchDict)
    if (r->level >= level) ++n;
  return n;
}

bool ResearchData::getChkLevelResearchById(std::int32_t id, std::int32_t level) {
  const auto r = getPlayerResearch(id);
  return r && r->level >= level;
}

std::int32_t ResearchData::getChkMaxLevelResearch() {
  std::int32_t n = 0;
  // An id without master rows has a maximum of 0, so any positive level of it counts as reached.
  for (const auto& [id, r] : playerResearchDict)
    if (r->level >= getMaxLevel(id)) ++n;
  return n;
}

std::int32_t ResearchData::getTotalResearchLevel() {
  std::int32_t sum = 0;
  for (const auto& [id, r] : playerResearchDict) sum += r->level;
  return sum;
}

std::int32_t ResearchData::getMaxLevelAllResearch() {
  std::int32_t max = 0;
  for (const auto& [id, r] : playerResearchDict) max = std::max(max, r->level);
  return max;
}

// Sums the player's skill bonuses per kind, then picks one sum for the given skill. With two held
// researches for fireballRatio of effect 5 and 3, a skill with the image "fireball_small" gets 8.
float ResearchData::getRatioByResearch(const SkillModel& skill) {
  float fireball = 0, lightning = 0, fallrock = 0, blizzard = 0, heal = 0;
  const std::int32_t count = static_cast<std::int32_t>(researchDict.size());
  // Walks the ids from 1 to the number of main rows, so research ids must run from 1 without gaps.
  for (std::int32_t r = 1; r <= count; ++r) {
    const auto mine = getPlayerResearch(r);
    if (!mine) continue;
    const Ptr row = getResearchModel(r, mine->level);
    if (!row || row->value1 != "skill") continue;
    const std::string& key = row->value2;
    if (key == "fireballRatio")
      fireball += row->effect;
    else if (key == "lightningRatio")
      lightning += row->effect;
    else if (key == "fallrockRatio")
      fallrock += row->effect;
    else if (key == "blizzardRatio")
      blizzard += row->effect;
    else if (key == "healRatio")
      heal += row->effect;
  }
  // The image decides first; the skill's type is looked at only if no image name matches.
  const std::string& image = skill.image;
  if (image == "blizzard") return blizzard;
  if (image == "fallrock_small" || image == "fallrock_normal" || image == "fallrock_big")
    return fallrock;
  if (image == "fireball" || image == "fireball_small" || image == "fireball_big") return fireball;
  if (image == "lightning" || image == "lightning_small" || image == "lightning_big")
    return lightning;
  // These images end with 0 before the heal test, even if their type is a heal.
  if (image == "doll_bomb" || image == "magic_shield" || image == "magic_shield_reform" ||
      image == "scarecrow" || image == "scarecrow_big")
    return 0;
  const auto isHeal = [](const std::string& t) { return t == "heal" || t == "heal_dot"; };
  // The heal sum is given once, also when both types are heals.
  return isHeal(skill.type) || isHeal(skill.type2) ? heal : 0;
}

std::vector<std::int32_t> ResearchData::unlockedIds(std::int32_t type, std::int32_t playerLevel) {
  std::vector<std::int32_t> out;
  for (const auto& [id, main] : researchDict) {
    if (type >= 0 && main->type != type) continue;
    // The requirement is read from the level 0 row, not the main row, so an id without a level 0
    // row is not unlocked here. A requirement of 12 is met at player level 12.
    const Ptr first = getResearchModel(id, 0);
    if (first && playerLevel >= first->req_level) out.push_back(id);
  }
  return out;
}

bool ResearchData::canOpenResearch(std::int32_t type) {
  const auto player = PlayerData::get();
  if (!player) return false;
  const std::vector<std::int32_t> seen = getCheckedResearchId();
  // One unlocked id missing from the seen list is enough.
  for (std::int32_t id : unlockedIds(type, player->level))
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) return true;
  return false;
}

std::vector<std::int32_t> ResearchData::getCheckedResearchId() {
  const std::string text = engine::KeyValueStore::current().getString(checkResearchKey);
  std::vector<std::int32_t> out;
  // The view points into text, which therefore has to stay alive and unchanged through the loop.
  // Pieces that are not numbers are dropped, and empty text gives an empty list.
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (auto id = engine::numbers::parseInt(rest.substr(0, comma))) out.push_back(*id);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

void ResearchData::addCheckedResearchId(std::int32_t type) {
  // Starts from the stored list, so marking one tab keeps the ids seen on the others. With 3 and 7
  // stored and 7 and 9 unlocked, the text becomes "3,7,9".
  std::vector<std::int32_t> seen = getCheckedResearchId();
  const auto player = PlayerData::get();
  // Without a player nothing is written and the stored list stays as it was.
  if (!player) return;
  for (std::int32_t id : unlockedIds(type, player->level))
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
  std::string text;
  for (std::size_t i = 0; i < seen.size(); ++i) text += (i ? "," : "") + std::to_string(seen[i]);
  engine::KeyValueStore::current().setString(checkResearchKey, text);
}

// The stored list of seen ids is not touched, so it carries over to the next login.
void ResearchData::reset() {
  researchDict.clear();
  researchLevelDict.clear();
  researchMaxLevelDict.clear();
  playerResearchDict.clear();
  onResearchUpdater.clear();
  researchCompleteCallback = {};
  hooks = Hooks {};
  heldRows.clear();
}
