#pragma once
// One row of the grade table (per card kind and grade: level cap, grade-up
// price in pieces, open talent slots, duplicate-draw conversion, prices),
// and the record of a piece grant.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class GradeModel : public Bean {
public:
  std::string type;
  std::int32_t grade { 0 };
  std::int32_t max_level { 0 };
  std::int32_t towermedal { 0 };
  std::string grade_up_cost_type;
  std::int32_t grade_up_cost_id { 0 };
  std::int32_t grade_up_cost_amount { 0 };
  std::int32_t trait_slot { 0 };
  std::string gacha_reward_type;
  std::int32_t gacha_reward_id { 0 };
  std::int32_t gacha_reward_amount { 0 };
  std::int32_t gacha_scroll_id { 0 };
  std::string get_card_type;
  std::int32_t get_card_id { 0 };
  std::int32_t get_card_amount { 0 };

  static void init();
  int getType() const;
  RewardItem getGradeUpCostItem() const;
  RewardItem getGachaRewardItem() const;
  RewardItem getCardCostItem() const;
};

class CardPiece : public Bean {
public:
  std::int32_t card_id { 0 };
  std::int32_t amount { 0 };

  static void init();
};
