#pragma once
// What the reward names and owned counts read from stores that land later
// (equipment, equipment materials, random-equipment tables, relation gifts,
// the PvP war record). Their owners fill the slots; an empty slot gives the
// empty text and a count of 0.

#include <functional>
#include <optional>
#include <string>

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
