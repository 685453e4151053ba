#pragma once
// An empty placeholder the card scenes place; it does nothing.

#include "engine/core/Component.h"

class CharSlot : public engine::Component {
public:
  static void registerType();
};
