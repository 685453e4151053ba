#pragma once
// The player's tower state (record "player_tower"): the run's status,
// difficulty and floors, keys and battle money, the NPC buffs on offer and
// taken, the next reset, and the names of the tower ranking's leaders
// (a nested "rank_item_list"). Built on it: the buff lines and the offer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "modes/tower/TowerNpcModel.h"
#include "protocol/Bean.h"
#include "social/RankItem.h"

class PlayerTower : public Bean {
public:
  std::int32_t status { 0 };
  std::int32_t start { 0 };
  std::int32_t last_seq { 0 };
  std::int32_t cur_seq { 0 };
  std::int32_t key_point { 0 };
  std::int32_t reward_chk { 0 };
  std::int32_t money { 0 };
  std::int32_t org_money { 0 };
  std::int64_t init_at { 0 };
  std::int64_t ladder { 0 };
  std::int32_t npc_count { 0 };
  // id*value entries separated by ",".
  std::string select_npc;
  std::int32_t buf1_type { 0 };
  float buf1_value { 0 };
  std::int32_t buf2_type { 0 };
  float buf2_value { 0 };
  std::int32_t buf3_type { 0 };
  float buf3_value { 0 };
  std::int32_t buf4_type { 0 };
  float buf4_value { 0 };
  std::int32_t buf5_type { 0 };
  float buf5_value { 0 };
  std::int32_t buf6_type { 0 };
  float buf6_value { 0 };
  std::int32_t result_type { 0 };
  float result_value { 0 };
  std::int32_t clear { 0 };
  std::string reward;
  std::int32_t last_enhance { 0 };

  // --- Not part of the record ---
  std::map<std::int32_t, std::shared_ptr<RankItem>> listRankItemDict;
  std::optional<std::vector<std::string>> bufList;
  // The offer by its place (1, 2, 3 ...). Each place holds its own copy of
  // the NPC row with the offered value in tempValue, so an NPC offered
  // twice shows each value.
  std::map<std::int32_t, std::shared_ptr<TowerNpcModel>> towerSelectDic;

  bool setData(engine::xml::Node element) override;

  void setItemList(const std::vector<std::shared_ptr<RankItem>>& list);
  void setOne(std::shared_ptr<RankItem> item);
  std::shared_ptr<RankItem> getItemOne(std::int32_t rank) const;
  // By rank, lowest first.
  std::vector<std::shared_ptr<RankItem>> getItemList() const;
  // The leader's name as another player's text among the game's own tags;
  // empty when the rank has no row.
  std::string getRankName(std::int32_t rank) const;

  void makeBufStr();
  // The NPC row's desc with "$0" as the value in per cent; empty without
  // the row.
  static std::string getBufStrDetail(std::int32_t bufId, float bValue);
  // None when there are no lines.
  std::optional<std::queue<std::string>> getBufListToQueue() const;
  void makeSelectNpc();

  // The floor after the last one cleared: cur_seq + 1, with a negative
  // cur_seq read as 0 and the sum kept inside an int.
  std::int32_t nextSeq() const;

  // The value of buff k (1 to 6); 0 outside.
  float bufValue(int k) const;

  static void init();
};
