#pragma once
// One piece of equipment a player holds (the player's own, or a PvP
// opponent's from the war start answer). The operations that read the
// model or the enhance table go through the equipment store; an item whose
// model or current enhance row is missing reads as typeless, without
// experience and with no span (getRealNextExp -1).

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/Bean.h"

class EquipModel;
class RewardItem;

class Equip : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t equip_id { 0 };
  std::int32_t player_id { 0 };
  std::int32_t card_id { 0 };
  float value { 0 };
  std::int32_t enhance { 0 };
  std::int32_t trait { 0 };
  std::int32_t trait2 { 0 };
  std::int32_t silver { 0 };
  std::int32_t cash { 0 };
  std::int32_t sell_value { 0 };
  std::int32_t is_next { 0 };
  float add_value { 0 };
  std::int32_t is_mail { 0 };
  float silver_rate { 0 };
  float cash_rate { 0 };
  std::int32_t count { 0 };
  // Set to 10 when the store receives the id for the first time.
  std::int32_t is_new { 0 };
  std::int32_t exp { 0 };
  std::int32_t syn_exp { 0 };

  static void init();

  // The store's model of equip_id; null without one.
  std::shared_ptr<EquipModel> model() const;
  // The model's type and main_type; empty without a model.
  std::string getType() const;
  std::string getMainType() const;
  bool chkUseType(const std::string& useType) const;

  // Experience inside the current level.
  int getRealExp() const;
  // Experience span of the current level; -1 at the last level, and -1 when
  // the model or the current level's row is missing.
  int getRealNextExp() const;
  bool isMaxEnhance() const;
  // add_value from the level table (rows built without a server value).
  void setAddValue();
  // The item as a reward: "Equip", equip_id, enhance (a fodder stack takes
  // its amount from the pending mail reward text, which is then cleared).
  std::shared_ptr<RewardItem> getRewardItem() const;
};
