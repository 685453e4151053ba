/*
 * Plays a mixing round through the game's own screens: one scroll recipe, then one card recipe,
 * then back to page "main". It is a state machine that play() moves by at most one step a frame.
 * The file's helpers return null until the page, row or overlay they look for is usable, and a
 * step that gets null mostly just looks again next frame. Both mixes end in the same overlay, so
 * m_shownEffect carries the news of it from the top of play() to the steps Made and Reveal and
 * must be cleared between them.
 */
#include "MixErrand.h"

#include "Hands.h"
#include "HomeButtons.h"

#include "PurchaseErrand.h"
#include "cards/Card.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "protocol/Comm.h"
#include "rewards/ItemGetEffect.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "synthesis/MixInfoPopup.h"
#include "synthesis/MixListItem.h"
#include "synthesis/MixModel.h"
#include "synthesis/MixPopup.h"
#include "synthesis/Page_Mix.h"
#include "testing/UiDriver.h"

namespace {

// Stricter than ErrandScreen::idle(): a cover still lying over the page counts as busy too.
bool idle() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

// The page key alone is not enough: the page must also be in the map with its object active in the
// hierarchy, so callers may get null for some frames after the page was asked for.
Page_Mix* mixPage() {
  if (GameView::curPageKey != std::optional<std::string>("mix")) return nullptr;
  auto it = GameView::pageMap.find("mix");
  engine::Object* go = it == GameView::pageMap.end() ? nullptr : it->second->go.get();
  return go && go->activeInHierarchy() ? go->getComponent<Page_Mix>() : nullptr;
}

// The shown row of the first scroll recipe whose mix button is on.
MixListItem* readyScrollRow(Page_Mix& page) {
  // Handles can be empty and rows hidden or without a model, so these are skipped before the model
  // is read. A result_type of 1 marks a card recipe; any other value counts as a scroll recipe
  // here.
  for (auto& [place, handle] : page.curListItem) {
    MixListItem* row = handle.get();
    if (!row || !row->object()->activeInHierarchy() || !row->model) continue;
    if (row->model->result_type != 1 && row->isReady()) return row;
  }
  return nullptr;
}

// The shown row of the first card recipe without materials whose mix
// button is on.
MixListItem* readySilverCardRow(Page_Mix& page) {
  // Same walk as for scrolls with the type test turned round: a row of result_type 1 with one
  // entry in reqCardList is passed over even when it is ready.
  for (auto& [place, handle] : page.curListItem) {
    MixListItem* row = handle.get();
    if (!row || !row->object()->activeInHierarchy() || !row->model) continue;
    if (row->model->result_type == 1 && row->model->reqCardList.empty() && row->isReady())
      return row;
  }
  return nullptr;
}

// Another kind of effect in GameView::itemEffect fails the cast and gives null, as does one whose
// object is inactive.
ItemGetEffect* shownItemEffect() {
  if (!GameView::IS_ITEM_EFFECT_OPEN) return nullptr;
  auto* effect = dynamic_cast<ItemGetEffect*>(GameView::itemEffect.get());
  return effect && effect->object()->activeInHierarchy() ? effect : nullptr;
}

// An unset text handle reads as an empty string, so a missing label shortens a trace line and
// nothing more.
std::string textOf(const engine::Handle<engine::Text>& t) {
  return t.get() ? t->text() : std::string();
}

}  // namespace

// The overlay is handled before the idle test, so it gets its Return whether or not the screen
// counts as idle. Everything below that test may assume a settled screen.
bool MixErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // The overlay shows the scrolls made; a tap anywhere (here Return) ends it.
  if (ItemGetEffect* effect = shownItemEffect()) {
    // Only these two steps expect an overlay; in any other step it is left alone and the errand
    // waits.
    if (m_steps.step() != Step::Made && m_steps.step() != Step::Reveal) return false;
    // The step does not change here. Made or Reveal sees the flag on a later frame, once the
    // overlay is gone and the screen idle again.
    m_shownEffect = true;
    m_steps.note("item-get: " + textOf(effect->textMsg) + " " + textOf(effect->textMsgCount));
    m_hands.enter("end the item-get overlay");
    m_steps.restartClock(frame);
    return true;
  }
  if (!idle()) return false;
  Page_Mix* page = mixPage();
  const auto tap = [this](const engine::Object* root, std::string_view method,
                          const std::string& what, const Hands::Argument& argument = {}) {
    // A refused tap gives the errand up with the hand's reason; the frame still counts as acted.
    if (!m_hands.tapBound(root, method, what, argument)) m_steps.giveUp(m_hands.why());
    return true;
  };
  switch (m_steps.step()) {
    case Step::Open: {
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0)
        return false;
      const HomeButtons::Opening opening = HomeButtons::open("mix");
      // Both failures end the errand but are worded differently: with no road the opening's own
      // line is traced, otherwise its reason.
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("\"mix\"") : opening.why());
        return false;
      }
      m_steps.next(Step::Shown, frame, "mix: " + opening.line("\"mix\""));
      return true;
    }
    case Step::Shown: {
      if (!page) return false;
      MixListItem* row = readyScrollRow(*page);
      if (!row) {
        m_steps.giveUp("nothing to do: no ready scroll recipe among " +
                       std::to_string(page->listCount) + " recipes");
        return false;
      }
      // This step can run for several frames while the list is dragged; remembering the id traces
      // each newly picked recipe once, not every frame.
      if (m_recipe != row->model->id) {
        m_recipe = row->model->id;
        m_steps.note("mix page shown on tab " + std::to_string(page->tabIdx) + ", " +
                     std::to_string(page->listCount) + " recipes; scroll recipe " +
                     std::to_string(m_recipe) + " makes +" + std::to_string(row->model->get_count) +
                     " for " + textOf(row->textBtnCostScroll));
      }
      // The step advances only if the button can be tapped now. While it is refused, tapInView
      // below works at bringing the row into view and the next frame comes back to this step.
      if (row->btnMixScroll && testkit::UiDriver::refusal(*row->btnMixScroll->object()).empty())
        m_steps.next(Step::Confirm, frame, "scroll recipe " + std::to_string(m_recipe));
      if (!m_hands.tapInView(row->btnMixScroll.get(),
                             "scroll recipe " + std::to_string(m_recipe) + "'s mix button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Confirm: {
      engine::Object* o = popupObject("mix_info");
      auto* info = o ? o->getComponent<MixInfoPopup>() : nullptr;
      if (!info) return false;
      // The price is read before the tap, while the popup is known to be there.
      m_steps.next(Step::Made, frame, "mix_info: price " + textOf(info->textPrice));
      return tap(o, "doMixArmy", "mix_info's mix button");
    }
    // Waits for both the overlay to have been seen and the page to be back, then only moves on;
    // the tab is tapped on a later frame.
    case Step::Made:
      if (!page || !m_shownEffect) return false;
      m_steps.next(Step::CardTab, frame, "mixed: scroll recipe " + std::to_string(m_recipe));
      return false;
    // Clearing the flag makes Reveal wait for the card's own overlay; left set from the scrolls,
    // it would count as already seen.
    case Step::CardTab: {
      if (!page) return false;
      m_shownEffect = false;
      m_steps.next(Step::CardRow, frame, "the mix page's tab 2");
      return tap(page->object(), "clickTab", "the mix page's tab 2", 2);
    }
    case Step::CardRow: {
      // The tab tap may not have taken effect yet, and until tabIdx is 2 the rows may still be
      // another tab's.
      if (!page || page->tabIdx != 2) return false;
      MixListItem* row = readySilverCardRow(*page);
      if (!row) {
        m_steps.giveUp("no ready card recipe without materials on tab 2");
        return false;
      }
      m_cardRecipe = row->model->id;
      // As with the scroll row, the step stays at CardRow until the button itself accepts a tap.
      if (row->btnMix && testkit::UiDriver::refusal(*row->btnMix->object()).empty())
        m_steps.next(Step::CardMix, frame,
                     "card recipe " + std::to_string(m_cardRecipe) + " needs no materials");
      if (!m_hands.tapInView(row->btnMix.get(),
                             "card recipe " + std::to_string(m_cardRecipe) + "'s mix button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::CardMix: {
      engine::Object* o = popupObject("mix_card");
      auto* popup = o ? o->getComponent<MixPopup>() : nullptr;
      if (!popup) return false;
      m_steps.next(Step::Reveal, frame,
                   "mix_card: card " + std::to_string(popup->ownId) + ", price " +
                       textOf(popup->textBtnPrice));
      return tap(o, "onClickMix", "mix_card's mix button");
    }
    case Step::Reveal: {
      engine::Object* o = popupObject("mix_card");
      auto* popup = o ? o->getComponent<MixPopup>() : nullptr;
      // Closing waits for all of it: overlay seen, play ended, a target card set and the character
      // object switched on.
      if (!popup || !m_shownEffect || popup->isPlay || !popup->targetCard ||
          !popup->objChar || !popup->objChar->activeSelf())
        return false;
      // Traces card 0 if the target holds no card data.
      m_steps.next(Step::Leave, frame,
                   "mixed: card recipe " + std::to_string(m_cardRecipe) + " revealed card " +
                       std::to_string(popup->targetCard->card ? popup->targetCard->card->card_id
                                                              : 0) +
                       " behind the door; close \"mix_card\"");
      return tap(o, "onClose", "mix_card's close button");
    }
    case Step::Leave:
      // The popup must be gone before the page's back button is tapped.
      if (GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Left, frame, "leave the mix page by its back button");
      return page ? tap(page->object(), "onClickBack", "the mix page's back button") : false;
    case Step::Left:
      if (GameView::curPageKey != std::optional<std::string>("main")) return false;
      // Success is set only once page "main" is current again, so a mix without the way back does
      // not count.
      m_succeeded = true;
      // The card recipe is in the trace; the summary line keeps its form.
      m_steps.setOutcome("mixed scroll recipe " + std::to_string(m_recipe));
      m_steps.next(Step::Done, frame, "mix errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
