/*
 * Walks the starter pack purchase through the game's own screens, one step at a time. Each call to
 * play() looks at what is on screen, and returns false to look again next frame when the thing it
 * waits for is not there yet. When it is there, the call traces what it read, moves the step on
 * and usually taps what leads to the next screen. Whether the purchase went through is judged by
 * the store's count of confirmed purchases, taken just before the buy button is tapped and
 * compared afterwards. A pack found bought already skips straight to closing the popup, and both
 * routes end in finish().
 */
#include "PurchaseErrand.h"

#include "Hands.h"
#include "HomeButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "purchase/CashPanel.h"
#include "purchase/IapLogic.h"
#include "purchase/MainBannerPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/Volatile.h"

using ErrandScreen::idle;
using ErrandScreen::pageCoverShown;

namespace {

// Gives null when the main scene is not loaded, the path is not in it or the object has no such
// component; the panel trace then prints "?" and the errand goes on.
template <class T>
T* onMain(const std::string& path) {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  engine::Object* o = scene ? scene->tryFind(path) : nullptr;
  return o ? o->getComponent<T>() : nullptr;
}

std::string textOf(const engine::Handle<engine::Text>& text) {
  return text.get() ? text->text() : std::string("?");
}

std::string toastShown() {
  Volatile* v = GameView::loadingVola.get();
  return v && v->isPlay && v->volatileMsg.get() ? v->volatileMsg->text() : std::string();
}

}  // namespace

// Looks at the back of each layer's stack alone, so a popup covered by another one in its own
// layer is not found. A match that is inactive does not end the search.
engine::Object* popupObject(const std::string& key) {
  for (auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty() || layer.stack.back()->key != key) continue;
    engine::Object* go = layer.stack.back()->go.get();
    if (go && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

// Both flags follow from m_boughtBefore, so this may be reached only after a verified purchase or
// a pack found bought; a refused purchase gives up in Verified and does not come here.
void PurchaseErrand::finish(std::int64_t frame) {
  m_bought = !m_boughtBefore;
  m_steps.setOutcome(m_boughtBefore ? "nothing to buy: the starter pack was bought before"
                                     : "bought the starter pack");
  m_steps.next(Step::Done, frame, "purchase errand done");
}

namespace {

// Without the local store billing the count is 0 and cannot rise above the baseline, so no
// purchase would pass as verified.
std::size_t confirmedPurchases() {
  auto* local = engine::Platform::local<engine::LocalPlayStoreBilling>(
      engine::Platform::instance().playStore());
  return local ? local->confirmed().size() : 0;
}

}  // namespace

bool PurchaseErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle() || pageCoverShown()) return false;
  MainBannerPopup* banner = nullptr;
  // Looked up afresh each frame. Null means main_banner is not on top of its layer or is hidden:
  // the steps that need it wait, while Home takes null as closed.
  if (engine::Object* o = popupObject("main_banner")) banner = o->getComponent<MainBannerPopup>();
  switch (m_steps.step()) {
    case Step::Panels: {
      if (GameView::curPageKey != std::optional<std::string>("stage")) {
        // m_stageAsked limits this to one press; later frames just wait for the stage page to
        // become current.
        if (m_stageAsked || !ErrandScreen::page("main")) return false;
        m_stageAsked = true;
        const HomeButtons::Opening opening = HomeButtons::open("stage");
        if (opening.noRoad() || !opening.ok()) {
          m_steps.giveUp(opening.noRoad() ? opening.line("\"stage\"") : opening.why());
          return false;
        }
        m_steps.note("read the stage page's panels: " + opening.line("\"stage\""));
        return true;
      }
      auto* cash = onMain<CashPanel>("캔버스/page/stage/top/cashPanel");
      auto* silver = onMain<SilverPanel>("캔버스/page/stage/top/silverPanel");
      m_steps.next(Step::Banner, frame,
                   "stage page panels: dia " + (cash ? textOf(cash->textCash) : std::string("?")) +
                       ", silver " + (silver ? textOf(silver->textSilver) : std::string("?")));
      // Returns true whether the tap worked or not: the comma expression gives up and then yields
      // true. Without a back button on the page the back key is used instead.
      if (engine::Object* back = ErrandScreen::backButton(ErrandScreen::page("stage")))
        return m_hands.tap(back, "the stage page's back button") ||
               (m_steps.giveUp(m_hands.why()), true);
      m_hands.back("back to the home page");
      return true;
    }
    case Step::Banner: {
      if (!ErrandScreen::page("main")) return false;
      const HomeButtons::Opening opening = HomeButtons::open("clickMainBanner");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("\"main_banner\"") : opening.why());
        return false;
      }
      m_steps.next(Step::Pay, frame, "home: " + opening.line("\"main_banner\""));
      return true;
    }
    case Step::Pay:
      if (!banner) return false;
      if (!banner->select_iap1) {
        m_steps.giveUp("the catalogue has no \"startPack1\"");
        return false;
      }
      // A returning player finds the pack bought on an earlier run.
      if (banner->btn_pay1.get() && !banner->btn_pay1->interactable()) {
        // This flag makes finish() report nothing bought. Going to Home passes over Confirm and
        // Verified, which would wait for a confirmation that cannot come.
        m_boughtBefore = true;
        m_steps.next(Step::Home, frame,
                     "main_banner: \"" + banner->select_iap1->getTitle() +
                         "\" was bought before (its buy button done); close");
        if (!m_hands.tapBound(banner->object(), "onClickClose", "main_banner's close button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      // Must be read before the buy button is tapped, or this purchase could already be in the
      // baseline. With 2 confirmed before, Verified needs to see 3.
      m_confirmedBefore = confirmedPurchases();
      // The step moves on before the tap, so that giving up after a failed tap has the last word.
      m_steps.next(Step::Confirm, frame,
                   "main_banner: \"" + banner->select_iap1->getTitle() + "\" at " +
                       textOf(banner->txt_pay1));
      if (!m_hands.tap(banner->btn_pay1.get(), "the starter pack's buy button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Confirm: {
      engine::Object* decision = popupObject("Decision");
      engine::Object* yes = decision ? decision->tryFind("btnOk") : nullptr;
      // With no yes button to tap, the step still moves on once verification is loading, the count
      // has risen, or over 120 frames have passed: a step begun at frame 1000 waits through 1120
      // and moves at 1121.
      if (!yes) {
        // The player's answer to every question may have said yes already;
        // the verification step tells whether the purchase went through.
        if (IapLogic::onLoad || confirmedPurchases() > m_confirmedBefore ||
            frame - m_steps.since() > kRefusalWait)
          m_steps.next(Step::Verified, frame, "purchase: confirmation answered");
        return false;
      }
      m_steps.next(Step::Verified, frame, "purchase allowed; confirmation");
      if (!m_hands.tap(yes, "the confirmation's yes button")) m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Verified: {
      // This purchase's own verification: the store confirms one more.
      if (!banner || IapLogic::onLoad) return false;
      if (confirmedPurchases() <= m_confirmedBefore) {
        // The refusal wait starts again with this step, leaving a slow store 120 frames from here
        // before the errand gives up.
        if (frame - m_steps.since() < kRefusalWait) return false;
        m_steps.giveUp("the purchase was not verified (the store refused it)");
        return false;
      }
      // Read before the popup is closed; a toast that has already gone is simply left out of the
      // trace.
      const std::string toast = toastShown();
      m_steps.next(Step::Close, frame,
                   std::string("store purchase verified and consumed") +
                       (toast.empty() ? std::string() : "; toast \"" + toast + "\""));
      return false;
    }
    case Step::Close:
      if (!banner) return false;
      m_steps.next(
          Step::Home, frame,
          "main_banner: buy button \"" + textOf(banner->txt_pay1) + "\", " +
              (banner->btn_pay1.get() && banner->btn_pay1->interactable() ? "still pressable"
                                                                          : "done") +
              "; close");
      if (!m_hands.tapBound(banner->object(), "onClickClose", "main_banner's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Home:
    case Step::HomeShown:
      if (banner) return false;
      finish(frame);
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
