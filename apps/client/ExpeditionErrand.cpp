/*
 * Drives the expedition errand as a state machine: play() takes one look a frame and either waits,
 * or taps something and moves to the step that awaits the tap's effect. The free helpers read the
 * page and the player's record, and turn them into trace text. Most steps get their page from
 * drawnPage(), whose null means "look again next frame", so the helpers that read slots may rely
 * on a record and a full map list. m_slot carries the slot in hand from one step to the next,
 * while m_collected, m_started and m_nothing gather what the Leave step joins into the outcome.
 */
#include "ExpeditionErrand.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/expedition/SearchPage.h"
#include "modes/expedition/SearchRewardBox.h"
#include "modes/expedition/SearchSlots.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "testing/UiDriver.h"

namespace {

// Slot states as getMapStatus() gives them; statusWord() reads any other value as "unknown".
constexpr int kStatusIdle = 0;
constexpr int kStatusSearching = 1;
constexpr int kStatusComplete = 2;
// At most three slots are busy at once; the idle ones are covered then.
constexpr int kMaxBusy = 3;
// Frames for a tap to land and its request to go out: a page unchanged
// after them took the tap without the change it asks for.
constexpr std::int64_t kSettle = 12;

// True when the handle's object and its parents are active. An object handle is asked directly, a
// component handle through the object it sits on; an empty handle counts as not shown, so callers
// need no null check of their own.
template <class H>
bool shown(const H& handle) {
  const auto* at = handle.get();
  if constexpr (std::is_same_v<H, engine::ObjectHandle>)
    return at && at->activeInHierarchy();
  else
    return at && at->object()->activeInHierarchy();
}

std::string textOf(const engine::Handle<engine::Text>& label) {
  const engine::Text* t = label.get();
  return t ? t->text() : std::string();
}

// Labels may break over several lines; a trace note should stay on one.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// May be null. drawnPage() tests it, so the slot helpers below use it unchecked and belong after a
// drawnPage() that returned a page.
const PlayerSearchNew* record() {
  return NewSearchData::playerSearch.get();
}

// The expedition page once it is drawn and nothing is under way.
SearchPage* drawnPage() {
  // Popups, a page cover, a scene being unloaded or a busy screen all count as not drawn, so a
  // step does not tap through them.
  if (!ErrandScreen::inScene("scSearch") || !ErrandScreen::idle() || SceneControl::unloadChk ||
      GameView::getPopupCount() > 0 || ErrandScreen::pageCoverShown())
    return nullptr;
  SearchPage* page = SearchPage::instance;
  // The size test is what makes the unchecked index in mapSlot() valid for slots 1 to
  // max_map_count.
  if (!page || !page->object()->activeInHierarchy() ||
      page->listMap.size() < PlayerSearchNew::max_map_count || !record())
    return nullptr;
  return page;
}

// The map list shows, the detail and the result do not.
bool listShown(const SearchPage& page) {
  return shown(page.goMid1) && !shown(page.goMid2) && !shown(page.goMidResult);
}

// Slots count from 1 and the list from 0: slot 1 is listMap[0]. Slot 0, which m_slot holds while
// no slot is chosen, must not be passed. The entry itself may be null.
const SearchMapSlot* mapSlot(const SearchPage& page, int slot) {
  return page.listMap[static_cast<std::size_t>(slot - 1)].get();
}

bool covered(const SearchPage& page, int slot) {
  const SearchMapSlot* view = mapSlot(page, slot);
  return view && shown(view->cover);
}

std::string stars(int level) {
  return std::to_string(level) + (level == 1 ? " star" : " stars");
}

const char* statusWord(int status) {
  switch (status) {
    case kStatusIdle:
      return "idle";
    case kStatusSearching:
      return "searching";
    case kStatusComplete:
      return "complete";
    default:
      return "unknown";
  }
}

// "map 7 "name" (1 star)", as the slot shows it.
std::string mapText(const SearchPage& page, int slot) {
  const SearchMapSlot* view = mapSlot(page, slot);
  return "map " + std::to_string(record()->getMapId(slot)) + " \"" +
         (view ? textOf(view->txtName) : std::string()) + "\" (" +
         stars(record()->getMapLevel(slot)) + ")";
}

std::string slotLine(const SearchPage& page, int slot) {
  const int status = record()->getMapStatus(slot);
  std::string line =
      "slot " + std::to_string(slot) + " " + mapText(page, slot) + " " + statusWord(status);
  const SearchMapSlot* view = mapSlot(page, slot);
  // The time left is added only while its label shows, so a label hidden by the page does not put
  // old text into the trace.
  if (status == kStatusSearching && view && shown(view->txtProgress))
    line += ", " + textOf(view->txtProgress) + " left";
  if (covered(page, slot)) line += ", covered";
  return line;
}

std::string listLine(const SearchPage& page) {
  std::string line = "expedition list: " + std::to_string(record()->getSearchingCount()) + " of " +
                     std::to_string(kMaxBusy) + " busy, refresh price " +
                     textOf(page.txtRefreshCash);
  for (int slot = 1; slot <= PlayerSearchNew::max_map_count; ++slot)
    line += "; " + slotLine(page, slot);
  return line;
}

// The separator goes in once the output has text, so an empty list gives "" and a leading empty
// part brings no separator with it.
std::string joined(const std::vector<std::string>& parts, const char* by) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : by) + part;
  return out;
}

// The cards of the place entries, empty places left out.
std::vector<std::string> placeCards(const SearchArmySlot::TempCard& cards) {
  std::vector<std::string> out;
  for (const std::int32_t card : cards)
    if (card > 0) out.push_back(std::to_string(card));
  return out;
}

// The cards a slot's record names, "0" and empty entries left out.
std::vector<std::string> sentCards(int slot) {
  // A slot without army data reads as "", which passes the loop once with an empty piece and
  // yields no cards.
  const std::string data = record()->getArmyData(slot).value_or("");
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= data.size()) {
    // Without a further comma find() gives npos, and min() cuts that to the end of the data. For
    // "1107,0,1104" the pieces are 1107 (0 to 4), 0 (5 to 6, dropped) and 1104 (7 to 11); then at
    // becomes 12, past the size of 11, and the loop ends.
    const std::size_t comma = std::min(data.find(',', at), data.size());
    const std::string piece = data.substr(at, comma - at);
    if (!piece.empty() && piece != "0") out.push_back(piece);
    at = comma + 1;
  }
  return out;
}

// "4 cards (1107, 1101, 1104, 1106)", or the count alone.
std::string cardsText(const std::vector<std::string>& cards, bool listed) {
  const std::size_t n = cards.size();
  return std::to_string(n) + (n == 1 ? " card" : " cards") +
         (listed ? " (" + joined(cards, ", ") + ")" : std::string());
}

// Being visible is not enough: the UI driver must also have no reason to refuse a tap on the
// button.
bool interactable(const engine::Handle<engine::Button>& button) {
  const engine::Button* b = button.get();
  return b && b->object()->activeInHierarchy() && testkit::UiDriver::refusal(*b->object()).empty();
}

}  // namespace

bool ExpeditionErrand::closeHelp(SearchPage& page) {
  if (!shown(page.go_tutorial_layer)) return false;
  m_steps.note("the detail's help layer shows; close it");
  return tapOrGiveUp(m_hands, page.object(), "closeTutorialLayer", "the help layer's close button");
}

// Taps the page's back button and enters Step::Leave, where the way home is awaited. The step is
// set before the tap, so a failed tap gives up from Leave. It returns true on failure as well, and
// may be called again from Leave itself when one back only led from the detail to the list.
bool ExpeditionErrand::leave(SearchPage& page, std::int64_t frame, const std::string& why) {
  m_steps.next(Step::Leave, frame, why);
  engine::Object* back = ErrandScreen::backButton(page.object());
  if (!back || !m_hands.tap(back, "the expedition page's back button"))
    m_steps.giveUp(back ? m_hands.why() : "the expedition page shows no back button");
  return true;
}

bool ExpeditionErrand::toIdleSlot(SearchPage& page, std::int64_t frame) {
  // Zero marks "none found yet" for the search below, and drops the slot that was just collected.
  m_slot = 0;
  // With three slots busy the remaining idle ones are covered, so this case gets its own reason in
  // the outcome instead of the plain "no idle slot".
  if (record()->getSearchingCount() >= kMaxBusy) {
    m_nothing.push_back("no idle slot to start (" + std::to_string(kMaxBusy) +
                        " slots busy cover the idle ones)");
    return leave(page, frame, "leave the expeditions");
  }
  for (int slot = 1; slot <= PlayerSearchNew::max_map_count; ++slot) {
    if (record()->getMapStatus(slot) != kStatusIdle || covered(page, slot)) continue;
    // The strict comparison keeps the lower slot on a tie. With slot 2 at 3 stars and slots 4 and
    // 5 at 1 star, the choice goes from 2 to 4 and stays there.
    if (m_slot == 0 || record()->getMapLevel(slot) < record()->getMapLevel(m_slot)) m_slot = slot;
  }
  if (m_slot == 0) {
    m_nothing.push_back("no idle slot to start");
    return leave(page, frame, "leave the expeditions");
  }
  m_steps.next(Step::Idle, frame,
               "open idle slot " + std::to_string(m_slot) + ", " + mapText(page, m_slot) +
                   ", its fewest stars");
  return tapOrGiveUp(m_hands, page.object(), "onClickSlot", "map slot " + std::to_string(m_slot),
                     m_slot);
}

// Compares the record now with m_before, which the List step filled in slot order, so index 0 is
// slot 1. A slot that went from complete on map 7 to idle on map 9 reads "slot 2 complete -> idle,
// map 7 -> 9". When only the map changed, the same status word stands on both sides of the arrow.
std::string ExpeditionErrand::changesLine() const {
  std::vector<std::string> changes;
  for (std::size_t i = 0; i < m_before.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    const auto [map, status] = m_before[i];
    const int mapNow = record()->getMapId(slot);
    const int statusNow = record()->getMapStatus(slot);
    if (map == mapNow && status == statusNow) continue;
    changes.push_back("slot " + std::to_string(slot) + " " + statusWord(status) + " -> " +
                      statusWord(statusNow));
    if (map != mapNow)
      changes.back() += ", map " + std::to_string(map) + " -> " + std::to_string(mapNow);
  }
  return "expedition changes: " + (changes.empty() ? std::string("none") : joined(changes, "; "));
}

// Called first in the steps that await an answer, because an open message would keep drawnPage()
// null and the step would merely wait. True means the errand has been given up; false means no
// refusal can be told yet, including while the screen is still busy.
bool ExpeditionErrand::refused(std::int64_t frame, const std::string& what) {
  if (!ErrandScreen::idle()) return false;
  if (const auto message = ErrandScreen::messageShown()) {
    m_steps.giveUp(what + " was refused: \"" + *message + "\"");
    return true;
  }
  // The popup hands may have closed the refusal's message already.
  const SearchPage* page = drawnPage();
  // The detail also stands in the frames just after the tap, so it counts as a refusal only after
  // kSettle frames: for a step begun at frame 100, frame 112 still waits and frame 113 gives up.
  if (page && shown(page->goMid2) && frame - m_steps.since() > kSettle) {
    m_steps.giveUp(what + " was answered, and the detail still shows");
    return true;
  }
  return false;
}

// Shared by the collect and the start road, which differ in the button they need. Null has three
// meanings: not ready, the help layer's close was tapped (`acted` set), or the button is missing
// and the errand was given up. `acted` is never cleared here, so the caller must pass it in as
// false and return it when it gets null.
SearchPage* ExpeditionErrand::detail(engine::Handle<engine::Button> SearchPage::*button,
                                     const char* what, bool& acted) {
  SearchPage* page = drawnPage();
  // The slot number is compared too, so a detail that still shows another slot is not taken for
  // the one just tapped.
  if (!page || !shown(page->goMid2) || page->tempNumSlot != m_slot) return nullptr;
  if (closeHelp(*page)) {
    acted = true;
    return nullptr;
  }
  if (!shown(page->*button)) {
    m_steps.giveUp("slot " + std::to_string(m_slot) + "'s detail offers no " + what + " button");
    return nullptr;
  }
  return page;
}

// Two marks, m_boxesOpening and m_boxesShown, hold how many boxes have been noted in each state.
// Each loop resumes at its mark and stops at the first box that is not there yet, so notes come in
// box order and once per box. With boxes 1 and 2 opening and only box 1 showing its reward, the
// marks end at 2 and 1.
void ExpeditionErrand::traceBoxes(const SearchPage& page) {
  const auto& boxes = page.list_reward_box;
  for (std::size_t i = m_boxesOpening; i < boxes.size(); ++i) {
    const SearchRewardBox* box = boxes[i].get();
    // A box may open and finish between two looks; its shown reward then stands for the opening,
    // so the opening note is not lost.
    if (!box || (!box->opening() && !shown(box->txt_reward))) break;
    m_boxesOpening = i + 1;
    m_steps.note("box " + std::to_string(i + 1) + " of " + std::to_string(boxes.size()) + " (" +
                 box->object()->name() + ") opens");
  }
  for (std::size_t i = m_boxesShown; i < boxes.size(); ++i) {
    const SearchRewardBox* box = boxes[i].get();
    if (!box || !shown(box->txt_reward)) break;
    m_boxesShown = i + 1;
    m_steps.note("box " + std::to_string(i + 1) + " shows \"" + oneLine(textOf(box->txt_reward)) +
                 "\"");
  }
}

bool ExpeditionErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // The hands come before the steps: when they acted in this frame, no step adds a second action
  // to it.
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      return m_hub.lead(m_hands, m_steps, frame, "expedition", "onClickSearch",
                        "the hub's expedition button", Step::List, "toward the expeditions");
    case Step::List: {
      SearchPage* page = drawnPage();
      if (!page || !listShown(*page)) return false;
      m_steps.note(listLine(*page));
      std::vector<std::string> searching;
      // Taken before anything is tapped, as the baseline for changesLine(). The step must run
      // through here once only, since the entries are appended; each way out below moves on to
      // another step or ends the errand.
      for (int slot = 1; slot <= PlayerSearchNew::max_map_count; ++slot) {
        const int status = record()->getMapStatus(slot);
        m_before.push_back({ record()->getMapId(slot), status });
        if (status == kStatusSearching)
          searching.push_back("slot " + std::to_string(slot) + " still searching");
      }
      // The lowest complete slot is taken. Later steps go on to an idle slot instead of returning
      // here, so one run collects at most one slot.
      for (int slot = 1; slot <= PlayerSearchNew::max_map_count; ++slot)
        if (record()->getMapStatus(slot) == kStatusComplete) {
          m_slot = slot;
          m_steps.next(Step::Complete, frame, "open complete slot " + std::to_string(slot));
          return tapOrGiveUp(m_hands, page->object(), "onClickSlot",
                             "map slot " + std::to_string(slot), slot);
        }
      m_nothing.push_back("no slot complete" + (searching.empty()
                                                    ? std::string()
                                                    : " (" + joined(searching, ", ") + ")"));
      m_steps.note("nothing to collect: " + m_nothing.back());
      return toIdleSlot(*page, frame);
    }
    case Step::Complete: {
      bool acted = false;
      SearchPage* page = detail(&SearchPage::btnReward, "collect", acted);
      if (!page) return acted;
      // The cards and the reward count are read before the tap, while the detail still describes
      // the uncollected slot.
      m_steps.next(Step::Collect, frame,
                   "slot " + std::to_string(m_slot) +
                       "'s detail: " + cardsText(sentCards(m_slot), true) + " back, \"" +
                       oneLine(textOf(page->txtCntReward)) + "\"; collect it");
      return tapOrGiveUp(m_hands, page->object(), "onClickGetReward",
                         "the detail's collect button");
    }
    case Step::Collect: {
      if (refused(frame, "the collection")) return false;
      SearchPage* page = drawnPage();
      if (!page || !shown(page->goMidResult)) return false;
      // A reward the tables leave unnamed is named by its type.
      m_boxes.clear();
      // An item with neither name nor type reads "? x50" for an amount of 50.
      for (const auto& item : page->listRewardItem) {
        const std::string name = item->getName();
        m_boxes.push_back((name.empty() ? item->type.value_or("?") : name) + " x" +
                          std::to_string(item->amount));
      }
      std::vector<std::string> boxes;
      for (const auto& box : page->list_reward_box)
        if (const SearchRewardBox* b = box.get()) boxes.push_back(b->object()->name());
      m_steps.next(Step::Boxes, frame,
                   "result of slot " + std::to_string(m_slot) + ": " +
                       std::to_string(m_boxes.size()) + " rewards in boxes " + joined(boxes, ", ") +
                       "; slot now " + statusWord(record()->getMapStatus(m_slot)));
      // Boxes that are already opening are noted in this same look instead of a frame later.
      traceBoxes(*page);
      return false;
    }
    case Step::Boxes: {
      // drawnPage() would give null whenever the screen is not idle and so hide the openings; this
      // step checks just the scene and the result, and asks for an idle screen only before the OK
      // tap.
      SearchPage* page = SearchPage::instance;
      if (!page || !ErrandScreen::inScene("scSearch") || !shown(page->goMidResult)) return false;
      const std::size_t before = m_boxesShown;
      traceBoxes(*page);
      // Each box that shows counts the wait for the next afresh.
      if (m_boxesShown != before) m_steps.restartClock(frame);
      if (!page->isAllRewardOpen || !interactable(page->btnOk) || !ErrandScreen::idle())
        return false;
      m_steps.next(
          Step::Close, frame,
          "all " + std::to_string(page->list_reward_box.size()) + " boxes shown; OK is active");
      return tapOrGiveUp(m_hands, page->object(), "onClickOk", "the result's OK button");
    }
    case Step::Close: {
      SearchPage* page = drawnPage();
      if (!page || !listShown(*page)) return false;
      // Set only once the list is back, so a collection counts as done when its result has been
      // closed, not when its button was tapped.
      m_collected = "collected slot " + std::to_string(m_slot) + " (" +
                    std::to_string(m_boxes.size()) + " boxes: " + joined(m_boxes, ", ") + ")";
      m_steps.note(m_collected + "; " + listLine(*page));
      return toIdleSlot(*page, frame);
    }
    case Step::Idle: {
      bool acted = false;
      SearchPage* page = detail(&SearchPage::btnStart, "start", acted);
      if (!page) return acted;
      // Recruit all is used when the page binds its handler; otherwise one card in place 1 has to
      // do for the start.
      if (Hands::bound(page->object(), "onClickArmySlotAll")) {
        m_steps.next(Step::Recruit, frame, "recruit all for slot " + std::to_string(m_slot));
        return tapOrGiveUp(m_hands, page->object(), "onClickArmySlotAll",
                           "the detail's recruit-all button");
      }
      m_steps.next(Step::Recruit, frame, "fill place 1 of slot " + std::to_string(m_slot));
      return tapOrGiveUp(m_hands, page->object(), "onClickArmySlot", "army place 1", 1);
    }
    case Step::Recruit: {
      SearchPage* page = drawnPage();
      if (!page || !shown(page->goMid2)) return false;
      // The start button is the test for filled places: it accepts a tap once the page considers
      // the army ready.
      if (!interactable(page->btnStart)) {
        // Recruit all locks itself as its tap lands; a place's tap is
        // waited for a few looks.
        if (!page->lock_set_army_all && frame - m_steps.since() < kSettle) return false;
        // Reached when recruit all has locked itself, or 12 frames have passed, and the start
        // button still refuses. The errand then leaves without a start, but a collection made
        // earlier still counts.
        m_nothing.push_back("no card of the player's goes to slot " + std::to_string(m_slot) +
                            "'s " + stars(record()->getMapLevel(m_slot)));
        m_steps.note("nothing to start: " + m_nothing.back());
        return leave(*page, frame, "back to the list");
      }
      std::vector<std::string> chances;
      for (const auto& label : page->listTxtProb) chances.push_back(textOf(label));
      m_steps.next(Step::Start, frame,
                   "places: " + cardsText(placeCards(page->arrTempArmySlot), true) + ", chances " +
                       joined(chances, " ") + ", \"" + oneLine(textOf(page->txtCntReward)) +
                       "\", \"" + oneLine(textOf(page->txtTime)) + "\"; start");
      return tapOrGiveUp(m_hands, page->object(), "onClickStart", "the detail's start button");
    }
    case Step::Start: {
      if (refused(frame, "the start")) return false;
      SearchPage* page = drawnPage();
      // Both signs are needed: the list showing again and the record calling the slot searching.
      // The list alone could also be back without a start.
      if (!page || !listShown(*page) || record()->getMapStatus(m_slot) != kStatusSearching)
        return false;
      const int hours = record()->getMapTime(m_slot);
      m_started = "started slot " + std::to_string(m_slot) + " (" + mapText(*page, m_slot) +
                  ") with " + cardsText(sentCards(m_slot), false) + " for " +
                  std::to_string(hours) + (hours == 1 ? " hour" : " hours");
      m_steps.note(m_started + "; " + listLine(*page));
      return leave(*page, frame, "leave the expeditions");
    }
    case Step::Leave: {
      if (ErrandScreen::inScene("scSearch")) {
        // Back from a detail shows the list first; the list's back leaves.
        SearchPage* page = drawnPage();
        // The pause keeps a second back from following the first while that one may still be
        // taking effect.
        if (page && listShown(*page) && frame - m_steps.since() >= kSettle)
          return leave(*page, frame, "leave the expeditions");
        return false;
      }
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main") ||
          !ErrandScreen::idle())
        return false;
      m_steps.note(changesLine());
      // Collection and start count separately, so either one makes the errand succeed, with what
      // was not offered added after it. If both are empty, m_nothing holds at least one reason, as
      // each way here without a start pushes one.
      std::vector<std::string> done;
      for (const std::string* part : { &m_collected, &m_started })
        if (!part->empty()) done.push_back(*part);
      // A slot collected or started changed the world: done.
      if (!done.empty()) {
        m_succeeded = true;
        m_steps.setOutcome(joined(done, ", ") +
                           (m_nothing.empty() ? "" : "; " + joined(m_nothing, "; ")) +
                           ", back on page main");
      } else {
        m_steps.setOutcome("nothing to do: " + joined(m_nothing, "; ") + ", back on page main");
      }
      m_steps.next(Step::Done, frame, "expedition errand done");
      return false;
    }
    case Step::Done:
      return false;
  }
  return false;
}
