#pragma once
// The lord master tables (the lord rows and their level rows) and every
// query over them: the sorted lord list, level rows, the lord points a
// lord's levels cost, the buff texts, and the lord buff sums the battle
// units and card screens apply to an army's stats. Static, main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cards/ArmyModel.h"
#include "engine/core/OrderedMap.h"
#include "growth/PlayerLord.h"
#include "rewards/RewardItem.h"

// The lord buff table of one army: a sum per (stat type, ratio type). A
// fixed table, so that the per-unit sums of a battle allocate nothing.
struct LordBuffDict {
  static constexpr std::size_t kStats = 7;
  static constexpr std::size_t kRatios = 3;
  std::array<std::array<float, kRatios>, kStats> sum {};
  std::array<std::array<bool, kRatios>, kStats> has {};

  void add(LordLevelStatType stat, LordLevelStatRatioType ratio, float value);
  bool contains(LordLevelStatType stat, LordLevelStatRatioType ratio) const;
  bool empty() const;
};

class LordData {
public:
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;

  static Map<std::int32_t, std::shared_ptr<LordMainModel>> lordMainModelDict;
  static Map<std::int32_t, Map<std::int32_t, std::shared_ptr<LordLevelModel>>> lordLevelModelDict;

  // Each clears its table and files the rows (a repeated key replaces the
  // earlier row in place), parsing the rows' names once.
  static void setLordMainModels(const std::vector<std::shared_ptr<LordMainModel>>& data);
  static void setLordLevelModels(const std::vector<std::shared_ptr<LordLevelModel>>& data);

  static std::vector<std::shared_ptr<LordMainModel>> getLordMainModelsSortedList();
  static std::shared_ptr<LordMainModel> getLordMainModel(std::int32_t lordId);
  static std::shared_ptr<LordLevelModel> getLordLevelModel(std::int32_t lordId,
                                                           std::int32_t lordLevel);
  // "LordPoint" 0 with the lord-point cost of the lord's levels below lordLevel.
  static RewardItem getTotalLordPointForLevelup(std::int32_t lordId, std::int32_t lordLevel);
  // Every level's buff line, the current one marked; empty without rows.
  static std::string getAllBuffDesc(std::int32_t lordId, std::int32_t lordLevel);

  // The sums of the open lords that cover the army: the player's when
  // isLeft, else the opponent's (none without the battle's list).
  static LordBuffDict getLordBuffDict(const ArmyModel& model, bool isLeft);
  static float getLordBuff(const LordBuffDict& lordBuffDict, LordLevelStatType lordLevelStatType,
                           LordLevelStatRatioType lordLevelStatRatioType);

  // What the battle fills: the opponent's lords of a PvP battle
  // (InterDefence.oppoPlayerLordList); empty, or null, means no opponent lord.
  struct Hooks {
    std::function<const std::vector<std::shared_ptr<PlayerLord>>*()> oppoPlayerLordList;
  };
  static Hooks hooks;

  static void reset();

private:
  static void addLord(LordBuffDict& dict, const ArmyModel& model, const PlayerLord& lord);
  static bool covers(const LordMainModel& main, const ArmyModel& model);
  // Open lords lacking a row already reported in this load (lord, level).
  static std::set<std::pair<std::int32_t, std::int32_t>> reportedMissing;
};
