/*
 * Walks a fixed table of screens, one visit each, advanced by one look a frame. play() checks for
 * a refusal or a wait that ran out, then calls the current visit's method, which acts according to
 * m_step and tells whether it acted. next() moves to the following step and restarts the wait;
 * finish() records the result, clears the shared members and moves to the following visit. m_card,
 * m_slot, m_count and m_got carry values between the steps of one visit and mean something
 * different in each. A visit that fails ends alone, and the errand goes on with the next.
 */
#include "ScreensErrand.h"

#include "HomeButtons.h"

#include "card_ui/ArmyTypeInfoPopup.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/ComparePopup.h"
#include "card_ui/GradeUpPopup.h"
#include "card_ui/Page_Troop.h"
#include "card_ui/ReleasePopup.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopPlacement.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/EventPopup.h"
#include "lobby/Funevent.h"
#include "lobby/Funevent2Popup.h"
#include "lobby/Funevent3Popup.h"
#include "lobby/FuneventData.h"
#include "lobby/LevelupPieceSelectPopup.h"
#include "lobby/PackageItemPopup.h"
#include "lobby/PackageItemSlot.h"
#include "lobby/PostListItem.h"
#include "lobby/PostPopup.h"
#include "lobby/Present.h"
#include "lobby/PresentData.h"
#include "lobby/PresentSlot.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"

namespace {

using Result = ScreensErrand::Result;

// The present's visit owns the claim's line before the reveal's.
constexpr std::size_t kPresentVisit = 2;

// Null both when the popup is not shown and when it lacks the component, so the visits test one
// pointer for "not there yet" and "closed again".
template <class T>
T* popupOf(const std::string& key) {
  engine::Object* go = ErrandScreen::shownPopup(key);
  return go ? go->getComponent<T>() : nullptr;
}

// No request out, nothing opening, no page cover.
bool still() {
  return ErrandScreen::idle() && !ErrandScreen::pageCoverShown();
}

Page_Troop* troopPage() {
  engine::Object* page = ErrandScreen::page("card_troop");
  return page ? page->getComponent<Page_Troop>() : nullptr;
}

// Slots are counted from 1 here while the dictionary's keys start at 0: index 3 reads key 2. A
// missing key gives null and adds no entry.
TroopDeploySlot* deckSlot(Page_Troop& page, int index) {
  auto found = page.deploySlotDic.find(index - 1);
  return found == page.deploySlotDic.end() ? nullptr : found->second.get();
}

// The army slot of the lowest index that holds a card other than `not`.
TroopDeploySlot* heldArmySlot(Page_Troop& page, int notCard = 0) {
  for (int k = 1; k <= 12; ++k) {
    TroopDeploySlot* slot = deckSlot(page, k);
    // Only slots of type 1 count as army slots. An absent slot is passed over like an empty one,
    // so a deck still being filled gives null at worst.
    const auto card = slot ? slot->GetCard() : nullptr;
    if (slot && slot->type == 1 && card && card->card_id != notCard) return slot;
  }
  return nullptr;
}

// The text as a player reads it: its rich-text marks left out.
std::string textOf(const engine::Handle<engine::Text>& text) {
  const std::string shown = text.get() ? text->text() : std::string();
  std::string plain;
  // "<b>5</b>/10" becomes "5/10", which the gauge comparison of visitGoals() relies on. A '<' that
  // is never closed drops the rest of the text, while a '>' outside a mark is kept.
  bool inMark = false;
  for (const char c : shown) {
    if (c == '<') inMark = true;
    if (!inMark) plain += c;
    if (c == '>') inMark = false;
  }
  return plain;
}

// The next entry of the present's claims; none when none is left.
std::optional<RewardItem> nextEntry(PresentSlot& slot) {
  if (!slot.ownModel) return std::nullopt;
  // The model's claims were read from its row when the table loaded.
  return slot.ownModel->getDetailData(PresentData::nextClaimIndex(*slot.ownModel));
}

// The ready presents of the home page's row, in its order.
std::vector<PresentSlot*> readyPresents() {
  std::vector<PresentSlot*> out;
  engine::Object* row = ErrandScreen::onMain("캔버스/page/main/side/presents");
  if (!row) return out;
  for (engine::Object* o : row->children()) {
    auto* slot = o->activeInHierarchy() ? o->getComponent<PresentSlot>() : nullptr;
    // Testing nextEntry() here is what lets readyPresent() and visitPieces() read its type without
    // asking again.
    if (slot && slot->ownModel && slot->status == PresentSlot::PresentStatus::AVAILABLE &&
        nextEntry(*slot))
      out.push_back(slot);
  }
  return out;
}

// The ready present whose next claim grants a card, else the first ready one
// whose claim asks no choice; null without one.
PresentSlot* readyPresent(bool& grantsCard) {
  PresentSlot* first = nullptr;
  grantsCard = false;
  // A card ends the search at once, even when an earlier present is already noted in first. For
  // piece choice, plain, card the third is returned; without the card, the plain one. The piece
  // choice is left for visitPieces().
  for (PresentSlot* slot : readyPresents()) {
    const std::optional<std::string> type = nextEntry(*slot)->type;
    if (type == std::optional<std::string>("Card")) {
      grantsCard = true;
      return slot;
    }
    if (!first && type != std::optional<std::string>("LevelupPieceSelect")) first = slot;
  }
  return first;
}

}  // namespace

ScreensErrand::ScreensErrand(Note note)
    : m_note(std::move(note)), m_hands([this](const std::string& line) { m_note(line); }) {}

const std::vector<std::string>& ScreensErrand::screens() {
  // The present's visit reports two lines, so "present" is put before "present_card_get" and the
  // list is one longer than the table: 12 visits give 13 lines. It is built once, at the first
  // call.
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    for (const Visit& v : visits()) {
      if (std::string(v.line) == "present_card_get") out.emplace_back("present");
      out.emplace_back(v.line);
    }
    return out;
  }();
  return lines;
}

int ScreensErrand::visitCount() {
  return static_cast<int>(visits().size());
}

// The step only ever moves up by one, so a visit's cases must be numbered in the order they are
// reached. Restarting m_since gives each step its own full wait.
void ScreensErrand::next(const std::string& line) {
  m_note(line);
  ++m_step;
  m_since = m_frame;
}

void ScreensErrand::report(const std::string& screen, Result result, const std::string& why) {
  m_note(screen + ": " +
         (result == Result::Done          ? "done"
          : result == Result::NothingToDo ? "nothing to do"
                                          : "not done") +
         (why.empty() ? std::string() : " (" + why + ")"));
  m_reports.push_back({ screen, result, why });
  // Tells play() that the current visit already has a line out, so that a later failure of the
  // present's visit does not report "present" twice.
  m_reported = true;
}

void ScreensErrand::finish(const std::string& screen, Result result, const std::string& why) {
  // The report comes first because callers pass m_got as `why` by reference: it must be copied
  // into the report before the clear below empties it. m_reported is lowered only afterwards,
  // since report() raises it.
  report(screen, result, why);
  m_reported = false;
  ++m_visit;
  m_step = 0;
  m_got.clear();
  m_card = m_slot = m_count = 0;
  m_since = m_frame;
}

// True even on failure, as the look is used up either way. Callers run next() before the tap: a
// failed tap then resets the step to 0 for the following visit, whereas a next() run afterwards
// would make that visit skip its first step.
bool ScreensErrand::tapped(bool ok, const std::string& screen) {
  if (!ok) finish(screen, Result::NotDone, m_hands.why());
  return true;
}

bool ScreensErrand::tapRewards() {
  for (const char* key : { "reward", "rewardget" })
    if (engine::Object* go = ErrandScreen::shownPopup(key)) {
      // While a popup is still opening it is not tapped, but the answer is true all the same, so
      // the caller keeps waiting and does not take the rewards as finished.
      if (GameView::isOpenPopup) return true;
      m_note(std::string(key) + ": confirm");
      m_hands.tapBound(go, "onClickEnter", std::string("the ") + key + "'s OK button");
      return true;
    }
  return false;
}

// On success the visit stands at step 1. On failure the visit is already finished here, so a
// caller must not touch its state afterwards.
bool ScreensErrand::openFromHome(const std::string& action, const std::string& screen) {
  const HomeButtons::Opening opening = HomeButtons::open(action);
  if (opening.noRoad()) {
    finish(screen, Result::NotDone, opening.line(screen));
    return false;
  }
  if (!opening.ok()) {
    finish(screen, Result::NotDone, opening.why());
    return false;
  }
  next("home: " + opening.line(screen));
  return true;
}

void ScreensErrand::close(engine::Object* popup, const std::string& what) {
  // Popups name their close handler differently. The first of these names that is bound gets the
  // tap; only when none is does the errand fall back on going back.
  for (const char* method : { "onClose", "onClickClose", "closePopup", "onNo" })
    if (Hands::bound(popup, method)) {
      m_hands.tapBound(popup, method, what + "'s close button");
      return;
    }
  m_hands.back(what + " shows no close button");
}

bool ScreensErrand::play(std::int64_t frame) {
  m_frame = frame;
  if (done()) return false;
  if (!m_started) {
    m_started = true;
    m_since = frame;
  }
  // Refusals are asked for only once the visit has acted, and only from the frame it began, so
  // that one met by an earlier visit is not blamed on this one.
  const std::optional<std::string> refusal =
      m_step > 0 ? ErrandScreen::refusalSince(m_visitBegun) : std::nullopt;
  // The limit is strict: a step may wait exactly kWait frames and ends on the frame after. Each
  // next() or reward tap that resets m_since buys a full wait again.
  if (refusal || (m_step > 0 && frame - m_since > kWait)) {
    const std::string why = refusal ? "refused: " + *refusal
                                    : "waited " + std::to_string(kWait) +
                                          " frames in vain at step " + std::to_string(m_step);
    // The present's visit owns the reveal's line too.
    if (static_cast<std::size_t>(m_visit) == kPresentVisit) {
      // Only the lines still owed are reported: before the claim is confirmed both fail, after it
      // only the reveal does.
      if (!m_reported) report("present", Result::NotDone, why);
      finish("present_card_get", Result::NotDone, why);
    } else {
      finish(visits()[static_cast<std::size_t>(m_visit)].line, Result::NotDone, why);
    }
    return false;
  }
  // While a visit has not left step 0, both marks follow the current frame, so its first action
  // starts with a fresh wait.
  if (m_step == 0) m_since = m_visitBegun = frame;
  return (this->*visits()[static_cast<std::size_t>(m_visit)].play)();
}

// A visit's place in the table is its number in m_visit. kPresentVisit must stay the zero-based
// place of "present_card_get", now 2, or a failure there would lose the "present" line; inserting
// a visit before it means changing both.
const std::vector<ScreensErrand::Visit>& ScreensErrand::visits() {
  // A placed card taken off goes back to the strip, where the comparison
  // finds it to put over an occupied slot.
  static const std::vector<Visit> table {
    { "event", &ScreensErrand::visitEvent },
    { "tutorial popup", &ScreensErrand::visitTutorial },
    { "present_card_get", &ScreensErrand::visitPresent },
    { "pieceselect", &ScreensErrand::visitPieces },
    { "funevent2", &ScreensErrand::visitBoard },
    { "funevent3", &ScreensErrand::visitGoals },
    { "package_item", &ScreensErrand::visitPackage },
    { "armyTypeInfo", &ScreensErrand::visitArmyTypes },
    { "Release", &ScreensErrand::visitRelease },
    { "comparechar", &ScreensErrand::visitCompare },
    { "grade_up", &ScreensErrand::visitGradeUp },
    { "boutique costume", &ScreensErrand::visitBoutique },
  };
  return table;
}

bool ScreensErrand::visitEvent() {
  EventPopup* popup = popupOf<EventPopup>("event");
  switch (m_step) {
    case 0:
      openFromHome("onClickEventBtn", "event");
      return true;
    case 1: {
      if (!popup || !still()) return false;
      // No tab at all is an ordinary state of the game, so it counts as nothing to do and not as a
      // failure.
      if (popup->tabCount == 0) {
        close(popup->object(), "event");
        finish("event", Result::NothingToDo, "the event list holds no running event");
        return true;
      }
      // The quest event's tab, where the popup shows the most of its own.
      int quest = 0;
      // Keeps the first quest event met; 0 stands for none, in which case the tab already open is
      // traced.
      for (const auto& [key, event] : popup->tabDict)
        if (event && event->type == "quest_event" && quest == 0) quest = key;
      m_got = std::to_string(popup->tabCount) + " events in tabs";
      m_count = quest;
      // Neither branch taps. Step 2 does, and it compares the tabs again anyway, so the two differ
      // only in the line they trace.
      if (quest == 0 || quest == popup->curIdx) {
        next("event: " + m_got);
        return false;
      }
      next("event: " + m_got + "; tap the quest event's tab " + std::to_string(quest));
      return false;
    }
    case 2: {
      if (!popup || !still()) return false;
      // The step does not move on with this tap: it is repeated on later looks until the popup
      // says the tab is current. As m_since is left alone, kWait bounds all the attempts together.
      if (m_count != 0 && popup->curIdx != m_count) {
        // A tab below the column's edge is dragged into view, then tapped.
        auto tab = popup->curTabButtonItemList.find(m_count);
        return tapped(m_hands.tapInView(
                          tab == popup->curTabButtonItemList.end() ? nullptr : tab->second.get(),
                          "event tab " + std::to_string(m_count)),
                      "event");
      }
      // The popup has two sets of title and date texts; whichever is filled is used, the plain one
      // first.
      const std::string title =
          textOf(popup->textTitle).empty() ? textOf(popup->textTitleSe) : textOf(popup->textTitle);
      const std::string date =
          textOf(popup->textDate).empty() ? textOf(popup->textDateSe) : textOf(popup->textDate);
      // The period is the wall clock's; the summary keeps to the tab.
      m_got += ", tab " + std::to_string(popup->curIdx) + " \"" + title + "\"";
      close(popup->object(), "event");
      next("event: " + m_got + " (" + date + "); close");
      return true;
    }
    default:
      // The visit finishes only when the popup has gone, so the next one does not start beneath
      // it.
      if (popup) return false;
      finish("event", Result::Done, m_got);
      return false;
  }
}

bool ScreensErrand::visitTutorial() {
  // The popup's opener on the home page is bound to no shipped button.
  if (HomeButtons::find("onClickTutorial")) {
    finish("tutorial popup", Result::NotDone, "the home page shows its button, left untapped");
    return false;
  }
  finish("tutorial popup", Result::NothingToDo,
         "no way in: no button of the shipped home page opens \"tutorial\"");
  return false;
}

bool ScreensErrand::visitPresent() {
  switch (m_step) {
    case 0: {
      bool card = false;
      PresentSlot* slot = readyPresent(card);
      // Both of the visit's lines are settled at once, since without a present there is no reveal
      // to wait for.
      if (!slot) {
        report("present", Result::NothingToDo, "the home page shows no ready present");
        finish("present_card_get", Result::NothingToDo, "no present to claim");
        return false;
      }
      // m_card is a flag in this visit, not an id. m_count keeps the claim's index from before the
      // tap; the claim is known to have gone through when the index rises above it.
      m_card = card ? 1 : 0;
      m_count = PresentData::nextClaimIndex(*slot->ownModel);
      m_slot = slot->ownModel->id;
      next("present " + std::to_string(m_slot) + " \"" + slot->ownModel->name + "\" ready (" +
           textOf(slot->txtRemaining) + ")" + (card ? "; its next claim grants a card" : ""));
      if (!m_hands.tap(slot->object(), "present " + std::to_string(m_slot))) {
        report("present", Result::NotDone, m_hands.why());
        finish("present_card_get", Result::NotDone, "the present was not claimed");
      }
      return true;
    }
    case 1: {
      // The claim's answer: the record's next claim, and the card's reveal.
      if (engine::Object* reveal = ErrandScreen::shownPopup("present_card_get")) {
        if (GameView::isOpenPopup) return false;
        const auto left = PresentData::getPresent(m_slot);
        // The index counts from 0 and the text from 1: a stored 0 is traced as "claim 1". The
        // remaining count is read after the claim, so it shows what is left now.
        m_got = "claimed present " + std::to_string(m_slot) + " (claim " +
                std::to_string(m_count + 1) + ", " +
                std::to_string(left ? left->remaining_count : 0) + " left)";
        // Reported before the reveal is closed, so a close that hangs costs only the
        // "present_card_get" line.
        report("present", Result::Done, m_got);
        next("present_card_get shown; close");
        close(reveal, "present_card_get");
        return true;
      }
      if (tapRewards()) {
        // Several reward popups may follow one another; each gets a full wait of its own.
        m_since = m_frame;
        return true;
      }
      const auto record = PresentData::getPresent(m_slot);
      const auto model = PresentData::modelDict.find(m_slot);
      // With m_count 2 the claim counts once the next index is 3. The model is looked up again by
      // id, as the tables may have been filled anew by the answer.
      const bool claimed = record && model != PresentData::modelDict.end() && model->second &&
                           PresentData::nextClaimIndex(*model->second) > m_count;
      if (!claimed || !still()) return false;
      report("present", Result::Done,
             "claimed present " + std::to_string(m_slot) + " (claim " +
                 std::to_string(m_count + 1) + ", " + std::to_string(record->remaining_count) +
                 " left)");
      // The claim went through without a reveal. The present is done, and the reveal has nothing
      // to show, with the reason depending on whether a card was expected.
      finish("present_card_get", Result::NothingToDo,
             m_card ? "the claim granted no card" : "no present's next claim grants a card");
      return false;
    }
    default:
      if (ErrandScreen::shownPopup("present_card_get") || !still()) return false;
      if (tapRewards()) return true;
      finish("present_card_get", Result::Done, "revealed the card of " + m_got);
      return false;
  }
}

bool ScreensErrand::visitPieces() {
  auto* choice = popupOf<LevelupPieceSelectPopup>("pieceselect");
  switch (m_step) {
    case 0:
      for (PresentSlot* slot : readyPresents()) {
        // The presents that visitPresent() passes over are the ones wanted here.
        if (nextEntry(*slot)->type != std::optional<std::string>("LevelupPieceSelect")) continue;
        m_slot = slot->ownModel->id;
        m_count = PresentData::nextClaimIndex(*slot->ownModel);
        next("present " + std::to_string(m_slot) + " \"" + slot->ownModel->name +
             "\" ready: its claim is a choice of level-up pieces");
        return tapped(m_hands.tap(slot->object(), "present " + std::to_string(m_slot)),
                      "pieceselect");
      }
      finish("pieceselect", Result::NothingToDo,
             "no ready present's claim is a choice of level-up pieces");
      return false;
    case 1:
      if (!choice || !still()) return false;
      // Kind 1 is the first entry, index 0 of both lists, while the tab's handler takes the kind
      // itself, 1. Empty lists give empty texts instead of a read past the end.
      m_got =
          textOf(choice->slotName.empty() ? engine::Handle<engine::Text>() : choice->slotName[0]) +
          " " +
          textOf(choice->slotAmount.empty() ? engine::Handle<engine::Text>()
                                            : choice->slotAmount[0]);
      next("pieceselect shown; choose kind 1 (" + m_got + ")");
      return tapped(m_hands.tapBound(choice->object(), "onClickTab", "kind 1", 1), "pieceselect");
    case 2:
      // OK is tapped only after the popup confirms the chosen kind, as the claim would otherwise
      // go out without it.
      if (!choice || !still() || choice->curtab != 1) return false;
      next("pieceselect: kind 1 chosen; OK");
      return tapped(m_hands.tap(choice->btnOK.get(), "pieceselect's OK button"), "pieceselect");
    default: {
      if (tapRewards()) {
        m_since = m_frame;
        return true;
      }
      // Done takes three signs: the choice has closed, the screen is still and the claim index has
      // moved past the one noted in step 0. A closed popup alone would not show that the pieces
      // were granted.
      const auto model = PresentData::modelDict.find(m_slot);
      if (choice || !still() || model == PresentData::modelDict.end() || !model->second ||
          PresentData::nextClaimIndex(*model->second) <= m_count)
        return false;
      finish("pieceselect", Result::Done,
             "chose kind 1 (" + m_got + ") from present " + std::to_string(m_slot));
      return false;
    }
  }
}

bool ScreensErrand::visitBoard() {
  Funevent2Popup* board = popupOf<Funevent2Popup>("funevent2");
  switch (m_step) {
    case 0:
      if (!Funevent2Data::getFunevent2()) {
        finish("funevent2", Result::NothingToDo, "no lucky-bag board record");
        return false;
      }
      openFromHome("onClickFunevent2", "funevent2");
      return true;
    case 1: {
      if (!board || !still() || board->lock_btn) return false;
      const auto record = Funevent2Data::getFunevent2();
      // names and infos are read with the same index, so their order must match, and kMissions may
      // not exceed their five entries.
      const char* names[] = { "search", "enemy", "gift", "small pockets", "big pockets" };
      Funevent2Popup::funevent2Info* infos[] = { &board->searchInfo, &board->enemyInfo,
                                                 &board->giftInfo, &board->kingLuckyBagInfo,
                                                 &board->creatKingLuckyBagInfo };
      for (int i = 0; i < Funevent2Popup::kMissions; ++i) {
        engine::Button* b = infos[i]->button.get();
        // A mission is taken as full when its button can be pressed; the first such one is claimed
        // and the others are left.
        if (!b || !b->isActiveAndEnabled() || !b->interactable()) continue;
        // The bags are added up before the claim so that step 2 can show the change: 10, 4 and 1
        // give 15, later traced as "15 -> 16" if one was gained.
        m_count = record ? record->group1_total_quantity + record->group2_total_quantity +
                               record->group3_total_quantity
                         : 0;
        m_got = "claimed the " + std::string(names[i]) + " mission (" + textOf(infos[i]->txtCount) +
                ")";
        next("funevent2: the " + std::string(names[i]) + " mission is full; claim it");
        return tapped(m_hands.tap(b, "the " + std::string(names[i]) + " mission"), "funevent2");
      }
      close(board->object(), "funevent2");
      finish("funevent2", Result::NothingToDo, "no mission of the board is full");
      return true;
    }
    case 2: {
      // The reveal on the board, then its rewards.
      if (tapRewards()) {
        m_since = m_frame;
        // m_slot only records that a reward popup has been seen. Until then the test below keeps
        // waiting, since the board also looks quiet just after the tap, before the reveal.
        ++m_slot;
        return true;
      }
      if (!board || board->lock_btn || !still() || m_slot == 0) return false;
      const auto record = Funevent2Data::getFunevent2();
      const int bags = record ? record->group1_total_quantity + record->group2_total_quantity +
                                    record->group3_total_quantity
                              : 0;
      m_got += ", lucky bags " + std::to_string(m_count) + " -> " + std::to_string(bags);
      close(board->object(), "funevent2");
      next("funevent2: " + m_got + "; close");
      return true;
    }
    default:
      if (board) return false;
      finish("funevent2", Result::Done, m_got);
      return false;
  }
}

bool ScreensErrand::visitGoals() {
  Funevent3Popup* goals = popupOf<Funevent3Popup>("funevent3");
  switch (m_step) {
    case 0:
      // Asked before anything is opened, so that a season without the event leaves the home page
      // untouched.
      if (!FuneventData::getFunevent3()) {
        finish("funevent3", Result::NothingToDo, "no kill-goal record");
        return false;
      }
      openFromHome("onClickFunevent3", "funevent3");
      return true;
    case 1: {
      if (!goals || !still() || goals->lock_btn) return false;
      const auto record = FuneventData::getFunevent3();
      const int taken[] = { record->get_reward1, record->get_reward2, record->get_reward3 };
      const int counts[] = { record->cnt_daily1, record->cnt_daily2, record->cnt_daily3 };
      // The loop stops at the shorter of the popup's button list and the three groups held in the
      // local arrays.
      for (std::size_t g = 0; g < goals->btn_get_daily_reward.size() && g < 3; ++g) {
        engine::Button* b = goals->btn_get_daily_reward[g].get();
        const std::string gauge =
            g < goals->txt_daily_gauge.size() ? textOf(goals->txt_daily_gauge[g]) : std::string();
        // The gauge full and the reward not taken: a goal a player sees reached.
        const auto slash = gauge.find('/');
        // "5/5" counts as reached and "3/5" does not. The demand for a count above 0 keeps out an
        // empty "0/0", whose halves are equal too.
        const bool reached = slash != std::string::npos && counts[g] > 0 &&
                             gauge.substr(0, slash) == gauge.substr(slash + 1);
        if (!b || !b->isActiveAndEnabled() || !b->interactable() || taken[g] != 0 || !reached)
          continue;
        // From here on the group is counted from 1; step 2 uses this number to choose which of the
        // three taken flags to watch.
        m_count = static_cast<int>(g) + 1;
        m_got = "claimed group " + std::to_string(m_count) + "'s daily goal (" + gauge + ")";
        next("funevent3: group " + std::to_string(m_count) + "'s daily goal reached (" + gauge +
             "); claim it");
        return tapped(m_hands.tap(b, "group " + std::to_string(m_count) + "'s daily claim"),
                      "funevent3");
      }
      close(goals->object(), "funevent3");
      finish("funevent3", Result::NothingToDo, "no daily goal reached and untaken");
      return true;
    }
    case 2: {
      if (tapRewards()) {
        m_since = m_frame;
        return true;
      }
      const auto record = FuneventData::getFunevent3();
      const int taken = !record        ? 0
                        : m_count == 1 ? record->get_reward1
                        : m_count == 2 ? record->get_reward2
                                       : record->get_reward3;
      // The record's flag, not the reward popup, proves the claim; a missing record reads as not
      // taken and is waited for.
      if (!goals || goals->lock_btn || !still() || taken == 0) return false;
      close(goals->object(), "funevent3");
      next("funevent3: " + m_got + "; its claim button is shut; close");
      return true;
    }
    default:
      if (goals) return false;
      finish("funevent3", Result::Done, m_got);
      return false;
  }
}

bool ScreensErrand::visitPackage() {
  PostPopup* post = popupOf<PostPopup>("post_main");
  PackageItemPopup* pick = popupOf<PackageItemPopup>("package_item");
  switch (m_step) {
    case 0:
      openFromHome("clickPost", "package_item");
      return true;
    case 1: {
      if (!post || !still()) return false;
      // The rows are counted from 1 up to and including postCount.
      for (int i = 1; i <= post->postCount; ++i) {
        PostListItem* row = post->curPostListItem[i].get();
        if (!row || !row->curMail) continue;
        if (RewardItem(row->curMail->reward).type != std::optional<std::string>("PackageItem"))
          continue;
        // The mail is remembered by id, because the rows may shift once it is claimed; step 3
        // looks for this id to see that it has gone.
        m_slot = row->curMail->id;
        next("post_main: package mail " + std::to_string(m_slot) + "; claim it");
        return tapped(m_hands.tapBound(row->object(), "onClickReward", "the mail's claim button"),
                      "package_item");
      }
      close(post->object(), "post_main");
      finish("package_item", Result::NothingToDo, "the post box holds no package mail");
      return true;
    }
    case 2: {
      if (!pick || !still()) return false;
      // One cell is picked a look and the step stays 2 until enough are chosen. With REWARD_AMOUNT
      // 2 there are two looks that pick and a third that claims.
      if (static_cast<int>(pick->list_selected_slot.size()) >= pick->REWARD_AMOUNT) {
        m_got = "picked " + pick->selectedText() + " of mail " + std::to_string(m_slot);
        next("package_item: " + m_got + "; claim");
        return tapped(m_hands.tap(pick->btn_ok.get(), "package_item's claim button"),
                      "package_item");
      }
      for (const auto& [n, cell] : pick->dic_reward_slot) {
        PackageItemSlot* c = cell.get();
        // Chosen cells are passed over, as a second tap on one could take the choice back and the
        // count would never be reached.
        if (!c || c->is_selected || !c->object()->activeInHierarchy()) continue;
        m_note("package_item: pick " + c->getRewardItem().getRewardString());
        return tapped(m_hands.tapInView(c->object(), "the package's cell " + std::to_string(n)),
                      "package_item");
      }
      close(pick->object(), "package_item");
      finish("package_item", Result::NothingToDo, "the package lists nothing to pick");
      return true;
    }
    case 3: {
      if (tapRewards()) {
        // Counts the looks that met a reward popup. Zero means the answer's rewards have not
        // appeared yet, so the post box is not closed too early.
        ++m_count;
        m_since = m_frame;
        return true;
      }
      if (pick || !post || !still() || m_count == 0) return false;
      // The mail still being listed means the box has not been refreshed since the claim; the look
      // ends and the next one asks again.
      for (int i = 1; i <= post->postCount; ++i)
        if (PostListItem* row = post->curPostListItem[i].get();
            row && row->curMail && row->curMail->id == m_slot)
          return false;
      close(post->object(), "post_main");
      next("package_item: mail " + std::to_string(m_slot) + " claimed; close post_main");
      return true;
    }
    default:
      if (post) return false;
      finish("package_item", Result::Done, m_got);
      return false;
  }
}

// Shared opening of the Release and comparechar visits, covering steps 0 to 2. It returns true
// once, on the look that finds the deck view shown, and leaves m_step at 3. The caller goes on in
// that same look and calls next() or finish(), so no later look meets step 3 and the callers' own
// cases start at 4. While it returns false, `acted` holds what the visit must return.
bool ScreensErrand::deckView(const std::string& screen, bool& acted) {
  Page_Troop* page = troopPage();
  switch (m_step) {
    case 0:
      acted = openFromHome("card_troop", screen);
      return false;
    case 1:
      if (!page || !still() || !ErrandScreen::onPage("card_troop")) return false;
      next(screen + ": card_troop shown; slide to the deck view");
      acted = tapped(m_hands.tapBound(page->object(), "onClickGotoDeck", "the deck view's button"),
                     screen);
      return false;
    default:
      // lockChangeView holds while the view is changing; slots and strip are not read before it is
      // let go.
      if (!page || page->lockChangeView || !page->deckViewShown() || !still()) return false;
      next(screen + ": deck view shown");
      return true;
  }
}

bool ScreensErrand::visitArmyTypes() {
  Page_Troop* page = troopPage();
  switch (m_step) {
    case 0:
      openFromHome("card_troop", "armyTypeInfo");
      return true;
    case 1:
      if (!page || !still() || !ErrandScreen::onPage("card_troop")) return false;
      next("armyTypeInfo: card_troop shown; its army type help");
      return tapped(
          m_hands.tapBound(page->object(), "ClickInfoButton", "the army type help button"),
          "armyTypeInfo");
    case 2: {
      auto* help = popupOf<ArmyTypeInfoPopup>("armyTypeInfo");
      if (!help || !still()) return false;
      // The popup can be up before its rows are filled. Zero active rows therefore means wait, not
      // an empty help.
      int rows = 0;
      for (const auto& row : help->armyTypeInfoSlots)
        rows += row.get() && row->object()->activeInHierarchy() ? 1 : 0;
      if (rows == 0) return false;
      m_got = std::to_string(rows) + " army and skill types explained";
      close(help->object(), "armyTypeInfo");
      next("armyTypeInfo: " + m_got + "; close");
      return true;
    }
    default:
      if (ErrandScreen::shownPopup("armyTypeInfo")) return false;
      finish("armyTypeInfo", Result::Done, m_got);
      return false;
  }
}

bool ScreensErrand::visitCompare() {
  Page_Troop* page = troopPage();
  if (m_step < 3) {
    bool acted = false;
    if (!deckView("comparechar", acted)) return acted;
    // Both are needed: a card from the strip to put down and an occupied army slot to put it on.
    // Only that pair brings up the comparison.
    TroopDeployItem* item = page ? ErrandScreen::firstStripArmyCard(*page) : nullptr;
    TroopDeploySlot* slot = page ? heldArmySlot(*page) : nullptr;
    if (!item || !slot) {
      finish("comparechar", Result::NothingToDo,
             item ? "the deck holds no army card" : "the strip shows no army card to put over one");
      return false;
    }
    // Ids and the slot's index are kept instead of pointers, and the slot is looked up again on
    // each look. m_count holds the card to be replaced, for the trace only.
    m_card = item->curCard->card_id;
    m_slot = slot->index;
    m_count = slot->GetCard()->card_id;
    next("comparechar: strip card " + std::to_string(m_card) + " over slot " +
         std::to_string(m_slot) + " (card " + std::to_string(m_count) + ")");
    return tapped(m_hands.tap(item->object(), "strip card " + std::to_string(m_card)),
                  "comparechar");
  }
  switch (m_step) {
    case 4: {
      if (!page || !still()) return false;
      // The tap should have made this the selected card. Tapping the slot with another selection,
      // or none, would not lead to the planned exchange, so the visit stops here.
      if (!Page_Troop::selectCard || Page_Troop::selectCard->card_id != m_card) {
        finish("comparechar", Result::NotDone,
               "strip card " + std::to_string(m_card) + " was not chosen");
        return false;
      }
      TroopDeploySlot* slot = deckSlot(*page, m_slot);
      if (!slot) return false;
      next("comparechar: tap the occupied slot " + std::to_string(m_slot));
      return tapped(m_hands.tap(slot->object(), "army slot " + std::to_string(m_slot)),
                    "comparechar");
    }
    case 5: {
      auto* compare = popupOf<ComparePopup>("comparechar");
      if (!compare || !still()) return false;
      next("comparechar shown: card " + std::to_string(m_card) + " beside card " +
           std::to_string(m_count) + "; OK");
      return tapped(m_hands.tapBound(compare->object(), "onOk", "comparechar's OK button"),
                    "comparechar");
    }
    default: {
      if (!page || !still() || ErrandScreen::shownPopup("comparechar")) return false;
      TroopDeploySlot* slot = deckSlot(*page, m_slot);
      const auto card = slot ? slot->GetCard() : nullptr;
      // A closed popup is not enough: the slot must now hold the strip's card, otherwise the look
      // waits on for the change to arrive.
      if (!card || card->card_id != m_card) return false;
      finish("comparechar", Result::Done,
             "card " + std::to_string(m_card) + " replaced card " + std::to_string(m_count) +
                 " on slot " + std::to_string(m_slot));
      return false;
    }
  }
}

bool ScreensErrand::visitRelease() {
  Page_Troop* page = troopPage();
  if (m_step < 3) {
    bool acted = false;
    if (!deckView("Release", acted)) return acted;
    TroopDeploySlot* slot = page ? heldArmySlot(*page) : nullptr;
    // One army card stays: a deck needs one to fight.
    int held = 0;
    // Counts the army slots that hold a card; two are the least, so that one remains after the
    // release.
    for (int k = 1; k <= 12; ++k)
      if (TroopDeploySlot* s = deckSlot(*page, k); s && s->type == 1 && s->GetCard()) ++held;
    if (!slot || held < 2) {
      finish("Release", Result::NothingToDo, "the deck holds fewer than two army cards");
      return false;
    }
    m_slot = slot->index;
    m_card = slot->GetCard()->card_id;
    next("Release: take card " + std::to_string(m_card) + " off slot " + std::to_string(m_slot));
    return tapped(m_hands.tapBound(page->object(), "onClickReleaseOne", "the release-one button"),
                  "Release");
  }
  switch (m_step) {
    case 4: {
      // The release-one button switches a mode on, and a slot tapped before that would be handled
      // as an ordinary tap. The flag is waited for first.
      if (!page || !still() || !Page_Troop::isReleaseOne) return false;
      TroopDeploySlot* slot = deckSlot(*page, m_slot);
      if (!slot) return false;
      next("Release: tap slot " + std::to_string(m_slot));
      return tapped(m_hands.tap(slot->object(), "army slot " + std::to_string(m_slot)), "Release");
    }
    case 5: {
      auto* question = popupOf<ReleasePopup>("Release");
      if (!question || !still()) return false;
      next("Release shown for card " + std::to_string(m_card) + "; yes");
      return tapped(m_hands.tapBound(question->object(), "onYes", "Release's yes button"),
                    "Release");
    }
    default: {
      if (!page || !still() || ErrandScreen::shownPopup("Release")) return false;
      TroopDeploySlot* slot = deckSlot(*page, m_slot);
      // The slot must exist and be empty. A missing slot is not taken for a released card.
      if (!slot || slot->GetCard()) return false;
      finish("Release", Result::Done,
             "took card " + std::to_string(m_card) + " off slot " + std::to_string(m_slot));
      return false;
    }
  }
}

bool ScreensErrand::visitGradeUp() {
  CardInfoPopup* info = ErrandScreen::cardInfo();
  auto* grade = popupOf<GradeUpPopup>("grade_up");
  switch (m_step) {
    case 0: {
      // An army card with the pieces its grade costs, as its information
      // popup shows them.
      m_card = 0;
      // The first card that fits is used. One of grade 2 with 25 pieces fits if its row asks 20
      // and its type allows a grade above 2; a cost of 0 or a missing row rules a card out.
      for (const auto& card : CardData::getAllCardList(true)) {
        const auto model = card ? card->model() : nullptr;
        if (!model || !TroopPlacement::isArmy(*card)) continue;
        const int type = model->getType();
        const auto row = CardData::GetCardMaxModel(type, card->grade);
        if (row && card->grade < CardData::GetCardMaxGrade(type) && row->grade_up_cost_amount > 0 &&
            card->piece >= row->grade_up_cost_amount) {
          m_card = card->card_id;
          // The grade from before, which the last step compares with the card's own to see that
          // the raise has happened.
          m_count = card->grade;
          break;
        }
      }
      if (m_card == 0) {
        finish("grade_up", Result::NothingToDo, "no army card holds the pieces its grade costs");
        return false;
      }
      // The walk to the card's information keeps its own progress, so it is started afresh for
      // this card.
      m_road = {};
      next("grade_up: card " + std::to_string(m_card) + " (grade " + std::to_string(m_count) +
           ") holds the pieces its grade costs; open its information by the troop page");
      return false;
    }
    case 1:
      // Called on each look until it says the information is open. A failure on the way arrives
      // through the callback, which finishes the visit before false is returned here.
      if (!m_road.arrived(m_hands, m_card, true, [this](const std::string& why) {
            finish("grade_up", Result::NotDone, why);
          }))
        return false;
      if (!info || !still() || !info->enableClick) return false;
      next("grade_up: CardInfo shown; its grade-up button");
      return tapped(m_hands.tap(info->grade_up_button.get(), "the grade-up button"), "grade_up");
    case 2:
      // The question that follows is answered as every question is.
      if (!grade || !still()) return false;
      next("grade_up shown: " + textOf(grade->txtGradeUpCostCount) + " pieces; grade up");
      return tapped(m_hands.tapBound(grade->object(), "ClickGradeUp", "grade_up's button"),
                    "grade_up");
    default: {
      const auto card = CardData::get(m_card, true);
      // The card itself tells when the raise is through: with m_count 2 this waits until its grade
      // is at least 3.
      if (!card || card->grade <= m_count || !still()) return false;
      // The reveal's cover is tapped away, as it asks; then the popups are
      // walked home from.
      if (engine::Object* cover =
              grade ? Hands::bound(grade->object(), "ClickCoverGradeUpImage") : nullptr) {
        m_note("grade_up: the reveal shows grade " + std::to_string(card->grade) + "; tap it away");
        // The step is kept, so the looks after this tap find no cover any more and reach the
        // finish below.
        return tapped(m_hands.tap(cover, "the grade-up reveal"), "grade_up");
      }
      finish("grade_up", Result::Done,
             "raised card " + std::to_string(m_card) + " to grade " + std::to_string(card->grade) +
                 ", " + std::to_string(card->piece) + " pieces left");
      return false;
    }
  }
}

bool ScreensErrand::visitBoutique() {
  engine::Object* boutique = ErrandScreen::page("boutique");
  // Gathers the active slots that have a costume, anew at each call, because the page fills them
  // again when another character is chosen. Without the page the list is empty.
  const auto slots = [boutique] {
    std::vector<BoutiqueShopSlot*> out;
    if (!boutique) return out;
    for (BoutiqueShopSlot* s : boutique->getComponentsInChildren<BoutiqueShopSlot>(false))
      if (s->object()->activeInHierarchy() && s->curModel) out.push_back(s);
    return out;
  };
  switch (m_step) {
    case 0:
      openFromHome("shop", "boutique costume");
      return true;
    case 1: {
      engine::Object* shop = ErrandScreen::page("shop");
      if (!shop || !still() || !ErrandScreen::onPage("shop")) return false;
      next("boutique costume: shop shown; the boutique button");
      return tapped(m_hands.tapBound(shop, "onClickPay", "the boutique button"),
                    "boutique costume");
    }
    case 2: {
      if (!boutique || !still() || !ErrandScreen::onPage("boutique")) return false;
      for (BoutiqueShopSlot* s : slots()) {
        // Passes over costumes for characters not held and costumes already owned; what remains
        // must also show its buy button.
        if (!s->curCard || CostumeData::getPlayerCostume(s->curModel->cos_id)) continue;
        if (s->kBuy >= s->objButton.size() || !s->objButton[s->kBuy].get() ||
            !s->objButton[s->kBuy]->activeInHierarchy())
          continue;
        m_card = s->curModel->cos_char_id;
        m_slot = s->curModel->cos_id;
        m_got = "costume " + std::to_string(m_slot) + " \"" + s->curModel->cos_name +
                "\" for card " + std::to_string(m_card);
        next("boutique: buy " + m_got + " (" + textOf(s->cosCost) + ")");
        return tapped(m_hands.tapBound(s->object(), "onClickBuy", "the costume's buy button"),
                      "boutique costume");
      }
      // The next character of the boutique's column, as a player looks
      // through them for a costume to buy.
      auto* page = boutique->getComponent<Page_Boutique>();
      // m_count is how many entries of the column were already passed. With 2, the first two are
      // skipped and the third is looked at, which sets it to 3; the selected character is passed
      // over as its costumes were just seen. No step change happens in between, so the whole
      // search shares one kWait.
      int n = 0;
      if (page)
        for (const auto& [id, entry] : page->charSlotDict) {
          if (n++ < m_count || id == Page_Boutique::selectedCardID || !entry.get()) continue;
          m_count = n;
          m_note("boutique: no costume to buy for card " +
                 std::to_string(Page_Boutique::selectedCardID) + "; look at card " +
                 std::to_string(id));
          return tapped(m_hands.tapInView(entry.get(), "the boutique's card " + std::to_string(id)),
                        "boutique costume");
        }
      // Reached when the column is used up without a costume to buy.
      finish("boutique costume", Result::NothingToDo,
             "the boutique sells no costume the player may buy for a card held");
      return false;
    }
    case 3: {
      // The question is answered as every question is.
      if (!CostumeData::getPlayerCostume(m_slot) || !still()) return false;
      for (BoutiqueShopSlot* s : slots()) {
        if (s->curModel->cos_id != m_slot) continue;
        // The costume's slot is there but still shows its old buttons, so the look waits for the
        // wear button to replace them.
        if (s->kEquip >= s->objButton.size() || !s->objButton[s->kEquip].get() ||
            !s->objButton[s->kEquip]->activeInHierarchy())
          return false;
        next("boutique: bought " + m_got + "; wear it");
        return tapped(m_hands.tapBound(s->object(), "onClickEquip", "the costume's wear button"),
                      "boutique costume");
      }
      return false;
    }
    default: {
      const auto card = CardData::get(m_card, true);
      // The card's own record must name the costume, which shows that it is worn and not merely
      // bought.
      if (!card || card->costume != m_slot || !still()) return false;
      finish("boutique costume", Result::Done, "bought and wore " + m_got);
      return false;
    }
  }
}
