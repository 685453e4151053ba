#pragma once
// The tower-medal count, capped at the server constant "MaxTowerMedal",
// with separators and an optional background (tower, shop and costume
// pages).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TowerMedalPanel : public engine::Component {
public:
  static void registerType();

  void Build(int amount, bool isBg);
  void Clear();
  void OnEnd();

  engine::Handle<engine::Text> textPoint;
  engine::Handle<engine::Image> imgBg;
};
