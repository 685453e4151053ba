/*
 * Walks from the home page to the season page, on to card_deploy and card_info, and back, one step
 * at a time over many frames. Each call of play looks at the current step and waits by returning
 * false until the page that step needs is shown and quiet. It then moves m_steps on and taps the
 * button leading to the next page, so each step confirms the tap of the one before. A missing
 * button or a refused tap ends in giveUp with the reason.
 */
#include "CardDeployErrand.h"

#include <optional>

#include "HomeButtons.h"
#include "card_ui/Page_CardDeploy.h"
#include "card_ui/Page_CardInfo.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "social/Page_Battle.h"
#include "social/WarData.h"

namespace {

// A missing scene name compares unequal to "scMain" and so counts as not quiet.
bool quietMain() {
  return SceneControl::getCurSceneName() == std::optional<std::string>("scMain") &&
         ErrandScreen::idle() && !SceneControl::unloadChk;
}

// The page of the key once shown and drawn, with nothing under way.
engine::Object* shownPage(const std::string& key) {
  if (!quietMain() || !ErrandScreen::onPage(key)) return nullptr;
  return ErrandScreen::page(key);
}

// The button's label as the player reads it.
std::string labelOf(const engine::Object* button) {
  if (!button) return {};
  // The first text that is not empty wins; a null button or one without any text gives an empty
  // label.
  for (const engine::Text* t : button->getComponentsInChildren<engine::Text>(false))
    if (!t->text().empty()) return t->text();
  return {};
}

}  // namespace

bool CardDeployErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (Hands::playFrame()) return true;
  const auto tap = [this](const engine::Object* button, const std::string& what) {
    // Returns true after a refused tap too; the failure is carried by giveUp, not by the return
    // value.
    if (!m_hands.tap(button, what)) m_steps.giveUp(m_hands.why());
    return true;
  };
  switch (m_steps.step()) {
    case Step::Open:
      return openFromHome(frame, "card deploy", "battle", "page \"battle\"", Step::Season,
                          [this](const std::string& why) { m_steps.giveUp(why); });
    case Step::Season: {
      engine::Object* page = shownPage("battle");
      // Also waits while the page is up but player_war is not yet set. A message ends the errand
      // only if it was answered since this step began and the season page is not on.
      if (!page || !WarData::player_war) {
        // The home page refused the season page (its progress gate).
        if (const auto refusal = ErrandScreen::messageAnsweredSince(m_steps.since());
            refusal && !ErrandScreen::onPage("battle"))
          m_steps.giveUp("refused: " + *refusal);
        return false;
      }
      if (ErrandScreen::closeUnexpectedPopup(m_hands, "the season page",
                                             [this](const std::string& l) { m_steps.note(l); })) {
        // Closing a popup takes up this frame, so the step starts its clock again and the deck
        // button is looked for on a later call.
        m_steps.restartClock(frame);
        return true;
      }
      if (GameView::getPopupCount() > 0) return false;
      engine::Object* deck = Hands::bound(page, "onClickCard");
      if (!deck) {
        m_steps.giveUp("no road: the season page shows no deck button");
        return false;
      }
      // Kept in a member because the outcome in the Back step quotes it, when other pages have
      // been shown since.
      m_deck = labelOf(deck);
      m_steps.next(Step::Deploy, frame,
                   "season page shown; tap its \"" + m_deck + "\" button for card_deploy");
      return tap(deck, "the season page's \"" + m_deck + "\" button");
    }
    case Step::Deploy: {
      engine::Object* page = shownPage("card_deploy");
      if (!page || GameView::getPopupCount() > 0) return false;
      engine::Object* list = Hands::bound(page, "onClickInfo");
      if (!list) {
        m_steps.giveUp("no road: card_deploy shows no card list button");
        return false;
      }
      m_steps.next(Step::Info, frame, "card_deploy shown; open card_info");
      return tap(list, "card_deploy's card list button");
    }
    case Step::Info: {
      engine::Object* page = shownPage("card_info");
      if (!page || GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Back, frame, "card_info shown; close it");
      if (!m_hands.tapBound(page, "onClose", "card_info's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Back: {
      if (!shownPage("battle")) return false;
      // Success is set only here, once the season page is seen again, so an errand that stops
      // earlier does not count as succeeded.
      m_succeeded = true;
      m_steps.setOutcome("opened card_deploy by the season page's \"" + m_deck +
                         "\" button and card_info from it, back on the season page");
      m_steps.next(Step::Done, frame, "card deploy errand done");
      return false;
    }
    case Step::Done:
      return false;
  }
  return false;
}
