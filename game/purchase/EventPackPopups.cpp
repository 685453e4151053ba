#include "purchase/EventPackPopups.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

using packview::setPressable;
using packview::setSwitchedOn;
using packview::setText;
using packview::text;

}  // namespace

// --- Black Friday ---

void BlackfridayPopup::registerType() {
  engine::ComponentRegistry::add<BlackfridayPopup>("BlackfridayPopup")
      .child("btn_pay1", &BlackfridayPopup::btn_pay1, "btn_pay1")
      .child("btn_pay2", &BlackfridayPopup::btn_pay2, "btn_pay2")
      .child("txt_pay1", &BlackfridayPopup::txt_pay1, "btn_pay1/txt_pay1")
      .child("txt_pay2", &BlackfridayPopup::txt_pay2, "btn_pay2/txt_pay2")
      .child("banner_img1", &BlackfridayPopup::banner_img1, "banner_img1")
      .child("banner_img2", &BlackfridayPopup::banner_img2, "banner_img2")
      .child("txt_count1", &BlackfridayPopup::txt_count1, "txt_count1")
      .child("txt_count2", &BlackfridayPopup::txt_count2, "txt_count2");
  engine::UiActions::add<BlackfridayPopup>("onClickPay", &BlackfridayPopup::onClickPay);
  engine::UiActions::add<BlackfridayPopup>("onClickClose", &BlackfridayPopup::onClickClose);
  engine::UiActions::add<BlackfridayPopup>("onClickRefundInfo",
                                           &BlackfridayPopup::onClickRefundInfo);
}

void BlackfridayPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void BlackfridayPopup::onEnable() {
  engine::Handle<BlackfridayPopup> self(this);
  IapLogic::popupCallback = [self] {
    if (BlackfridayPopup* p = self.get()) p->build();
  };
  setPressable(btn_pay1, true);
  setPressable(btn_pay2, true);
  select_iap1 = select_iap2 = nullptr;
  setText(txt_pay1, {});
  setText(txt_pay2, {});
  build();
}

void BlackfridayPopup::onDisable() {
  IapLogic::popupCallback = nullptr;
}

void BlackfridayPopup::build() {
  select_iap1 = packview::lastPackageKeyed("blackA");
  select_iap2 = packview::lastPackageKeyed("blackB");
  for (int n : { 1, 2 }) {
    const IapPtr& iap = n == 1 ? select_iap1 : select_iap2;
    const auto stock = IapLogic::getEventPack(n == 1 ? "blackA" : "blackB");
    const auto& button = n == 1 ? btn_pay1 : btn_pay2;
    const auto& caption = n == 1 ? txt_pay1 : txt_pay2;
    setText(n == 1 ? txt_count1 : txt_count2,
            stock ? text("ID_POPUP_BLACK_FRIDAY_MSG_REMAIN_COUNT", { std::to_string(stock->remain) })
                  : std::string());
    if (!iap || !stock) {
      setPressable(button, false);
      setText(caption, {});
      continue;
    }
    setText(caption, packview::priceCaption(iap));
    if (packview::isBought(iap)) {
      setPressable(button, false);
      setText(caption, stock->remain < 1 ? text("ID_POPUP_BLACK_FRIDAY_MSG_SOLD_OUT")
                       : n == 1          ? text("ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE")
                                         : text("ID_POPUP_MAIN_BANNER_MSG_PAY2_COMPLETE"));
    } else if (stock->remain < 1) {
      setPressable(button, false);
      setText(caption, text("ID_POPUP_BLACK_FRIDAY_MSG_SOLD_OUT"));
    } else {
      setPressable(button, true);
    }
  }
  packview::loadBanner(select_iap1, banner_img1.get());
  packview::loadBanner(select_iap2, banner_img2.get());
  TextureLoader::loadComplete();
}

void BlackfridayPopup::onClickPay(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  selected_iap = idx == 1 ? select_iap1 : idx == 2 ? select_iap2 : nullptr;
  engine::Handle<BlackfridayPopup> self(this);
  // The question first; the checks only after "yes".
  packview::confirmPurchase(selected_iap, [self] {
    if (BlackfridayPopup* p = self.get()) p->chkRemain();
  });
}

void BlackfridayPopup::chkRemain() {
  if (!selected_iap) return;
  engine::Handle<BlackfridayPopup> self(this);
  IapLogic::doCheckPlayerRestrict(selected_iap, [self] {
    if (BlackfridayPopup* p = self.get()) p->completeCheckPlayerRestrict();
  });
}

void BlackfridayPopup::completeCheckPlayerRestrict() {
  if (!selected_iap) return;
  engine::Handle<BlackfridayPopup> self(this);
  IapLogic::chkEventPackRemain(
      selected_iap->key,
      [self] {
        if (BlackfridayPopup* p = self.get()) p->onConfirm();
      },
      [self] {
        if (BlackfridayPopup* p = self.get()) p->build();
      });
}

void BlackfridayPopup::onConfirm() {
  if (selected_iap) IapLogic::purchase(selected_iap, false);
}

void BlackfridayPopup::onClickClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void BlackfridayPopup::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("Base",
                            GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             Value::getValueString("ValueRefundInfoDetail"),
                                             std::any() });
}

// --- The packs of one card event ---

void EventPackPopup::registerType() {
  auto type = engine::ComponentRegistry::add<EventPackPopup>("EventPackPopup");
  for (int n = 1; n <= kPackCount; ++n) {
    const std::string i = std::to_string(n);
    type.expect("img_bg" + i, "RawImage")
        .expect("btn_pay" + i, "Button")
        .expect("btn_pay" + i + "/txt_pay" + i, "Text")
        .expect("go_cover" + i);
  }
  engine::UiActions::add<EventPackPopup>("onClickPay", &EventPackPopup::onClickPay);
  engine::UiActions::add<EventPackPopup>("onClose", &EventPackPopup::onClose);
  engine::UiActions::add<EventPackPopup>("onClickRefundInfo", &EventPackPopup::onClickRefundInfo);
}

void EventPackPopup::awake() {
  engine::Object& root = *object();
  basePopup = root.getComponent<Popup>();
  for (int n = 1; n <= kPackCount; ++n) {
    const std::string i = std::to_string(n);
    img_bg[n - 1] = packview::childOf<engine::RawImage>(root, "img_bg" + i);
    btn_pay[n - 1] = packview::childOf<engine::Button>(root, "btn_pay" + i);
    txt_pay[n - 1] = packview::childOf<engine::Text>(root, "btn_pay" + i + "/txt_pay" + i);
    go_cover[n - 1] = packview::objectOf(root, "go_cover" + i);
  }
}

void EventPackPopup::onEnable() {
  engine::Handle<EventPackPopup> self(this);
  IapLogic::popupCallback = [self] {
    if (EventPackPopup* p = self.get()) p->build();
  };
  const Popup* popup = basePopup.get();
  const auto* entry = popup ? popup->getData().get() : nullptr;
  cur_idx = entry ? GameView::argInt(entry->data, 0).value_or(0) : 0;
  // Anything but an action in the second place: nothing runs on close.
  closeCallback = entry ? GameView::argAction(entry->data, 1) : nullptr;
  build();
  TextureLoader::loadComplete();
}

void EventPackPopup::onDisable() {
  IapLogic::popupCallback = nullptr;
  if (closeCallback) {
    auto action = std::move(closeCallback);
    closeCallback = nullptr;
    action();
  }
}

void EventPackPopup::build() {
  const std::string prefix = "event" + std::to_string(cur_idx) + "pack";
  for (int i = 0; i < kPackCount; ++i) {
    select_iap[i] = packview::lastPackageKeyed(prefix + std::to_string(i + 1));
    const IapPtr& iap = select_iap[i];
    packview::loadBanner(iap, img_bg[i].get());
    setText(txt_pay[i], packview::priceCaption(iap));
    const bool bought = packview::isBought(iap);
    setSwitchedOn(btn_pay[i], iap && !bought);
    packview::show(go_cover[i], bought);
  }
}

void EventPackPopup::onClickPay(int idx) {
  selected_iap = idx >= 1 && idx <= kPackCount ? select_iap[idx - 1] : nullptr;
  engine::Handle<EventPackPopup> self(this);
  packview::startBuyRoad(selected_iap, [self] {
    if (EventPackPopup* p = self.get()) p->completeCheckPlayerRestrict();
  });
}

void EventPackPopup::completeCheckPlayerRestrict() {
  if (!selected_iap) return;
  engine::Handle<EventPackPopup> self(this);
  packview::confirmPurchase(selected_iap, [self] {
    if (EventPackPopup* p = self.get()) p->onConfirm();
  });
}

void EventPackPopup::onConfirm() {
  if (selected_iap) IapLogic::purchase(selected_iap, false);
}

void EventPackPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void EventPackPopup::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("refund_info", std::nullopt);
}

namespace packview {

void registerEventPackPopups() {
  BlackfridayPopup::registerType();
  EventPackPopup::registerType();
}

}  // namespace packview
