#pragma once
// Logs a click on a character while the primary pointer button goes down.

#include "engine/core/Component.h"

class CharSelect : public engine::Component {
public:
  static void registerType();

  void update() override;
  void onClick();
};
