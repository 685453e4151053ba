#pragma once
// The sales popup behind the home page's main banner ("main_banner"): the
// starter pack and the SSR pack side by side, each with its banner, price
// and buy button, a refund notice button, an info button and a close button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "shell/Popup.h"

class MainBannerPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void clear();
  void build();
  // 1 the starter pack, 2 the SSR pack.
  void onClickPay(int idx);
  void completeCheckPlayerRestrict();
  void onConfirm();
  void onClickRefundInfo();
  void onClickInfo();
  void onClickClose();

  engine::Handle<engine::Button> btn_pay1;
  engine::Handle<engine::Button> btn_pay2;
  engine::Handle<engine::Text> txt_pay1;
  engine::Handle<engine::Text> txt_pay2;
  engine::Handle<engine::RawImage> banner_img1;
  engine::Handle<engine::RawImage> banner_img2;
  IapPtr select_iap1;
  IapPtr select_iap2;
  engine::Handle<Popup> basePopup;
  IapPtr selected_iap;
};
