#pragma once
// The player's side of the purchase state: buy counts, pass states, taken
// level rewards, the stock of limited event packs and a OneStore
// transaction reference.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class PlayerBuy : public Bean {
public:
  std::string key;  // the offer's code
  std::int32_t count { 0 };
  static void init();
};

class PlayerIap : public Bean {
public:
  std::string key;
  std::int32_t left { 0 };
  std::int32_t cash { 0 };
  std::int32_t possible { 0 };
  std::int64_t buy_at { 0 };
  std::int32_t get_count { 0 };
  std::int64_t next_get_at { 0 };
  // Never sent filled: left out of the decoded fields.
  std::int32_t ap { 0 };
  std::int32_t silver { 0 };
  static void init();
};

class PlayerLevelReward : public Bean {
public:
  std::int32_t reward_id { 0 };
  std::int32_t level { 0 };
  std::int64_t reward_at { 0 };
  static void init();
};

class EventPack : public Bean {
public:
  std::int32_t id { 0 };
  std::string key;
  std::int32_t remain { 0 };
  static void init();
};

class OneStoreTID : public Bean {
public:
  std::int32_t player_id { 0 };
  std::string tid;
  std::string product_id;
  static void init();
};
