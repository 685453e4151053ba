/*
 * Keeps the fields that init() links to the server record next to state that only the client sets.
 * Queries such as getImage and checkGradeUpEnable look up master rows in CardData on each call,
 * while procEquipStat and procTraitStr leave their results in the card for later reading. CardData
 * keeps the player's cards as shared pointers, so a change made through one holder is seen by the
 * others.
 */
#pragma once
// One card the player owns, as the server reports it (record "card"), with
// the client-side equipment bonuses, talent candidates and queries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class CardModel;
class TraitModel;

class Card : public Bean {
public:
  std::int32_t card_id { 0 };
  std::int32_t link { 0 };
  std::int32_t level { 0 };
  std::int32_t grade { 0 };
  std::int32_t reinforce { 0 };
  std::int32_t exp { 0 };
  std::int32_t old_exp { 0 };
  std::int32_t awake { 0 };
  // CardData::getSelectGradeMaxLevel takes -1 here as the top level.
  std::int32_t next_exp { 0 };
  std::int32_t nnext_exp { 0 };
  std::int32_t prev_exp { 0 };
  std::int32_t up_cost { 0 };
  std::int32_t expup_cost { 0 };
  std::int32_t grade_up_cost { 0 };
  std::int32_t relation_level { 0 };
  std::int32_t relation_exp { 0 };
  std::int32_t is_fav { 0 };
  std::string gacha;
  std::int32_t gacha_count { 0 };
  // CardData::setOne writes 10 when an id first enters its dictionary; a record that replaces a
  // held card is not marked.
  std::int32_t is_new { 0 };
  // -1 means there is no further relation level to reach.
  std::int32_t relation_next { 0 };
  std::int32_t relation_prev { 0 };
  std::int32_t trait1 { 0 };
  std::int32_t trait2 { 0 };
  std::int32_t trait3 { 0 };
  std::int32_t trait4 { 0 };
  std::int32_t trait1_level { 0 };
  std::int32_t trait2_level { 0 };
  std::int32_t trait3_level { 0 };
  std::int32_t trait4_level { 0 };
  std::int32_t status { 0 };
  std::int32_t trait_type { 0 };
  // Comma-separated talent ids, as is trait_lock; procTraitStr resolves both.
  std::string trait_base;
  std::string trait_lock;
  std::string status_lock;
  std::int32_t synthesis { 0 };
  std::int32_t syn_reward { 0 };
  std::int32_t equip1 { 0 };
  std::int32_t equip2 { 0 };
  std::int32_t equip3 { 0 };
  std::int32_t relation_event { 0 };
  std::int32_t costume { 0 };
  // 1 hides the card from owned-card queries while it stays in CardData::dict.
  std::int32_t is_deleted { 0 };
  std::int32_t piece { 0 };
  std::int32_t skill_cond_id { 0 };
  bool pvp_skill_end { false };
  // False on the entries getCardListByTypeForTroop builds for cards the player does not hold.
  bool is_exist { true };
  std::int32_t duplicate_card_reward_amount { 0 };
  // Null entries for candidate ids without master row.
  engine::OrderedMap<int, std::shared_ptr<TraitModel>> traitChkDic;
  float addAtk { 0 };
  float addDef { 0 };
  float addHp { 0 };

  static void init();

  std::shared_ptr<CardModel> model() const;
  int getGrade() const { return grade; }
  std::string getArmyType() const;
  std::string getImage() const;
  float getCostumeStat(int cosId, const std::string& idxBonus) const;
  void procEquipStat(bool isPvp);
  void procTraitStr();
  int getSatusLockInfo(int idx) const;
  int GetTraitId(int index) const;
  int GetTraitLevel(int index) const;
  bool checkGradeUpEnable() const;
  int getRealCount() const;
  RewardItem getRewardItem() const;
  void setDuplicateCardReward(RewardItem reward) { duplicateCardReward = std::move(reward); }
  std::optional<RewardItem> getDuplicateCardReward() const { return duplicateCardReward; }

private:
  std::optional<RewardItem> duplicateCardReward;
};
