#pragma once
// What the battle reads from subsystems built after it (the tower and the
// infinite dungeon, the war and guild stores, the lottery points, the
// event stores, analytics). Their owners fill the slots; an empty slot
// reads as none, 0 or "", and a slot that would send something sends
// nothing.

#include <functional>
#include <memory>

class Response;

struct BattleHooks {
  // The tower's enhancement rate of the player's last enhancement
  // (TowerLogic::GetTowerEnhancePowerRate); empty: 1.
  std::function<float()> towerEnhanceRate;

  static BattleHooks& get();
};
