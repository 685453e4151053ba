/*
 * Runs the package shop, where tabs can drop out as the player uses up their offers, so the tab
 * asked for may not be the one shown. onEnable reads the wanted tab and the event state, then
 * calls build, which a tab click also uses. build refreshes the read-outs and "new" marks, and
 * buildView hides the spent tabs and may move cur_tab to a visible one. Only then is the view
 * looked up, given its callbacks and built. IapLogic's popup flag and tab hook are held from
 * onEnable until onDisable.
 */
#include "purchase/PayPopupPackage.h"

#include <string>

#include "engine/ui/UiEvent.h"
#include "lobby/EventMain.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/ApPanels.h"
#include "purchase/BeginnerPackViews.h"
#include "purchase/CashPanel.h"
#include "purchase/EventApPanel.h"
#include "purchase/GroupPackViews.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "purchase/PackViews.h"
#include "purchase/ShopListViews.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

void showButton(const engine::Handle<engine::Button>& b, bool on) {
  if (engine::Button* w = b.get()) w->object()->setActive(on);
}

// A button that was not found counts as hidden, so onTab passes over it.
bool buttonShown(const engine::Handle<engine::Button>& b) {
  const engine::Button* w = b.get();
  return w && w->object()->activeSelf();
}

}  // namespace

void PayPopupPackage::registerType() {
  auto type = engine::ComponentRegistry::add<PayPopupPackage>("PayPopupPackage");
  type.child("apPanel", &PayPopupPackage::apPanel, "top/apPanel")
      .child("silverPanel", &PayPopupPackage::silverPanel, "top/silverPanel")
      .child("cashPanel", &PayPopupPackage::cashPanel, "top/cashPanel")
      .child("eApPanel", &PayPopupPackage::eApPanel, "top/eApPanel")
      .child("beginnerPack1View", &PayPopupPackage::beginnerPack1View, "views/beginner_pack1_view")
      .child("event_card_pack_view", &PayPopupPackage::event_card_pack_view,
             "views/event_card_pack_view")
      .child("beginnerPack23View", &PayPopupPackage::beginnerPack23View,
             "views/beginner_pack23_view")
      .child("premium_pack_view", &PayPopupPackage::premium_pack_view, "views/premium_pack_view")
      .child("newPremiumPackView", &PayPopupPackage::newPremiumPackView,
             "views/new_premium_pack_view")
      .child("giftPackView", &PayPopupPackage::giftPackView, "views/gift_pack_view")
      .child("ssr_pack_view", &PayPopupPackage::ssr_pack_view, "views/ssr_pack_view")
      .child("scroll_pay_view", &PayPopupPackage::scroll_pay_view, "views/scroll_pay_view")
      .child("ap_premium_view", &PayPopupPackage::ap_premium_view, "views/ap_premium_view")
      .child("level_pack_view", &PayPopupPackage::level_pack_view, "views/level_pack_view")
      .child("layer_3_pack_view", &PayPopupPackage::layer_3_pack_view, "views/layer_3_pack_view")
      .child("imgNewLevel", &PayPopupPackage::imgNewLevel, "tabs/tab3/imgNew")
      .child("imgNewLevel_select", &PayPopupPackage::imgNewLevel_select, "tabs/tab3_select/imgNew")
      .child("imgNewPrem", &PayPopupPackage::imgNewPrem, "tabs/tab4/imgNew")
      .child("imgNewPrem_select", &PayPopupPackage::imgNewPrem_select, "tabs/tab4_select/imgNew")
      .child("imgNewApPrem", &PayPopupPackage::imgNewApPrem, "tabs/tab9/imgNew")
      .child("imgNewApPrem_select", &PayPopupPackage::imgNewApPrem_select,
             "tabs/tab9_select/imgNew");
  for (int tab = 1; tab <= kTabCount; ++tab)
    type.expect(packview::tabPath(tab, false), "Button")
        .expect(packview::tabPath(tab, true), "Button");
  engine::UiActions::add<PayPopupPackage>("onClickTab", &PayPopupPackage::onClickTab);
  engine::UiActions::add<PayPopupPackage>("onClose", &PayPopupPackage::onClose);
  engine::UiActions::add<PayPopupPackage>("onClickRefundInfo",
                                          &PayPopupPackage::onClickRefundInfo);
}

void PayPopupPackage::awake() {
  engine::Object& root = *object();
  basePopup = root.getComponent<Popup>();
  packview::bindTabs(root, tab_buttons, tab_buttons_select);
}

void PayPopupPackage::onEnable() {
  const Popup* popup = basePopup.get();
  const auto* entry = popup ? popup->getData().get() : nullptr;
  // A missing argument, or one that is no int, counts as 0: tab 1.
  cur_tab = entry ? GameView::argInt(entry->data, 0).value_or(0) : 0;
  // Only the lower bound is fixed here; a number that is too high is replaced by onTab during
  // build.
  if (cur_tab < 1) cur_tab = 1;
  IapLogic::isPayPopup = true;
  engine::Handle<PayPopupPackage> self(this);
  IapLogic::callbackTab = [self](int tab) {
    if (PayPopupPackage* p = self.get()) p->onClickTab(tab);
  };
  // The event state is read once per opening. A tab click reuses it, so an event that starts or
  // ends meanwhile does not change the tabs until the popup is enabled again.
  set_event = Setting::provider == "ios" ? EventMain::isiOSEventActive("eventCard")
                                         : EventMain::isEventActive("eventCard");
  build();
}

void PayPopupPackage::onDisable() {
  if (ApPanel* p = apPanel.get()) p->OnEnd();
  if (SilverPanel* p = silverPanel.get()) p->OnEnd();
  if (CashPanel* p = cashPanel.get()) p->OnEnd();
  if (EventApPanel* p = eApPanel.get()) p->OnEnd();
  IapLogic::isPayPopup = false;
  IapLogic::callbackTab = nullptr;
}

PackView* PayPopupPackage::viewOf(int tab) const {
  switch (tab) {
  case 1: return beginnerPack1View.get();
  case 2: return event_card_pack_view.get();
  case 3: return beginnerPack23View.get();
  case 4: return premium_pack_view.get();
  case 5: return newPremiumPackView.get();
  case 6: return giftPackView.get();
  case 7: return ssr_pack_view.get();
  case 8: return scroll_pay_view.get();
  case 9: return ap_premium_view.get();
  default: return nullptr;
  }
}

void PayPopupPackage::build() {
  setPlayerData();
  buildView();
  // The lookup has to follow buildView, since onTab may have changed cur_tab there.
  if (PackView* view = viewOf(cur_tab)) {
    engine::Handle<PayPopupPackage> self(this);
    view->initPlayerDataCallback([self] {
      if (PayPopupPackage* p = self.get()) p->setPlayerData();
    });
    // Only the event card view also controls the "new" marks. view is not null here, so a missing
    // event card view cannot match it, and the callbacks are in place before the view builds.
    if (EventCardPackView* events = event_card_pack_view.get(); events == view) {
      events->initShowCallback([self] {
        if (PayPopupPackage* p = self.get()) p->showNewImg();
      });
      events->initHideCallback([self] {
        if (PayPopupPackage* p = self.get()) p->hideNewImg();
      });
    }
    view->build();
  }
  TextureLoader::loadComplete();
}

// The order matters: all plain buttons come back on, the unavailable ones are hidden, and only
// then does onTab choose among those left. Hiding a tab after onTab could leave its view on
// screen.
void PayPopupPackage::buildView() {
  for (int tab = 1; tab <= kTabCount; ++tab)
    if (PackView* view = viewOf(tab)) view->object()->setActive(false);
  // These two views belong to no tab in viewOf, so the loop above does not reach them.
  if (LevelPackView* v = level_pack_view.get()) v->object()->setActive(false);
  if (Layer3PackView* v = layer_3_pack_view.get()) v->object()->setActive(false);
  for (const auto& b : tab_buttons) showButton(b, true);
  for (const auto& b : tab_buttons_select) showButton(b, false);
  if (!set_event) hideTab(2);
  // Tabs 7 and 8 are hidden on every build, so a request for either falls through to the first
  // visible tab in onTab.
  hideTab(7);
  hideTab(8);
  checkPlayerIap();
  onTab(cur_tab - 1);
  if (PackView* view = viewOf(cur_tab)) view->object()->setActive(true);
}

// Takes the tab number counted from 1 and hides just the plain button; the selected one is already
// off by the time buildView calls this.
void PayPopupPackage::hideTab(int tab) {
  showButton(tab_buttons[tab - 1], false);
}

// Hides tabs whose offers are used up, judged only for keys present in the package list. Without a
// list, or when a key is absent from it, the matching tab stays visible. Several keys can point to
// one tab, and hiding it twice changes nothing.
void PayPopupPackage::checkPlayerIap() {
  if (!IapLogic::packageList) return;
  const auto player = PlayerData::get();
  for (const IapPtr& iap : *IapLogic::packageList) {
    if (!iap || iap->key.empty()) continue;
    const std::string& key = iap->key;
    if (key == "beginnerPack1") {
      if (packview::isSoldOut(iap)) hideTab(1);
    } else if (key == "beginnerPack2" || key == "beginnerPack3") {
      if (IapLogic::checkAllLevelPackageReward()) hideTab(3);
    } else if (key == "premium1" || key == "premium2" || key == "premium3") {
      // A count of 29 keeps the tab and 30 hides it; without a player record it stays.
      if (player && player->premiumGetCount3 >= 30) hideTab(4);
    }
  }
}

// Lights the wanted tab if its plain button is still visible, else the first visible one, and
// corrects cur_tab to match. For example, tab 2 without the event falls back to tab 1, or to tab 3
// if tab 1 is sold out and tab 3 is still visible.
void PayPopupPackage::onTab(int index) {
  // A tab outside the nine counts as hidden.
  if (index >= 0 && index < kTabCount && buttonShown(tab_buttons[index])) {
    showButton(tab_buttons[index], false);
    showButton(tab_buttons_select[index], true);
    return;
  }
  for (int i = 0; i < kTabCount; ++i)
    if (buttonShown(tab_buttons[i])) {
      showButton(tab_buttons[i], false);
      showButton(tab_buttons_select[i], true);
      cur_tab = i + 1;
      return;
    }
  // With no button left, cur_tab points past the last tab, so viewOf returns null and no view is
  // shown or built.
  cur_tab = kTabCount + 1;
}

void PayPopupPackage::setPlayerData() {
  if (auto player = PlayerData::get()) {
    if (ApPanel* p = apPanel.get()) p->Build(player, true);
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  }
  if (EventApPanel* p = eApPanel.get()) p->object()->setActive(false);
  showNewImg();
}

// Sets each mark on both the plain and the selected button, so it stays visible when the tab
// changes look. Without a player record all the marks go off.
void PayPopupPackage::showNewImg() {
  const auto player = PlayerData::get();
  const bool level = player && player->getLevelPackageGet();
  const bool prem = player && player->getPrimiumGet();
  // Both values of the same pair must be above 0: appremium1 at 5 with appremiumPoss1 at 0 does
  // not count, even if appremiumPoss2 is 1 while appremium2 is 0.
  const bool apPrem = player && ((player->appremium1 > 0 && player->appremiumPoss1 > 0) ||
                                 (player->appremium2 > 0 && player->appremiumPoss2 > 0));
  packview::show(imgNewLevel, level);
  packview::show(imgNewLevel_select, level);
  packview::show(imgNewPrem, prem);
  packview::show(imgNewPrem_select, prem);
  packview::show(imgNewApPrem, apPrem);
  packview::show(imgNewApPrem_select, apPrem);
}

void PayPopupPackage::hideNewImg() {
  for (const auto* o : { &imgNewLevel, &imgNewLevel_select, &imgNewPrem, &imgNewPrem_select,
                         &imgNewApPrem, &imgNewApPrem_select })
    packview::show(*o, false);
}

// A click goes through the full build, so tabs used up since the last draw disappear now, and the
// clicked tab itself may give way to another.
void PayPopupPackage::onClickTab(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  cur_tab = idx;
  build();
}

void PayPopupPackage::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

// The marks are hidden while the notice is up. The action passed along works them out again from
// the player record instead of restoring the earlier state, so a change made meanwhile shows.
void PayPopupPackage::onClickRefundInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  hideNewImg();
  engine::Handle<PayPopupPackage> self(this);
  GameView::loadPopupSimple("refund_info", GameView::Args { GameView::Action([self] {
                              if (PayPopupPackage* p = self.get()) p->showNewImg();
                            }) });
}
