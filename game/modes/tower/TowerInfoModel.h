#pragma once
// One floor of a tower (list "towerInfoModel_list"): its battle map and
// spawn script, its enemies, and the money, medals and silver it gives.

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/MonsterInfo.h"
#include "protocol/Bean.h"

class TowerInfoModel : public Bean {
public:
  using MonsterInfo = ::MonsterInfo;

  std::int32_t tower_id { 0 };
  std::int32_t seq { 0 };
  // "boss": the battle uses the spawn script of the boss met on the floor.
  std::string name;
  // Blank-separated card*level*count entries; a value holding "||" means
  // no enemies.
  std::string monster;
  std::int32_t npc_type { 0 };
  std::int32_t npc_id { 0 };
  std::int32_t map_tile { 0 };
  std::int32_t map_length { 0 };
  std::int32_t enemy_castle { 0 };
  std::string gen_script;
  std::int32_t money { 0 };
  std::int32_t medal { 0 };
  std::int32_t silver { 0 };

  // Not part of the record: built from `monster` by procMonster.
  std::vector<MonsterInfo> monsterList;

  void procMonster();

  static void init();
};
