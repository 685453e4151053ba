#pragma once
// What the reward names and owned counts read from stores that land later
// (equipment, equipment materials, random-equipment tables, relation gifts,
// the PvP war record). Their owners fill the slots; an empty slot gives the
// empty text and a count of 0.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Response.h"

class RewardItem;

// What a granted gift row says: the new count and the count before.
struct GiftCount {
  int gift_id { 0 };
  int count { 0 };
  int org_count { 0 };
};

// The lottery points a "player_gacha" record grants.
struct GachaPointGain {
  int reward_point { 0 };
  int reward_gacha_point { 0 };
  int reward_gacha_point_skill { 0 };
  int reward_gacha_point_reward { 0 };
};

// What the item pictures read of an equipment row.
struct RewardEquipRow {
  std::string image;
  std::optional<std::string> main_type;
  int grade { 0 };
  int rarity { 0 };
  // EquipModel::GetDesc; none when the row has no description.
  std::optional<std::string> desc;
};

// What the item pictures read of an equipment material row.
struct RewardMaterialRow {
  std::string image;
};

// What the item pictures read of a relation gift row.
struct RewardGiftRow {
  std::string image;
  int grade { 0 };
  // GiftModel::GetDesc.
  std::string desc;
};

// Goods that the item count popup's picture may be opened with and whose
// records other subsystems own: a player's piece of equipment (the
// equipment subsystem hands it in this form) and a shop row (by its id).
struct EquipGoods {
  int equip_id { 0 };
  int enhance { 0 };
  int count { 0 };
};
struct ShopGoods {
  int shop_id { 0 };
};

struct RewardHooks {
  // The equipment model's name; empty when there is no model of that id.
  std::function<std::string(int equipId)> equipName;
  // How many of the player's equipment (list "all") are of that model.
  std::function<int(int equipId)> equipCount;
  std::function<std::string(int materialId)> equipMaterialName;
  std::function<std::string(int materialId)> equipMaterialDesc;
  // The player's count of the material; 0 without a record.
  std::function<int(int materialId)> equipMaterialCount;
  std::function<std::string(int tableId)> randomTableName;
  std::function<std::string(int tableId)> randomTableDesc;
  std::function<std::string(int giftId)> giftName;
  // The player's count of the gift; 0 without a record.
  std::function<int(int giftId)> giftCount;
  // bp of the player's PvP war record; 0 without one.
  std::function<int()> warBattlePoint;

  // --- What a granted answer hands to the stores of later subsystems
  // (RewardManager, CardLogic). A "take" slot stores its element as its
  // owner's store does (merge, then the store's change notice) and gives
  // what the element granted, in list order. Empty, the element is skipped.
  // DefenceMain::checkDefenceState(None): no battle is preparing, playing,
  // paused or showing its result. Empty: no battle.
  std::function<bool()> defenceStateNone;
  // "equip_list" / "equip": one Equip::getRewardItem per piece.
  std::function<std::vector<std::shared_ptr<RewardItem>>(const BeanList&)> takeEquipList;
  std::function<std::shared_ptr<RewardItem>(const BeanPtr&)> takeEquipOne;
  // "player_equip_material_list": PlayerEquipMaterial::getRewardItem per
  // entry (the granted count).
  std::function<std::vector<std::shared_ptr<RewardItem>>(const BeanList&)> takeEquipMaterialList;
  // "gift_list": RelationData::setGiftList (merge) and its gift updater.
  std::function<std::vector<GiftCount>(const BeanList&)> takeGiftList;
  // "player_gacha": GachaData::setPlayerGacha.
  std::function<std::optional<GachaPointGain>(const BeanPtr&)> takePlayerGacha;
  // "player_costume_list": CostumeData::setPlayerCostumeList; the cos_name
  // of each entry whose costume has a master row.
  std::function<std::vector<std::string>(const BeanList&)> takePlayerCostumeList;

  // The master rows behind item pictures; none when no row has that id.
  std::function<std::optional<RewardEquipRow>(int equipId)> equipModel;
  std::function<std::optional<RewardMaterialRow>(int materialId)> equipMaterialModel;
  std::function<std::optional<RewardGiftRow>(int giftId)> giftModel;
  // Whether a random-equipment table of that id exists.
  std::function<bool(int tableId)> randomTableExists;
  // InterDefence.onDefence: a battle runs (item taps open nothing).
  // Empty: no battle.
  std::function<bool()> onDefence;
  // The goods of a shop row in the reward text form; none without a row.
  std::function<std::optional<std::string>(int shopItemId)> shopItemReward;

  static RewardHooks& get();
};
