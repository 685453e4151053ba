#pragma once
// An amount label with thousands separators, capped at 99,999,999, and an
// optional background image (the troop page's points).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PointPanel : public engine::Component {
public:
  static void registerType();

  void Build(int amount, bool isBg);
  void Clear();
  void OnEnd();

  // The amount with separators, or "99,999,999" from that amount up.
  static std::string cappedAmountText(int amount);
  static constexpr int kMaxShown = 99999999;

  engine::Handle<engine::Text> textPoint;
  engine::Handle<engine::Image> imgBg;
  bool chkFirst { true };
};
