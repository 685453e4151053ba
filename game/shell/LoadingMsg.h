#pragma once
// The animated "LOADING" text of a loading overlay: while its object is
// shown the label cycles every 100 frames through "LOADING" with no dot,
// one, two and three dots, 25 frames each.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class LoadingMsg : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  engine::Handle<engine::Text> text;
  bool isActive { false };
  // Frames since the last reset.
  int count { 0 };
  std::string baseText { "LOADING" };

  static constexpr int kFramesPerDot = 25;

private:
  engine::Routine animate();
};
