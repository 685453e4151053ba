#pragma once
// The infinite dungeons' request service: starts a run's wave battles and
// hands the battle its inputs, reports each wave's end, closes a run with
// or without its rewards, clears floors instantly, refreshes and unlocks
// the buff set and claims the ranking rewards. Each answer is stored in
// InfiniteData and the common stores. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/Bean.h"
#include "protocol/Response.h"

class InfiniteLogic {
public:
  using Action = std::function<void()>;

  static Action callbackUnlock;
  static Action callbackMain;
  static Action callbackPoint;
  static Action callbackRankReward;
  static Action callbackPrevInfo;
  static std::int32_t selectFloor;
  static bool goNextFloor;
  static bool prevInfoPopupOpen;
  static bool loseRepeat;
  static bool all_wave_clear;
  static Action refreshBufGroupCallback;
  static std::shared_ptr<InfiniteInfoModel> currInfInfoModel;
  static Action callbackEnterInfPopup;

  // The quest conditions a wave end reports.
  static const std::vector<std::string>& waveEndQuests();

  // --- Requests ---
  static void reqInfiniteStart(bool first);
  static void doInfiniteEnd(int result);
  static void doInfiniteExit(int getReward, int numWave);
  static void doInfiniteExitLose(int numWave);
  // Stores the floor of selectFloor for the result popup first.
  static void doInstant(int count);
  static void refreshBufGroup(Action callback);
  static void reqBuf3Unlock(Action callback);
  static void doGetRankReward(int type, const std::string& infkey, Action callback);
  static void reqInfiniteJoin();
  static void doInfiniteMain(Action callback);
  static void doGetPointReward(int rewardID, Action callback);
  static void doPrevInfo();
  static void setInfInfoModel(std::shared_ptr<InfiniteInfoModel> model) {
    currInfInfoModel = std::move(model);
  }

  // --- Answers ---
  static void InfiniteStarted(Response& res);
  static void infiniteEndLoaded(Response& res);
  static void InfiniteExitLoaded(Response& res);
  static void doInstantLoaded(Response& res);
  static void loadedRefreshBufGroup(Response& res);
  static void Buf3Unlocked(Response& res);
  static void doGetRankRewardLoaded(Response& res);
  static void InfiniteJoined(Response& res);
  static void InfiniteMainLoaded(Response& res);
  static void GetPointRewarded(Response& res);
  static void PrevInfoLoaded(Response& res);

  // The boss wave's script and pool id: the second ","-field of a
  // gen_script containing "boss"; none when it is missing or no number.
  static std::optional<std::int32_t> bossScriptId(const std::string& genScript);
  // A won wave's rewards: one per "equip_list" record, then the
  // "reward_item_list" records; newEquipName is set when a piece's name
  // is one the player holds none of. A lost wave's: the reward items.
  static std::vector<BeanPtr> waveRewards(const ResponseData& data, bool won, bool& newEquipName);

  static void reset();
};
