#pragma once
// "coupon": a one-line field for a coupon code and a redeem button. The
// code goes to the server exactly as typed (blanks included); the rewards
// arrive as mail. The popup stays open after a redeem, and the field keeps
// its text between openings.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

class Popup;

class CouponPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  void onClickCoupon();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::InputField> inputCoupon;
};
