#pragma once
// Developer test component: one copy of `obj` at the first press of the
// left mouse button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class csTestMain : public engine::Component {
public:
  static void registerType();
  void update() override;

  engine::ObjectHandle obj;
  bool isCreate { false };
};
