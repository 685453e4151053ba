/*
 * Shows two purchasable offers and takes a click on either through the restriction check, the
 * confirmation and the store purchase. build() looks both offers up by key and draws their price,
 * banner and button state. While the popup is enabled it fills the single IapLogic::popupCallback
 * slot, through which build() can be run again. A click stores its offer in selected_iap, which
 * the later steps read because their callbacks take no arguments. Those callbacks hold a Handle
 * rather than a bare pointer, so they do nothing once the popup is gone.
 */
#include "purchase/MainBannerPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void setCaption(const engine::Handle<engine::Text>& text, const std::string& caption) {
  if (engine::Text* t = text.get()) t->setText(caption);
}

void setPressable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->setInteractable(on);
}

// A key without a text gives the empty string.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void MainBannerPopup::registerType() {
  engine::ComponentRegistry::add<MainBannerPopup>("MainBannerPopup")
      .child("btn_pay1", &MainBannerPopup::btn_pay1, "btn_pay1")
      .child("btn_pay2", &MainBannerPopup::btn_pay2, "btn_pay2")
      .child("txt_pay1", &MainBannerPopup::txt_pay1, "btn_pay1/txt_pay1")
      .child("txt_pay2", &MainBannerPopup::txt_pay2, "btn_pay2/txt_pay2")
      .child("banner_img1", &MainBannerPopup::banner_img1, "banner_img1")
      .child("banner_img2", &MainBannerPopup::banner_img2, "banner_img2");
  engine::UiActions::add<MainBannerPopup>("onClickPay", &MainBannerPopup::onClickPay);
  engine::UiActions::add<MainBannerPopup>("onClickRefundInfo", &MainBannerPopup::onClickRefundInfo);
  engine::UiActions::add<MainBannerPopup>("onClickInfo", &MainBannerPopup::onClickInfo);
  engine::UiActions::add<MainBannerPopup>("onClickClose", &MainBannerPopup::onClickClose);
}

void MainBannerPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void MainBannerPopup::onEnable() {
  engine::Handle<MainBannerPopup> self(this);
  IapLogic::popupCallback = [self] {
    if (MainBannerPopup* p = self.get()) p->build();
  };
  clear();
  build();
}

void MainBannerPopup::onDisable() {
  // The slot holds one callback, so leaving it filled would keep a disabled popup rebuilding
  // itself.
  IapLogic::popupCallback = nullptr;
}

void MainBannerPopup::clear() {
  setPressable(btn_pay1, true);
  setPressable(btn_pay2, true);
  select_iap1 = nullptr;
  select_iap2 = nullptr;
  setCaption(txt_pay1, {});
  setCaption(txt_pay2, {});
}

// Must give the right result from any earlier state, since it runs on enabling and again from
// popupCallback. Each caption and button is first set from the offer alone, then overridden when
// the offer is used up: a bought first offer gets its price, then the "complete" text and a
// disabled button.
void MainBannerPopup::build() {
  select_iap1 = packview::lastPackageKeyed("startPack1");
  select_iap2 = packview::lastPackageKeyed("pack4");
  // An offer missing from the catalogue leaves its button off and empty.
  setCaption(txt_pay1, packview::priceCaption(select_iap1));
  setPressable(btn_pay1, select_iap1 != nullptr);
  if (packview::isBought(select_iap1)) {
    setPressable(btn_pay1, false);
    setCaption(txt_pay1, text("ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE"));
  }
  setCaption(txt_pay2, packview::priceCaption(select_iap2));
  setPressable(btn_pay2, select_iap2 != nullptr);
  // The two offers end differently: any buy record closes the first, while the second stays open
  // until it is sold out.
  if (packview::isSoldOut(select_iap2)) {
    setPressable(btn_pay2, false);
    setCaption(txt_pay2, text("ID_POPUP_MAIN_BANNER_MSG_PAY2_COMPLETE"));
  }
  // The offer is tested here because its image name is read to build the main-banner path; the
  // second banner uses the plain path and hands the offer over as it is.
  if (select_iap1 && banner_img1.get())
    ImageLoader::LoadTextureWeb(packview::mainBannerPath(select_iap1->image), banner_img1.get());
  packview::loadBanner(select_iap2, banner_img2.get());
  TextureLoader::loadComplete();
}

// Any idx other than 1 selects the second offer. No sound is played here, unlike in the other
// click handlers, because startBuyRoad plays the click itself.
void MainBannerPopup::onClickPay(int idx) {
  selected_iap = idx == 1 ? select_iap1 : select_iap2;
  engine::Handle<MainBannerPopup> self(this);
  packview::startBuyRoad(selected_iap, [self] {
    if (MainBannerPopup* p = self.get()) p->completeCheckPlayerRestrict();
  });
}

void MainBannerPopup::completeCheckPlayerRestrict() {
  if (!selected_iap) return;
  engine::Handle<MainBannerPopup> self(this);
  packview::confirmPurchase(selected_iap, [self] {
    if (MainBannerPopup* p = self.get()) p->onConfirm();
  });
}

void MainBannerPopup::onConfirm() {
  if (selected_iap) IapLogic::purchase(selected_iap, false);
}

void MainBannerPopup::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("Base",
                            GameView::Args { text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                             Value::getValueString("ValueRefundInfoDetail") });
}

void MainBannerPopup::onClickInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("levelupPack_detail",
                            GameView::Args { Value::getValueString("ValueSSRPackDetail1") });
}

void MainBannerPopup::onClickClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
