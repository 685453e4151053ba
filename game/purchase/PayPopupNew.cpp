/*
 * Runs a shop screen whose tabs each show one offer view, under player read-outs and beside a
 * sliding banner strip. onEnable picks the tab from the popup's argument, resets the banner state
 * through clear and draws through build; a tab click enters at build alone, so the banner index
 * survives it. build refreshes the read-outs, switches buttons and views, then lets the chosen
 * view draw itself. click_enable gates the arrows and banner clicks, and closes during a slide or
 * the refund notice. onDisable drops the IapLogic hooks that onEnable set.
 */
#include "purchase/PayPopupNew.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiEvent.h"
#include "engine/anim/Tween.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/ApPanels.h"
#include "purchase/CashPanel.h"
#include "purchase/EventApPanel.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"
#include "purchase/ShopListViews.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void PayPopupNew::registerType() {
  auto type = engine::ComponentRegistry::add<PayPopupNew>("PayPopupNew");
  type.child("apPanel", &PayPopupNew::apPanel, "top/apPanel")
      .child("silverPanel", &PayPopupNew::silverPanel, "top/silverPanel")
      .child("cashPanel", &PayPopupNew::cashPanel, "top/cashPanel")
      .child("eApPanel", &PayPopupNew::eApPanel, "top/eApPanel")
      .child("dia_view", &PayPopupNew::dia_view, "dia_view")
      .child("silver_view", &PayPopupNew::silver_view, "silver_view")
      .child("weekly_pack_view", &PayPopupNew::weekly_pack_view, "weekly_pack_view")
      .child("monday_pack_view", &PayPopupNew::monday_pack_view, "monday_pack_view")
      .child("ap_view", &PayPopupNew::ap_view, "ap_view")
      .child("go_list_banner", &PayPopupNew::go_list_banner, "list_banner")
      .child("go_img_banner1", &PayPopupNew::go_img_banner1, "list_banner/event_banner1")
      .child("go_img_banner2", &PayPopupNew::go_img_banner2, "list_banner/event_banner2")
      .child("go_img_banner3", &PayPopupNew::go_img_banner3, "list_banner/event_banner3");
  for (int tab = 1; tab <= kTabCount; ++tab)
    type.expect(packview::tabPath(tab, false), "Button")
        .expect(packview::tabPath(tab, true), "Button");
  for (int n = 1; n <= MAX_BANNER_IDX; ++n)
    type.expect("list_banner/icons/icon" + std::to_string(n))
        .expect("list_banner/icons/select_icon" + std::to_string(n));
  engine::UiActions::add<PayPopupNew>("onClickTab", &PayPopupNew::onClickTab);
  engine::UiActions::add<PayPopupNew>("goLeft", &PayPopupNew::goLeft);
  engine::UiActions::add<PayPopupNew>("goRight", &PayPopupNew::goRight);
  engine::UiActions::add<PayPopupNew>("onClose", &PayPopupNew::onClose);
  engine::UiActions::add<PayPopupNew>("onClickRefundInfo", &PayPopupNew::onClickRefundInfo);
}

void PayPopupNew::awake() {
  engine::Object& root = *object();
  basePopup = root.getComponent<Popup>();
  main_canvas = root.getComponentInParent<engine::Canvas>(true);
  packview::bindTabs(root, tab_buttons, tab_buttons_select);
  for (int n = 1; n <= MAX_BANNER_IDX; ++n) {
    icons[n - 1] = packview::objectOf(root, "list_banner/icons/icon" + std::to_string(n));
    select_icons[n - 1] =
        packview::objectOf(root, "list_banner/icons/select_icon" + std::to_string(n));
  }
}

void PayPopupNew::onEnable() {
  const Popup* popup = basePopup.get();
  const auto* entry = popup ? popup->getData().get() : nullptr;
  // A missing argument, or one that is no int, counts as 0: the silver tab.
  cur_tab = entry ? GameView::argInt(entry->data, 0).value_or(0) : 0;
  // Negative arguments land on tab 2 as well. There is no upper check: 6 lights no button in onTab
  // and gets null from viewOf, so no offer view appears.
  if (cur_tab < 1) cur_tab = 2;
  IapLogic::isPayPopup = true;
  engine::Handle<PayPopupNew> self(this);
  IapLogic::callbackTab = [self](int tab) {
    if (PayPopupNew* p = self.get()) p->onClickTab(tab);
  };
  // clear has to run before build, because buildView reads the set_monday flag that clear works
  // out from the package list.
  clear();
  build();
}

void PayPopupNew::onDisable() {
  if (ApPanel* p = apPanel.get()) p->OnEnd();
  if (SilverPanel* p = silverPanel.get()) p->OnEnd();
  if (CashPanel* p = cashPanel.get()) p->OnEnd();
  // The flag and the hook are shared state outside this object; left set, they would keep sending
  // tab requests to a closed screen.
  IapLogic::isPayPopup = false;
  IapLogic::callbackTab = nullptr;
  if (EventApPanel* p = eApPanel.get()) p->OnEnd();
}

void PayPopupNew::clear() {
  can_move = false;
  set_monday = false;
  if (IapLogic::packageList)
    for (const IapPtr& iap : *IapLogic::packageList)
      if (iap && iap->key.find("mondayPack") != std::string::npos) set_monday = true;
  // The home positions are read once, at the first opening, before any slide has moved the
  // banners. Reading them again later could take a half-finished slide for home.
  if (!set_banner_pos) {
    if (engine::Object* o = go_img_banner1.get()) img_banner1_pos = o->position();
    if (engine::Object* o = go_img_banner2.get()) img_banner2_pos = o->position();
    if (engine::Object* o = go_img_banner3.get()) img_banner3_pos = o->position();
    set_banner_pos = true;
  }
  cur_banner_idx = MIN_BANNER_IDX;
  setBanner();
}

void PayPopupNew::build() {
  setPlayerData();
  buildView();
  if (PackView* view = viewOf(cur_tab)) {
    engine::Handle<PayPopupNew> self(this);
    // The view gets this callback before its own build, so it can already ask for fresh read-outs
    // while drawing.
    view->initPlayerDataCallback([self] {
      if (PayPopupNew* p = self.get()) p->setPlayerData();
    });
    view->build();
  }
  TextureLoader::loadComplete();
}

PackView* PayPopupNew::viewOf(int tab) const {
  switch (tab) {
  case 1: return monday_pack_view.get();
  case 2: return silver_view.get();
  case 3: return dia_view.get();
  case 4: return ap_view.get();
  case 5: return weekly_pack_view.get();
  default: return nullptr;
  }
}

// Resets every view and button first, then hides the exceptions, then lights the current tab.
// onTab has to follow the resets, which would otherwise undo it.
void PayPopupNew::buildView() {
  for (int tab = 1; tab <= kTabCount; ++tab)
    if (PackView* view = viewOf(tab)) view->object()->setActive(false);
  for (const auto& b : tab_buttons)
    if (engine::Button* button = b.get()) button->object()->setActive(true);
  for (const auto& b : tab_buttons_select)
    if (engine::Button* button = b.get()) button->object()->setActive(false);
  if (!set_monday)
    if (engine::Button* b = tab_buttons[0].get()) b->object()->setActive(false);
  // The weekly tab offers no plain button, but a cur_tab of 5 from the argument or the callback
  // still lights its selected button and shows its view.
  if (engine::Button* b = tab_buttons[kTabCount - 1].get()) b->object()->setActive(false);
  onTab(cur_tab - 1);
  showBanner(true);
  if (PackView* view = viewOf(cur_tab)) view->object()->setActive(true);
}

void PayPopupNew::onTab(int index) {
  // Outside the five tabs no button changes look.
  if (index < 0 || index >= kTabCount) return;
  if (engine::Button* b = tab_buttons[index].get()) b->object()->setActive(false);
  if (engine::Button* b = tab_buttons_select[index].get()) b->object()->setActive(true);
}

void PayPopupNew::showBanner(bool on) {
  if (engine::Object* o = go_list_banner.get()) o->setActive(on);
  click_enable = true;
}

// Without a player record the three read-outs keep what they last showed, while the event AP panel
// is hidden either way.
void PayPopupNew::setPlayerData() {
  auto player = PlayerData::get();
  if (player) {
    if (ApPanel* p = apPanel.get()) p->Build(player, true);
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  }
  if (EventApPanel* p = eApPanel.get()) p->object()->setActive(false);
}

void PayPopupNew::onClickTab(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  cur_tab = idx;
  build();
}

// Only the middle banner gets a picture: index 3 loads "/bg_eventBanner3.png" into it. The early
// return comes before reqCount is raised, so the count grows only when a load is requested.
void PayPopupNew::setBanner() {
  for (const auto& o : select_icons) packview::show(o, false);
  for (const auto& o : icons) packview::show(o, false);
  engine::Object* centre = go_img_banner2.get();
  auto* raw = centre ? centre->getComponent<engine::RawImage>() : nullptr;
  if (!raw) return;
  ++TextureLoader::reqCount;
  ImageLoader::LoadTextureWeb("/bg_eventBanner" + std::to_string(cur_banner_idx) + ".png", raw);
}

// Each banner has its own tween with the same callback, so onCompleteMove runs once per banner
// present. The repeats use the same stored positions, and the last one leaves all the banners
// home.
void PayPopupNew::moveBanners(float distance) {
  engine::Handle<PayPopupNew> self(this);
  for (const auto* banner : { &go_img_banner1, &go_img_banner2, &go_img_banner3 }) {
    engine::Object* o = banner->get();
    if (!o) continue;
    engine::Vec3 aim = o->position();
    aim.x += distance;
    engine::TweenOptions options;
    options.duration = kBannerMoveSeconds;
    options.ease = engine::Ease::InOutExpo;
    options.onComplete = [self] {
      if (PayPopupNew* p = self.get()) p->onCompleteMove();
    };
    engine::Tween::moveTo(o, aim, std::move(options));
  }
}

namespace {

// Scales the step from canvas units to the screen: a 1440 wide screen with a canvas width of 720
// gives 1440 * 918 / 720 = 1836. An unset canvas width becomes 1 to avoid dividing by zero.
float bannerStep() {
  const float width = static_cast<float>(engine::Platform::instance().device().screenWidth());
  const float canvas = Setting::canvasWidth > 0 ? static_cast<float>(Setting::canvasWidth) : 1;
  return width * PayPopupNew::kBannerStep / canvas;
}

}  // namespace

// The index changes at once (3 to 4, 4 back to 1), but its picture is loaded only when the slide
// ends. Until then the closed gate ignores further presses.
void PayPopupNew::goLeft() {
  if (!click_enable) return;
  click_enable = false;
  cur_banner_idx = cur_banner_idx >= MAX_BANNER_IDX ? MIN_BANNER_IDX : cur_banner_idx + 1;
  moveBanners(-bannerStep());
}

void PayPopupNew::goRight() {
  if (!click_enable) return;
  click_enable = false;
  cur_banner_idx = cur_banner_idx <= MIN_BANNER_IDX ? MAX_BANNER_IDX : cur_banner_idx - 1;
  moveBanners(bannerStep());
}

// Jumping home and then loading the new index into the middle banner lets three objects stand in
// for an endless strip.
void PayPopupNew::onCompleteMove() {
  click_enable = true;
  if (engine::Object* o = go_img_banner1.get()) o->setPosition(img_banner1_pos);
  if (engine::Object* o = go_img_banner2.get()) o->setPosition(img_banner2_pos);
  if (engine::Object* o = go_img_banner3.get()) o->setPosition(img_banner3_pos);
  setBanner();
}

// The name is matched by substring, so event_banner1 to event_banner3 all count, and a hit on any
// of them leads to tab 1 of the package popup.
void PayPopupNew::update() {
  if (!click_enable) return;
  const engine::Input& input = engine::Input::current();
  if (input.pointerWentUp()) {
    if (const engine::Canvas* canvas = main_canvas.get())
      for (const engine::UiHit& hit : engine::HitTest::raycast(*canvas, input.pointerPosition()))
        if (hit.name.find("event_banner") != std::string::npos) can_move = true;
  }
  if (can_move) {
    can_move = false;
    onClose(1);
  }
}

// An idx of 0 just closes. The close comes first because onDisable clears the IapLogic hooks, and
// a shop popup enabled before that would lose the ones it had just set.
void PayPopupNew::onClose(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
  if (idx >= 1) GameView::loadPopupSimple("pay_package", GameView::Args { idx });
}

// The closed gate keeps a release over a banner from closing the shop while the notice is up; the
// action passed along reopens it.
void PayPopupNew::onClickRefundInfo() {
  click_enable = false;
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::Handle<PayPopupNew> self(this);
  GameView::loadPopupSimple("refund_info", GameView::Args { GameView::Action([self] {
                              if (PayPopupNew* p = self.get()) p->closeRefundInfo();
                            }) });
}

void PayPopupNew::closeRefundInfo() {
  click_enable = true;
}
