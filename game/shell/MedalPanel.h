#pragma once
// A medal count capped at the server constant "MaxMedal", with separators
// and an optional background (shop, battle and costume pages).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MedalPanel : public engine::Component {
public:
  static void registerType();

  void Build(int amount, bool isBg);
  void Clear();
  void OnEnd();
  void clickMedal() {}

  engine::Handle<engine::Text> textMedal;
  engine::Handle<engine::Image> imgBg;
};
