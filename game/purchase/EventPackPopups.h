#pragma once
// Two small popups selling fixed sets of packages outside the tab shops:
// the Black Friday pair "blackA"/"blackB", whose remaining stock the server
// keeps and takes one from before the store purchase starts, and the three
// packs of one card event. A missing offer or stock record leaves its part
// empty: no picture, no price, a button that takes no presses.

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "shell/Popup.h"

class BlackfridayPopup : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void build();
  // 1 "blackA", 2 "blackB".
  void onClickPay(int idx);
  void chkRemain();
  void completeCheckPlayerRestrict();
  void onConfirm();
  void onClickClose();
  void onClickRefundInfo();

  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Text> txt_pay1;
  engine::Handle<engine::Text> txt_pay2;
  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  engine::Handle<engine::Text> txt_count1;
  engine::Handle<engine::Text> txt_count2;
  IapPtr select_iap1;
  IapPtr select_iap2;
  engine::Handle<Popup> basePopup;
  IapPtr selected_iap;
};

class EventPackPopup : public engine::Component {
public:
  static constexpr int kPackCount = 3;
  static void registerType();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void build();
  // 1 to 3.
  void onClickPay(int idx);
  void completeCheckPlayerRestrict();
  void onConfirm();
  void onClose();
  void onClickRefundInfo();

  std::array<engine::Handle<engine::RawImage>, kPackCount> img_bg;
  std::array<engine::Handle<engine::Button>, kPackCount> btn_pay;
  std::array<engine::Handle<engine::Object>, kPackCount> go_cover;
  std::array<engine::Handle<engine::Text>, kPackCount> txt_pay;
  std::array<IapPtr, kPackCount> select_iap;
  int cur_idx { 0 };
  engine::Handle<Popup> basePopup;
  std::function<void()> closeCallback;
  IapPtr selected_iap;
};

namespace packview {
void registerEventPackPopups();
}  // namespace packview
