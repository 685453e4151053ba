#pragma once
// Fills a list with copies of a slot template, reusing the copies made so
// far: a smaller count hides the rest and nothing is destroyed (the tower's
// first-reward popup).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class SlotScroll : public engine::Component {
public:
  static void registerType();

  void Build(int totalCount);
  // Every slot made so far, hidden ones included; callers fill the first
  // totalCount.
  std::vector<engine::ObjectHandle>& GetAllSlotObjs() { return slotObjs; }

  engine::ObjectHandle slotObj;
  engine::ObjectHandle slotContainer;
  std::vector<engine::ObjectHandle> slotObjs;
};
