/*
 * Registers how the smaller infinite master rows are decoded, one init per row type. Each init
 * pairs the names used in the data with the members that receive them, so renaming a member is
 * harmless while changing a quoted name breaks the match. The rows hold plain values, and apart
 * from the buff set's name lookup there is no logic here.
 */
#include "modes/infinite/InfiniteTableRows.h"

#include "shell/L.h"

void InfiniteBufGroupModel::init() {
  using M = InfiniteBufGroupModel;
  Bean::setBeanFieldData<M>("infiniteBufGroupModel",
                            { Bean::field("id", &M::id), Bean::field("name", &M::name),
                              Bean::field("buf_id_list", &M::buf_id_list) });
}

// The stored name is a text key. When no text exists for it the key itself is shown, so the result
// is empty only if the key or its text is.
std::string InfiniteBufGroupModel::GetName() const {
  return L::get(name).value_or(name);
}

void InfiniteBufCharModel::init() {
  using M = InfiniteBufCharModel;
  Bean::setBeanFieldData<M>("infiniteBufCharModel",
                            { Bean::field("id", &M::id), Bean::field("idx", &M::idx),
                              Bean::field("card_id", &M::card_id) });
}

void InfiniteGenScriptModel::init() {
  using M = InfiniteGenScriptModel;
  Bean::setBeanFieldData<M>(
      "infiniteGenScriptModel",
      { Bean::field("id", &M::id), Bean::field("gen_script", &M::gen_script) });
}

void InfiniteMonsterModel::init() {
  using M = InfiniteMonsterModel;
  Bean::setBeanFieldData<M>("infiniteMonsterModel",
                            { Bean::field("id", &M::id), Bean::field("idx", &M::idx),
                              Bean::field("card_id", &M::card_id) });
}

void InfinitePointRewardModel::init() {
  using M = InfinitePointRewardModel;
  Bean::setBeanFieldData<M>("infinitePointRewardModel",
                            { Bean::field("id", &M::id), Bean::field("need_point", &M::need_point),
                              Bean::field("reward_point", &M::reward_point) });
}

// The popup selects these rows by type and tests the guild's rank against both ends inclusively.
// Brackets of one type should therefore not overlap: with 1 to 3 and 3 to 10, rank 3 would open
// both.
void InfiniteRewardModel::init() {
  using M = InfiniteRewardModel;
  Bean::setBeanFieldData<M>(
      "infiniteRewardModel",
      { Bean::field("id", &M::id), Bean::field("type", &M::type),
        Bean::field("rank_start", &M::rank_start), Bean::field("rank_End", &M::rank_End),
        Bean::field("whetstone", &M::whetstone), Bean::field("silver", &M::silver) });
}
