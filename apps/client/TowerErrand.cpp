/*
 * Plays the tower errand as a state machine: each call of play looks at the game once and either
 * waits, taps something and moves to the next step, or ends the errand. The way runs from the hub
 * to the tower page, through join, deck, fight, battle and result, then back to the tower to drop
 * the run and restore the deck. A refused fight joins that way back at Again, and a lack of keys
 * goes straight to Leave. The members m_refused and m_nothing carry the reason along, and Leave
 * reads them to choose the outcome.
 */
#include "TowerErrand.h"

#include <optional>
#include <string>

#include "HomeButtons.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Object.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerMain.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"

namespace {

// Both numbers serve as the argument of onClickDeckNum and as the value deck() must show before
// the errand goes on.
constexpr int kFightDeck = 2;
constexpr int kHomeDeck = 1;

// The tower page once it is drawn and nothing is under way.
Page_Tower* drawnTower() {
  // Any popup, scene change or unload makes the page count as not drawn, so steps that wait on
  // this function hold still until the screen is settled.
  if (!ErrandScreen::inScene("scTower") || !ErrandScreen::idle() || SceneControl::unloadChk ||
      GameView::getPopupCount() > 0)
    return nullptr;
  TowerMain* root = TowerMain::instance.get();
  Page_Tower* page = root ? root->tPage.get() : nullptr;
  // The check of playerTower belongs here because callers dereference it without a test of their
  // own once they have a page.
  if (!page || !page->object()->activeInHierarchy() || page->base_slots.empty() ||
      !TowerLogic::playerTower)
    return nullptr;
  return page;
}

// A status outside the four named ones reads as "waiting" in the trace.
const char* statusName(int status) {
  switch (status) {
    case TowerLogic::STATUS_NONE:
      return "not joined";
    case TowerLogic::STATUS_IN:
      return "in a run";
    case TowerLogic::STATUS_DEFEAT:
      return "defeated";
    case TowerLogic::STATUS_WIN:
      return "won";
    default:
      return "waiting";
  }
}

// Needs TowerLogic::playerTower to be set, which holds after drawnTower has returned a page;
// player data may be absent and then shows as deck 0.
std::string towerLine(const Page_Tower& page) {
  const PlayerTower& t = *TowerLogic::playerTower;
  const auto player = PlayerData::get();
  return "tower: " + std::string(statusName(t.status)) + ", difficulty " +
         std::to_string(t.last_enhance) + ", floors cleared " + std::to_string(t.cur_seq) +
         ", keys " + std::to_string(t.key_point) + ", money " + std::to_string(t.money) +
         ", floor shown " + std::to_string(page.curSeq) + ", deck " +
         std::to_string(player ? player->deck : 0);
}

bool shownObject(const engine::ObjectHandle& o) {
  return o.get() && o->activeInHierarchy();
}

// One visible object of the three is enough, so a won and a lost battle are both recognised as
// having a result to leave.
bool resultButtonsShown() {
  return shownObject(PopupDefenceOver::towerWinButton) ||
         shownObject(PopupDefenceOver::LoseButtons) || shownObject(PopupDefenceOver::warLoseButton);
}

// Without player data this gives 0, which equals neither deck constant, so the Deck and DeckBack
// steps keep waiting.
int deck() {
  const auto player = PlayerData::get();
  return player ? player->deck : 0;
}

}  // namespace

// Looks the page up afresh and returns true even when the tap fails, since giveUp has then
// recorded the reason. Callers set the next step first and return this result directly.
bool TowerErrand::tapPage(std::string_view method, const std::string& what,
                          const Hands::Argument& argument) {
  Page_Tower* page = drawnTower();
  if (!page || !m_hands.tapBound(page->object(), method, what, argument))
    m_steps.giveUp(page ? m_hands.why() : "the tower page is not shown");
  return true;
}

bool TowerErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // When this reports a played frame, it counts as the errand's action and no step runs in the
  // same frame.
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      return m_hub.lead(m_hands, m_steps, frame, "tower", "onClickTower", "the hub's tower button",
                        Step::Tower, "toward the tower");
    case Step::Tower: {
      Page_Tower* page = drawnTower();
      if (!page) return false;
      m_steps.note(towerLine(*page));
      const PlayerTower& t = *TowerLogic::playerTower;
      // Read before the join, because the join takes keys; the outcome sets it against the count
      // at the end, such as "keys 5 -> 4".
      m_keysBefore = t.key_point;
      // Only a tower without a run can be joined; any other status ends the errand here, so an
      // existing run is never given up by it.
      if (t.status != TowerLogic::STATUS_NONE) {
        m_steps.giveUp("nothing to do: a run is under way");
        return false;
      }
      // A join takes the tower's keys; without them there is no run.
      if (const auto tower = TowerLogic::getTowerModel(1); tower && t.key_point < tower->req_key) {
        // With 2 keys held and 3 required, the errand skips Join and keeps this text for the
        // outcome. When no tower model is found the check is passed over and the join is tried.
        m_nothing = "nothing to do: no tower key left (" + std::to_string(t.key_point) + " held, " +
                    std::to_string(tower->req_key) + " to join)";
        m_hands.back("leave the tower");
        m_steps.next(Step::Leave, frame, m_nothing + "; back toward the home page");
        return true;
      }
      m_steps.next(Step::Join, frame, "join the tower");
      return tapPage("onClickJoin", "the tower's join button");
    }
    case Step::Join: {
      // Joining at another difficulty asks first.
      if (engine::Object* question = ErrandScreen::shownPopup("Decision")) {
        // The step stays Join after the answer, so later frames wait for the joined status below.
        if (!ErrandScreen::idle()) return false;
        m_steps.note("the difficulty's question: yes");
        if (!m_hands.tap(ErrandScreen::yesButton(question), "the question's yes button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      Page_Tower* page = drawnTower();
      // The button tap alone proves nothing; the run counts as joined once the status says so and
      // the page is drawn again.
      if (!page || TowerLogic::playerTower->status != TowerLogic::STATUS_IN) return false;
      m_steps.note("joined: " + towerLine(*page));
      m_floor = page->curSeq;
      // With deck 2 already in place the Deck step is skipped, as its tap would change nothing.
      if (deck() == kFightDeck) {
        m_steps.next(Step::Fight, frame, "fight floor " + std::to_string(m_floor));
        return tapPage("onClickTry", "the tower's fight button");
      }
      m_steps.next(Step::Deck, frame, "take deck " + std::to_string(kFightDeck));
      return tapPage("onClickDeckNum", "deck button " + std::to_string(kFightDeck), kFightDeck);
    }
    case Step::Deck:
      // Waits for the player data to show the new deck, so that the fight does not start with the
      // old one.
      if (!drawnTower() || deck() != kFightDeck) return false;
      m_steps.next(
          Step::Fight, frame,
          "deck " + std::to_string(kFightDeck) + " taken; fight floor " + std::to_string(m_floor));
      return tapPage("onClickTry", "the tower's fight button");
    case Step::Fight:
      // Still outside the battle scene means either that it is loading or that the fight was
      // refused. Only a message answered since this step began, with the tower drawn again, counts
      // as a refusal.
      if (!ErrandScreen::inScene("scDefence")) {
        // A refused fight (the deck falls short): the run given up and the
        // deck taken back before the player leaves, the refusal its line.
        if (const auto refusal = ErrandScreen::messageAnsweredSince(m_steps.since());
            refusal && drawnTower()) {
          // Kept until Leave, where it takes precedence over the other outcomes.
          m_refused = *refusal;
          m_steps.next(Step::Again, frame, "tower: the fight was refused: " + *refusal);
        }
        return false;
      }
      m_steps.next(Step::Battle, frame, "tower battle on floor " + std::to_string(m_floor));
      return false;
    case Step::Battle:
      battleEnded(frame, "tower battle", Step::Result, m_result);
      return false;
    case Step::Result:
      return leaveResult(m_hands, frame, resultButtonsShown(), Step::Again,
                         "back toward the tower");
    // Reached both after a fought battle and after a refused fight.
    case Step::Again: {
      Page_Tower* page = drawnTower();
      if (!page) return false;
      m_steps.note("tower again: " + towerLine(*page));
      // The run may already be over, and then there is nothing to give up and only the deck is
      // left to restore.
      if (TowerLogic::playerTower->status == TowerLogic::STATUS_NONE) {
        m_steps.next(Step::DeckBack, frame, "take deck " + std::to_string(kHomeDeck) + " again");
        return tapPage("onClickDeckNum", "deck button " + std::to_string(kHomeDeck), kHomeDeck);
      }
      m_steps.next(Step::GiveUp, frame, "give the run up");
      return tapPage("onClickDis", "the tower's give-up button");
    }
    // Both steps share this code: GiveUp answers the question once and moves to Question, which
    // waits while the popup is still visible instead of tapping yes twice. If the popup was
    // answered before this step saw it, the status check below moves on from GiveUp directly.
    case Step::GiveUp:
    case Step::Question: {
      // The question is answered yes; the player's popup hands may have
      // answered it already.
      if (engine::Object* question = ErrandScreen::shownPopup("Decision")) {
        if (!ErrandScreen::idle() || m_steps.step() == Step::Question) return false;
        m_steps.next(Step::Question, frame, "the give-up question: yes");
        if (!m_hands.tap(ErrandScreen::yesButton(question), "the question's yes button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      Page_Tower* page = drawnTower();
      if (!page || TowerLogic::playerTower->status != TowerLogic::STATUS_NONE) return false;
      m_steps.note("given up: " + towerLine(*page));
      m_steps.next(Step::DeckBack, frame, "take deck " + std::to_string(kHomeDeck) + " again");
      return tapPage("onClickDeckNum", "deck button " + std::to_string(kHomeDeck), kHomeDeck);
    }
    case Step::DeckBack:
      // Leaves only after deck 1 is confirmed, so the player's usual deck is back before the page
      // closes.
      if (!drawnTower() || deck() != kHomeDeck) return false;
      m_hands.back("leave the tower");
      m_steps.next(Step::Leave, frame, "back toward the home page");
      return true;
    case Step::Leave:
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main")) return false;
      // The refusal and the missing keys are tested first and return without setting m_succeeded;
      // only a fought run reaches the line that sets it.
      if (!m_refused.empty()) {
        m_steps.setOutcome("refused: " + m_refused + "; given up, deck " +
                           std::to_string(deck()) + " again, back on page main");
        m_steps.next(Step::Done, frame, "tower errand: the fight was refused");
        return false;
      }
      if (!m_nothing.empty()) {
        m_steps.setOutcome(m_nothing);
        m_steps.next(Step::Done, frame, "tower errand: left with no run");
        return false;
      }
      m_succeeded = true;
      m_steps.setOutcome(
          "floor " + std::to_string(m_floor) + " " + m_result + ", given up, keys " +
          std::to_string(m_keysBefore) + " -> " +
          std::to_string(TowerLogic::playerTower ? TowerLogic::playerTower->key_point : 0) +
          ", deck " + std::to_string(deck()));
      m_steps.next(Step::Done, frame, "tower errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
