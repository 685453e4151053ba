#pragma once
// Stage rows of the master table, the player's try state of one stage and
// the event-stage stamina record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/MonsterInfo.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

enum class CoolTimeType : int {
  None = 0,
  Daily = 1,
  Weekly = 2,
  Monthly = 3,
  Relative = 4,
  Absolute = 5,
  Max = 6
};

class StageModel : public Bean {
public:
  std::int32_t section_id { 0 };
  // 1 files the stage in the main stage table, anything else the second.
  std::int32_t type { 0 };
  std::int32_t defence_type { 0 };
  std::int32_t idx { 0 };
  std::string name;
  std::string desc;
  std::int32_t use_ap { 0 };
  std::int32_t use_instant { 0 };
  std::string image;
  std::string puzzle;
  std::string reward;
  std::string reward_at_first;
  std::string all_reward;
  std::string story;
  std::string story2;
  std::string first_reward;
  std::int32_t npc_main { 0 };
  std::int32_t map_tile { 0 };
  std::int32_t map_length { 0 };
  std::int32_t map_time { 0 };
  std::string clear_cond;
  std::string enemy_castle;
  std::string gen_script;
  // -1: no next stage.
  std::int32_t next_stage { 0 };
  std::int32_t earn_silver { 0 };
  std::string display_reward;
  std::string story_end;
  std::int32_t castle_id { 0 };
  std::string img_map;
  std::string monster;
  std::int32_t req_level { 0 };
  std::int32_t earn_exp { 0 };
  std::vector<std::shared_ptr<RewardItem>> displayRewardList;
  std::vector<MonsterInfo> monsterList;
  std::int32_t point { 0 };
  std::string cool_time_type;
  std::int32_t try_count { 0 };

  static void init();
  void procReward();
  void procMonster();
  std::shared_ptr<RewardItem> getFirstDisplayReward() const;
  std::shared_ptr<RewardItem> GetRewardAtFirst() const;
  std::vector<std::shared_ptr<RewardItem>> GetAllRewards() const;
  std::string GetName() const;
  std::string GetDesc() const;
  // The member named (or numbered) by cool_time_type; None, logged, for
  // any other text.
  CoolTimeType getCoolTimeType() const;
};

class Stage : public Bean {
public:
  std::int32_t section_id { 0 };
  std::int32_t stage_idx { 0 };
  std::int32_t try_count { 0 };
  std::int64_t refresh_try_time { 0 };
  static void init();
};

class PlayerEventStage : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t event_ap { 0 };
  std::int64_t ap_update_at { 0 };
  std::int32_t ap_update_remain { 0 };
  std::int32_t event_point { 0 };
  std::int32_t reward_event_point { 0 };
  std::int32_t reward_event_ap { 0 };
  static void init();
  // Seconds until the next event stamina point; -1 when none is pending.
  void makeRemainTime();
};
