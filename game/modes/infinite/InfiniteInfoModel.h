#pragma once
// The master row of one infinite-dungeon floor (table "infinite", list
// "infiniteInfoModel_list"). Seq 1 to 999 are the material dungeon's
// floors, 1001 and above the level-up dungeon's (shown as seq - 1000).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/MonsterInfo.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class InfiniteInfoModel : public Bean {
public:
  std::int32_t seq { 0 };
  std::string name;
  // Blank-separated card*level*count entries; the first entry's card is
  // the boss of a boss wave.
  std::string monster;
  // Keys one run costs.
  std::int32_t use_key { 0 };
  std::int32_t map_tile { 0 };
  std::int32_t map_length { 0 };
  // Battle seconds of wave 1; 0 or less keeps the battle's own clock.
  std::int32_t map_time { 0 };
  std::int32_t enemy_castle { 0 };
  // "boss,<id>" names the boss spawn script and monster pool.
  std::string gen_script;
  std::int32_t wave { 0 };
  std::int32_t infinite_point { 0 };
  // Blank-separated compact reward codes shown on the entry screens.
  std::string reward;
  std::string gen_pool_id_list;
  std::string mon_pool_id_list;
  float enhance_wave1 { 0 };
  float enhance_wave2 { 0 };
  float enhance_wave3 { 0 };
  float enhance_wave4 { 0 };
  float enhance_wave5 { 0 };

  // --- Built by the client ---
  std::vector<MonsterInfo> monsterList;
  std::vector<std::shared_ptr<RewardItem>> displayRewardList;

  static void init();

  // Material (999 and below) against level-up for every single test.
  static bool isMaterial(std::int32_t seq) { return seq <= 999; }

  // The localised name, or the key itself without a text.
  std::string GetName() const;
  void procMonster();
  // An empty reward text keeps the list; an unreadable code is logged and
  // left out.
  void procReward();
};
