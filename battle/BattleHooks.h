#pragma once
// What the battle reads from, and hands to, subsystems built after it: the
// tower and the infinite dungeon (modes), the war and guild stores
// (social), the event stores and the tutorial list (lobby), the pages that
// start battles, and analytics (shell). Their owners fill the slots; an
// empty slot reads as none, 0 or "", and an empty slot that would send a
// request sends nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Response.h"

struct BattleHooks {
  // --- modes: the tower ---
  // TowerLogic::GetTowerEnhancePowerRate of the player's last enhancement;
  // empty: 1.
  std::function<float()> towerEnhanceRate;
  // TowerLogic::getSeqNum: the tower floor being played.
  std::function<int()> towerSeqNum;
  // A tower floor row (TowerLogic::getTowerInfoModel(1, floor)).
  struct TowerFloor {
    int seq { 0 };
    std::string name;
    int map_length { 0 };
    std::string gen_script;
  };
  std::function<std::optional<TowerFloor>(int floor)> towerFloor;
  // The gen_script of the tower boss the player met on that floor; none
  // without the met-boss record or the boss row.
  std::function<std::optional<std::string>(int floor)> metTowerBossScript;
  // TowerLogic::setPlayerTower, setPlayerTowerBossOne, onUpdate.
  std::function<void(const BeanPtr&)> setPlayerTower;
  std::function<void(const BeanPtr&)> setPlayerTowerBossOne;
  std::function<void()> towerOnUpdate;
  // The player's tower record: last_enhance and cur_seq.
  struct TowerProgress {
    int last_enhance { 0 };
    int cur_seq { 0 };
  };
  std::function<std::optional<TowerProgress>()> towerProgress;
  // The tower win's analytics event (its enhancement value depends on the
  // tower table).
  std::function<void()> towerWinAnalytics;
  // Page_Tower::locked = false.
  std::function<void()> towerPageUnlock;
  // --- modes: the infinite dungeon ---
  // InfiniteLogic::doInfiniteEnd(r): r 1 on a win, else 0.
  std::function<void(int result)> infiniteEnd;
  // --- social: war and guild ---
  // PlayerWar::getRealRankPoint of the stored war record.
  std::function<int()> warHonor;
  std::function<void(const BeanPtr&)> setPlayerWar;
  std::function<void(const BeanList&)> setPlayerWarStatList;
  std::function<void()> clearWarStatList;
  std::function<void(const BeanList&)> setOppoRankPlayerList;
  std::function<void()> updateWarMain;
  std::function<void(const BeanPtr&)> setGuild;
  std::function<void(const BeanPtr&)> setPlayerGuild;
  // BattlePage::locked = false.
  std::function<void()> battlePageUnlock;
  // --- lobby: events and tutorials ---
  std::function<void(const BeanPtr&)> setFunevent;
  std::function<void(const BeanPtr&)> setFunevent2;
  std::function<void(const BeanList&)> setPlayerTutorialList;
  // --- campaign: the stage page ---
  // Page_Stage::locked = false.
  std::function<void()> stagePageUnlock;
  // --- campaign: the quest list ---
  // QuestLogic2::doGetQuest2List: reloads the quests, then runs the
  // callback once. Empty: nothing is sent and the callback never runs.
  std::function<void(std::function<void()> callback)> doGetQuest2List;
  // --- shop: the lottery record ---
  std::function<void(const BeanPtr&)> setPlayerGacha;

  static BattleHooks& get();
};

// The result screen and the battle's wave texts, which battle_ui fills.
struct BattleUiHooks {
  using Rewards = std::vector<BeanPtr>;
  // PopupDefenceOver.
  std::function<void()> initGameOver;
  std::function<void(const Rewards& cards)> setCardRewards;
  std::function<void(const Rewards& rewards)> setReward;
  std::function<void(const BeanPtr& reward, int result)> setWarReward;
  std::function<void(const Rewards& rewards)> setTowerReward;
  std::function<void(int result)> showGameOver;
  // DefenceUI: the objective text again and a wave's living against total
  // enemies.
  std::function<void()> showSubmissionText;
  std::function<void(int alive, int total)> setTextWave;

  static BattleUiHooks& get();
};
