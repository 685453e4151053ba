/*
 * Plays one synthesis of the "sword" recipe, from the daily quest list to the home page, as a
 * state machine called once a frame. The way to the synthesis page is a quest's go button; without
 * such a quest the errand closes the list and ends with nothing to do. On the page it opens the
 * recipe, adds materials tap by tap until the gauge reaches 100%, confirms, and closes whatever
 * result is shown. The page and popup are looked up anew on each call, and m_tile, m_before and
 * m_spent remember between calls how the last material tap went.
 */
#include "SynthesisErrand.h"

#include "Hands.h"
#include "HomeButtons.h"
#include "PurchaseErrand.h"
#include "campaign/DailyQuestPopup.h"
#include "campaign/DailyQuestSlot.h"
#include "campaign/Quest2.h"
#include "campaign/QuestGoTo.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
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
#include "testing/UiDriver.h"

namespace {

// Adds the page cover to the shared idle test, because a tap during a page change would land on
// the cover.
bool idle() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

// The current page key must match and the object must be active, so a synthesis page that is still
// in the map but no longer shown gives null.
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
  const auto tap = [this](const engine::Object* root, std::string_view method,
                          const std::string& what) {
    if (!m_hands.tapBound(root, method, what)) m_steps.giveUp(m_hands.why());
    return true;
  };
  if (!idle()) return false;
  Page_Synthesis_New* page = synthesisPage();
  SynthesisPopup* popup = synthesisPopup();
  switch (m_steps.step()) {
    case Step::Open: {
      // The home button is not pressed while popups are open over the page.
      if (GameView::getPopupCount() > 0) return false;
      const HomeButtons::Opening opening = HomeButtons::open("clickDailyQuest");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("\"daily_quest\"") : opening.why());
        return false;
      }
      m_steps.next(Step::Quests, frame, "synthesis: " + opening.line("\"daily_quest\""));
      return true;
    }
    case Step::Quests: {
      engine::Object* list = popupObject("daily_quest");
      auto* quests = list ? list->getComponent<DailyQuestPopup>() : nullptr;
      if (!quests) return false;
      // A quest not yet claimable shows its go button; a synthesis quest's
      // leads to the page.
      for (const auto& row : quests->list_go_daily_quest_slot) {
        DailyQuestSlot* slot = row.get();
        // A row is used if it is visible, has a quest whose state is not 2, and shows its button.
        // The same button serves for rewards and for going to a page, hence the test on the state.
        if (!slot || !slot->object()->activeInHierarchy() || !slot->cur_quest ||
            slot->cur_quest->state == 2 || !slot->btn_reward ||
            !slot->btn_reward->object()->activeInHierarchy())
          continue;
        // The quest's condition decides where its button leads, so the route is checked before the
        // tap and not after arriving somewhere else.
        if (QuestGoTo::routeOf(slot->cur_quest->cond).page != "newsynthesis") continue;
        m_steps.next(Step::Shown, frame,
                     "synthesis: quest " + std::to_string(slot->cur_quest->qcode) + " \"" +
                         slot->cur_quest->GetDetail() + "\" shows its go button; tap it");
        if (!m_hands.tap(slot->btn_reward.get(), "the synthesis quest's go button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      // The outcome is set before the list is closed; m_succeeded stays false, which tells this
      // ending from a finished synthesis.
      m_steps.setOutcome("nothing to do: daily_quest shows no synthesis quest's go button, the "
                         "road to newsynthesis");
      m_steps.next(Step::CloseQuests, frame, "synthesis: daily_quest shows no synthesis quest");
      return tap(quests->object(), "onClose", "daily_quest's close button");
    }
    case Step::CloseQuests:
      if (popupObject("daily_quest")) return false;
      m_steps.next(Step::Done, frame, "synthesis errand: nothing to do");
      return false;
    case Step::Shown: {
      if (!page) return false;
      // The tutorial's first state grants its materials with a popup.
      if (GameView::getPopupCount() > 0 && !popup) {
        for (auto& [type, layer] : GameView::popupDataDict) {
          if (layer.stack.empty()) continue;
          engine::Object* go = layer.stack.back()->go.get();
          if (!go || !go->getComponent<Popup>()) continue;
          m_steps.note("synthesis: close " + layer.stack.back()->key + " over the page");
          return tap(go, "onClose", layer.stack.back()->key + "'s close button");
        }
        return false;
      }
      NewSynthesisSlot* sword = nullptr;
      // The test on sword in the condition keeps the first match while the loop runs on.
      for (const auto& h : page->listobj)
        if (engine::Object* o = h.get())
          if (auto* t = o->getComponent<NewSynthesisSlot>();
              t && t->slotModel && t->slotModel->card_type == "sword" && !sword)
            sword = t;
      if (!sword) {
        m_steps.giveUp("the page lists no \"sword\" recipe");
        return false;
      }
      m_steps.next(Step::Materials, frame,
                   "synthesis page shown; the \"sword\" recipe at " +
                       (sword->gaugePercent ? sword->gaugePercent->text() : std::string()));
      if (!m_hands.tap(sword->object(), "the \"sword\" recipe")) m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Materials: {
      // While the gauge routine runs the effect of the last tap is still being played out, so
      // neither the percentage nor the tiles are judged yet.
      if (!popup || popup->isRoutineRunning("gauge")) return false;
      if (popup->curPercent >= 100) {
        m_steps.next(Step::Confirm, frame,
                     "synthesis popup at " + std::to_string(popup->curPercent) + "% after " +
                         std::to_string(m_taps) + " taps");
        return tap(popup->object(), "onClickSynthesis", "the synthesize button");
      }
      // The next free material that still takes a tap; a tile the last tap
      // did not change takes no more.
      for (const auto& h : popup->curMaterialListItem) {
        engine::Object* o = h.get();
        ArmyInfoSlot* tile = o ? o->getComponent<ArmyInfoSlot>() : nullptr;
        // The tile of the last tap is found again by its card, as the list is read afresh. If it
        // had {30, 2} before the tap and still has {30, 2}, the tap did nothing and the card goes
        // into m_spent; at {45, 3} it may be tapped again.
        if (!tile || tile->getCardInfo() != m_tile) continue;
        const auto now = tile->material();
        if (std::pair { now.synPlusExp, now.addAll } == m_before) m_spent.insert(m_tile);
      }
      for (const auto& h : popup->curMaterialListItem) {
        engine::Object* o = h.get();
        ArmyInfoSlot* tile = o ? o->getComponent<ArmyInfoSlot>() : nullptr;
        // A tile is skipped when it has no click callback, has been added ten times, is spent, or
        // is refused by the driver. The spent set keeps the loop from tapping the same dead tile
        // until the wait runs out.
        if (!tile || !tile->callbackSynClick || tile->addAll >= 10 ||
            m_spent.count(tile->getCardInfo()) ||
            !testkit::UiDriver::refusal(*tile->object()).empty())
          continue;
        // The state must be taken before the tap, since the comparison on the next call depends on
        // it.
        const auto before = tile->material();
        m_tile = tile->getCardInfo();
        m_before = { before.synPlusExp, before.addAll };
        ++m_taps;
        // This step may need many taps, so each one gets a fresh wait instead of sharing a single
        // one.
        m_steps.restartClock(frame);
        if (!m_hands.tap(tile->object(), "material " + std::to_string(m_tile)))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.giveUp("no material is left to add below 100%");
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
      m_steps.next(Step::Result, frame, "synthesis: the question");
      if (!m_hands.tap(ErrandScreen::yesButton(o), "the question's yes button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Result: {
      if (!popup) return false;
      SynResult* result = popup->synResult.get();
      SynthesisBaseEffect* base = popup->synBaseEffect.get();
      // The synthesis ends in one of two displays: the result with its reveals and card grid, or
      // the base effect alone. The result is looked at first.
      if (result && result->object()->activeInHierarchy()) {
        // Reveals come before the grid. Each is tapped on without changing the step, so any number
        // of them is handled.
        if (shown(result->go_UIFX_GetHero)) {
          m_steps.note("synthesis: reveal of card " +
                       std::to_string(result->infoArmy ? result->infoArmy->getCardInfo() : 0) + "");
          return tap(result->object(), "onCloseByBackBtn", "the reveal's next button");
        }
        if (!shown(result->objResultPanel)) return false;
        int cells = 0;
        // Counts just the cells that are active, as the slots may outnumber the cards won.
        for (const auto& c : result->cardSlots) cells += shown(c) ? 1 : 0;
        m_steps.next(Step::Rebuilt, frame,
                     "synthesis: grid of " + std::to_string(cells) + " cards, " +
                         (result->textGauge ? result->textGauge->text() : std::string()) + " left");
        m_hands.back("close the grid");
        return true;
      }
      if (base && base->object()->activeInHierarchy()) {
        m_steps.next(Step::Rebuilt, frame, "synthesis: points only");
        m_hands.back("close the points");
        return true;
      }
      return false;
    }
    case Step::Rebuilt:
      // The popup must be back and unlocked before closing; until then its close button is not
      // tried.
      if (!popup || popup->locked()) return false;
      m_steps.next(
          Step::Left, frame,
          "synthesis popup rebuilt at " + std::to_string(popup->curPercent) + "%; close it");
      return tap(popup->object(), "onClose", "the synthesis popup's close button");
    case Step::Left:
      if (popup) return false;
      // The step does not move on after this tap. Later calls press back again while the page is
      // still shown, and the errand counts as a success once the home page is the current one.
      if (page) {
        return tap(page->object(), "onClickBack", "newsynthesis's back button");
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
