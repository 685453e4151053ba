/*
 * Buys the first dia pack through the shop's own buttons, then opens and closes the package shop.
 * play() advances one step a look, and the purchase is judged by the store's count of confirmed
 * purchases, noted just before the buy button is tapped and compared afterwards. The Confirm and
 * Verified steps run even while the screen is not idle, because the confirmation and the
 * verification happen during that time. Once the purchase is verified, bought() stays true
 * whatever becomes of the closing and package steps.
 */
#include "CashShopErrand.h"

#include "Hands.h"
#include "HomeButtons.h"

#include "PurchaseErrand.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "purchase/IapLogic.h"
#include "purchase/OfferSlots.h"
#include "purchase/PayPopupNew.h"
#include "purchase/PayPopupPackage.h"
#include "purchase/ShopListViews.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/Volatile.h"

using ErrandScreen::idle;

namespace {

// A missing text gives "?", so a trace line can still be written when part of the popup is not
// there.
std::string textOf(const engine::Handle<engine::Text>& text) {
  return text.get() ? text->text() : std::string("?");
}

std::string diaShown(const PayPopupNew& shop) {
  const CashPanel* cash = shop.cashPanel.get();
  return cash ? textOf(cash->textCash) : std::string("?");
}

// Empty unless a toast is playing at this moment; a message left over from an earlier toast is not
// reported.
std::string toastShown() {
  Volatile* v = GameView::loadingVola.get();
  return v && v->isPlay && v->volatileMsg.get() ? v->volatileMsg->text() : std::string();
}

// The first shown dia pack row of the shop's dia tab.
PayNewDiaSlot* firstDiaPack(const PayPopupNew& shop) {
  // Null covers a hidden dia tab as well as a missing row 0. The Shown step relies on that to
  // learn that it has to switch tabs.
  const DiaView* view = shop.dia_view.get();
  if (!view || !view->object()->activeSelf()) return nullptr;
  auto row = view->dic_pay_new_dia_slot.find(0);
  if (row == view->dic_pay_new_dia_slot.end() || !row->second.get()) return nullptr;
  return row->second->getComponent<PayNewDiaSlot>();
}

// The package tabs offered, "1,3,4" (the shown one among them), and the one
// shown.
std::string packageTabs(const PayPopupPackage& shop) {
  std::string out;
  for (int i = 0; i < PayPopupPackage::kTabCount; ++i) {
    const engine::Button* normal = shop.tab_buttons[i].get();
    const engine::Button* selected = shop.tab_buttons_select[i].get();
    // A tab has a normal and a selected button, and either one being active makes it count as
    // offered; otherwise the tab on show could be left out.
    const bool offered = (normal && normal->object()->activeSelf()) ||
                         (selected && selected->object()->activeSelf());
    if (!offered) continue;
    if (!out.empty()) out += ",";
    out += std::to_string(i + 1);
  }
  return "tab " + std::to_string(shop.cur_tab) + " of tabs " + (out.empty() ? "none" : out);
}

}  // namespace

// Counts through the local store billing only. With any other billing the count stays 0, so a
// purchase can never pass the Verified step.
static std::size_t confirmedPurchases() {
  auto* local = engine::Platform::local<engine::LocalPlayStoreBilling>(
      engine::Platform::instance().playStore());
  return local ? local->confirmed().size() : 0;
}

bool CashShopErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // The verification is awaited on the store and the request layer alone.
  if (m_steps.step() != Step::Verified && m_steps.step() != Step::Confirm && !idle()) return false;
  PayPopupNew* shop = nullptr;
  if (engine::Object* o = popupObject("pay_new")) shop = o->getComponent<PayPopupNew>();
  engine::Object* home = ErrandScreen::page("main");
  switch (m_steps.step()) {
    case Step::Open:
      // The page's cover must be gone too, or the read-out would be tapped while still covered.
      if (!home || ErrandScreen::pageCoverShown()) return false;
      m_steps.next(Step::Shown, frame, "open \"pay_new\" by the home page's dia read-out");
      if (!m_hands.tap(home->tryFind("top/cashPanel/btn"), "the home page's dia read-out"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Shown: {
      if (!shop) return false;
      // The read-out opens the shop on its own tab; the dia tab is a tap away.
      if (!firstDiaPack(*shop)) {
        // The step stays at Shown after the tab tap, so the next look checks for the pack again.
        // The flag allows one such tap; a second miss gives up instead of tapping forever.
        if (m_diaTabTapped) {
          m_steps.giveUp("the dia tab shows no dia pack");
          return false;
        }
        m_diaTabTapped = true;
        if (!m_hands.tapBound(shop->object(), "onClickTab", "pay_new's dia tab", 3))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      PayNewDiaSlot* pack = firstDiaPack(*shop);
      if (!pack->cur_iap) {
        m_steps.giveUp("the dia tab shows no dia pack");
        return false;
      }
      // Has to be read before the buy tap: read later, it might already include this purchase, and
      // the Verified step would wait for one more.
      m_confirmedBefore = confirmedPurchases();
      m_steps.next(Step::Confirm, frame,
                   "pay_new: tab " + std::to_string(shop->cur_tab) + ", dia " + diaShown(*shop) +
                       "; first dia pack \"" + pack->cur_iap->getTitle() + "\" at " +
                       textOf(pack->txt_btn));
      if (!m_hands.tap(pack->btn_reward.get(), "the dia pack's buy button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    // Three signs let the step go on without a question on screen: a purchase under way, a new
    // confirmed purchase, or the wait running out. With since() at 500 and none of the first two,
    // it moves on at frame 621, and Verified then gives its own wait before it gives up.
    case Step::Confirm: {
      engine::Object* decision = popupObject("Decision");
      if (engine::Object* yes = decision ? decision->tryFind("btnOk") : nullptr) {
        m_steps.next(Step::Verified, frame, "procPay: confirmation");
        if (!m_hands.tap(yes, "the confirmation's yes button")) m_steps.giveUp(m_hands.why());
        return true;
      }
      // The player's answer to every question may have said yes already:
      // the purchase is then under way (or refused, as its verification
      // step will tell).
      if (!decision && (IapLogic::onLoad || confirmedPurchases() > m_confirmedBefore ||
                        frame - m_steps.since() > kRefusalWait))
        m_steps.next(Step::Verified, frame, "procPay: confirmation answered");
      return false;
    }
    case Step::Verified: {
      // This purchase's verification: the store confirms one more purchase
      // once the server has verified it.
      if (!Comm::httpExcuters.empty() || IapLogic::onLoad) return false;
      // With 3 purchases confirmed before the tap, a count of 3 means keep waiting and 4 means
      // this one went through. The count is read only after requests and the purchase's loading
      // have ended, so a slow verification is not taken for a refusal.
      if (confirmedPurchases() <= m_confirmedBefore) {
        // Refused by the store (its message answered) or never verified.
        if (frame - m_steps.since() < kRefusalWait) return false;
        m_steps.giveUp("the purchase was not verified (the store refused it)");
        return false;
      }
      m_bought = true;
      const std::string toast = toastShown();
      // The shop may have closed by now; the player data then supplies the dia, or 0 if there is
      // none.
      const std::string dia =
          shop ? diaShown(*shop) : std::to_string(PlayerData::get() ? PlayerData::get()->cash : 0);
      m_steps.next(Step::Close, frame,
                   "store purchase verified; dia " + dia +
                       (toast.empty() ? std::string() : "; toast \"" + toast + "\""));
      return false;
    }
    case Step::Close:
      if (!shop) return false;
      m_steps.next(Step::Closed, frame, "close \"pay_new\"");
      if (!m_hands.tapBound(shop->object(), "onClose", "pay_new's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Closed:
      // Waits for both: the shop gone and the home page back, since the next tap is on a button of
      // the home page.
      if (shop || !home) return false;
      // The outcome speaks of the purchase alone; the package shop that follows is only looked at,
      // and nothing is bought there.
      m_steps.setOutcome("bought the first dia pack");
      m_steps.next(Step::PackageShown, frame,
                   "open \"pay_package\" by the home page's package button");
      if (!m_hands.tap(home->tryFind("events/btnPackageKo"), "the home page's package button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::PackageShown: {
      engine::Object* o = popupObject("pay_package");
      PayPopupPackage* packages = o ? o->getComponent<PayPopupPackage>() : nullptr;
      if (!packages) return false;
      m_steps.next(Step::PackageClosed, frame,
                   "pay_package: " + packageTabs(*packages) + "; close \"pay_package\"");
      if (!m_hands.tapBound(o, "onClose", "pay_package's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::PackageClosed:
      // Nothing is tapped after this, so the errand ends as soon as the popup has gone.
      if (popupObject("pay_package")) return false;
      m_steps.next(Step::Done, frame, "cash shop errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
