/*
 * Ties the keys of four records, three player records and one reward record, to the members of
 * their classes. Each init hands Bean a record name and a list pairing every key with a member
 * pointer, and shares no state with the others. The strings are what incoming data is matched by,
 * so a member can be renamed freely while a changed string breaks the match.
 */
#include "lobby/Funevent.h"

void Funevent::init() {
  using F = Funevent;
  Bean::setBeanFieldData<F>(
      "funevent",
      { Bean::field("player_id", &F::player_id), Bean::field("state", &F::state),
        Bean::field("use_ap", &F::use_ap), Bean::field("use_dia", &F::use_dia),
        Bean::field("use_silver", &F::use_silver), Bean::field("ticket", &F::ticket),
        Bean::field("win", &F::win), Bean::field("get_last_reward", &F::get_last_reward),
        Bean::field("init_at", &F::init_at), Bean::field("get_ap_ticket", &F::get_ap_ticket),
        Bean::field("get_dia_ticket", &F::get_dia_ticket),
        Bean::field("get_silver_ticket", &F::get_silver_ticket),
        Bean::field("remain_retry", &F::remain_retry), Bean::field("daily_win", &F::daily_win),
        Bean::field("last_char", &F::last_char) });
}

// The search, enemy and gift parts each have a use and a state field, and the three group totals
// are separate fields, not an array; another group would need its own member and its own entry
// here.
void Funevent2::init() {
  using F = Funevent2;
  Bean::setBeanFieldData<F>(
      "funevent2",
      { Bean::field("player_id", &F::player_id), Bean::field("init_at", &F::init_at),
        Bean::field("use_search", &F::use_search), Bean::field("use_enemy", &F::use_enemy),
        Bean::field("use_gift", &F::use_gift), Bean::field("small_pocket", &F::small_pocket),
        Bean::field("big_pocket", &F::big_pocket), Bean::field("search_state", &F::search_state),
        Bean::field("enemy_state", &F::enemy_state), Bean::field("gift_state", &F::gift_state),
        Bean::field("last_end", &F::last_end),
        Bean::field("group1_total_quantity", &F::group1_total_quantity),
        Bean::field("group2_total_quantity", &F::group2_total_quantity),
        Bean::field("group3_total_quantity", &F::group3_total_quantity),
        Bean::field("block_state", &F::block_state) });
}

// Counters and reward fields come in numbered pairs, 1 to 3 for the daily set and again for the
// last set. Each number must match between key and member, since a swapped pair of the same type
// would still compile.
void Funevent3::init() {
  using F = Funevent3;
  Bean::setBeanFieldData<F>(
      "funevent3",
      { Bean::field("player_id", &F::player_id), Bean::field("init_at", &F::init_at),
        Bean::field("cnt_daily1", &F::cnt_daily1), Bean::field("get_reward1", &F::get_reward1),
        Bean::field("cnt_daily2", &F::cnt_daily2), Bean::field("get_reward2", &F::get_reward2),
        Bean::field("cnt_daily3", &F::cnt_daily3), Bean::field("get_reward3", &F::get_reward3),
        Bean::field("cnt_last1", &F::cnt_last1),
        Bean::field("get_last_reward1", &F::get_last_reward1),
        Bean::field("cnt_last2", &F::cnt_last2),
        Bean::field("get_last_reward2", &F::get_last_reward2),
        Bean::field("cnt_last3", &F::cnt_last3),
        Bean::field("get_last_reward3", &F::get_last_reward3) });
}

// This record name has capitals inside it, unlike the three above, and must be kept exactly as
// spelled.
void Funevent2RewardModel::init() {
  using F = Funevent2RewardModel;
  Bean::setBeanFieldData<F>(
      "funevent2RewardModel",
      { Bean::field("id", &F::id), Bean::field("group_id", &F::group_id),
        Bean::field("reward", &F::reward), Bean::field("quantity", &F::quantity) });
}
