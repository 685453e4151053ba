/*
 * Binds the player's forge records to their keys in the server's answers and turns an owned
 * material into a reward item. The records hold plain values; EquipData stores them, and the
 * equipment module passes them there.
 */
#include "equipment/EquipPlayerRecords.h"

#include "rewards/RewardItem.h"

void Produce::init() {
  // produce_id packs kind and slot into one number: 203 is kind 2, slot 3. The produce popup gets
  // the kind back by dividing by 100.
  Bean::setBeanFieldData<Produce>("produce",
                                  { Bean::field("produce_id", &Produce::produce_id),
                                    Bean::field("start_time", &Produce::start_time),
                                    Bean::field("reward_time", &Produce::reward_time),
                                    Bean::field("reward_count", &Produce::reward_count) });
}

void PlayerEquipMaterial::init() {
  // count is the total held and reward_count the part just granted, so the two must not be swapped
  // when showing a reward.
  Bean::setBeanFieldData<PlayerEquipMaterial>(
      "player_equip_material", { Bean::field("player_id", &PlayerEquipMaterial::player_id),
                                 Bean::field("material_id", &PlayerEquipMaterial::material_id),
                                 Bean::field("count", &PlayerEquipMaterial::count),
                                 Bean::field("reward_count", &PlayerEquipMaterial::reward_count) });
}

std::shared_ptr<RewardItem> PlayerEquipMaterial::getRewardItem() const {
  // Carries the whole amount held, so it suits showing the stock.
  return std::make_shared<RewardItem>("EquipMaterial", material_id, count);
}

void PlayerProduceCount::init() {
  Bean::setBeanFieldData<PlayerProduceCount>(
      "player_produce_count",
      { Bean::field("player_id", &PlayerProduceCount::player_id),
        Bean::field("count_weapon", &PlayerProduceCount::count_weapon),
        Bean::field("count_armor", &PlayerProduceCount::count_armor),
        Bean::field("count_accessory", &PlayerProduceCount::count_accessory),
        Bean::field("max_weapon", &PlayerProduceCount::max_weapon),
        Bean::field("max_armor", &PlayerProduceCount::max_armor),
        Bean::field("max_accessory", &PlayerProduceCount::max_accessory) });
}

void PlayerSmith::init() {
  // smith_id and level together select the SmithLevelModel row that applies to the player.
  Bean::setBeanFieldData<PlayerSmith>("player_smith",
                                      { Bean::field("player_id", &PlayerSmith::player_id),
                                        Bean::field("smith_id", &PlayerSmith::smith_id),
                                        Bean::field("level", &PlayerSmith::level) });
}
