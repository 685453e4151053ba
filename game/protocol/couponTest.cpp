/*
 * Binds the input field and the click action by name, then passes the typed text on to
 * PlayerLogic::doCoupon.
 */
#include "protocol/couponTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"

void couponTest::registerType() {
  engine::ComponentRegistry::add<couponTest>("couponTest")
      .child("if_coupon", &couponTest::if_coupon, "if_coupon");
  engine::UiActions::add<couponTest>("onClickCoupon", &couponTest::onClickCoupon);
}

void couponTest::onClickCoupon() {
  GameView::showVolatile("test");
  engine::InputField* field = if_coupon.get();
  // Reads the text before clear() empties it; without a field, an empty code is sent.
  PlayerLogic::doCoupon(field ? field->text() : std::string());
  if (field) field->clear();
}
