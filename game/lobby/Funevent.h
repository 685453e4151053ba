#pragma once
// The player's records of the three fun events (the duel, the lucky-bag
// board, the kill goals) and the board's reward table row. The duel's
// opponents (FuneventCharModel) are kept by the relation store.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Funevent : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t state { 0 };
  std::int32_t use_ap { 0 };
  std::int32_t use_dia { 0 };
  std::int32_t use_silver { 0 };
  std::int32_t ticket { 0 };
  std::int32_t win { 0 };
  // One character per cumulative reward; "0" marks one not yet taken.
  std::string get_last_reward;
  std::int64_t init_at { 0 };
  std::int32_t get_ap_ticket { 0 };
  std::int32_t get_dia_ticket { 0 };
  std::int32_t get_silver_ticket { 0 };
  std::int32_t remain_retry { 0 };
  std::int32_t daily_win { 0 };
  std::int32_t last_char { 0 };

  static void init();
};

class Funevent2 : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int64_t init_at { 0 };
  std::int32_t use_search { 0 };
  std::int32_t use_enemy { 0 };
  std::int32_t use_gift { 0 };
  std::int32_t small_pocket { 0 };
  std::int32_t big_pocket { 0 };
  std::int32_t search_state { 0 };
  std::int32_t enemy_state { 0 };
  std::int32_t gift_state { 0 };
  std::int32_t last_end { 0 };
  std::int32_t group1_total_quantity { 0 };
  std::int32_t group2_total_quantity { 0 };
  std::int32_t group3_total_quantity { 0 };
  // Comma-separated, one value per board block; above 0 shows its bag.
  std::string block_state;

  static void init();
};

class Funevent3 : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int64_t init_at { 0 };
  std::int32_t cnt_daily1 { 0 };
  std::int32_t get_reward1 { 0 };
  std::int32_t cnt_daily2 { 0 };
  std::int32_t get_reward2 { 0 };
  std::int32_t cnt_daily3 { 0 };
  std::int32_t get_reward3 { 0 };
  std::int32_t cnt_last1 { 0 };
  std::int32_t get_last_reward1 { 0 };
  std::int32_t cnt_last2 { 0 };
  std::int32_t get_last_reward2 { 0 };
  std::int32_t cnt_last3 { 0 };
  std::int32_t get_last_reward3 { 0 };

  static void init();
};

class Funevent2RewardModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t group_id { 0 };
  std::string reward;
  std::int32_t quantity { 0 };

  static void init();
};
