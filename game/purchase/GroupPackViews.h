#pragma once
// Package views that sell a small group of offers: three packs under one
// key prefix (the starter packs), the three level-up piece packs, and the
// two event card pack groups that lead into the event pack popup.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "protocol/GameEvent.h"
#include "purchase/Iap.h"
#include "purchase/PackViews.h"

// Three offers side by side, each with a buy button, a caption, a banner and
// a complete cover; an offer missing from the catalogue leaves its button
// off and its caption empty.
class ThreePackView : public PackView {
public:
  void awake() override;

  std::array<engine::Handle<engine::Text>, 3> txt_pay_btn;
  std::array<engine::Handle<engine::Button>, 3> pay_btn;
  std::array<engine::Handle<engine::RawImage>, 3> img_banner;
  std::array<engine::Handle<engine::Object>, 3> complete_cover;
  std::array<IapPtr, 3> view_iap;

protected:
  struct Names {
    const char* button;
    const char* caption;
  };
  template <class View>
  static void registerThree(const char* type, Names names);
  virtual Names names() const = 0;
  // Slot i (0 to 2): its offer drawn, or marked missing without one.
  void drawSlot(int i, bool complete);
  bool holdsRedrawSlot() const override { return true; }
};

// The offers whose key is the stored key followed by 1, 2 and 3, drawn in
// order up to the first missing one; the starter packs show their cover
// once bought.
class Layer3PackView : public ThreePackView {
public:
  static void registerType();
  void build(const std::string& iapKey);
  // Again with the key last given (the redraw after a purchase).
  void preBuild() { build(iap_key); }
  void build() override { preBuild(); }
  void clear() {}
  // 0 to 2: the position in view_iap.
  void onClickBuy(int idx);

  std::string iap_key;
  int cur_idx { 0 };

protected:
  Names names() const override { return { "pay_btn", "txt_pay_btn" }; }
};

// The level-up piece packs 1 to 3, each sold until its limit.
class LevelupPiecePackView : public ThreePackView {
public:
  static void registerType();
  void clear();
  void build() override;
  // 1 to 3.
  void onClickBuy(int idx);

protected:
  Names names() const override { return { "btn_pay", "txt_pay" }; }
};

// The two event card pack groups ("event1pack", "event2pack") of the running
// card event; a group with three packs bought no longer sells.
class EventCardPackView : public PackView {
public:
  static void registerType();
  void initShowCallback(std::function<void()> action) {
    if (!showCallback) showCallback = std::move(action);
  }
  void initHideCallback(std::function<void()> action) {
    if (!hideCallback) hideCallback = std::move(action);
  }
  void clear();
  void build() override;
  // 1 or 2: the group's packs in the event pack popup.
  void onClickPay(int idx);
  // 1 or 2: the event's page in the system browser.
  void onClickLink(int idx);

  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Text> txt_period;
  std::vector<IapPtr> list_pack_event1;
  std::vector<IapPtr> list_pack_event2;
  std::shared_ptr<GameEvent> cur_event;
  std::function<void()> showCallback;
  std::function<void()> hideCallback;

protected:
  bool holdsRedrawSlot() const override { return true; }
  bool rebuildsOnPlayerChange() const override { return false; }

private:
  bool m_collected { false };
};

namespace packview {
void registerGroupViews();
}  // namespace packview
