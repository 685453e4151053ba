/*
 * Keeps an opponent's cards, research, puzzles and equipment in four process-wide maps keyed by
 * id. Each list setter optionally empties its map and then stores the records one by one through
 * the single setter, which holds the rules on what is accepted. The getters hand out the stored
 * shared objects, not copies, and reset empties all four maps between set-ups.
 */
#include "tools/PVPToolData.h"

// The reference is to the store itself, so a caller can change it directly. Being local to the
// function, the map exists before any use, even during static initialisation.
std::map<int, std::shared_ptr<Card>>& PVPToolData::enemyCardDict() {
  static std::map<int, std::shared_ptr<Card>> dict;
  return dict;
}
std::map<int, std::shared_ptr<Research>>& PVPToolData::enemyResearchDict() {
  static std::map<int, std::shared_ptr<Research>> dict;
  return dict;
}
std::map<int, std::shared_ptr<Puzzle>>& PVPToolData::enemyHavePuzzleDict() {
  static std::map<int, std::shared_ptr<Puzzle>> dict;
  return dict;
}
std::map<int, std::shared_ptr<Equip>>& PVPToolData::EnemyEquipDict() {
  static std::map<int, std::shared_ptr<Equip>> dict;
  return dict;
}

void PVPToolData::SetEnemyCardList(const std::optional<std::vector<std::shared_ptr<Card>>>& list,
                                   bool isFirst) {
  // Clearing comes before the test for a missing list: a first call without a list leaves the
  // store empty, while a later one changes nothing.
  if (isFirst) enemyCardDict().clear();
  if (!list) return;
  for (const auto& card : *list) SetEnemyCardOne(card);
}

void PVPToolData::SetEnemyCardOne(const std::shared_ptr<Card>& card) {
  if (!card) return;
  auto& dict = enemyCardDict();
  // Has to run before the assignment below, after which the id would be found. The mark is set on
  // the caller's own object; a card that replaces a stored one keeps its is_new as given.
  if (!dict.contains(card->card_id)) card->is_new = 10;
  dict[card->card_id] = card;
}

std::shared_ptr<Card> PVPToolData::GetEnemyCardOne(int cardId, bool checkDeletedFlag) {
  const auto& dict = enemyCardDict();
  const auto it = dict.find(cardId);
  if (it == dict.end() || !it->second) return nullptr;
  // Deleted cards are hidden only on request; they stay in the map.
  if (checkDeletedFlag && it->second->is_deleted == 1) return nullptr;
  return it->second;
}

std::vector<std::shared_ptr<Card>> PVPToolData::getAllEnemyCardList(bool checkDeletedFlag) {
  std::vector<std::shared_ptr<Card>> out;
  // Goes through GetEnemyCardOne so that both share one rule for null and deleted cards. The
  // result is in ascending card id.
  for (const auto& [id, card] : enemyCardDict())
    if (auto c = GetEnemyCardOne(id, checkDeletedFlag)) out.push_back(std::move(c));
  return out;
}

void PVPToolData::SetEnemyResearchList(
    const std::optional<std::vector<std::shared_ptr<Research>>>& list, bool isFirst) {
  if (isFirst) enemyResearchDict().clear();
  if (!list) return;
  for (const auto& r : *list) SetEnemyResearchOne(r);
}

void PVPToolData::SetEnemyResearchOne(const std::shared_ptr<Research>& research) {
  // A level 0 record does not remove an earlier one: after level 3, a level 0 for the same id
  // leaves 3 stored.
  if (!research || research->level == 0) return;
  enemyResearchDict()[research->research_id] = research;
}

std::shared_ptr<Research> PVPToolData::GetEnemyResearch(int researchId) {
  const auto& dict = enemyResearchDict();
  // find is used because operator[] would add an empty entry for an unknown id.
  const auto it = dict.find(researchId);
  return it == dict.end() ? nullptr : it->second;
}

void PVPToolData::SetEnemyPuzzleList(
    const std::optional<std::vector<std::shared_ptr<Puzzle>>>& list, bool isFirst) {
  if (isFirst) enemyHavePuzzleDict().clear();
  if (!list) return;
  for (const auto& p : *list) SetEnemyPuzzleOne(p);
}

void PVPToolData::SetEnemyPuzzleOne(const std::shared_ptr<Puzzle>& puzzle) {
  // A later puzzle with the same id replaces the earlier one.
  if (puzzle) enemyHavePuzzleDict()[puzzle->puzzle_id] = puzzle;
}

std::shared_ptr<Puzzle> PVPToolData::GetEnemyPuzzle(int puzzleId) {
  const auto& dict = enemyHavePuzzleDict();
  const auto it = dict.find(puzzleId);
  return it == dict.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Puzzle>> PVPToolData::GetEnemyPuzzleList() {
  std::vector<std::shared_ptr<Puzzle>> out;
  for (const auto& [id, p] : enemyHavePuzzleDict()) out.push_back(p);
  return out;
}

void PVPToolData::SetEnemyEquipList(const std::optional<std::vector<std::shared_ptr<Equip>>>& list,
                                    bool isFirst) {
  if (isFirst) EnemyEquipDict().clear();
  if (!list) return;
  for (const auto& e : *list) SetEnemyEquipOne(e);
}

void PVPToolData::SetEnemyEquipOne(const std::shared_ptr<Equip>& equip) {
  // The key is the piece's own id, not equip_id, so two pieces with equip_id 5 and ids 1 and 2 are
  // both kept.
  if (!equip || equip->id <= 0) return;
  auto& dict = EnemyEquipDict();
  if (!dict.contains(equip->id)) equip->is_new = 10;
  dict[equip->id] = equip;
}

std::vector<std::shared_ptr<Equip>> PVPToolData::GetAllEnemyEquip() {
  std::vector<std::shared_ptr<Equip>> out;
  for (const auto& [id, e] : EnemyEquipDict()) out.push_back(e);
  return out;
}

// Records still held elsewhere by shared pointer outlive this.
void PVPToolData::reset() {
  enemyCardDict().clear();
  enemyResearchDict().clear();
  enemyHavePuzzleDict().clear();
  EnemyEquipDict().clear();
}
