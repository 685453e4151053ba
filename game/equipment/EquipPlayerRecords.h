#pragma once
// The player's forge records: production slots, owned materials, the
// opened-slot counts and the smiths' levels.

#include <cstdint>
#include <memory>

#include "protocol/Bean.h"

class RewardItem;

class Produce : public Bean {
public:
  // Kind (0 weapon, 1 armor, 2 accessory) times 100 plus the slot number.
  std::int32_t produce_id { 0 };
  std::int64_t start_time { 0 };
  std::int64_t reward_time { 0 };
  std::int32_t reward_count { 0 };

  static void init();
};

class PlayerEquipMaterial : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t material_id { 0 };
  std::int32_t count { 0 };
  // What the answer has just granted.
  std::int32_t reward_count { 0 };

  static void init();
  std::shared_ptr<RewardItem> getRewardItem() const;
};

class PlayerProduceCount : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t count_weapon { 0 };
  std::int32_t count_armor { 0 };
  std::int32_t count_accessory { 0 };
  std::int32_t max_weapon { 0 };
  std::int32_t max_armor { 0 };
  std::int32_t max_accessory { 0 };

  static void init();
};

class PlayerSmith : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t smith_id { 0 };
  std::int32_t level { 0 };

  static void init();
};
