/*
 * Binds the coupon popup's field and two button actions by name, then answers the buttons: the
 * redeem button passes the field's text to PlayerLogic::doCoupon, the close button closes the
 * Popup found on the same object.
 */
#include "protocol/CouponPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void CouponPopup::registerType() {
  engine::ComponentRegistry::add<CouponPopup>("CouponPopup")
      .child("inputCoupon", &CouponPopup::inputCoupon, "inputCoupon");
  engine::UiActions::add<CouponPopup>("onClickCoupon", &CouponPopup::onClickCoupon);
  engine::UiActions::add<CouponPopup>("onClose", &CouponPopup::onClose);
}

void CouponPopup::awake() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
}

void CouponPopup::onEnable() {
  // Looked up again because the handle may still be empty here; one that is already set is kept.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
}

void CouponPopup::Build() {
  TextureLoader::loadComplete();
}

void CouponPopup::onClickCoupon() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const engine::InputField* field = inputCoupon.get();
  // A missing field counts as an empty one and leads to the notice; a single blank is not empty
  // and is sent.
  if (field && !field->text().empty()) {
    PlayerLogic::doCoupon(field->text());
    return;
  }
  GameView::loadNotice(L::get("ID_POPUP_COUPON_MSG_ALERT_NO_COUPON_NUM").value_or(""));
}

void CouponPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
