/*
 * Awakens one card from the card page and checks the result on the page itself. play() runs one
 * step a look: it picks a tile, remembers the card's id and awakening level, and follows "awake"
 * from opening through reveal to close. Those two remembered values are what the later steps
 * share; tiles and popups are looked up again on each look, since they may change between frames.
 * Success is claimed only when a shown tile has the card exactly one awakening higher.
 */
#include "CardPagesErrand.h"

#include <optional>

#include "Hands.h"
#include "HomeButtons.h"
#include "card_ui/AwakePopup.h"
#include "card_ui/CharMain.h"
#include "card_ui/Page_Card.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "testing/UiDriver.h"

namespace {

using ErrandScreen::onMain;
using ErrandScreen::onPage;

// No request out and no popup opening. The loading overlay is not waited
// for: pictures a popup asks for may keep it up past its opening.
bool idle() {
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup;
}

// Null when the page is missing or hidden, so callers treat both as not there yet.
template <class T>
T* pageOf(const char* path) {
  engine::Object* o = onMain(path);
  return o && o->activeInHierarchy() ? o->getComponent<T>() : nullptr;
}

// Searches the popup layers for the "awake" entry. An entry whose object is gone or inactive
// counts as not shown, so null also means closed to the steps that wait for the popup to go.
AwakePopup* shownAwake() {
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get("awake"))
      if (engine::Object* go = (*entry)->go.get(); go && go->activeInHierarchy())
        return go->getComponent<AwakePopup>();
  return nullptr;
}

// Frames after the awaken tap with no reveal: the answer was a refusal.
constexpr std::int64_t kRefusedAfter = 300;

// A card the player meets the awakening of: one that can be awakened, its
// own level and every card its row asks for, at their levels.
bool awakeningMet(const Card& c) {
  // A card at level 10 whose row asks for level 10 and for another card at level 5 passes only if
  // that other card is found at level 5 or more. One missing or lower card fails the whole row;
  // empty places in the row are skipped.
  const auto m = c.model();
  if (!m || m->type != "army" || !m->isAbleAwake || c.level < m->reqLevel) return false;
  for (const auto& req : m->reqCardList) {
    if (!req) continue;
    const auto owned = CardData::get(req->id, true);
    if (!owned || owned->level < m->getReqLevelByCard(req->id)) return false;
  }
  return true;
}

// The popup's own awaken button: its requirement tiles carry awakening
// buttons of their own, bound to a method of the same name.
const engine::Object* awakenButton(const engine::Object& o) {
  // Depth first, leaving out hidden branches. The component name has to be compared as well as the
  // method, or the first requirement tile's button could be returned instead.
  if (!o.activeInHierarchy()) return nullptr;
  if (const auto* b = o.getComponent<engine::Button>())
    for (const engine::PersistentCall& call : b->onClick.persistentCalls())
      if (call.method == "onClickAwake" && call.component == "AwakePopup") return &o;
  for (const engine::Object* child : o.children())
    if (const engine::Object* found = child ? awakenButton(*child) : nullptr) return found;
  return nullptr;
}

}  // namespace

bool CardPagesErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!idle()) return false;
  switch (m_steps.step()) {
    case Step::Open: {
      // The home page must be bare: a popup left open by something else would lie over the button,
      // so the step waits for it to go.
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0 || !onPage("main"))
        return false;
      // The two failures carry their reason in different places: line() when there is no road,
      // why() otherwise.
      const HomeButtons::Opening opening = HomeButtons::open("card");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("card") : opening.why());
        return false;
      }
      m_steps.next(Step::Card, frame,
                   "card pages: home: " + opening.line("card"));
      return true;
    }
    case Step::Card: {
      auto* page = pageOf<Page_Card>("캔버스/page/card");
      if (!page || !onPage("card")) return false;
      CharMain* tile = nullptr;
      // Keeps the first tile that fits and ignores later ones. Besides the card's needs, the tile
      // must have a bound awakening button that the driver would not refuse to press, so a tile
      // that cannot be tapped is never chosen.
      const auto take = [&tile](CharMain* t) {
        if (!tile && t && t->getCard() && awakeningMet(*t->getCard()) &&
            Hands::bound(t->object(), "onClickAwake") &&
            testkit::UiDriver::refusal(*Hands::bound(t->object(), "onClickAwake")).empty())
          tile = t;
      };
      // Strip places count from 0 and list tiles from 1. The strip comes first, so a card there
      // wins over one in the list.
      for (int k = 0; k < Page_Card::kPlaces; ++k) take(page->stripTile(k));
      for (int k = 1; k <= page->listCount(); ++k) take(page->listTile(k));
      if (!tile) {
        m_steps.giveUp("nothing to do: the card page shows no card whose awakening is met");
        return false;
      }
      // Kept as plain values before the tap; the Left step compares the page with them after the
      // popup has closed.
      m_cardId = tile->getCard()->card_id;
      m_awake = tile->getCard()->awake;
      m_steps.next(Step::Awake, frame,
                   "card page shown: deck " + std::to_string(page->getTabIdx()) +
                       "; the awakening of card " + std::to_string(m_cardId) + " (awake " +
                       std::to_string(m_awake) + ")");
      if (!m_hands.tapBound(tile->object(), "onClickAwake",
                            "card " + std::to_string(m_cardId) + "'s awakening button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Awake: {
      AwakePopup* p = shownAwake();
      if (!p) return false;
      // The tile's card met its needs by awakeningMet(), so a popup that says otherwise ends the
      // errand rather than being waited on.
      if (!p->getIsAwake()) {
        m_steps.giveUp("awake shows the requirements unmet");
        return false;
      }
      m_steps.next(Step::Reveal, frame, "awake shown, requirements met; awaken");
      if (!m_hands.tap(awakenButton(*p->object()), "awake's awaken button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Reveal: {
      AwakePopup* p = shownAwake();
      if (!p) return false;
      if (!p->getIsPlay()) {
        // The answer came back without the reveal: the server refused. The
        // screen showed the needs met, so the card has no awakening left
        // (a server caps them).
        const std::optional<std::string> refusal = ErrandScreen::refusalSince(m_steps.since());
        // A recorded refusal ends the wait at once. Without one, and with since() at 2000, the
        // looks up to frame 2299 wait and the one at 2300 gives up.
        if (!refusal && frame - m_steps.since() < kRefusedAfter) return false;
        m_steps.giveUp("nothing to do: the server refused card " + std::to_string(m_cardId) +
                       "'s awakening at awake " + std::to_string(m_awake) +
                       (refusal ? " (\"" + *refusal + "\"; " : " (") +
                       "its needs shown met: no awakening left)");
        return false;
      }
      const auto card = CardData::get(m_cardId, true);
      m_steps.next(Step::Closed, frame,
                   "the reveal plays: card " + std::to_string(m_cardId) + " awake " +
                       std::to_string(card ? card->awake : 0) + "; closing is held");
      // This tap comes while the reveal still plays and is expected to close nothing: the Closed
      // step gives up if the popup is gone.
      if (!m_hands.tapBound(p->object(), "onClose", "awake's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Closed: {
      AwakePopup* p = shownAwake();
      if (!p) {
        m_steps.giveUp("awake closed during the reveal");
        return false;
      }
      // Only after the reveal has ended is the close button tapped a second time, and this time
      // the popup has to go.
      if (p->getIsPlay()) return false;
      m_steps.next(Step::Left, frame, "reveal over; close awake");
      if (!m_hands.tapBound(p->object(), "onClose", "awake's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Left: {
      if (shownAwake()) return false;
      // Done once the card page's tile of the card shows it a level up.
      auto* page = pageOf<Page_Card>("캔버스/page/card");
      if (!page || !onPage("card")) return false;
      const Card* shownCard = nullptr;
      const auto look = [&](CharMain* t) {
        // Hidden tiles are left out, so a card that is in a tile's data but not on show does not
        // count as proof.
        if (!shownCard && t && t->object()->activeInHierarchy() && t->getCard() &&
            t->getCard()->card_id == m_cardId)
          shownCard = t->getCard().get();
      };
      for (int k = 0; k < Page_Card::kPlaces; ++k) look(page->stripTile(k));
      for (int k = 1; k <= page->listCount(); ++k) look(page->listTile(k));
      // With no tile showing the card the old level stands in, so the check below fails. From
      // awake 2, only a tile showing 3 passes; 2 and 4 both end the errand.
      const int now = shownCard ? shownCard->awake : m_awake;
      if (now != m_awake + 1) {
        m_steps.giveUp("the card page shows card " + std::to_string(m_cardId) + " at awake " +
                       std::to_string(now) + " after the awakening (was " +
                       std::to_string(m_awake) + ")");
        return false;
      }
      m_succeeded = true;
      m_steps.setOutcome("awakened card " + std::to_string(m_cardId) + " (awake " +
                         std::to_string(m_awake) + " to " + std::to_string(now) +
                         ", shown on the card page)");
      m_steps.next(Step::Done, frame,
                   "awake closed; the card page shows card " + std::to_string(m_cardId) +
                       " at awake " + std::to_string(now) + "; card pages errand done");
      return false;
    }
    case Step::Done:
      return false;
  }
  return false;
}
