#pragma once
// The gacha's records: the catalogue rows of the master table "gacha", the
// player's gacha state, the mileage tracks and the extra rewards a draw
// answer carries with their reveal positions.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"

class RewardItem;

enum class POOL_TYPE { card = 0, skill = 1, eventCard = 2, tutorial = 3, reward = 4 };
enum class GACHA_COST_TYPE { cash_item = 0, point = 1, silver = 2 };

// The member a catalogue text names; none for a text that names no member.
std::optional<POOL_TYPE> poolTypeNamed(std::string_view name);
std::optional<GACHA_COST_TYPE> costTypeNamed(std::string_view name);

class GachaModel : public Bean {
public:
  std::int32_t id { 0 };
  // The row a multi-draw twin belongs to; 0 or less for a row of its own.
  std::int32_t add_id { 0 };
  // 1 and 2 mark multi-draw rows; both ask before they are drawn.
  std::int32_t type { 0 };
  std::string pool_type;
  std::int32_t seq { 0 };
  std::string name;
  std::string desc;
  std::string image;
  std::string costType;
  std::int32_t value { 0 };
  std::int32_t free_type { 0 };
  std::int32_t gacha_point { 0 };
  std::string detail_link;

  // The store keeps only rows whose two texts name members, so these read
  // the checked texts; an unchecked row gives card and cash_item.
  POOL_TYPE GetGachaPoolType() const;
  GACHA_COST_TYPE GetGachaCostType() const;
  // The localised text of desc when the table has the key, else desc.
  std::string GetDesc() const;
  // True when detail_link names a server constant.
  bool hasDetail() const;

  static void init();
};

class PlayerGacha : public Bean {
public:
  std::int32_t point1 { 0 };
  std::int32_t free1 { 0 };
  std::int32_t free2 { 0 };
  std::int64_t refresh1_at { 0 };
  std::int64_t refresh2_at { 0 };
  // Seconds left to refresh1_at / refresh2_at (not in the record).
  std::int32_t refresh1_remain { 0 };
  std::int32_t refresh2_remain { 0 };
  std::int32_t reward_point { 0 };
  std::int32_t gacha_point { 0 };
  std::int32_t gacha_point_skill { 0 };
  std::int32_t gacha_point_reward { 0 };
  std::int32_t reward_gacha_point { 0 };
  std::int32_t reward_gacha_point_skill { 0 };
  std::int32_t reward_gacha_point_reward { 0 };
  std::int32_t event_point { 0 };
  std::int32_t reward_event_point { 0 };
  std::int32_t hero_point { 0 };
  std::int32_t next_hero { 0 };

  // A refresh time of 0 leaves its remain field as it was.
  void makeRemainTime();

  static void init();
};

class PlayerGachaMileage : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t mileage_id { 0 };
  std::int32_t point { 0 };

  static void init();
};

class GachaMileageModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::int32_t mileage1 { 0 };
  std::string reward1;
  std::int32_t mileage2 { 0 };
  std::string reward2;
  std::int32_t mileage3 { 0 };
  std::string reward3;
  std::string detail;

  static void init();
};

class HeroMileageModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t card_id { 0 };
  std::int32_t point { 0 };

  static void init();
};

class HeroMileagePointModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::int32_t point { 0 };

  static void init();
};

// A reward that comes with a draw: the duplicate of a drawn card turned
// into its grade's reward ("Card"), or a reward of the reward pool.
class GachaReward : public Bean {
public:
  std::int32_t card_id { 0 };
  std::string type;
  std::int32_t id { 0 };
  std::int32_t amount { 0 };
  // Reveal positions: blank-separated tokens, a count or "position_count".
  std::string gacha_code;

  // Rebuilds the counts by position from gacha_code; a plain count stands
  // at -1, a count of 0 or less (or a token that is no number, which is
  // logged) files nothing.
  void setTotalCountByIndex();
  const engine::OrderedMap<std::int32_t, std::int32_t>& getTotalCountIndex() const {
    return totalCountByIndex;
  }
  bool checkIndex(std::int32_t index) const;
  // "Card": the grade row's duplicate reward amount times the count at
  // index; any other type: amount.
  std::int32_t getTotalAmount(std::int32_t index) const;
  std::shared_ptr<RewardItem> GetRewardItem() const;

  static void init();

private:
  engine::OrderedMap<std::int32_t, std::int32_t> totalCountByIndex;
  bool m_built { false };
};

// One token of a reveal-position list: a count with or without a position.
struct RevealToken {
  std::optional<std::int32_t> position;
  std::int32_t count { 0 };
};
// The tokens of a reveal-position list in order; a token that is no number
// (or a position without a count) is left out and logged under `what`.
std::vector<RevealToken> parseRevealTokens(std::string_view text, std::string_view what);
