/*
 * Registers the "gradeModel" and "card_piece" records and offers the grade row's prices and
 * conversions as RewardItem values. The row holds each of them as three flat fields, type, id and
 * amount, which the getters join on request.
 */
#include "cards/GradeModel.h"

#include "cards/CardType.h"

void GradeModel::init() {
  using G = GradeModel;
  Bean::setBeanFieldData<G>(
      "gradeModel",
      { Bean::field("type", &G::type), Bean::field("grade", &G::grade),
        Bean::field("max_level", &G::max_level), Bean::field("towermedal", &G::towermedal),
        Bean::field("grade_up_cost_type", &G::grade_up_cost_type),
        Bean::field("grade_up_cost_id", &G::grade_up_cost_id),
        Bean::field("grade_up_cost_amount", &G::grade_up_cost_amount),
        Bean::field("trait_slot", &G::trait_slot),
        Bean::field("gacha_reward_type", &G::gacha_reward_type),
        Bean::field("gacha_reward_id", &G::gacha_reward_id),
        Bean::field("gacha_reward_amount", &G::gacha_reward_amount),
        Bean::field("gacha_scroll_id", &G::gacha_scroll_id),
        Bean::field("get_card_type", &G::get_card_type),
        Bean::field("get_card_id", &G::get_card_id),
        Bean::field("get_card_amount", &G::get_card_amount) });
}

// The row stores its card kind as a word; this gives the number of the matching CardType, the form
// in which other code can compare it.
int GradeModel::getType() const {
  return static_cast<int>(card_words::cardType(type));
}

// Each call builds a new item from the row, so changing the result leaves the row untouched.
RewardItem GradeModel::getGradeUpCostItem() const {
  return RewardItem(grade_up_cost_type, grade_up_cost_id, grade_up_cost_amount);
}
RewardItem GradeModel::getGachaRewardItem() const {
  return RewardItem(gacha_reward_type, gacha_reward_id, gacha_reward_amount);
}
// Uses the get_card fields, which are separate from the grade-up cost above.
RewardItem GradeModel::getCardCostItem() const {
  return RewardItem(get_card_type, get_card_id, get_card_amount);
}

void CardPiece::init() {
  Bean::setBeanFieldData<CardPiece>("card_piece", { Bean::field("card_id", &CardPiece::card_id),
                                                    Bean::field("amount", &CardPiece::amount) });
}
