/*
 * Keeps master rows and player records of collections and puzzles in static maps, and answers
 * progress questions by joining the two on their keys. install wires the table setters, the login
 * takers and the function slots through which puzzles and quests reach this store. Loads fill the
 * maps and then signal the puzzle listeners; the getters only read. Progress totals walk the
 * master rows, so a player record without a master row does not count.
 */
#include "cards/CollectionData.h"

#include "campaign/Quest2Data.h"
#include "cards/CardLogic.h"
#include "protocol/GameData.h"
#include "protocol/TableDispatch.h"
#include "title/GameServer.h"

CollectionData::Map<int, CollectionData::Ptr<PuzzleModel>> CollectionData::puzzleDict;
CollectionData::Map<int, CollectionData::Ptr<Puzzle>> CollectionData::havePuzzleDict;
CollectionData::Map<std::string, CollectionData::Map<int, CollectionData::Ptr<CollectionModel>>>
    CollectionData::collectionDict;
CollectionData::Map<std::string, CollectionData::Map<int, CollectionData::Ptr<Collection>>>
    CollectionData::haveCollectionDict;
engine::CallbackList<> CollectionData::onPuzzleUpdater;
engine::CallbackList<> CollectionData::onCollectionCardUpdater;

namespace {

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> listOf(const ResponseData::Value& part) {
  // A part that is not a bean list gives no list at all, which the setters treat differently from
  // an empty one.
  auto* list = std::get_if<BeanList>(&part);
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<T>> rows;
  for (const auto& b : *list)
    if (auto t = std::dynamic_pointer_cast<T>(b)) rows.push_back(std::move(t));
  return rows;
}

// Chapter 1000 belongs to both kinds here, so its puzzles are listed under each.
bool inKindList(int kind, int chapter) {
  if (kind == 1) return chapter <= 1000;
  if (kind == 2) return chapter >= 1000;
  return true;
}

// Here chapter 1000 belongs to kind 2 alone, so the totals of kinds 1 and 2 never count a puzzle
// twice.
bool inKindCount(int kind, int chapter) {
  if (kind == 1) return chapter < 1000;
  if (kind == 2) return chapter >= 1000;
  return true;
}

// A puzzle without a player record counts as not done.
bool puzzleDone(int id) {
  auto p = CollectionData::getPlayerPuzzle(id);
  return p && p->new_chk > 0;
}

const CollectionData::Map<int, CollectionData::Ptr<CollectionModel>>* cardRows() {
  return CollectionData::collectionDict.get("card");
}

}  // namespace

void CollectionData::install() {
  GameData::addRegistration("collections", [] {
    Collection::init();
    CollectionModel::init();
  });
  TableDispatch::addSetter<CollectionModel>("collection", "collectionModel_list",
                                            &CollectionData::setCollectionModel);
  TableDispatch::addSetter<PuzzleModel>("puzzle", "puzzleModel_list",
                                        &CollectionData::setPuzzleModel);
  GameServer::setUserDataTaker("puzzle_list", [](const ResponseData::Value& part) {
    // The true flag makes a login load replace the old records instead of merging into them.
    setPuzzleList(listOf<Puzzle>(part), true);
  });
  GameServer::setUserDataTaker("collection_list", [](const ResponseData::Value& part) {
    // A login load clears the collection checks still out.
    CardLogic::clearCollectionChecks();
    setCollectionList(listOf<Collection>(part), true);
  });
  Puzzle::hooks.puzzleModel = &CollectionData::getPuzzle;
  Puzzle::hooks.playerPuzzle = &CollectionData::getPlayerPuzzle;
  Puzzle::hooks.doChkCompletePuzzle = &CardLogic::doChkCompletePuzzle;
  QuestReachSources& r = Quest2Data::reachSources;
  r.puzzleNewCount = &CollectionData::getPuzzleTotalCount;
  r.puzzleNewChk = &CollectionData::getPuzzleCompleteChk;
  r.puzzleComplete = &CollectionData::getPuzzleCompleteChk;
  r.collectionRewardCount = &CollectionData::getCollectionCardCompleteCount;
}

// Drops the listeners as well as the data, so screens must subscribe again afterwards.
void CollectionData::reset() {
  puzzleDict.clear();
  havePuzzleDict.clear();
  collectionDict.clear();
  haveCollectionDict.clear();
  onPuzzleUpdater.clear();
  onCollectionCardUpdater.clear();
}

void CollectionData::setCollectionModel(const List<CollectionModel>& list) {
  collectionDict.clear();
  for (const auto& row : list) {
    if (!row) continue;
    // Splits the member text now, because getMemberIds only returns what prepare stored.
    row->prepare();
    // The outer map is keyed by type and the inner by idx, so equal idx values of different types
    // do not collide.
    collectionDict[row->type].set(row->idx, row);
  }
}

void CollectionData::setPuzzleModel(const List<PuzzleModel>& list) {
  puzzleDict.clear();
  for (const auto& row : list)
    if (row) puzzleDict.set(row->id, row);
}

void CollectionData::setCollectionList(const std::optional<List<Collection>>& list, bool isFirst) {
  if (isFirst) haveCollectionDict.clear();
  // With no list, a first load still leaves the map empty, but the listeners are not told.
  if (!list) return;
  // Each record is stored silently, so the listeners run once for the whole list.
  for (const auto& c : *list) setCollectionOne(c, false);
  puzzleUpdate();
}

void CollectionData::setCollectionOne(Ptr<Collection> collection, bool update) {
  if (!collection) return;
  haveCollectionDict[collection->type].set(collection->idx, collection);
  if (update) puzzleUpdate();
}

void CollectionData::setPuzzleList(const std::optional<List<Puzzle>>& list, bool isFirst) {
  if (isFirst) havePuzzleDict.clear();
  if (!list) return;
  for (const auto& p : *list) setPuzzleOne(p, false);
  puzzleUpdate();
}

void CollectionData::setPuzzleOne(Ptr<Puzzle> puzzle, bool update) {
  if (!puzzle) return;
  // Keyed by puzzle_id, the same id that keys the master rows, which is what lets puzzleDone match
  // the two.
  havePuzzleDict.set(puzzle->puzzle_id, puzzle);
  if (update) puzzleUpdate();
}

void CollectionData::puzzleUpdate() {
  onPuzzleUpdater.invoke();
}

std::optional<CollectionData::List<CollectionModel>> CollectionData::cardCollectionModelList(
    const std::string& type) {
  auto* rows = collectionDict.get(type);
  // A type that is present but has no rows gives the same answer as an unknown type.
  if (!rows || rows->empty()) return std::nullopt;
  return rows->values();
}

CollectionData::Ptr<CollectionModel> CollectionData::getCollectionModel(const std::string& type,
                                                                        int idx) {
  auto* rows = collectionDict.get(type);
  auto* row = rows ? rows->get(idx) : nullptr;
  return row ? *row : nullptr;
}

CollectionData::Ptr<Collection> CollectionData::getCollection(const std::string& type, int idx) {
  auto* rows = haveCollectionDict.get(type);
  auto* row = rows ? rows->get(idx) : nullptr;
  return row ? *row : nullptr;
}

CollectionData::List<PuzzleModel> CollectionData::puzzleModelList() {
  return puzzleDict.values();
}

CollectionData::List<PuzzleModel> CollectionData::puzzleModelListType(int kind) {
  List<PuzzleModel> out;
  for (const auto& [id, row] : puzzleDict)
    if (inKindList(kind, row->chapter)) out.push_back(row);
  return out;
}

CollectionData::Ptr<PuzzleModel> CollectionData::getPuzzle(int puzzleId) {
  auto* row = puzzleDict.get(puzzleId);
  return row ? *row : nullptr;
}

CollectionData::Ptr<Puzzle> CollectionData::getPlayerPuzzle(int puzzleId) {
  auto* row = havePuzzleDict.get(puzzleId);
  return row ? *row : nullptr;
}

CollectionData::List<Puzzle> CollectionData::getPuzzleList() {
  return havePuzzleDict.values();
}

bool CollectionData::canGetCollectionReward() {
  if (auto* rows = cardRows())
    for (const auto& [idx, row] : *rows)
      if (auto c = getCollection("card", idx); c && c->chk_reward == 1) return true;
  return false;
}

int CollectionData::getCollectionCardCompleteCount() {
  int n = 0;
  if (auto* rows = cardRows())
    for (const auto& [idx, row] : *rows)
      if (auto c = getCollection("card", idx); c && c->chk_reward > 0) ++n;
  return n;
}

int CollectionData::getCollectionCardTotalPer() {
  auto* rows = cardRows();
  if (!rows) return 0;
  int total = 0;
  int collected = 0;
  for (const auto& [idx, row] : *rows) {
    total += row->getMaxCount();
    // A set adds all its members or nothing; partly filled sets do not raise the percentage.
    if (auto c = getCollection("card", idx); c && c->chk_reward >= 2)
      collected += row->getMaxCount();
  }
  if (total == 0) return 0;
  // Sets of 3 and 5 members with only the first rewarded give 3 / 8, cut from 37.5 to 37.
  return static_cast<int>(static_cast<float>(collected) / static_cast<float>(total) * 100.0f);
}

int CollectionData::getPuzzleTotalCount() {
  int n = 0;
  for (const auto& [id, row] : puzzleDict)
    if (puzzleDone(id)) ++n;
  return n;
}

bool CollectionData::getPuzzleCompleteChk(int id) {
  return puzzleDone(id);
}

namespace {

// Shared by the percentage and the "done/total" text, so both rest on the same rows.
std::pair<int, int> puzzleDoneTotal(int kind) {
  int done = 0;
  int total = 0;
  for (const auto& [id, row] : CollectionData::puzzleDict) {
    if (!inKindCount(kind, row->chapter)) continue;
    ++total;
    if (puzzleDone(id)) ++done;
  }
  return { done, total };
}

}  // namespace

int CollectionData::getPuzzleTotalPerCent(int kind) {
  const auto [done, total] = puzzleDoneTotal(kind);
  // Multiplying first keeps the integer division useful: 2 of 3 gives 200 / 3 = 66. No puzzles of
  // the kind gives 0 instead of a division by zero.
  return total == 0 ? 0 : done * 100 / total;
}

std::string CollectionData::getPuzzleTotalPer(int kind) {
  const auto [done, total] = puzzleDoneTotal(kind);
  return std::to_string(done) + "/" + std::to_string(total);
}

CollectionData::Ptr<Puzzle> CollectionData::getCompletePuzzle() {
  // Returns the first record in map order whose new_chk is exactly 1; higher values count as done
  // elsewhere but are passed over here.
  for (const auto& [id, p] : havePuzzleDict)
    if (p->new_chk == 1) return p;
  return nullptr;
}
