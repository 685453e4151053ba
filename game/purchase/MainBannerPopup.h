#pragma once
// The sales popups behind the home page's main banner: two fixed offers side
// by side, each with its banner, price and buy button, a refund notice
// button and a close button. MainBannerPopup ("main_banner") offers the
// starter pack and the SSR pack, MainBanner2Popup the two AP passes.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "purchase/Iap.h"
#include "shell/Popup.h"

class BannerPopup : public engine::Component {
public:
  void awake() override;
  // Holds the purchase layer's redraw slot while shown.
  void onEnable() override;
  void onDisable() override;

  void clear();
  virtual void build() = 0;
  // 1 the first offer, 2 the second.
  void onClickPay(int idx);
  void completeCheckPlayerRestrict();
  void onConfirm();
  void onClickRefundInfo();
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

protected:
  template <class View>
  static engine::ComponentTypeBuilder<View> registerBanner(const char* type);
  // Offer idx (1 or 2) on sale, or in its complete state with its text; a
  // missing offer leaves the button off and the caption empty.
  void drawOffer(int idx, bool complete);
};

class MainBannerPopup : public BannerPopup {
public:
  static void registerType();
  void build() override;
  void onClickInfo();
};

class MainBanner2Popup : public BannerPopup {
public:
  static void registerType();
  void build() override;
};
