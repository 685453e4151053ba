#pragma once
// A battle-screen component that does nothing when it is created, shown,
// hidden or ended; scenes carry it where the screen expects it.

#include "engine/core/Component.h"

class AttackPrePopup : public engine::Component {
public:
  static void registerType();

  void onEnd() {}
};
