#pragma once
// The dia and silver read-outs of the pages' top bars, each with a buy
// button that opens the cash shop on its tab.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CashPanel : public engine::Component {
public:
  static void registerType();

  // The dia, capped at "MaxCash1" + "MaxCash2"; the buy button is off on the
  // web platforms.
  void Build(int cash, bool isBg);
  void clickCash();
  void OnEnd() {}
  void Clear() {}

  engine::Handle<engine::Text> textCash;
  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::Image> imgBtn;
  engine::Handle<engine::Button> cashBtn;
  bool chkFirst { true };
};

class SilverPanel : public engine::Component {
public:
  static void registerType();

  // The silver, capped at "MaxSilver"; the buy button is off on the mbga
  // web platform only.
  void Build(int amount, bool isBg);
  void Clear();
  void clickSilver();
  void OnEnd() {}

  engine::Handle<engine::Text> textSilver;
  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::Image> imgBtn;
  engine::Handle<engine::Button> silverBtn;
  bool chkFirst { true };
};

namespace purchaseui {
// The shop's buy buttons: "click", then the tutorial notice before the
// first-run tutorial is over, else "pay_new" on the tab.
void openShopTab(int tab);
// amount, or the cap when it is at or above it; a cap below 1 (no server
// value) caps nothing.
int capped(int amount, int cap);
}  // namespace purchaseui
