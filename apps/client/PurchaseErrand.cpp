#include "PurchaseErrand.h"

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
using ErrandScreen::press;

namespace {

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

engine::Object* popupObject(const std::string& key) {
  for (auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty() || layer.stack.back()->key != key) continue;
    engine::Object* go = layer.stack.back()->go.get();
    if (go && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

void PurchaseErrand::finish(std::int64_t frame) {
  m_bought = !m_boughtBefore;
  m_steps.setOutcome(m_boughtBefore ? "nothing to buy: the starter pack was bought before"
                                     : "bought the starter pack");
  m_steps.next(Step::Done, frame, "purchase errand done");
}

bool PurchaseErrand::play(std::int64_t frame) {
  if (!m_steps.started() && !m_steps.done()) m_startPage = GameView::curPageKey;
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  MainBannerPopup* banner = nullptr;
  if (engine::Object* o = popupObject("main_banner")) banner = o->getComponent<MainBannerPopup>();
  switch (m_steps.step()) {
    case Step::Panels: {
      if (GameView::curPageKey != std::optional<std::string>("stage") || pageCoverShown()) {
        if (m_stageAsked) return false;
        m_stageAsked = true;
        m_steps.note("open the stage page to read its panels");
        GameView::loadPage("stage", true);
        return true;
      }
      auto* cash = onMain<CashPanel>("캔버스/page/stage/top/cashPanel");
      auto* silver = onMain<SilverPanel>("캔버스/page/stage/top/silverPanel");
      m_steps.next(Step::Banner, frame,
           "stage page panels: dia " + (cash ? textOf(cash->textCash) : std::string("?")) +
               ", silver " + (silver ? textOf(silver->textSilver) : std::string("?")));
      return false;
    }
    case Step::Banner:
      m_steps.next(Step::Pay, frame, "open \"main_banner\" (as the home page's banner will)");
      GameView::loadPopupSimple("main_banner", std::nullopt);
      return true;
    case Step::Pay:
      if (!banner) return false;
      if (!banner->select_iap1) {
        m_steps.giveUp("the catalogue has no \"startPack1\"");
        return false;
      }
      // A returning player finds the pack bought on an earlier run.
      if (banner->btn_pay1.get() && !banner->btn_pay1->interactable()) {
        m_boughtBefore = true;
        m_steps.next(Step::Home, frame,
             "main_banner: \"" + banner->select_iap1->getTitle() +
                 "\" was bought before (its buy button done); close");
        banner->onClickClose();
        return true;
      }
      m_steps.next(Step::Confirm, frame,
           "main_banner: \"" + banner->select_iap1->getTitle() + "\" at " +
               textOf(banner->txt_pay1) + "; press its buy button");
      if (!press(banner->btn_pay1.get())) m_steps.giveUp("the buy button cannot be pressed");
      return true;
    case Step::Confirm: {
      engine::Object* decision = popupObject("Decision");
      engine::Object* yes = decision ? decision->tryFind("btnOk") : nullptr;
      if (!yes) return false;
      m_steps.next(Step::Verified, frame, "purchase allowed; confirmation: say yes");
      press(yes->getComponent<engine::Button>());
      return true;
    }
    case Step::Verified: {
      auto& store = engine::Platform::instance().playStore();
      auto* local = engine::Platform::local<engine::LocalPlayStoreBilling>(store);
      const bool confirmed = local && !local->confirmed().empty();
      if (!banner || IapLogic::onLoad || (local && !confirmed)) return false;
      const std::string toast = toastShown();
      m_steps.next(Step::Close, frame,
           std::string("store purchase verified and ") + (confirmed ? "consumed" : "sent") +
               (toast.empty() ? std::string() : "; toast \"" + toast + "\""));
      return true;
    }
    case Step::Close:
      if (!banner) return false;
      m_steps.next(Step::Home, frame,
           "main_banner: buy button \"" + textOf(banner->txt_pay1) + "\", " +
               (banner->btn_pay1.get() && banner->btn_pay1->interactable() ? "still pressable"
                                                                           : "done") +
               "; close");
      banner->onClickClose();
      return true;
    case Step::Home:
      if (!m_startPage || GameView::curPageKey == m_startPage) {
        finish(frame);
        return false;
      }
      m_steps.next(Step::HomeShown, frame, "back to page " + *m_startPage);
      GameView::loadPage(*m_startPage, true);
      return true;
    case Step::HomeShown:
      if (GameView::curPageKey != m_startPage || pageCoverShown()) return false;
      finish(frame);
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
