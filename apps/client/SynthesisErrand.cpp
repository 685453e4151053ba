#include "SynthesisErrand.h"

#include "HomeButtons.h"
#include "PurchaseErrand.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/Popup.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisModel.h"
#include "synthesis/SynthesisPopup.h"
#include "synthesis/SynthesisResults.h"

namespace {

bool idle() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

Page_Synthesis_New* synthesisPage() {
  if (GameView::curPageKey != std::optional<std::string>("newsynthesis")) return nullptr;
  auto it = GameView::pageMap.find("newsynthesis");
  engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
  return go && go->activeInHierarchy() ? go->getComponent<Page_Synthesis_New>() : nullptr;
}

SynthesisPopup* synthesisPopup() {
  engine::Object* o = popupObject("synthesis");
  return o && o->activeInHierarchy() ? o->getComponent<SynthesisPopup>() : nullptr;
}

bool shown(const engine::ObjectHandle& o) {
  return o.get() && o.get()->activeInHierarchy();
}

}  // namespace

bool SynthesisErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  Page_Synthesis_New* page = synthesisPage();
  SynthesisPopup* popup = synthesisPopup();
  switch (m_steps.step()) {
    case Step::Open:
      if (GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Shown, frame,
                   "synthesis: open \"newsynthesis\" as a quest's go button does");
      GameView::loadPage("newsynthesis", true);
      return true;
    case Step::Shown: {
      if (!page) return false;
      // The tutorial's first state grants its materials with a popup.
      if (GameView::getPopupCount() > 0 && !popup) {
        for (auto& [type, layer] : GameView::popupDataDict) {
          if (layer.stack.empty()) continue;
          engine::Object* go = layer.stack.back()->go.get();
          Popup* top = go ? go->getComponent<Popup>() : nullptr;
          if (!top) continue;
          m_steps.note("synthesis: close " + layer.stack.back()->key + " over the page");
          top->closePopup();
          return true;
        }
        return false;
      }
      NewSynthesisSlot* sword = nullptr;
      for (const auto& h : page->listobj)
        if (engine::Object* o = h.get())
          if (auto* t = o->getComponent<NewSynthesisSlot>();
              t && t->slotModel && t->slotModel->card_type == "sword" && !sword)
            sword = t;
      if (!sword) {
        m_steps.giveUp("the page lists no \"sword\" recipe");
        return false;
      }
      const std::string why = HomeButtons::tap(*sword->object());
      if (!why.empty()) {
        m_steps.giveUp("the sword recipe takes no tap (" + why + ")");
        return false;
      }
      m_steps.next(Step::Materials, frame,
                   "synthesis page shown; tap the \"sword\" recipe at " +
                       (sword->gaugePercent ? sword->gaugePercent->text() : std::string()));
      return true;
    }
    case Step::Materials: {
      if (!popup || popup->isRoutineRunning("gauge")) return false;
      if (popup->curPercent >= 100) {
        m_steps.next(Step::Confirm, frame,
                     "synthesis popup at " + std::to_string(popup->curPercent) + "% after " +
                         std::to_string(m_taps) + " taps; press synthesize");
        popup->onClickSynthesis();
        return true;
      }
      // The next free material that still takes a tap.
      for (const auto& h : popup->curMaterialListItem) {
        engine::Object* o = h.get();
        ArmyInfoSlot* tile = o ? o->getComponent<ArmyInfoSlot>() : nullptr;
        if (!tile || !tile->callbackSynClick || tile->addAll >= 10) continue;
        const auto before = tile->material();
        tile->onClick();
        const auto after = tile->material();
        if (before.synPlusExp == after.synPlusExp && before.addAll == after.addAll) continue;
        ++m_taps;
        m_steps.note("synthesis: material " + std::to_string(tile->getCardInfo()) +
                     (after.addAll >= 10 ? " whole" : " unit " + std::to_string(after.synPlusExp)));
        return true;
      }
      m_steps.giveUp("no material takes a tap below 100%");
      return false;
    }
    case Step::Confirm: {
      engine::Object* o = popupObject("Decision");
      DecisionPopup* decision = o ? o->getComponent<DecisionPopup>() : nullptr;
      if (!decision) {
        // The player's general rule may have said yes already.
        if (popup && popup->locked())
          m_steps.next(Step::Result, frame, "synthesis: the question answered");
        return false;
      }
      m_steps.next(Step::Result, frame, "synthesis: yes to the question");
      decision->onYes();
      return true;
    }
    case Step::Result: {
      if (!popup) return false;
      SynResult* result = popup->synResult.get();
      SynthesisBaseEffect* base = popup->synBaseEffect.get();
      if (result && result->object()->activeInHierarchy()) {
        if (shown(result->go_UIFX_GetHero)) {
          m_steps.note("synthesis: reveal of card " +
                       std::to_string(result->infoArmy ? result->infoArmy->getCardInfo() : 0) +
                       "; next");
          result->onCloseByBackBtn();
          return true;
        }
        if (!shown(result->objResultPanel)) return false;
        int cells = 0;
        for (const auto& c : result->cardSlots) cells += shown(c) ? 1 : 0;
        m_steps.next(Step::Rebuilt, frame,
                     "synthesis: grid of " + std::to_string(cells) + " cards, " +
                         (result->textGauge ? result->textGauge->text() : std::string()) +
                         " left; back key");
        GameView::clickBackBtn();
        return true;
      }
      if (base && base->object()->activeInHierarchy()) {
        m_steps.next(Step::Rebuilt, frame, "synthesis: points only; back key");
        GameView::clickBackBtn();
        return true;
      }
      return false;
    }
    case Step::Rebuilt:
      if (!popup || popup->locked()) return false;
      m_steps.next(
          Step::Left, frame,
          "synthesis popup rebuilt at " + std::to_string(popup->curPercent) + "%; close it");
      popup->onClose();
      return true;
    case Step::Left:
      if (popup) return false;
      if (page) {
        m_steps.note("synthesis: back to the home page");
        page->onClickBack();
        return true;
      }
      if (GameView::curPageKey != std::optional<std::string>("main")) return false;
      m_succeeded = true;
      m_steps.setOutcome("synthesised the sword recipe after " + std::to_string(m_taps) + " taps");
      m_steps.next(Step::Done, frame, "synthesis errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
