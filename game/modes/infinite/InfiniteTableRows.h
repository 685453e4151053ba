#pragma once
// The smaller master rows of the table "infinite": buff sets, buff card
// pools, spawn scripts, monster pools, point reward steps and ranking
// reward brackets.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

// One buff set (list "infiniteBufGroupModel_list").
class InfiniteBufGroupModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  // Comma-separated buff ids in display order.
  std::string buf_id_list;

  static void init();
  // The localised name, or the key itself without a text.
  std::string GetName() const;
};

// One card of a "card" buff's pool (list "infiniteBufCharModel_list").
class InfiniteBufCharModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t idx { 0 };
  std::int32_t card_id { 0 };

  static void init();
};

// One enemy spawn script (list "infiniteGenScriptModel_list").
class InfiniteGenScriptModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string gen_script;

  static void init();
};

// One slot of a monster pool that spawn scripts name (list
// "infiniteMonsterModel_list").
class InfiniteMonsterModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t idx { 0 };
  std::int32_t card_id { 0 };

  static void init();
};

// One step of the weekly point rewards (list
// "infinitePointRewardModel_list").
class InfinitePointRewardModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t need_point { 0 };
  // Whetstones granted.
  std::int32_t reward_point { 0 };

  static void init();
};

// One ranking reward bracket (list "infiniteRewardModel_list").
class InfiniteRewardModel : public Bean {
public:
  std::int32_t id { 0 };
  // 1 weekly, 2 monthly.
  std::int32_t type { 0 };
  std::int32_t rank_start { 0 };
  // Inclusive.
  std::int32_t rank_End { 0 };
  std::int32_t whetstone { 0 };
  std::int32_t silver { 0 };

  static void init();
};
