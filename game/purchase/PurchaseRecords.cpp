/*
 * Ties the members of the player's purchase records to the field names used when they are decoded.
 * Each init fills the table of one type under its own record name and is run from the registration
 * callback in PurchaseModule. A member that is not listed here keeps its default value after
 * decoding.
 */
#include "purchase/PurchaseRecords.h"

void PlayerBuy::init() {
  Bean::setBeanFieldData<PlayerBuy>("player_buy", { Bean::field("key", &PlayerBuy::key),
                                                    Bean::field("count", &PlayerBuy::count) });
}

void PlayerIap::init() {
  // The record name is "premium", not the class name; renaming either does not require renaming
  // the other.
  Bean::setBeanFieldData<PlayerIap>(
      "premium",
      { Bean::field("key", &PlayerIap::key), Bean::field("left", &PlayerIap::left),
        Bean::field("cash", &PlayerIap::cash), Bean::field("possible", &PlayerIap::possible),
        Bean::field("buy_at", &PlayerIap::buy_at), Bean::field("get_count", &PlayerIap::get_count),
        Bean::field("next_get_at", &PlayerIap::next_get_at),
        Bean::field("silver", &PlayerIap::silver) });
}

void PlayerLevelReward::init() {
  // This record too has a name that differs from its class.
  Bean::setBeanFieldData<PlayerLevelReward>(
      "player_level", { Bean::field("reward_id", &PlayerLevelReward::reward_id),
                        Bean::field("level", &PlayerLevelReward::level),
                        Bean::field("reward_at", &PlayerLevelReward::reward_at) });
}

void EventPack::init() {
  Bean::setBeanFieldData<EventPack>(
      "event_pack", { Bean::field("id", &EventPack::id), Bean::field("key", &EventPack::key),
                      Bean::field("remain", &EventPack::remain) });
}

void OneStoreTID::init() {
  Bean::setBeanFieldData<OneStoreTID>(
      "onestore_tid",
      { Bean::field("player_id", &OneStoreTID::player_id), Bean::field("tid", &OneStoreTID::tid),
        Bean::field("product_id", &OneStoreTID::product_id) });
}
