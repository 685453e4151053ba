/*
 * Holds the relation and gift master tables and the player's gifts in static maps, and answers
 * lookups from them. Each table setter empties its table and refills it, skipping null rows, so a
 * second delivery replaces the first. The login steps run on filled tables: procRelation has each
 * step resolve its gifts and the final step of its type through the lookups here, and procScript
 * deals the lines out to the cards. Player gifts are merged through setGiftOne, which also writes
 * the "new" marks to the key-value store, where they outlive both the maps and reset.
 */
#include "growth/RelationData.h"

#include <algorithm>

#include "cards/CardData.h"
#include "engine/io/KeyValueStore.h"

RelationData::Map<std::int32_t, RelationData::Ptr<GiftModel>> RelationData::giftModelDict;
// Copy of the values of giftModelDict for scans by group; it has to be taken again whenever the
// dict changes.
RelationData::List<GiftModel> RelationData::giftModelList;
RelationData::Map<std::int32_t, RelationData::Ptr<GiftGroupModel>> RelationData::giftGroupModelDict;
RelationData::List<GiftGroupModel> RelationData::giftGroupModelList;
RelationData::Map<std::string, RelationData::Map<std::int32_t, RelationData::Ptr<RelationModel>>>
    RelationData::relationModelDict;
// This and scriptList have no value until their setter runs, which the login steps read as "not
// delivered"; an empty delivery gives an empty list instead.
std::optional<RelationData::List<RelationModel>> RelationData::relationList;
std::optional<RelationData::List<ScriptModel>> RelationData::scriptList;
RelationData::Map<std::int32_t, RelationData::Ptr<Gift>> RelationData::giftDict;
// Per type, the row delivered last, which is the highest level only if the table comes in
// ascending order.
RelationData::Map<std::string, RelationData::Ptr<RelationModel>>
    RelationData::relationLastModelDict;
engine::CallbackList<> RelationData::giftUpdater;
RelationData::Map<std::int32_t, RelationData::Ptr<EpisodeModel>> RelationData::episodeDict;
RelationData::Map<std::int32_t,
                  RelationData::Map<std::int32_t, RelationData::Ptr<RelationLevelModelNew>>>
    RelationData::relationLevelModelNewDict;
RelationData::Map<std::int32_t, RelationData::Ptr<FuneventCharModel>>
    RelationData::funeventCharDict;
RelationData::Hooks RelationData::hooks;

namespace {

// Setting, reading and deleting a mark all build the key here, so they agree: gift 12 is stored
// under "gift_12". Changing the prefix would orphan the marks already on the device.
std::string giftKey(std::int32_t id) {
  return "gift_" + std::to_string(id);
}

}  // namespace

// --- Tables ---

void RelationData::setGiftModel(const List<GiftModel>& list) {
  giftModelDict.clear();
  for (const auto& row : list)
    if (row) giftModelDict.set(row->id, row);
  // Taken from the dict rather than from the input, so repeated ids and null rows do not reach the
  // list.
  giftModelList = giftModelDict.values();
}

void RelationData::setGiftGroupModel(const List<GiftGroupModel>& list) {
  giftGroupModelDict.clear();
  for (const auto& row : list)
    if (row) giftGroupModelDict.set(row->id, row);
  giftGroupModelList = giftGroupModelDict.values();
}

void RelationData::setRelationModel(const List<RelationModel>& list) {
  relationModelDict.clear();
  relationLastModelDict.clear();
  relationList.emplace();
  for (const auto& row : list) {
    if (!row) continue;
    // The [] access creates the inner map on the first row of a type; the lookups use get instead
    // and treat a missing type as null.
    auto& byLevel = relationModelDict[row->type];
    // A repeated (type, level) has to be exchanged in both the list and the map. The list goes
    // first, because *old still names the row to look for; once it is overwritten, the old row
    // could no longer be found.
    if (Ptr<RelationModel>* old = byLevel.get(row->level)) {
      std::replace(relationList->begin(), relationList->end(), *old, row);
      *old = row;
    } else {
      byLevel.set(row->level, row);
      relationList->push_back(row);
    }
    relationLastModelDict.set(row->type, row);
  }
}

// The outer key is the level and the inner key the grade, the same order
// getRelationLevelIncRateData reads them in.
void RelationData::setRelationLevelModel(const List<RelationLevelModelNew>& list) {
  relationLevelModelNewDict.clear();
  for (const auto& row : list)
    if (row) relationLevelModelNewDict[row->level].set(row->grade, row);
}

void RelationData::setScriptModel(const List<ScriptModel>& list) {
  scriptList.emplace();
  for (const auto& row : list)
    if (row) scriptList->push_back(row);
}

void RelationData::setEpisodeModel(const List<EpisodeModel>& list) {
  episodeDict.clear();
  for (const auto& row : list)
    if (row) episodeDict.set(row->id, row);
}

void RelationData::setFuneventCharModel(const List<FuneventCharModel>& list) {
  funeventCharDict.clear();
  for (const auto& row : list)
    if (row) funeventCharDict.insert(row->id, row);
}

// --- Login preparation ---

void RelationData::procRelation() {
  // The gift table must be filled before this runs: procReqData stores the pointers getGift
  // returns at that moment, and a later setGiftModel does not update them.
  if (!relationList) return;
  for (const auto& row : *relationList) row->procReqData();
}

void RelationData::procScript() {
  // Returning here also leaves the cards' line books as they are, since the reset below comes
  // after the check.
  if (!scriptList || !hooks.addScript) return;
  // Each login files the lines anew: the books start empty, so no line
  // is filed twice.
  for (const Ptr<CardModel>& card : CardData::getAllCardModels())
    if (card) card->scriptMan.reset();
  for (const auto& line : *scriptList) {
    // A line for a card that getModel does not find is passed over and stays only in scriptList.
    const Ptr<CardModel> card = CardData::getModel(line->card_id);
    if (card) hooks.addScript(*card, line);
  }
}

// --- Lookups ---

RelationData::Ptr<GiftModel> RelationData::getGift(std::int32_t id) {
  const auto* row = giftModelDict.get(id);
  return row ? *row : nullptr;
}

RelationData::List<GiftModel> RelationData::getGiftListByGroupId(std::int32_t groupId) {
  List<GiftModel> out;
  for (const auto& row : giftModelList)
    if (row->group_id == groupId) out.push_back(row);
  return out;
}

RelationData::Ptr<GiftGroupModel> RelationData::getGiftGroupModel(std::int32_t groupId) {
  const auto* row = giftGroupModelDict.get(groupId);
  return row ? *row : nullptr;
}

RelationData::Ptr<RelationModel> RelationData::getRelationModel(const std::string& type,
                                                                std::int32_t level) {
  const auto* byLevel = relationModelDict.get(type);
  if (!byLevel) return nullptr;
  const auto* row = byLevel->get(level);
  return row ? *row : nullptr;
}

RelationData::Ptr<RelationModel> RelationData::getRelationModelLast(const std::string& type) {
  const auto* row = relationLastModelDict.get(type);
  return row ? *row : nullptr;
}

float RelationData::getRelationLevelIncRateData(std::int32_t level, std::int32_t grade) {
  // A missing level, a missing grade and a rate of 0 all give 0, so the result does not tell them
  // apart.
  const auto* byGrade = relationLevelModelNewDict.get(level);
  if (!byGrade) return 0;
  const auto* row = byGrade->get(grade);
  return row ? (*row)->inc_rate : 0;
}

// Looks through every level because the map need not be sorted. If grade 2 has rows at levels 1, 2
// and 3 while level 4 has only grade 3, the answer for grade 2 is 3.
std::int32_t RelationData::getMaxRelationLevel(std::int32_t grade) {
  std::int32_t max = 1;
  for (const auto& [level, byGrade] : relationLevelModelNewDict)
    if (byGrade.contains(grade)) max = std::max(max, level);
  return max;
}

RelationData::List<EpisodeModel> RelationData::getEpisodeList() {
  return episodeDict.values();
}

RelationData::Ptr<EpisodeModel> RelationData::getEpisode(std::int32_t id) {
  const auto* row = episodeDict.get(id);
  return row ? *row : nullptr;
}

RelationData::Ptr<FuneventCharModel> RelationData::getFuneventCharModel(std::int32_t id) {
  const auto* row = funeventCharDict.get(id);
  return row ? *row : nullptr;
}

RelationData::Ptr<FuneventCharModel> RelationData::getFuneventCharModelByCardId(
    std::int32_t cardId) {
  // Ids are tried from 1 up to the row count, so the table must number its characters without
  // gaps: three rows need the ids 1, 2 and 3. If several rows share a card, the lowest id wins.
  const std::int32_t n = getFuneventCharCount();
  for (std::int32_t id = 1; id <= n; ++id)
    if (const auto row = getFuneventCharModel(id); row && row->card_id == cardId) return row;
  return nullptr;
}

std::int32_t RelationData::getFuneventCharCount() {
  return static_cast<std::int32_t>(funeventCharDict.size());
}

// --- The player's gifts ---

void RelationData::setGiftList(const List<Gift>& list, bool isFirst) {
  if (isFirst) giftDict.clear();
  for (const auto& gift : list) setGiftOne(gift, isFirst);
}

void RelationData::setGiftOne(Ptr<Gift> gift, bool isFirst) {
  if (!gift) return;
  // Only a rise in the count sets a mark, and the mark is the rise: 3 held and 5 arriving stores
  // 2. An equal or lower count leaves an existing mark alone. The comparison has to come before
  // the held gift is overwritten.
  if (Ptr<Gift>* held = giftDict.get(gift->gift_id)) {
    if (!isFirst && gift->count > (*held)->count)
      setGiftNew(gift->gift_id, gift->count - (*held)->count);
    *held = std::move(gift);
    return;
  }
  // For a gift not held before, the whole count is the rise.
  if (!isFirst) setGiftNew(gift->gift_id, gift->count);
  // The id is copied out first, because the order in which arguments are evaluated is not fixed
  // and the pointer might already be moved from when it is read.
  const std::int32_t id = gift->gift_id;
  giftDict.set(id, std::move(gift));
}

RelationData::Ptr<Gift> RelationData::getGiftOne(std::int32_t giftId) {
  const auto* gift = giftDict.get(giftId);
  return gift ? *gift : nullptr;
}

// Overwrites the earlier mark instead of adding to it, so a rise of 2 followed by a rise of 1
// leaves 1.
void RelationData::setGiftNew(std::int32_t id, std::int32_t count) {
  engine::KeyValueStore::current().setInt(giftKey(id), count);
}

bool RelationData::getGiftNew(std::int32_t id) {
  // A key that was never written or has been deleted reads as 0, hence not new.
  return engine::KeyValueStore::current().getInt(giftKey(id), 0) > 0;
}

void RelationData::deleteGiftNew(std::int32_t id) {
  engine::KeyValueStore::current().deleteKey(giftKey(id));
}

// Group marks go through the gift table, so a marked gift without a master row is not noticed
// here, nor cleared by deleteGiftNewGroup.
bool RelationData::getGiftNewGroup(std::int32_t groupId) {
  for (const auto& gift : getGiftListByGroupId(groupId))
    if (getGiftNew(gift->id)) return true;
  return false;
}

void RelationData::deleteGiftNewGroup(std::int32_t groupId) {
  for (const auto& gift : getGiftListByGroupId(groupId)) deleteGiftNew(gift->id);
}

// Clears memory only; the stored marks remain. The hooks go as well, so addScript must be set
// again before the next procScript.
void RelationData::reset() {
  giftModelDict.clear();
  giftModelList.clear();
  giftGroupModelDict.clear();
  giftGroupModelList.clear();
  relationModelDict.clear();
  relationList.reset();
  scriptList.reset();
  giftDict.clear();
  relationLastModelDict.clear();
  giftUpdater.clear();
  episodeDict.clear();
  relationLevelModelNewDict.clear();
  funeventCharDict.clear();
  hooks = Hooks {};
}
