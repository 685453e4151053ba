#pragma once
// The tower's store and request service: the five tower tables, the
// player's tower state and met bosses, the countdown to the next reset, the
// floor of the battle being started; the lookups and sums the page,
// widgets, battle and reward screens read; the tower actions of the page;
// and the change notice its listeners follow. Static, main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "modes/tower/PlayerTower.h"
#include "modes/tower/PlayerTowerBoss.h"
#include "modes/tower/TowerBoss.h"
#include "modes/tower/TowerEnhanceNum.h"
#include "modes/tower/TowerInfoModel.h"
#include "modes/tower/TowerModel.h"
#include "modes/tower/TowerNpcModel.h"
#include "protocol/Response.h"
#include "rewards/RewardItem.h"
#include "shell/RemainTimer.h"

class TowerLogic {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  using Action = std::function<void()>;

  static constexpr std::int32_t STATUS_NONE = 0;
  static constexpr std::int32_t STATUS_PREFARE = 1;
  static constexpr std::int32_t STATUS_IN = 2;
  static constexpr std::int32_t STATUS_DEFEAT = 3;
  static constexpr std::int32_t STATUS_WIN = 4;
  static constexpr std::int32_t STATUS_DELAY = 5;

  static std::map<std::int32_t, Ptr<TowerModel>> towerDic;
  static std::map<std::int32_t, std::map<std::int32_t, Ptr<TowerInfoModel>>> towerInfoDic;
  static std::map<std::int32_t, Ptr<TowerNpcModel>> towerNpcDic;
  static std::map<std::int32_t, Ptr<TowerBoss>> towerBossDic;
  static std::map<std::int32_t, Ptr<TowerEnhanceNum>> towerEnhanceNumDic;
  static Ptr<PlayerTower> playerTower;
  static std::map<std::int32_t, Ptr<PlayerTowerBoss>> playerTowerBossDic;
  // The same records by floor, for those standing on one.
  static std::map<std::int32_t, Ptr<PlayerTowerBoss>> encountTowerBossDic;
  static std::int64_t initAt;
  static RemainTimer towerTimer;
  static engine::CallbackList<> onCallBack;
  // Set by the tower page while it is shown.
  static std::function<void(int floor)> onSlotCallBack;
  static std::function<void(bool recentre)> updateCallBack;
  static bool isSkip;
  static std::vector<std::shared_ptr<RewardItem>> rewardListParam;
  static std::int32_t seqNum;
  static Action towerInitAtClearCallback;
  static Action towerBossRewardCallback;
  // The silver and medal sums by tower and level, worked out once per load
  // of the floors and levels.
  struct Sums {
    std::int32_t silver { 0 };
    std::int32_t medals { 0 };
  };
  static std::map<std::pair<std::int32_t, std::int32_t>, Sums> sumsByLevel;

  // --- Tables (table "tower"); each load replaces its map ---
  static void initTowerModel(const List<TowerModel>& list);
  static void initTowerNpcModel(const List<TowerNpcModel>& list);
  static void initTowerInfo(const List<TowerInfoModel>& list);
  static void setTowerBoss(const List<TowerBoss>& list);
  static void SetTowerEnhanceNum(const std::optional<List<TowerEnhanceNum>>& list);
  // The enemy lists of tower 1's floors (after the card table is loaded).
  static void procMonster();

  // --- Player records ---
  static void setPlayerTower(Ptr<PlayerTower> newData, bool noCallback);
  static void setPlayerTowerBoss(const List<PlayerTowerBoss>& list);
  static void setPlayerTowerBossOne(Ptr<PlayerTowerBoss> data);
  static void onUpdate();

  // --- Queries; an absent key gives none or the stated default ---
  static Ptr<TowerModel> getTowerModel(std::int32_t id);
  static Ptr<TowerNpcModel> getTowerNpcModel(std::int32_t id);
  static Ptr<TowerInfoModel> getTowerInfoModel(std::int32_t id, std::int32_t seq);
  // Highest floor first; empty for a tower without floors.
  static List<TowerInfoModel> getTowerInfoList(std::int32_t id);
  static bool compareSeq(const Ptr<TowerInfoModel>& a, const Ptr<TowerInfoModel>& b);
  static Ptr<TowerBoss> getTowerBoss(std::int32_t id);
  static Ptr<PlayerTowerBoss> getPlayerTowerBossbyFloor(std::int32_t floor);
  static Ptr<PlayerTowerBoss> getPlayerTowerBossbyBossID(std::int32_t bossID);
  static Ptr<TowerEnhanceNum> GetTowerEnhanceNum(std::int32_t id);
  // 0 for an absent level.
  static float GetTowerEnhancePowerRate(std::int32_t id);
  static float GetPowerRateToPercent(std::int32_t id);
  // 1 for an absent level.
  static float GetTowerEnhanceReward0Rate(std::int32_t id);
  static float GetTowerEnhanceReward1Rate(std::int32_t id);
  // None for an empty difficulty table.
  static std::optional<std::int32_t> GetMinTowerEnhance();
  static std::optional<std::int32_t> GetMaxTowerEnhance();
  // Each floor's share cut to a whole number before it is added; 0 for a
  // level absent from the table.
  static std::int32_t GetAllAmountReward0InTower(std::int32_t id, std::int32_t enhance);
  static std::int32_t GetAllAmountReward1InTower(std::int32_t id, std::int32_t enhance);
  static std::int32_t getSeqNum() { return seqNum; }
  static float getTowerEnhance();

  // --- Actions ---
  static void doTowerJoinNew(std::int32_t lastEnhance, bool initSeq);
  static void doTowerInit();
  static void doTowerInitAtClear(Action callback);
  static void doTowerReward();
  static void doTowerNpc(std::int32_t id);
  static void doTowerBossReward(std::int32_t bossId, Action callback);
  static void doTowerLoadSkip();
  static void doTowerLoad();
  // The older join: asks whether to skip the first floors when it can.
  static void doTowerJoin();
  static void doTowerStart(std::int32_t seq);
  static void alertTowerStart();
  static void SkipPopup();

  // --- Answers ---
  static void joinLoaded(Response& res);
  static void initLoaded(Response& res);
  static void initLoadedAtClear(Response& res);
  static void rewardLoaded(Response& res);
  static void npcLoaded(Response& res);
  static void loadedTowerBossReward(Response& res);

  static void reset();
};
