#pragma once
// The store of the sets the player completes: card collections (master rows
// and the player's records) and chapter puzzles (the campaign's records,
// kept and counted here). Filled from the master tables and answers; it
// sends no request itself. Never instantiated.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/Puzzle.h"
#include "cards/Collection.h"
#include "cards/CollectionModel.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"

class CollectionData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;

  static Map<int, Ptr<PuzzleModel>> puzzleDict;
  static Map<int, Ptr<Puzzle>> havePuzzleDict;
  static Map<std::string, Map<int, Ptr<CollectionModel>>> collectionDict;
  static Map<std::string, Map<int, Ptr<Collection>>> haveCollectionDict;
  static engine::CallbackList<> onPuzzleUpdater;
  static engine::CallbackList<> onCollectionCardUpdater;

  // Records, table setters, login takers and the puzzle slots.
  static void install();
  static void reset();

  // A repeated key replaces the earlier row in place.
  static void setCollectionModel(const List<CollectionModel>& list);
  static void setPuzzleModel(const List<PuzzleModel>& list);
  static void setCollectionList(const std::optional<List<Collection>>& list, bool isFirst);
  static void setCollectionOne(Ptr<Collection> collection, bool update);
  static void setPuzzleList(const std::optional<List<Puzzle>>& list, bool isFirst);
  static void setPuzzleOne(Ptr<Puzzle> puzzle, bool update);
  static void puzzleUpdate();

  // None when the type has no rows.
  static std::optional<List<CollectionModel>> cardCollectionModelList(const std::string& type);
  static Ptr<CollectionModel> getCollectionModel(const std::string& type, int idx);
  static Ptr<Collection> getCollection(const std::string& type, int idx);
  static List<PuzzleModel> puzzleModelList();
  // Kind 1: chapter up to 1000; kind 2: from 1000; other: all.
  static List<PuzzleModel> puzzleModelListType(int kind);
  static Ptr<PuzzleModel> getPuzzle(int puzzleId);
  static Ptr<Puzzle> getPlayerPuzzle(int puzzleId);
  static List<Puzzle> getPuzzleList();

  static bool canGetCollectionReward();
  static int getCollectionCardCompleteCount();
  static int getCollectionCardTotalPer();
  static int getPuzzleTotalCount();
  static bool getPuzzleCompleteChk(int id);
  // Counts take kind 1 below chapter 1000 and kind 2 from 1000.
  static int getPuzzleTotalPerCent(int kind);
  static std::string getPuzzleTotalPer(int kind);
  static Ptr<Puzzle> getCompletePuzzle();
};
