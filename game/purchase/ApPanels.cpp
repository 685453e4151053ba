/*
 * Draws the AP read-out and the two AP pass offers. ApPanel instances share the one tick callback
 * of PlayerData::apTimer and a static stack of handles: Build puts a panel on top and takes the
 * callback, OnEnd removes it and passes the callback on if it held it. ApPremiumVew finds its
 * widgets in awake; build then reads the package list and the player record to fill premium_iap
 * and isPremiumGet. onClickBuy and onConfirm act on those arrays, so a click follows the state of
 * the last build.
 */
#include "purchase/ApPanels.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "purchase/IapLogic.h"
#include "purchase/PackViewSupport.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using packview::grey;
using packview::setSwitchedOn;
using packview::setText;
using packview::text;

// Switches the whole object that carries the widget; an empty handle is skipped.
template <class C>
void show(const engine::Handle<C>& c, bool on) {
  if (C* w = c.get()) w->object()->setActive(on);
}
void show(const engine::Handle<engine::Object>& o, bool on) {
  packview::show(o, on);
}

// OnEnd compares this value with the timer's callback to learn whether the panel holds the ticks,
// so Build must set it through this same function.
TickGenerator::callback tickOf(ApPanel* panel) {
  return TickGenerator::callback::bind(panel, &ApPanel::onApRemainTimer);
}

// The panels that took the countdown's ticks, the holder last.
std::vector<engine::Handle<ApPanel>>& holders() {
  static std::vector<engine::Handle<ApPanel>> stack;
  return stack;
}

// Also sweeps out handles whose panel is gone.
void dropFromHolders(ApPanel* panel) {
  auto& stack = holders();
  std::erase_if(stack,
                [panel](const engine::Handle<ApPanel>& h) { return !h.get() || h.get() == panel; });
}

// The ticks to the topmost live holder, or to nobody.
void handTicksOn() {
  auto& stack = holders();
  std::erase_if(stack, [](const engine::Handle<ApPanel>& h) { return !h.get(); });
  if (stack.empty()) {
    // With no panel left, the empty callback keeps the timer from calling one that has ended.
    PlayerData::apTimer.setTickCallback({});
    return;
  }
  ApPanel* next = stack.back().get();
  PlayerData::apTimer.setTickCallback(tickOf(next));
  // Draws at once, so the panel does not stay without a countdown until the next tick.
  next->onApRemainTimer();
}

// The pass fields of the player record by AP pass (0 or 1).
struct ApPass {
  int left { 0 };
  int ap { 0 };
  int silver { 0 };
  int possible { 0 };
  int getCount { 0 };
};

// Any n other than 0 reads the second pass. Without a player record all fields are 0, which
// build() treats as a pass that is not running.
ApPass apPass(int n) {
  auto p = PlayerData::get();
  if (!p) return {};
  if (n == 0)
    return { p->appremium1, p->appremiumAp1, p->appremiumSilver1, p->appremiumPoss1,
             p->appremiumGetCount1 };
  return { p->appremium2, p->appremiumAp2, p->appremiumSilver2, p->appremiumPoss2,
           p->appremiumGetCount2 };
}

}  // namespace

namespace apview {

// Whole hours are dropped: 3725 seconds leave 125 within the hour and give "02:05", while exactly
// 3600 gives "00:00".
std::string remainText(int seconds) {
  return Number::TwoDigitInt(seconds % 3600 / 60) + ":" + Number::TwoDigitInt(seconds % 60);
}

void registerAll() {
  ApPanel::registerType();
  ApPremiumVew::registerType();
}

}  // namespace apview

// --- The read-out ---

void ApPanel::registerType() {
  engine::ComponentRegistry::add<ApPanel>("ApPanel")
      .child("imgBgRemain", &ApPanel::imgBgRemain, "remain")
      .child("textApRemain", &ApPanel::textApRemain, "remain/text")
      .child("textAp", &ApPanel::textAp, "text")
      .child("imgBg", &ApPanel::imgBg, "bg");
  engine::UiActions::add<ApPanel>("clickAp", &ApPanel::clickAp);
}

void ApPanel::resetHolders() {
  holders().clear();
}

void ApPanel::hideRemain() {
  show(imgBgRemain, false);
  show(textApRemain, false);
}

void ApPanel::Build(std::shared_ptr<Player> shown, bool isBg) {
  player = std::move(shown);
  hideRemain();
  // Removed before it is added, so a panel built twice stands in the stack once, at the top.
  dropFromHolders(this);
  holders().emplace_back(this);
  PlayerData::apTimer.setTickCallback(tickOf(this));
  if (engine::Text* t = textAp.get())
    t->setText(player ? std::to_string(player->ap) + "/" + std::to_string(player->max_ap)
                      : std::string());
  show(imgBg, isBg);
}

void ApPanel::OnEnd() {
  hideRemain();
  const bool holding = PlayerData::apTimer.tickCall == tickOf(this);
  // The panel must leave the stack before handTicksOn, which would otherwise pick it again as the
  // last entry.
  dropFromHolders(this);
  if (holding) handTicksOn();
}

void ApPanel::onApRemainTimer() {
  auto current = PlayerData::get();
  // The current player record goes before the one given to Build, so AP gained or spent since then
  // decides whether the countdown shows.
  const Player* p = current ? current.get() : player.get();
  const int n = PlayerData::apTimer.count;
  if (!p || p->ap >= p->max_ap || n <= 0) {
    hideRemain();
    return;
  }
  show(imgBgRemain, true);
  if (engine::Text* t = textApRemain.get()) {
    // hideRemain switches the text's object off separately from the background, so it has to be
    // switched on separately too.
    t->object()->setActive(true);
    t->setText(apview::remainText(n));
  }
}

void ApPanel::clickAp() {
  purchaseui::openShopTab(4);
}

// --- The AP passes ---

void ApPremiumVew::registerType() {
  auto type = engine::ComponentRegistry::add<ApPremiumVew>("ApPremiumVew");
  // These are the child paths that awake() looks up, so a name changed here must change there as
  // well.
  for (int n = 1; n <= 2; ++n) {
    const std::string i = std::to_string(n);
    type.expect("btn_premium" + i, "Button")
        .expect("btn_premium" + i + "/txt_premium" + i, "Text")
        .expect("btn_premium" + i + "_daily", "Button")
        .expect("btn_premium" + i + "_daily/txt_premium" + i + "_daily", "Text")
        .expect("txt_premium" + i + "_ap", "Text")
        .expect("txt_premium" + i + "_silver", "Text")
        .expect("img_banner" + i, "RawImage")
        .expect("cover" + i)
        .expect("complete_cover" + i);
  }
  engine::UiActions::add<ApPremiumVew>("onClickBuy", &ApPremiumVew::onClickBuy);
}

void ApPremiumVew::awake() {
  using packview::childOf;
  using packview::objectOf;
  engine::Object& root = *object();
  // Array indexes start at 0 but the child names at 1: btn_premium[0] is the child "btn_premium1".
  for (int n = 0; n < 2; ++n) {
    const std::string i = std::to_string(n + 1);
    btn_premium[n] = childOf<engine::Button>(root, "btn_premium" + i);
    txt_premium[n] = childOf<engine::Text>(root, "btn_premium" + i + "/txt_premium" + i);
    btn_premium_daily[n] = childOf<engine::Button>(root, "btn_premium" + i + "_daily");
    txt_premium_daily[n] =
        childOf<engine::Text>(root, "btn_premium" + i + "_daily/txt_premium" + i + "_daily");
    txt_premium_ap[n] = childOf<engine::Text>(root, "txt_premium" + i + "_ap");
    txt_premium_silver[n] = childOf<engine::Text>(root, "txt_premium" + i + "_silver");
    img_banner[n] = childOf<engine::RawImage>(root, "img_banner" + i);
    cover[n] = objectOf(root, "cover" + i);
    complete_cover[n] = objectOf(root, "complete_cover" + i);
  }
}

// Gives both passes the look of one that is not running: buy button shown, daily button hidden,
// texts empty, nothing to collect. What an earlier build set for a package no longer listed is
// thereby dropped.
void ApPremiumVew::clear() {
  for (int n = 0; n < 2; ++n) {
    isPremiumGet[n] = false;
    premium_iap[n] = nullptr;
    for (const auto* t :
         { &txt_premium[n], &txt_premium_ap[n], &txt_premium_silver[n], &txt_premium_daily[n] })
      setText(*t, {});
    show(btn_premium[n], true);
    show(btn_premium_daily[n], false);
  }
}

void ApPremiumVew::build() {
  clear();
  std::array<bool, 2> finished {};
  if (IapLogic::packageList) {
    for (const IapPtr& iap : *IapLogic::packageList) {
      // Other packages are skipped. If a key occurs twice, the later entry takes the slot.
      const int n = iap->key == "appremium1" ? 0 : iap->key == "appremium2" ? 1 : -1;
      if (n < 0) continue;
      premium_iap[n] = iap;
      const ApPass pass = apPass(n);
      // A pass that is not running keeps the buy button that clear() has shown.
      if (pass.left < 1) continue;
      show(btn_premium[n], false);
      show(btn_premium_daily[n], true);
      setText(txt_premium_ap[n], std::to_string(pass.ap));
      setText(txt_premium_silver[n], std::to_string(pass.silver));
      // The caption numbers the next reward: after 4 collected, it shows 5.
      setText(txt_premium_daily[n], text("ID_POPUP_PAY_NEW_MSG_PREMIUM_PACK_BTN_DAILY_REWARD",
                                         { std::to_string(pass.getCount + 1) }));
      const bool open = pass.possible >= 1;
      setSwitchedOn(btn_premium_daily[n], open);
      show(cover[n], !open);
      isPremiumGet[n] = open;
      // Finished means that nothing can be collected now and all days are used. With a
      // premium_day_count of 30, a getCount of 30 finishes the pass; at 29 the daily button stays,
      // switched off and under its cover.
      finished[n] = !open && pass.getCount >= iap->premium_day_count;
    }
  }
  // Has to follow the first loop, because for a finished or absent pass it overrides the buttons
  // set there.
  for (int n = 0; n < 2; ++n) {
    const IapPtr& iap = premium_iap[n];
    // A pass the catalogue does not offer shows nothing to press.
    if (!iap) {
      show(btn_premium[n], false);
      show(btn_premium_daily[n], false);
      show(img_banner[n], false);
      continue;
    }
    show(img_banner[n], true);
    if (engine::RawImage* banner = img_banner[n].get()) {
      ++TextureLoader::reqCount;
      ImageLoader::LoadTextureWeb("/payment/" + iap->image, banner);
    }
    // A finished pass gets its buy button back in place of the daily one, but grey and switched
    // off.
    if (finished[n]) {
      show(btn_premium[n], true);
      show(btn_premium_daily[n], false);
      setSwitchedOn(btn_premium[n], false);
      grey(btn_premium[n], true);
      setText(txt_premium[n], text("ID_BEGINNER_PACK1_VIEW_MSG_BTN_COMPLETE_BUY"));
      continue;
    }
    // clear() does not touch these two states, so a button greyed by an earlier build is restored
    // here.
    setSwitchedOn(btn_premium[n], true);
    grey(btn_premium[n], false);
    const ApPass pass = apPass(n);
    if (iap->isCash())
      setText(txt_premium[n], "ERROR");
    else if (pass.left >= 1)
      setText(txt_premium[n],
              text("ID_POPUP_PACKAGE_MSG_GET_REWARD_NOTICE", { std::to_string(pass.ap) }));
    else
      setText(txt_premium[n], packview::priceCaption(iap));
  }
  TextureLoader::loadComplete();
}

void ApPremiumVew::onClickBuy(int idx) {
  if (idx < 1 || idx > 2) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    return;
  }
  // Set before either road is taken, because onConfirm finds the pass through cur_idx.
  cur_idx = idx;
  const IapPtr& iap = premium_iap[idx - 1];
  // Today's reward of a running pass is collected at once.
  if (iap && isPremiumGet[idx - 1]) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    selected_iap = iap;
    onConfirm();
    return;
  }
  buyRoad(iap);
}

void ApPremiumVew::onConfirm() {
  // cur_idx starts at 0, so nothing happens before a valid click, and the range check keeps
  // cur_idx - 1 inside the arrays.
  if (!selected_iap || cur_idx < 1 || cur_idx > 2) return;
  // Read again at this point, so a rebuild since the click decides between collecting and buying.
  if (isPremiumGet[cur_idx - 1])
    IapLogic::doPremium(selected_iap->key);
  else
    IapLogic::purchase(selected_iap, false);
}
