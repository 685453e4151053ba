#pragma once
// What the reward names and owned counts read from stores that land later
// (equipment, equipment materials, random-equipment tables, relation gifts,
// the PvP war record). Their owners fill the slots; an empty slot gives the
// empty text and a count of 0.

#include <functional>
#include <string>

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

  static RewardHooks& get();
};
