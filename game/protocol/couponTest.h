#pragma once
// Developer aid: sends whatever the field holds as a coupon code and
// empties the field.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

class couponTest : public engine::Component {
public:
  static void registerType();
  void onClickCoupon();

  engine::Handle<engine::InputField> if_coupon;
};
