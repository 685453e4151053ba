#pragma once
// Developer test component: moves its object along x at `speed` per second
// and destroys it `lifeTime` seconds after it first runs.

#include "engine/core/Component.h"

class csSEffTestShot : public engine::Component {
public:
  static void registerType();
  void start() override;
  void update() override;

  float speed { 3 };
  float lifeTime { 2 };
};
