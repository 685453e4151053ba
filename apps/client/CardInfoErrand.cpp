/*
 * Walks the "CardInfo" popup through a fixed sequence as a state machine: play() looks once a
 * frame, acts only for the step it is in, and waits by returning false. The card and level read
 * from the popup on arrival are the baseline the level-up is judged by. A refused level-up or a
 * card at its top level does not stop the walk through arrow, tabs and close, but leaves
 * succeeded() false. The popup is looked up anew on each look, as it may be gone by the next one.
 */
#include "CardInfoErrand.h"

#include "HomeButtons.h"

#include <memory>
#include <vector>

#include "card_ui/CardInfoPopup.h"
#include "card_ui/TroopPlacement.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"

namespace {

// A request in flight or a popup still opening holds the errand at its step.
bool idle() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }

// Deck 1's first army card; 0 without one.
int firstDeckArmyCard() {
  const auto deck = CardData::getDeploy(1);
  if (!deck) return 0;
  // The first match in the deck's own list order wins; ids without card data are passed over.
  for (int id : deck->getDeployCardList())
    if (auto card = CardData::get(id, true); card && TroopPlacement::isArmy(*card)) return id;
  return 0;
}

std::string cardLine(const CardInfoPopup& p) {
  return p.selectCard ? "card " + std::to_string(p.selectCard->card_id) + " level " +
                            std::to_string(p.selectCard->level)
                      : std::string("no card");
}

}  // namespace

bool CardInfoErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  CardInfoPopup* p = ErrandScreen::cardInfo();
  const auto tap = [this, p](std::string_view method, const std::string& what,
                             const Hands::Argument& argument = {}) {
    // The callers move to the next step before they tap, so a failed tap's giveUp() comes after
    // next() and has the last word.
    if (!m_hands.tapBound(p->object(), method, what, argument)) m_steps.giveUp(m_hands.why());
    return true;
  };
  switch (m_steps.step()) {
    case Step::Open:
      m_card = firstDeckArmyCard();
      if (m_card == 0) {
        m_steps.giveUp("nothing to do: deck 1 holds no army card");
        return false;
      }
      m_steps.next(Step::Road, frame,
                   "open CardInfo for card " + std::to_string(m_card) + " by the troop page");
      return false;
    case Step::Road:
      if (!m_road.arrived(m_hands, m_card, false,
                          [this](const std::string& why) { m_steps.giveUp(why); }))
        return false;
      if (!p || !p->enableClick) return false;
      // The popup's own card replaces the one looked for, so the level-up is compared with what is
      // on show.
      m_card = p->selectCard ? p->selectCard->card_id : 0;
      m_level = p->selectCard ? p->selectCard->level : 0;
      // At its grade's top level the card has no next level to buy.
      if (p->selectCard && p->selectCard->next_exp == -1) {
        m_levelled = "nothing to do: card " + std::to_string(m_card) +
                     " is at its grade's top level (" + std::to_string(m_level) + ")";
        m_steps.next(Step::Unlocked, frame, "CardInfo shown: " + cardLine(*p) + "; " + m_levelled);
        return false;
      }
      m_steps.next(Step::Levelled, frame, "CardInfo shown: " + cardLine(*p) + "; level up");
      return tap("onLevelup", "the level-up button");
    case Step::Levelled:
      if (!p) {
        m_steps.giveUp("CardInfo closed during the level-up");
        return false;
      }
      // Done once the answer shows the card a level up.
      if (!p->selectCard || p->selectCard->card_id != m_card || p->selectCard->level <= m_level) {
        // No level gained yet. With since() at 1000 and the card still at level 4, looks before
        // frame 1060 wait; from then on it counts as refused once clicks are enabled. Level 5 is
        // accepted at the first look that sees it.
        if (frame - m_steps.since() < 60 || !p->enableClick) return false;
        m_levelled = "level-up refused: " + cardLine(*p);
      } else {
        m_levelled = "levelled card " + std::to_string(m_card) + " to level " +
                     std::to_string(p->selectCard->level);
        m_succeeded = true;
      }
      m_steps.next(Step::Unlocked, frame, m_levelled + "; wait out the lock");
      return false;
    case Step::Unlocked:
      if (!p || !p->enableClick) return false;
      m_steps.next(Step::Paged, frame, "page to the next card");
      return tap("onClickArrow", "the next card's arrow", 1);
    case Step::Paged:
      if (!p) return false;
      m_steps.next(Step::Talents, frame,
                   "paged: " + cardLine(*p) + " (index " + std::to_string(p->listIndex) +
                       "); open the talents");
      return tap("onClickDescMode", "the talents tab", 2);
    case Step::Talents:
      if (!p) return false;
      m_steps.next(Step::Equipment, frame, "talents shown; open the equipment");
      return tap("onClickDescMode", "the equipment tab", 3);
    case Step::Equipment:
      if (!p) return false;
      m_steps.next(Step::Close, frame, "equipment shown; close CardInfo");
      return tap("onClose", "CardInfo's close button");
    case Step::Close:
      // The outcome is set only once the popup is gone, from the line kept since the level-up.
      if (p) return false;
      m_steps.setOutcome(m_levelled);
      m_steps.next(Step::Done, frame, "CardInfo closed");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
