#pragma once
// The AP read-out of the top bars with the countdown to the next point, and
// the package popup's view of the two AP passes.
//
// One AP countdown ticks for the whole client; the panel built last shows
// it. Panels that hold it form a stack: a panel that ends gives the ticks
// back to the one it took them from, and a panel that ends while another
// holds them leaves that one alone.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"
#include "purchase/Iap.h"
#include "purchase/PackViews.h"

class ApPanel : public engine::Component {
public:
  static void registerType();

  // Shows ap/max_ap and takes the countdown's ticks; the background shows
  // when isBg.
  void Build(std::shared_ptr<Player> shown, bool isBg);
  // Hides the countdown and, when this panel holds the ticks, hands them
  // back to the panel that held them before.
  void OnEnd();
  // Each beat: "mm:ss" of the time within the hour while AP is below its
  // maximum and the countdown runs; otherwise hidden.
  void onApRemainTimer();
  // The cash shop on its AP tab (the tutorial notice before it is done).
  void clickAp();

  engine::Handle<engine::Image> imgBgRemain;
  engine::Handle<engine::Text> textApRemain;
  engine::Handle<engine::Text> textAp;
  engine::Handle<engine::Image> imgBg;
  bool chkFirst { true };
  std::shared_ptr<Player> player;

  // Forgets every holder (a new session).
  static void resetHolders();

private:
  void hideRemain();
};

// The AP passes "appremium1" and "appremium2": bought at the store, then
// collected once a day.
class ApPremiumVew : public PackView {
public:
  static void registerType();
  void awake() override;
  void clear();
  void build() override;
  // 1 or 2: the pass's buy or collect button.
  void onClickBuy(int idx);
  void onConfirm() override;

  std::array<engine::Handle<engine::Button>, 2> btn_premium;
  std::array<engine::Handle<engine::Button>, 2> btn_premium_daily;
  std::array<engine::Handle<engine::Text>, 2> txt_premium;
  std::array<engine::Handle<engine::Text>, 2> txt_premium_ap;
  std::array<engine::Handle<engine::Text>, 2> txt_premium_silver;
  std::array<engine::Handle<engine::Text>, 2> txt_premium_daily;
  std::array<engine::Handle<engine::RawImage>, 2> img_banner;
  std::array<engine::Handle<engine::Object>, 2> cover;
  std::array<engine::Handle<engine::Object>, 2> complete_cover;
  std::array<IapPtr, 2> premium_iap;
  std::array<bool, 2> isPremiumGet {};
  int cur_idx { 0 };

protected:
  bool holdsRedrawSlot() const override { return true; }
};

namespace apview {
// "mm:ss" of the seconds within the hour.
std::string remainText(int seconds);
void registerAll();
}  // namespace apview
