#pragma once
// The reward strip embedded in other screens: a row of item cells, one per
// reward, that marks the puzzle pieces the player already holds and shows a
// repeated piece of one puzzle once. Cells are made on demand and reused,
// never destroyed.
//
// Fields set in the scene: "objSlot" (the item-cell template, an object
// with an ItemSlot) and "slotContainer" (the cells' holder).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "rewards/RewardItem.h"

class RewardScroll : public engine::Component {
public:
  static void registerType();

  void Build(const std::vector<std::shared_ptr<RewardItem>>& list);

  engine::ObjectHandle objSlot;
  engine::ObjectHandle slotContainer;
  std::vector<engine::ObjectHandle> objSlots;
};
