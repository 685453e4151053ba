/*
 * Holds two state machines that work skill cards through the game's own buttons, one call a frame.
 * SkillMemberLook opens a collection's skill member, sees its information popup and closes it,
 * keeping its own step and clock. SkillErrand levels a card, then goes to the PvP deck and changes
 * that card's condition, with its step and clock kept by ErrandSteps. Both wait for an idle screen
 * before acting, and both read a popup's going or a change in the player's data as the sign that
 * the last tap took effect.
 */
#include "SkillErrand.h"

#include "HomeButtons.h"

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopDeploySlot.h"
#include "testing/UiDriver.h"

#include "card_ui/CardSkillInfo.h"
#include "card_ui/SkillCondPopup.h"
#include "cards/Card.h"
#include "cards/CardCollectionListItem.h"
#include "cards/CardModel.h"
#include "cards/CollectionModel.h"
#include "cards/Page_Collection.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "shell/Loading.h"

namespace {

// Frames that a step of SkillMemberLook may wait. The test is "greater than", so a step begun at
// frame 100 is still alive at 1000 and ends at 1001.
constexpr std::int64_t kWait = 900;
// Counted from 1, as pvpEntry expects; the troop page's slot dictionary counts from 0, so it is
// looked up there as 11.
constexpr int kDeckPosition = 12;
constexpr int kOpenCondition = 2;
// Used both to find the popup's row and to recognise the saved deck entry, so the two cannot drift
// apart.
constexpr int kPickedCondition = 3;

bool quiet() {
  return ErrandScreen::idle();
}

// Null unless the popup under this key is on top, its object is active and it carries a C. Callers
// therefore wait in the same way for a popup still to come and for one covered by another.
template <class C>
C* shownPopup(const char* key) {
  if (!GameView::isTopPopup(0, key)) return nullptr;
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get(key)) {
      engine::Object* go = (*entry)->go.get();
      return go && go->activeInHierarchy() ? go->getComponent<C>() : nullptr;
    }
  return nullptr;
}

// Gives the saved entry as "card|condition", for example "2001|3". A position outside the deck's
// slots gives "?", which matches no real entry, so a caller comparing the text just goes on
// waiting.
std::string pvpEntry(int position) {
  const auto deck = CardData::getDeploy(3);
  const auto slots = Deploy::readSlots(deck ? deck->card_list : std::string());
  if (position < 1 || position > static_cast<int>(slots.size())) return "?";
  const Deploy::Slot& s = slots[static_cast<std::size_t>(position - 1)];
  return std::to_string(s.cardId) + "|" + std::to_string(s.condId);
}

}  // namespace

// Restarts the clock along with the step, so each step has the full wait to itself.
void SkillMemberLook::next(Step step, std::int64_t frame, const std::string& line) {
  m_step = step;
  m_since = frame;
  m_note(line);
}

bool SkillMemberLook::play(std::int64_t frame, Page_Collection& page) {
  if (m_step == Step::Done) return false;
  // The clock starts at the first call rather than at construction, since the look may be created
  // long before its page is shown.
  if (m_since < 0) m_since = frame;
  if (frame - m_since > kWait) {
    m_note("skill member look: waited " + std::to_string(kWait) + " frames in vain; it ends");
    m_step = Step::Done;
    return false;
  }
  switch (m_step) {
    case Step::Tap: {
      if (!quiet()) return false;
      for (auto& [n, handle] : page.curCardCollectionItemList) {
        CardCollectionListItem* row = handle.get();
        if (!row || !row->model || row->model->idx != kCollection) continue;
        for (int i = 0; i < CardCollectionListItem::kSlots; ++i) {
          // The index i serves twice: it picks the member's model here and is the argument bound
          // to the cell's onClick below, which is how the right cell is found.
          const auto& member = row->slotModel[static_cast<std::size_t>(i)];
          if (!member || member->type == "army") continue;
          // A member below the list's edge is dragged into view first.
          const engine::Object* cell = Hands::bound(row->object(), "onClick", i);
          const std::string what = "skill member " + std::to_string(member->id);
          if (!m_hands.tapInView(cell, what)) {
            m_note("skill member look: it ends");
            m_step = Step::Done;
          } else if (testkit::UiDriver::refusal(*cell).empty()) {
            next(Step::Shown, frame,
                 "collection " + std::to_string(kCollection) + ": skill member " +
                     std::to_string(member->id) + " (cell " + std::to_string(i + 1) + ")");
          }
          return true;
        }
      }
      m_note("skill member look: collection " + std::to_string(kCollection) +
             " shows no skill member; it ends");
      m_step = Step::Done;
      return false;
    }
    case Step::Shown: {
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      // The popup can be on top while its data is still loading, so the screen must be idle too
      // before it is read and closed.
      if (!info || !quiet()) return false;
      next(Step::Closed, frame,
           std::string("artifice_info shown in the ") +
               (info->info == 1 ? "information" : "player's") + " view: " +
               (info->textTalent1 ? info->textTalent1->text() : "?") + "; close it");
      // next has already set Closed, so a refused tap must overwrite it with Done or the look
      // would wait for a popup that nobody closes.
      if (!m_hands.tapBound(info->object(), "onClose", "artifice_info's close button")) {
        m_note("skill member look: it ends");
        m_step = Step::Done;
      }
      return true;
    }
    case Step::Closed:
      if (GameView::isTopPopup(0, "artifice_info") || !quiet()) return false;
      next(Step::Done, frame, "artifice_info closed; back on the collection page");
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

// Each call looks at one step. The troop page is looked up ahead of the switch and may be null, so
// the steps that use it check it first.
bool SkillErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  if (!quiet() || ErrandScreen::pageCoverShown()) return false;
  // Returns true even when the tap is refused, because the call has then ended the errand. Callers
  // move to the next step before calling it, so that giveUp comes last.
  const auto tap = [this](const engine::Object* root, std::string_view method,
                          const std::string& what, const Hands::Argument& argument = {}) {
    if (!m_hands.tapBound(root, method, what, argument)) m_steps.giveUp(m_hands.why());
    return true;
  };
  engine::Object* troopObject = ErrandScreen::page("card_troop");
  Page_Troop* troop = troopObject ? troopObject->getComponent<Page_Troop>() : nullptr;
  switch (m_steps.step()) {
    case Step::Open: {
      auto card = CardData::get(kCard, true);
      if (!card) {
        m_steps.giveUp("nothing to do: the player holds no card " + std::to_string(kCard));
        return false;
      }
      // The level before the purchase is what Levelled compares against to tell that the answer
      // has arrived.
      m_level = card->level;
      m_steps.next(Step::Shown, frame,
                   "open artifice_info for card " + std::to_string(kCard) + " (level " +
                       std::to_string(m_level) + ") by the troop page");
      return false;
    }
    case Step::Shown: {
      // The road to the popup takes several calls; until it reports arrival this step does nothing
      // else, and a failure on the way ends the errand through the callback.
      if (!m_road.arrived(m_hands, kCard, true,
                          [this](const std::string& why) { m_steps.giveUp(why); }))
        return false;
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      // Without this branch the errand would press level-up and wait in vain for a higher level.
      // m_levelled is filled here as well, since the final outcome begins with it.
      if (!info) return false;
      // At its grade's top level the card has no next level to buy.
      if (const auto card = CardData::get(kCard, true); card && card->next_exp == -1) {
        m_levelled = "card " + std::to_string(kCard) + " at its grade's top level (" +
                     std::to_string(card->level) + ")";
        m_steps.next(Step::Closed, frame, m_levelled + "; close artifice_info");
        return tap(info->object(), "onClose", "artifice_info's close button");
      }
      m_steps.next(Step::Levelled, frame,
                   "artifice_info shown: " + (info->textTalent1 ? info->textTalent1->text() : "?"));
      return tap(info->object(), "onClickLevelup", "artifice_info's level-up button");
    }
    case Step::Levelled: {
      CardSkillInfo* info = shownPopup<CardSkillInfo>("artifice_info");
      auto card = CardData::get(kCard, true);
      // Having the new level in the data is not enough: from level 4 the step waits for 5 or more
      // and also for the popup to take clicks again, or the close tap would come too early.
      if (!info || !card || card->level <= m_level || !info->enableClick) return false;
      m_levelled =
          "levelled card " + std::to_string(kCard) + " to level " + std::to_string(card->level);
      m_steps.next(Step::Closed, frame, m_levelled + "; close artifice_info");
      return tap(info->object(), "onClose", "artifice_info's close button");
    }
    case Step::Closed:
      if (GameView::isTopPopup(0, "artifice_info")) return false;
      // The deck view's button is pressed once the page's view lock is off; the next step checks
      // the same lock before using the tabs.
      if (!troop || troop->lockChangeView) return false;
      m_steps.next(Step::Deck, frame, "back on card_troop; to the deck view");
      return tap(troop->object(), "onClickGotoDeck", "the deck view's button");
    case Step::Deck:
      if (!troop || troop->lockChangeView || !troop->deckViewShown()) return false;
      m_steps.next(Step::Pvp, frame, "deck view shown; the PvP deck");
      return tap(troop->object(), "onClickDeckTab", "the PvP deck's tab", 3);
    case Step::Pvp: {
      if (!troop || !troop->isPVP) return false;
      auto found = troop->deploySlotDic.find(kDeckPosition - 1);
      TroopDeploySlot* slot = found == troop->deploySlotDic.end() ? nullptr : found->second.get();
      const auto held = slot ? slot->GetCard() : nullptr;
      // The condition belongs to the card in the slot, so the errand ends here rather than change
      // the condition of another card.
      if (!held || held->card_id != kCard) {
        m_steps.giveUp("PvP position " + std::to_string(kDeckPosition) + " does not hold card " +
                       std::to_string(kCard));
        return false;
      }
      m_steps.next(Step::CondShown, frame,
                   "PvP position " + std::to_string(kDeckPosition) + " holds card " +
                       std::to_string(kCard) + "; its condition button");
      if (!m_hands.tapInView(slot->object()->tryFind("bubblePVP/condButton"),
                             "position " + std::to_string(kDeckPosition) + "'s condition button"))
        m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::CondShown: {
      SkillCondPopup* cond = shownPopup<SkillCondPopup>("pvp_skill_cond");
      if (!cond) return false;
      SkillCondSlot* row = cond->row(kPickedCondition);
      if (!row) {
        m_steps.giveUp("pvp_skill_cond shows no row for condition " +
                       std::to_string(kPickedCondition));
        return false;
      }
      // Picking and confirming are two taps and take two calls. m_picked tells them apart: the
      // first call taps the row, the next one that finds the popup ready taps OK.
      if (!m_picked) {
        m_picked = true;
        const std::string what = "condition " + std::to_string(kPickedCondition) + " \"" +
                                 (row->textDetail ? row->textDetail->text() : std::string()) + "\"";
        // A row with a bound onClick is tapped through that binding; otherwise its own object is
        // tapped.
        if (Hands::bound(row->object(), "onClick")) return tap(row->object(), "onClick", what);
        if (!m_hands.tap(row->object(), what)) m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.next(Step::Sent, frame, "condition picked");
      return tap(cond->object(), "onClickOk", "pvp_skill_cond's OK button");
    }
    case Step::Sent:
      if (GameView::isTopPopup(0, "pvp_skill_cond")) return false;
      // The popup's closing does not show that the deck was saved, so success waits until the
      // player's data reads "2001|3" at position 12.
      if (pvpEntry(kDeckPosition) != std::to_string(kCard) + "|" + std::to_string(kPickedCondition))
        return false;
      m_succeeded = true;
      m_steps.setOutcome(m_levelled + "; PvP entry " + std::to_string(kDeckPosition) + " is " +
                         pvpEntry(kDeckPosition));
      m_steps.next(Step::Done, frame,
                   "skill errand done: PvP entry " + std::to_string(kDeckPosition) + " is " +
                       pvpEntry(kDeckPosition));
      return true;
    case Step::Done:
      return false;
  }
  return false;
}
