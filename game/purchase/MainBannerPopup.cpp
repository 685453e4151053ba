/*
 * Draws two offers side by side and carries a press on either one through to the store purchase.
 * Enabling a popup claims IapLogic's redraw callback, clears the view and calls the subclass's
 * build, which picks the two offers from the package list and draws them through drawOffer. A
 * press copies the chosen offer into selected_iap, and the restriction check and the confirmation
 * both lead back to that member. Callbacks that may run later hold a Handle to the popup instead
 * of a bare pointer and do nothing once it no longer resolves.
 */
#include "purchase/MainBannerPopup.h"

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

template <class View>
engine::ComponentTypeBuilder<View> BannerPopup::registerBanner(const char* type) {
  auto builder = engine::ComponentRegistry::add<View>(type);
  builder.child("btn_pay1", &View::btn_pay1, "btn_pay1")
      .child("btn_pay2", &View::btn_pay2, "btn_pay2")
      .child("txt_pay1", &View::txt_pay1, "btn_pay1/txt_pay1")
      .child("txt_pay2", &View::txt_pay2, "btn_pay2/txt_pay2")
      .child("banner_img1", &View::banner_img1, "banner_img1")
      .child("banner_img2", &View::banner_img2, "banner_img2");
  engine::UiActions::add<View>("onClickPay", &View::onClickPay);
  engine::UiActions::add<View>("onClickRefundInfo", &View::onClickRefundInfo);
  engine::UiActions::add<View>("onClickClose", &View::onClickClose);
  return builder;
}

void BannerPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void BannerPopup::onEnable() {
  engine::Handle<BannerPopup> self(this);
  // The redraw calls build alone, without clear, so build itself must set everything on the view
  // that a purchase can change.
  IapLogic::popupCallback = [self] {
    if (BannerPopup* p = self.get()) p->build();
  };
  clear();
  build();
}

void BannerPopup::onDisable() {
  IapLogic::popupCallback = nullptr;
}

void BannerPopup::clear() {
  packview::setPressable(btn_pay1, true);
  packview::setPressable(btn_pay2, true);
  select_iap1 = nullptr;
  select_iap2 = nullptr;
  packview::setText(txt_pay1, {});
  packview::setText(txt_pay2, {});
}

// With idx 2, complete true and an offer present, btn_pay2 goes off and txt_pay2 takes the
// PAY2_COMPLETE text; with complete false the button is pressable and the caption is the tier
// price. Any idx other than 1 counts as the second offer.
void BannerPopup::drawOffer(int idx, bool complete) {
  const IapPtr& iap = idx == 1 ? select_iap1 : select_iap2;
  const auto& button = idx == 1 ? btn_pay1 : btn_pay2;
  const auto& caption = idx == 1 ? txt_pay1 : txt_pay2;
  packview::setPressable(button, iap && !complete);
  packview::setText(
      caption, iap && complete ? packview::text(idx == 1 ? "ID_POPUP_MAIN_BANNER_MSG_PAY1_COMPLETE"
                                                         : "ID_POPUP_MAIN_BANNER_MSG_PAY2_COMPLETE")
                               : packview::priceCaption(iap));
}

void BannerPopup::onClickPay(int idx) {
  // Kept apart from select_iap1 and select_iap2 because a redraw may replace those while the check
  // or the question is still open.
  selected_iap = idx == 1 ? select_iap1 : select_iap2;
  engine::Handle<BannerPopup> self(this);
  packview::startBuyRoad(selected_iap, [self] {
    if (BannerPopup* p = self.get()) p->completeCheckPlayerRestrict();
  });
}

void BannerPopup::completeCheckPlayerRestrict() {
  if (!selected_iap) return;
  engine::Handle<BannerPopup> self(this);
  packview::confirmPurchase(selected_iap, [self] {
    if (BannerPopup* p = self.get()) p->onConfirm();
  });
}

void BannerPopup::onConfirm() {
  if (selected_iap) IapLogic::purchase(selected_iap, false);
}

void BannerPopup::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple(
      "Base", GameView::Args { packview::text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                               Value::getValueString("ValueRefundInfoDetail") });
}

void BannerPopup::onClickClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

void MainBannerPopup::registerType() {
  registerBanner<MainBannerPopup>("MainBannerPopup");
  engine::UiActions::add<MainBannerPopup>("onClickInfo", &MainBannerPopup::onClickInfo);
}

void MainBannerPopup::build() {
  select_iap1 = packview::lastPackageKeyed("startPack1");
  select_iap2 = packview::lastPackageKeyed("pack4");
  drawOffer(1, packview::isBought(select_iap1));
  // The first offer is complete with any buy record, while the second can be bought until its
  // count reaches cond_buy: with a limit of 3 and 2 bought it stays on sale.
  drawOffer(2, packview::isSoldOut(select_iap2));
  if (select_iap1 && banner_img1.get()) {
    // This picture uses the "_main" file name, which loadBanner does not build, so the pending
    // count that loadBanner would raise is raised here by hand.
    ++TextureLoader::reqCount;
    ImageLoader::LoadTextureWeb(packview::mainBannerPath(select_iap1->image), banner_img1.get());
  }
  packview::loadBanner(select_iap2, banner_img2.get());
  TextureLoader::loadComplete();
}

void MainBannerPopup::onClickInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("levelupPack_detail",
                            GameView::Args { Value::getValueString("ValueSSRPackDetail1") });
}

void MainBanner2Popup::registerType() {
  registerBanner<MainBanner2Popup>("MainBanner2Popup");
}

void MainBanner2Popup::build() {
  auto keyed = [](const char* word) {
    // Matches any part of the key, unlike the exact match in MainBannerPopup: a key such as
    // "pack_appremium1" would be accepted.
    return packview::lastPackage(
        [word](const std::string& key) { return key.find(word) != std::string::npos; });
  };
  select_iap1 = keyed("appremium1");
  select_iap2 = keyed("appremium2");
  if (!select_iap1 || !select_iap2) {
    // Nothing is drawn without both passes; the missing one is not for sale.
    if (!select_iap1) packview::setPressable(btn_pay1, false);
    if (!select_iap2) packview::setPressable(btn_pay2, false);
    TextureLoader::loadComplete();
    return;
  }
  auto player = PlayerData::get();
  drawOffer(1, player && player->appremium1 >= 1);
  drawOffer(2, player && player->appremium2 >= 1);
  packview::loadBanner(select_iap1, banner_img1.get());
  packview::loadBanner(select_iap2, banner_img2.get());
  TextureLoader::loadComplete();
}
