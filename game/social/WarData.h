#pragma once
// The PvP war store: the grade and reward tables, the current season, the
// player's current and previous season rows, the war summaries, the
// opponent and top-five lists, the battle log, the season, shield and
// battle-point countdowns, and the change notices the PvP screens follow.
// Filled by the war answers; static, main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "shell/RemainTimer.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankPlayer.h"
#include "social/War.h"
#include "social/WarGrade.h"
#include "social/WarRecord.h"
#include "social/WarReward.h"

class WarData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;

  static engine::OrderedMap<std::int32_t, Ptr<WarGrade>> warGradeDict;
  static engine::OrderedMap<std::int32_t, Ptr<WarReward>> warRewardDict;
  static Ptr<War> war;
  static Ptr<PlayerWar> player_war;
  static Ptr<PlayerWar> player_war_prev;
  static Ptr<PlayerWarStat> player_war_stat;
  static engine::OrderedMap<std::int32_t, Ptr<PlayerWarStat>> playerWarStatDict;
  static List<RankPlayer> playerWarOppoList;
  static List<RankPlayer> playerWarOppoList1_5;
  static std::optional<List<WarRecord>> logList;
  // The season, shield and battle-point refill countdowns.
  static RemainTimer warInfoTimer;
  static RemainTimer battleProtectionTimer;
  static RemainTimer bpTimer;
  static engine::CallbackList<> warMainUpdater;
  // Called with whether a shield is up.
  static engine::CallbackList<bool> battleProtectionInit;

  // --- Setters (the answers' handlers) ---
  static void setWar(Ptr<War> record);
  static void setPlayerWar(Ptr<PlayerWar> playerWar);
  static void setPlayerWarStat(Ptr<PlayerWarStat> stat);
  static void setPlayerWarStatList(const List<PlayerWarStat>& list);
  static void setWarStatOne(Ptr<PlayerWarStat> stat);
  static void ClearWarStatList();
  static void setOppoRankPlayerList(const List<RankPlayer>& list);
  static void setOppoRankPlayerList1_5(const List<RankPlayer>& list);
  static void setLogList(const List<WarRecord>& list);
  // Starts the shield countdown toward `date` and tells the subscribers
  // whether a shield is up.
  static void setBattleProtection(std::int64_t date);
  // Table "war"; a repeated key replaces the earlier row.
  static void setGradeModel(const List<WarGrade>& list);
  static void setRewardModel(const List<WarReward>& list);
  static void clearPlayerWar();

  // --- Queries ---
  static Ptr<WarGrade> getWarGradeModel(std::int32_t grade);
  static Ptr<WarReward> getWarRewardModel(std::int32_t id);
  // Highest grade first.
  static List<WarGrade> getWarGradeList();
  static std::int32_t getWarRewardSize() { return static_cast<std::int32_t>(warRewardDict.size()); }
  static List<PlayerWarStat> getTargetList();
  // The point total at which `grade` begins (0 for grade 1 and for a grade
  // whose lower neighbour the table lacks).
  static std::int32_t getPrevExp(std::int32_t grade);
  // next_point of `grade`; -1 (the top) for a grade the table lacks.
  static std::int32_t getNextExp(std::int32_t grade);
  static bool isMaxGrade(std::int32_t grade) { return getNextExp(grade) == -1; }
  static bool compareGrade(const Ptr<WarGrade>& a, const Ptr<WarGrade>& b);
  static bool compareRank(const Ptr<RankPlayer>& a, const Ptr<RankPlayer>& b) {
    return RankPlayer::byRank(a, b);
  }

  // --- Change notices ---
  static void updateWaeMain() { warMainUpdater.invoke(); }

  static void reset();
};
