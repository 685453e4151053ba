#include "purchase/GroupPackViews.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiEvent.h"
#include "lobby/EventMain.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

bool contains(const std::string& key, const std::string& word) {
  return key.find(word) != std::string::npos;
}

}  // namespace

// --- Three offers ---

template <class View>
void ThreePackView::registerThree(const char* type, Names names) {
  auto builder = engine::ComponentRegistry::add<View>(type);
  for (int n = 1; n <= 3; ++n) {
    const std::string i = std::to_string(n);
    const std::string button = names.button + i;
    builder.expect(button, "Button")
        .expect(button + "/" + names.caption + i, "Text")
        .expect("img_banner" + i, "RawImage")
        .expect("complete_cover" + i);
  }
  engine::UiActions::add<View>("onClickBuy", &View::onClickBuy);
}

void ThreePackView::awake() {
  engine::Object& root = *object();
  const Names n = names();
  for (int k = 0; k < 3; ++k) {
    const std::string i = std::to_string(k + 1);
    const std::string button = n.button + i;
    pay_btn[k] = packview::childOf<engine::Button>(root, button);
    txt_pay_btn[k] = packview::childOf<engine::Text>(root, button + "/" + n.caption + i);
    img_banner[k] = packview::childOf<engine::RawImage>(root, "img_banner" + i);
    complete_cover[k] = packview::objectOf(root, "complete_cover" + i);
  }
}

void ThreePackView::drawSlot(int i, bool complete) {
  const IapPtr& iap = view_iap[i];
  packview::setText(txt_pay_btn[i], packview::priceCaption(iap));
  packview::setSwitchedOn(pay_btn[i], iap && !complete);
  packview::show(complete_cover[i], iap && complete);
  packview::loadBanner(iap, img_banner[i].get());
}

void Layer3PackView::registerType() {
  registerThree<Layer3PackView>("Layer3PackView", { "pay_btn", "txt_pay_btn" });
}

void Layer3PackView::build(const std::string& iapKey) {
  iap_key = iapKey;
  view_iap = {};
  for (int i = 0; i < 3; ++i) {
    const std::string key = iapKey + std::to_string(i + 1);
    if (IapLogic::packageList)
      for (const IapPtr& iap : *IapLogic::packageList)
        if (iap->key == key) {
          view_iap[i] = iap;
          break;
        }
  }
  // Drawn in order: the first missing offer ends the row.
  bool missing = false;
  for (int i = 0; i < 3; ++i) {
    missing = missing || !view_iap[i];
    if (missing) view_iap[i] = nullptr;
    drawSlot(i, iap_key == "startPack" && packview::isBought(view_iap[i]));
  }
  TextureLoader::loadComplete();
}

void Layer3PackView::onClickBuy(int idx) {
  if (idx < 0 || idx > 2) return;
  cur_idx = idx;
  buyRoad(view_iap[idx]);
}

void LevelupPiecePackView::registerType() {
  registerThree<LevelupPiecePackView>("LevelupPiecePackView", { "btn_pay", "txt_pay" });
}

void LevelupPiecePackView::clear() {
  for (int i = 0; i < 3; ++i) {
    packview::setSwitchedOn(pay_btn[i], true);
    packview::show(complete_cover[i], false);
  }
}

void LevelupPiecePackView::build() {
  clear();
  for (int i = 0; i < 3; ++i) {
    const std::string word = "leveluppiece" + std::to_string(i + 1);
    view_iap[i] =
        packview::lastPackage([&word](const std::string& key) { return contains(key, word); });
    drawSlot(i, packview::isSoldOut(view_iap[i]));
  }
  TextureLoader::loadComplete();
}

void LevelupPiecePackView::onClickBuy(int idx) {
  if (idx < 1 || idx > 3) return;
  buyRoad(view_iap[idx - 1]);
}

// --- Event card packs ---

void EventCardPackView::registerType() {
  engine::ComponentRegistry::add<EventCardPackView>("EventCardPackView")
      .child("banner_img1", &EventCardPackView::banner_img1, "banner_img1")
      .child("banner_img2", &EventCardPackView::banner_img2, "banner_img2")
      .child("btn_pay1", &EventCardPackView::btn_pay1, "btn_pay1")
      .child("btn_pay2", &EventCardPackView::btn_pay2, "btn_pay2")
      .child("txt_period", &EventCardPackView::txt_period, "txt_period");
  engine::UiActions::add<EventCardPackView>("onClickPay", &EventCardPackView::onClickPay);
  engine::UiActions::add<EventCardPackView>("onClickLink", &EventCardPackView::onClickLink);
}

void EventCardPackView::clear() {
  packview::setPressable(btn_pay1, true);
  packview::setPressable(btn_pay2, true);
}

void EventCardPackView::build() {
  clear();
  if (!cur_event)
    for (const auto& event : EventMain::getBannerEvents())
      if (event && event->value1 == "eventCard") {
        cur_event = event;
        break;
      }
  packview::setText(
      txt_period, cur_event ? packview::text("ID_POPUP_PAY_NEW_MSG_EVENT_CARD_PACK_TOP",
                                             { ClientTime::getTimeToStrNoHour(cur_event->start_at),
                                               ClientTime::getTimeToStrNoHour(cur_event->end_at) })
                            : std::string());
  if (!m_collected && IapLogic::packageList) {
    m_collected = true;
    for (const IapPtr& iap : *IapLogic::packageList) {
      if (contains(iap->key, "event1pack")) list_pack_event1.push_back(iap);
      if (contains(iap->key, "event2pack")) list_pack_event2.push_back(iap);
    }
  }
  for (const auto& [img, path] : { std::pair { banner_img1, "/payment/banner_event1_01.png" },
                                   std::pair { banner_img2, "/payment/banner_event2_01.png" } }) {
    if (!img.get()) continue;
    ++TextureLoader::reqCount;
    ImageLoader::LoadTextureWeb(path, img.get());
  }
  // A group sells until three of its packs are bought; an empty one sells nothing.
  for (int g : { 1, 2 }) {
    const auto& group = g == 1 ? list_pack_event1 : list_pack_event2;
    int bought = 0;
    for (const IapPtr& iap : group)
      if (packview::isBought(iap)) ++bought;
    if (bought >= 3 || group.empty()) packview::setPressable(g == 1 ? btn_pay1 : btn_pay2, false);
  }
  TextureLoader::loadComplete();
}

void EventCardPackView::onClickPay(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (hideCallback) hideCallback();
  GameView::loadPopupSimple("eventpack",
                            GameView::Args { std::any(idx), GameView::Action(showCallback) });
}

void EventCardPackView::onClickLink(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const std::string url =
      idx == 1 || idx == 2 ? Value::getValueString("ValueEventHero" + std::to_string(idx) + "Url")
                           : std::string();
  // Only a web address opens; the address itself may carry tokens.
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::w("[EventCardPackView] the event link " + std::to_string(idx) + " is no web address");
    return;
  }
  engine::Platform::instance().browser().openUrl(url);
}

namespace packview {

void registerGroupViews() {
  Layer3PackView::registerType();
  LevelupPiecePackView::registerType();
  EventCardPackView::registerType();
}

}  // namespace packview
