#pragma once
// One block of the lucky-bag board: the reward group it belongs to (set on
// the screen) and its lucky-bag picture, the child "luckybag", shown while
// the block's value is above 0.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Funevent2BlockItem : public engine::Component {
public:
  enum class Type { Group1 = 0, Group2 = 1, Group3 = 2 };

  static void registerType();

  void build(int value);

  Type type { Type::Group1 };
  // Found by name the first time the block is drawn.
  engine::ObjectHandle luckybag;
};
