#pragma once
// The vigor read-out of the classic relation page and the episode popup:
// the player's vigor (the currency that opens card episodes), its
// background, and a tap that opens the cash shop on its vigor tab.
//
// Children: "text" (Text), "bg" (Image), "btn" (the button bound to
// "clickVigor").

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class VigorPanel : public engine::Component {
public:
  // Amounts at or above it show as this figure.
  static constexpr int kShownMax = 99999999;

  static void registerType();

  void Build(int amount, bool isBg);
  void Clear();
  void clickVigor();

  engine::Handle<engine::Text> textVigor;
  engine::Handle<engine::Image> imgBg;
  bool chkFirst { true };
};
