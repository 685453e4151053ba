/*
 * Plays one visit to the relation scene as a chain of steps, looked at once a frame by play().
 * While that scene is current, tutorial() gets the first chance to act; the steps run only when
 * the screen is idle and no tutorial plays. The chain picks a character, opens its room, gives one
 * gift and compares the card's level and experience with the values noted before the tap. Later
 * steps read members filled by earlier ones, so the order matters. Without a gift to give, Gift
 * goes straight to Home and the scene is still left by its button.
 */
#include "RelationErrand.h"

#include "HomeButtons.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "growth/Gift.h"
#include "growth/relation/ImgRelationCard.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/RelationPopupGift.h"
#include "rewards/ItemGetEffect.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "story/TutorialScript.h"

namespace {

bool inRelationScene() {
  return SceneControl::getCurSceneName() == std::optional<std::string>("scRelation");
}

// The scene is tested before the page's object is touched, so the static pointer is not followed
// while another scene is current. A null covers all three cases: other scene, no page, inactive
// page.
Page_Relation_New* relationPage() {
  Page_Relation_New* page = Page_Relation_New::instance;
  return inRelationScene() && page && page->object()->activeInHierarchy() ? page : nullptr;
}

// The shown entry whose gauge is the fullest short of its top level (the
// first of equals): the character a gift is likeliest to lift.
ImgRelationCard* entryToVisit(const Page_Relation_New& page) {
  ImgRelationCard* best = nullptr;
  float bestShare = -1;
  for (const auto& h : page.list_go_img_rel_card) {
    engine::Object* o = h.get();
    auto* entry = o && o->activeInHierarchy() ? o->getComponent<ImgRelationCard>() : nullptr;
    // A negative relation_next marks a card at its top level, which no gift can lift.
    if (!entry || !entry->curCard || entry->curCard->relation_next < 0) continue;
    const Card& c = *entry->curCard;
    const int span = c.relation_next - c.relation_prev;
    // With bounds 100 and 300 and experience 250 the share is 150 / 200 = 0.75. An empty span
    // counts as full, which also avoids a division by zero.
    const float share = span > 0 ? float(c.relation_exp - c.relation_prev) / float(span) : 1.0f;
    if (share > bestShare) {
      best = entry;
      bestShare = share;
    }
  }
  return best;
}

ItemGetEffect* shownItemEffect() {
  if (!GameView::IS_ITEM_EFFECT_OPEN) return nullptr;
  auto* effect = dynamic_cast<ItemGetEffect*>(GameView::itemEffect.get());
  return effect && effect->object()->activeInHierarchy() ? effect : nullptr;
}

// The overlay while a line waits for its tap (not while the last one,
// already pressed, slides away).
TutorialScript* shownLine() {
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  if (!overlay || !overlay->btnSkip || !overlay->btnSkip->object()->activeInHierarchy())
    return nullptr;
  // A queued message or a held lock means a tap is still wanted; with both clear the last line was
  // already pressed.
  return overlay->msgQueue.empty() && !overlay->msgLock ? nullptr : overlay;
}

// Wider than shownLine(): it also holds between two lines and while the last slides away, so
// play() starts no step in those gaps.
bool tutorialPlaying() {
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  return overlay && overlay->playing;
}

std::string textOf(const engine::Handle<engine::Text>& t) {
  return t.get() ? t->text() : std::string();
}

}  // namespace

// At most one thing is handled a look, in the order line, item-get overlay, help layer.
bool RelationErrand::tutorial(std::int64_t frame) {
  if (TutorialScript* overlay = shownLine()) {
    m_tutorialPlayed = true;
    m_steps.note("tutorial line: " + textOf(overlay->textDetail));
    if (!m_hands.tap(overlay->btnSkip.get(), "the line")) m_steps.giveUp(m_hands.why());
    // A tutorial can outlast the wait allowed to a step, so each line handled starts the step's
    // clock again.
    m_steps.restartClock(frame);
    return true;
  }
  if (ItemGetEffect* effect = shownItemEffect()) {
    m_steps.note("item-get: " + textOf(effect->textMsg) + " " + textOf(effect->textMsgCount));
    m_hands.enter("end the item-get overlay");
    m_steps.restartClock(frame);
    return true;
  }
  // Only this branch asks for an idle screen. Lines and item-get overlays are dealt with even when
  // requests or openings are pending, which is why play() calls tutorial() before its own idle
  // test.
  Page_Relation_New* page = relationPage();
  if (page && page->go_tutorial_layer.get() && page->go_tutorial_layer->activeInHierarchy() &&
      ErrandScreen::idle()) {
    m_steps.note("the relation help layer shows; close it");
    if (!m_hands.tapBound(page->go_tutorial_layer.get(), "closeTutorialLayer",
                          "the help layer's close button"))
      m_steps.giveUp(m_hands.why());
    return true;
  }
  return false;
}

bool RelationErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (inRelationScene() && tutorial(frame)) return true;
  if (!ErrandScreen::idle() || tutorialPlaying()) return false;
  Page_Relation_New* page = relationPage();
  switch (m_steps.step()) {
    case Step::Open: {
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::getPopupCount() > 0)
        return false;
      const HomeButtons::Opening opening = HomeButtons::open("relation");
      if (opening.noRoad() || !opening.ok()) {
        m_steps.giveUp(opening.noRoad() ? opening.line("\"scRelation\"") : opening.why());
        return false;
      }
      m_steps.next(Step::List, frame, "relation: " + opening.line("\"scRelation\""));
      return true;
    }
    case Step::List: {
      // An empty list is taken as not filled yet and waited for; only a filled list without a
      // candidate ends the errand.
      if (!page || page->roomShown() || page->list_go_img_rel_card.empty()) return false;
      ImgRelationCard* entry = entryToVisit(*page);
      if (!entry) {
        m_steps.giveUp("nothing to do: every relation character is at its top level");
        return false;
      }
      // The id is kept, not the entry: the later steps look the card up again by it.
      m_card = entry->curCard->card_id;
      m_steps.next(Step::Room, frame,
                   "relation list: " + std::to_string(page->list_go_img_rel_card.size()) +
                       " characters; visit card " + std::to_string(m_card) + " at level " +
                       std::to_string(entry->curCard->relation_level));
      if (!m_hands.tapInView(entry->object(), "card " + std::to_string(m_card) + "'s entry"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Room: {
      if (!page || !page->roomShown() || page->lock_open_room) return false;
      if (page->go_tutorial_layer.get() && page->go_tutorial_layer->activeInHierarchy())
        return false;
      engine::Object* list = page->go_list_gift.get();
      // A running tween means the list is still sliding; a tap now could miss the button or turn
      // the slide round.
      if (list && engine::Tween::count(list) > 0) return false;
      // The step stays Room after this tap, so the next looks wait for the slide to end and then
      // pass on to the gift group.
      if (!page->isOpenGiftList) {
        m_steps.note("the gift list is down; slide it up");
        if (!m_hands.tapBound(page->go_room.get(), "onClickGift", "the gift list's button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.next(Step::Gift, frame,
                   "room of card " + std::to_string(m_card) + " shown" +
                       (m_tutorialPlayed ? " after its tutorial" : ""));
      if (!m_hands.tapBound(page->go_room.get(), "onClickGiftOne", "gift group 1's button", 1))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Gift: {
      RelationPopupGift* panel =
          page && page->go_popup_gift.get() && page->go_popup_gift->activeInHierarchy()
              ? page->go_popup_gift->getComponent<RelationPopupGift>()
              : nullptr;
      if (!panel) return false;
      // The first cell with at least one gift wins: counts 0, 0, 3 give cell 2. The same
      // zero-based number is later the argument that finds the cell's button.
      int cell = -1;
      for (std::size_t i = 0; i < panel->arr_gift.size(); ++i)
        if (panel->arr_gift[i] && panel->arr_gift[i]->count >= 1) {
          cell = static_cast<int>(i);
          break;
        }
      if (cell < 0) {
        // Nothing to give: the scene is left all the same.
        m_nothing = "nothing to do: no gift of group 1 is held";
        // The filled m_nothing is what makes Left finish without marking the errand as succeeded.
        m_steps.next(Step::Home, frame, m_nothing + "; back home");
        return false;
      }
      // Read before the tap, because Answer recognises the server's answer only by a difference
      // from these two values.
      auto card = CardData::get(m_card, true);
      m_levelBefore = card ? card->relation_level : 0;
      m_expBefore = card ? card->relation_exp : 0;
      m_gift = panel->arr_gift[static_cast<std::size_t>(cell)]->gift_id;
      m_steps.next(Step::Answer, frame,
                   "give gift " + std::to_string(m_gift) + " (" +
                       std::to_string(panel->arr_gift[static_cast<std::size_t>(cell)]->count) +
                       " held) to card " + std::to_string(m_card));
      if (!m_hands.tapBound(panel->object(), "onClickGift", "the gift's cell", cell))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Answer: {
      auto card = CardData::get(m_card, true);
      // Either value may move alone. From level 2 with 90 experience, 2 with 120 leads to Home,
      // while 3 with any experience leads to Levelup.
      if (!card || (card->relation_level == m_levelBefore && card->relation_exp == m_expBefore))
        return false;
      m_levelAfter = card->relation_level;
      m_rose = m_levelAfter != m_levelBefore;
      m_steps.next(m_rose ? Step::Levelup : Step::Home, frame,
                   "the gift's answer: relation level " + std::to_string(m_levelBefore) + " to " +
                       std::to_string(card->relation_level) + ", experience " +
                       std::to_string(m_expBefore) + " to " + std::to_string(card->relation_exp));
      return false;
    }
    case Step::Levelup: {
      engine::Object* popup = ErrandScreen::shownPopup("relationLevelup");
      if (!popup) return false;
      m_steps.next(Step::Home, frame, "relationLevelup shown; close it");
      if (!m_hands.tapBound(popup, "onClose", "the level-up popup's close button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Home: {
      // An open popup would lie over the home button, so the scene is left only once the count is
      // back to zero.
      if (!page || GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Left, frame, "leave the relation scene by its home button");
      if (!m_hands.tapBound(page->object(), "onClickHome", "the relation page's home button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Left:
      if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
          GameView::curPageKey != std::optional<std::string>("main"))
        return false;
      // Left is reached by both roads; this one ends with the reason as outcome and leaves
      // m_succeeded alone.
      if (!m_nothing.empty()) {
        m_steps.setOutcome(m_nothing);
        m_steps.next(Step::Done, frame, "relation errand: left with nothing given");
        return false;
      }
      m_succeeded = true;
      m_steps.setOutcome("gave gift " + std::to_string(m_gift) + " to card " +
                         std::to_string(m_card) + ", relation level " +
                         std::to_string(m_levelBefore) + " to " + std::to_string(m_levelAfter) +
                         (m_rose ? ", relationLevelup shown" : ""));
      m_steps.next(Step::Done, frame, "relation errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
