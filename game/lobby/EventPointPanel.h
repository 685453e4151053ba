#pragma once
// A read-out of the player's event points: the amount with thousands
// separators, capped at "99,999,999", and an optional background.
//
// Scene children: "textEventPoint" (Text), "imgBg" (Image). Action
// "clickSilver".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EventPointPanel : public engine::Component {
public:
  static constexpr int kShownMax = 99999999;

  static void registerType();

  void Build(int amount, bool isBg);
  void Clear();
  void OnEnd() { Clear(); }
  // Only a notice while the first-run tutorial is not over.
  void clickSilver();

  engine::Handle<engine::Text> textEventPoint;
  engine::Handle<engine::Image> imgBg;
  bool chkFirst { true };
};
