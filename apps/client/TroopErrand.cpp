/*
 * Plays the troop errand as a state machine, one look per call: a step waits until the screen
 * shows what the previous tap should have caused, then moves on and makes the next tap. The card
 * and the slot are picked together in the slide step and remembered by number, since later frames
 * look the page and slot up again instead of holding pointers. Success is set only once the home
 * page is back after the placement was seen in the slot.
 */
#include "TroopErrand.h"

#include "HomeButtons.h"

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopPlacement.h"
#include "cards/Card.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"

namespace {


// Gives the page only while it is active in the hierarchy; a missing scene, object or component
// gives null, which the steps take as a reason to wait.
Page_Troop* troopPage() {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  engine::Object* o = scene ? scene->tryFind("캔버스/page/card_troop") : nullptr;
  Page_Troop* page = o ? o->getComponent<Page_Troop>() : nullptr;
  return page && o->activeInHierarchy() ? page : nullptr;
}

// Only the top entry of each layer's stack is examined, and an entry whose object is gone or
// inactive does not count.
bool popupShown() {
  for (auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty()) continue;
    engine::Object* go = layer.stack.back()->go.get();
    if (go && go->activeInHierarchy()) return true;
  }
  return false;
}

bool idle() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

// The page key alone is not enough: the screen must also be idle with no page cover over it.
bool onPage(const char* key) {
  return GameView::curPageKey == std::optional<std::string>(key) && idle();
}

// A text that is not there becomes "?" so that a trace line can still be written.
std::string textOf(const engine::Handle<engine::Text>& text) {
  return text.get() ? text->text() : std::string("?");
}

// The empty army slot of the lowest index.
TroopDeploySlot* firstEmptyArmySlot(Page_Troop& page) {
  // Goes by key from 0 to 11 rather than by the container's order, so the lowest free slot wins;
  // missing keys are passed over.
  for (int k = 0; k < 12; ++k) {
    auto found = page.deploySlotDic.find(k);
    TroopDeploySlot* slot = found == page.deploySlotDic.end() ? nullptr : found->second.get();
    if (slot && slot->type == 1 && !slot->GetCard()) return slot;
  }
  return nullptr;
}

}  // namespace

bool TroopErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  Page_Troop* page = troopPage();
  switch (m_steps.step()) {
    case Step::Open:
      if (!onPage("main") || popupShown()) return false;
      {
        // By the home page's troop button, as a player opens it.
        const HomeButtons::Opening opening = HomeButtons::open("card_troop");
        // Either failure ends the errand, with the trace saying whether there was no road to the
        // page or the opening itself failed.
        if (opening.noRoad() || !opening.ok()) {
          m_steps.giveUp(opening.noRoad() ? opening.line("card_troop") : opening.why());
          return false;
        }
        m_steps.next(Step::Shown, frame, "home: " + opening.line("card_troop"));
      }
      return true;
    case Step::Shown:
      if (!page || !onPage("card_troop") || popupShown()) return false;
      m_steps.next(Step::Slide, frame,
           "card_troop shown: deck " + std::to_string(Page_Troop::GetCurDeck()) + ", " +
               textOf(page->slotDetail) + "; slide to the deck view");
      if (!m_hands.tapBound(page->object(), "onClickGotoDeck", "the deck view's button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Slide: {
      // The deck view must be shown and its change no longer locked before the strip and slots are
      // read.
      if (!page || page->lockChangeView || !page->deckViewShown()) return false;
      TroopDeployItem* item = ErrandScreen::firstStripArmyCard(*page);
      TroopDeploySlot* slot = firstEmptyArmySlot(*page);
      if (!item || !slot) {
        m_steps.giveUp(item ? "nothing to do: the deck has no empty army slot"
                            : "nothing to do: the strip shows no army card");
        return false;
      }
      // Both numbers are stored before the tap, because the following steps check against them.
      m_card = item->curCard->card_id;
      m_slot = slot->index;
      m_steps.next(Step::Strip, frame, "deck view shown");
      if (!m_hands.tap(item->object(), "strip card " + std::to_string(m_card)))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Strip: {
      if (!page || !idle()) return false;
      // Confirms that the tap chose the intended card; otherwise the slot tap would place another
      // card or none.
      if (!Page_Troop::selectCard || Page_Troop::selectCard->card_id != m_card) {
        m_steps.giveUp("strip card " + std::to_string(m_card) + " was not chosen");
        return false;
      }
      // Slot indexes count from 1 and the dictionary's keys from 0, so slot 4 is looked up under
      // key 3.
      auto found = page->deploySlotDic.find(m_slot - 1);
      TroopDeploySlot* slot = found == page->deploySlotDic.end() ? nullptr : found->second.get();
      if (!slot) return false;
      m_steps.next(Step::Redraw, frame, "place it on empty slot " + std::to_string(m_slot));
      if (!m_hands.tap(slot->object(), "army slot " + std::to_string(m_slot)))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Redraw: {
      if (!page || !idle()) return false;
      auto found = page->deploySlotDic.find(m_slot - 1);
      TroopDeploySlot* slot = found == page->deploySlotDic.end() ? nullptr : found->second.get();
      const auto card = slot ? slot->GetCard() : nullptr;
      // Waits until the slot itself holds the chosen card, which is the proof that the placement
      // went through; going back earlier would leave it unconfirmed.
      if (!card || card->card_id != m_card) return false;
      m_steps.next(Step::List, frame,
           "slot " + std::to_string(m_slot) + " shows card " + std::to_string(m_card) + "; " +
               textOf(page->slotDetail) + "; back to the list view");
      if (!m_hands.tapBound(page->object(), "onClickBack", "card_troop's back button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::List:
      // The same back button serves both returns, so the list view must have settled before it is
      // tapped again.
      if (!page || page->lockChangeView || page->deckViewShown() || !idle()) return false;
      m_steps.next(Step::Home, frame, "list view shown; back to the home page");
      if (!m_hands.tapBound(page->object(), "onClickBack", "card_troop's back button"))
        m_steps.giveUp(m_hands.why());
      return true;
    case Step::Home:
      if (!onPage("main")) return false;
      m_succeeded = true;
      m_steps.setOutcome("placed card " + std::to_string(m_card) + " on slot " +
                         std::to_string(m_slot));
      m_steps.next(Step::Done, frame, "troop errand done: back on page main");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
