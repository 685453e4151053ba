#pragma once
// What the reward screens (the item-get overlay and the reward popups) read
// from subsystems that land later. Each owner fills its slots in its
// install; an empty slot reads as "nothing there".

#include <functional>
#include <optional>
#include <string>

// What the overlay reads of a tower boss master row.
struct TowerBossRow {
  int id { 0 };
  std::string image;
  // The number of puzzle pieces.
  int piece { 0 };
};

struct RewardScreenHooks {
  // modes: TowerLogic::getTowerBoss; none without a row of that id.
  std::function<std::optional<TowerBossRow>(int bossId)> towerBoss;
  // modes: the puzzle_data of TowerLogic::getPlayerTowerBossbyBossID (one
  // digit per piece); none while the player has no record of the boss.
  std::function<std::optional<std::string>(int bossId)> playerTowerBossPuzzle;
  // modes: PlayerTowerBoss::setPuzzle(index, 1) on that record. Called
  // only with an index below the boss's piece count.
  std::function<void(int bossId, int index)> setPlayerTowerBossPuzzle;
  // social: WarGrade::GetName of WarData::getWarGradeModel; none without
  // a grade row.
  std::function<std::optional<std::string>(int grade)> warGradeName;
  // campaign: QuestLogic2::onAfterQuestUpdate, the quest list's pending
  // refresh and completion callback. Empty: nothing runs.
  std::function<void()> onAfterQuestUpdate;

  static RewardScreenHooks& get();
  // Runs onAfterQuestUpdate when it is filled.
  static void afterQuestUpdate();
};
