#pragma once
// Distance markers on the lane of a test battle: 2 x cntGrid + 1 copies of
// the marker template at x = 2 x cntGrid down to -2 x cntGrid in steps of 2
// (y 1.5, z -2), under the grid object. Outside test mode nothing is placed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DefenceToolGrid : public engine::Component {
public:
  static void registerType();
  void start() override;
  void makeGrid();

  engine::ObjectHandle gridSet;
  int cntGrid { 10 };
};
