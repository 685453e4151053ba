#pragma once
// An opponent's cards, research levels, puzzles and equipment for the
// battle test tool's PvP log header. The maps are made empty on first use.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "cards/Card.h"
#include "campaign/Puzzle.h"
#include "equipment/Equip.h"
#include "growth/Research.h"

class PVPToolData {
public:
  static std::map<int, std::shared_ptr<Card>>& enemyCardDict();
  static std::map<int, std::shared_ptr<Research>>& enemyResearchDict();
  static std::map<int, std::shared_ptr<Puzzle>>& enemyHavePuzzleDict();
  static std::map<int, std::shared_ptr<Equip>>& EnemyEquipDict();

  static void SetEnemyCardList(const std::optional<std::vector<std::shared_ptr<Card>>>& list,
                               bool isFirst);
  // A card not yet stored gets is_new 10.
  static void SetEnemyCardOne(const std::shared_ptr<Card>& card);
  static std::shared_ptr<Card> GetEnemyCardOne(int cardId, bool checkDeletedFlag);
  static std::vector<std::shared_ptr<Card>> getAllEnemyCardList(bool checkDeletedFlag);

  static void SetEnemyResearchList(
      const std::optional<std::vector<std::shared_ptr<Research>>>& list, bool isFirst);
  // A record of level 0 is ignored.
  static void SetEnemyResearchOne(const std::shared_ptr<Research>& research);
  static std::shared_ptr<Research> GetEnemyResearch(int researchId);

  static void SetEnemyPuzzleList(const std::optional<std::vector<std::shared_ptr<Puzzle>>>& list,
                                 bool isFirst);
  static void SetEnemyPuzzleOne(const std::shared_ptr<Puzzle>& puzzle);
  static std::shared_ptr<Puzzle> GetEnemyPuzzle(int puzzleId);
  static std::vector<std::shared_ptr<Puzzle>> GetEnemyPuzzleList();

  static void SetEnemyEquipList(const std::optional<std::vector<std::shared_ptr<Equip>>>& list,
                                bool isFirst);
  // An id of 0 or less is ignored; a new id gets is_new 10.
  static void SetEnemyEquipOne(const std::shared_ptr<Equip>& equip);
  static std::vector<std::shared_ptr<Equip>> GetAllEnemyEquip();

  static void reset();
};
