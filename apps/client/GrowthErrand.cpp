/*
 * Runs three parts in a row, lord, research and buffs, as one state machine over GrowthErrandStep.
 * Each part starts on the home page, acts through m_hands and ends in endPart() or giveUp(), which
 * report it and choose the step that follows. A step that taps moves the state on first and taps
 * second, and the next step then waits for the effect to show on the page or in the player's data.
 * What a later step must compare or report, such as the level before a tap, is kept in members,
 * since pages and slots are looked up again in every look.
 */
#include "GrowthErrand.h"

#include "HomeButtons.h"
#include "PurchaseErrand.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "growth/LordData.h"
#include "growth/PlayerLordData.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "growth/buff/BufPopup.h"
#include "growth/lord/Page_Lord.h"
#include "growth/lord/SlotLord.h"
#include "growth/research/Page_Research.h"
#include "growth/research/ResearchSlot.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "testing/UiDriver.h"

namespace {

constexpr int kOpened = 2;
constexpr int kRaised = 1;

// Null both while the page is not on and when it lacks the component P; the steps take either as
// not ready and wait.
template <class P>
P* shownPage(const std::string& key) {
  if (!ErrandScreen::onPage(key)) return nullptr;
  engine::Object* page = ErrandScreen::page(key);
  return page ? page->getComponent<P>() : nullptr;
}

// The slot stays owned by the page, so the pointer is used within the look and not stored. Hidden
// slots and slots without a model are passed over.
SlotLord* slotOf(Page_Lord& page, int lordId) {
  for (const auto& s : page.slotLordObjs)
    if (s && s->object()->activeInHierarchy() && s->getLordMainModel() &&
        s->getLordMainModel()->lord_id == lordId)
      return s.get();
  return nullptr;
}

bool shown(const engine::ObjectHandle& o) {
  return o && o->activeInHierarchy();
}
template <class W>
bool shown(const engine::Handle<W>& w) {
  return w && w->object()->activeInHierarchy();
}

int levelOf(int lordId) {
  const auto lord = PlayerLordData::getPlayerLord(lordId);
  return lord ? lord->lord_level : 0;
}

bool lordOpen(int lordId) {
  const auto lord = PlayerLordData::getPlayerLord(lordId);
  return lord && lord->getOpenState() == PLAYER_LORD_OPEN_STATE::OPEN;
}

// The lord points the next level of the lord costs; 0 without one.
int levelCost(int lordId) {
  // The price of a rise sits in the row of the level the lord has now: at level 3 the row for 3 is
  // read. A cost in another currency gives 0, which Levelup does not try to pay.
  const auto row = LordData::getLordLevelModel(lordId, levelOf(lordId));
  if (!row) return 0;
  const RewardItem cost = row->getLevelUpCost();
  return cost.type == std::optional<std::string>("LordPoint") ? cost.amount : 0;
}

int lordPoints() {
  const auto player = PlayerData::get();
  return player ? player->lord_point : 0;
}

}  // namespace

void GrowthErrand::giveUp(const std::string& why) {
  // The part is found from the order of the enumerators, so a new step must be placed within its
  // part's range. Giving up at Levelup reports "lord" and goes to ResearchOpen, at Bought it
  // reports "research" and goes to Buffs, and at BuffList it reports "buffs" and ends the errand.
  const Step at = m_steps.step();
  const char* part = at <= Step::LordLeft       ? "lord"
                     : at <= Step::ResearchLeft ? "research"
                                                : "buffs";
  if (m_report) m_report(part, false, why);
  if (at <= Step::ResearchLeft) {
    // Both targets are steps for which wantsHome() is true, so the player can be brought home from
    // wherever the part broke off.
    m_steps.next(at <= Step::LordLeft ? Step::ResearchOpen : Step::Buffs, m_frame,
                 std::string("growth errand: ") + part + " given up: " + why);
    return;
  }
  m_steps.giveUp(why);
}

void GrowthErrand::endPart(const std::string& part, bool done, const std::string& why, Step next,
                           std::int64_t frame) {
  if (m_report) m_report(part, done, why);
  m_steps.next(next, frame, part + " errand done");
}

bool GrowthErrand::leavePage(const std::string& key, Step next, std::int64_t frame) {
  engine::Object* page = ErrandScreen::page(key);
  engine::Object* back = page ? ErrandScreen::backButton(page) : nullptr;
  if (!back) {
    giveUp("the " + key + " page shows no back button");
    return false;
  }
  // The step moves before the tap because giveUp() may set the step itself; in the other order
  // next() would overwrite its choice and carry on with the part just given up. The taps in play()
  // keep the same order.
  m_steps.next(next, frame, "leave the " + key + " page by its back button");
  if (!m_hands.tap(back, "the " + key + " page's back button")) giveUp(m_hands.why());
  return true;
}

bool GrowthErrand::play(std::int64_t frame) {
  // Set before look(), whose callback can already call giveUp(), and giveUp() takes its frame from
  // here.
  m_frame = frame;
  if (!m_steps.look(frame, [this](const std::string& why) { giveUp(why); })) return false;
  if (!ErrandScreen::idle() || ErrandScreen::pageCoverShown()) return false;
  // Shared by the lord and research parts. It returns false without a step change until the main
  // scene shows the home page with no popup; a button that cannot be used gives up the part.
  const auto openFromHome = [&](const std::string& key, Step next) {
    if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain") ||
        GameView::getPopupCount() > 0 || !ErrandScreen::onPage("main"))
      return false;
    const HomeButtons::Opening opening = HomeButtons::open(key);
    if (opening.noRoad() || !opening.ok()) {
      giveUp(opening.noRoad() ? opening.line("\"" + key + "\"") : opening.why());
      return false;
    }
    m_steps.next(next, frame, key + ": " + opening.line("\"" + key + "\""));
    return true;
  };
  switch (m_steps.step()) {
    case Step::Open:
      return openFromHome("lord", Step::Guide);
    case Step::Guide: {
      auto* page = shownPage<Page_Lord>("lord");
      if (!page) return false;
      // The step moves on whether or not the guide shows; the tap is there just to close it, and
      // OpenLord waits until it is gone.
      m_steps.next(Step::OpenLord, frame,
                   "lord page shown: " + std::to_string(page->slotLordObjs.size()) + " lords, " +
                       std::to_string(lordPoints()) + " lord points");
      if (!shown(page->coverGuide)) return false;
      if (!m_hands.tap(page->coverGuide.get(), "the lord page's guide")) giveUp(m_hands.why());
      return true;
    }
    case Step::OpenLord: {
      auto* page = shownPage<Page_Lord>("lord");
      if (!page || shown(page->coverGuide)) return false;
      SlotLord* slot = slotOf(*page, kOpened);
      if (!slot) {
        giveUp("the lord page shows no lord " + std::to_string(kOpened));
        return false;
      }
      if (lordOpen(kOpened)) {
        m_lordDone = "lord " + std::to_string(kOpened) + " was open before";
        m_steps.next(Step::Levelup, frame, m_lordDone);
        return false;
      }
      // A lord that can be opened shows its mark beside a lit open button;
      // a greyed one is not tapped.
      if (!shown(slot->iconAlarm)) {
        m_lordDone = "lord " + std::to_string(kOpened) +
                     "'s open button shows it cannot be opened yet";
        m_steps.next(Step::Levelup, frame, m_lordDone);
        return false;
      }
      m_steps.next(Step::OpenEffect, frame, "open lord " + std::to_string(kOpened));
      if (!m_hands.tap(slot->buttonOpen.get(),
                       "lord " + std::to_string(kOpened) + "'s open button"))
        giveUp(m_hands.why());
      return true;
    }
    case Step::OpenEffect: {
      auto* page = shownPage<Page_Lord>("lord");
      if (!page || !shown(page->coverOpenEff)) return false;
      m_lordDone = "lord " + std::to_string(kOpened) + " opened";
      m_steps.next(
          Step::Levelup, frame,
          "open effect: " + (page->txtOpenInfo ? page->txtOpenInfo->text() : "") + "; close it");
      if (!m_hands.tap(page->coverOpenEff.get(), "the open effect")) giveUp(m_hands.why());
      return true;
    }
    case Step::Levelup: {
      auto* page = shownPage<Page_Lord>("lord");
      if (!page || shown(page->coverOpenEff)) return false;
      SlotLord* slot = slotOf(*page, kRaised);
      m_level = levelOf(kRaised);
      const int cost = levelCost(kRaised);
      // Too few points end the part's work without a tap: at level 3 with a cost of 50 and 40
      // held, the trace says it costs 50 lord points, 40 held.
      if (!slot || !lordOpen(kRaised) || cost <= 0 || lordPoints() < cost) {
        const std::string why = "lord " + std::to_string(kRaised) + " at level " +
                                std::to_string(m_level) +
                                (cost <= 0 ? " is at its top"
                                           : " costs " + std::to_string(cost) + " lord points, " +
                                                 std::to_string(lordPoints()) + " held");
        m_steps.next(Step::LordBack, frame, why);
        m_lordDone += "; " + why;
        return false;
      }
      m_steps.next(Step::Risen, frame,
                   "raise lord " + std::to_string(kRaised) + " from level " +
                       std::to_string(m_level) + " for " + std::to_string(cost) + " lord points");
      if (!m_hands.tap(slot->buttonLevelup.get(),
                       "lord " + std::to_string(kRaised) + "'s level-up button"))
        giveUp(m_hands.why());
      return true;
    }
    case Step::Risen:
      // Read from the player's data, not from the page, so it waits for the level itself to
      // change: from m_level 3, a 4 or more passes.
      if (levelOf(kRaised) <= m_level) return false;
      m_lordDone += ", lord " + std::to_string(kRaised) + " raised to level " +
                    std::to_string(levelOf(kRaised));
      m_steps.next(Step::LordBack, frame,
                   "lord " + std::to_string(kRaised) + " rose to level " +
                       std::to_string(levelOf(kRaised)) + ", " + std::to_string(lordPoints()) +
                       " lord points left");
      return false;
    case Step::LordBack:
      return leavePage("lord", Step::LordLeft, frame);
    case Step::LordLeft: {
      if (!ErrandScreen::onPage("main")) return false;
      {
        const bool raised = m_lordDone.find("raised") != std::string::npos;
        const bool opened = m_lordDone.find("opened") != std::string::npos;
        endPart("lord", opened || raised,
                opened || raised ? m_lordDone : "nothing to do: " + m_lordDone, Step::ResearchOpen,
                frame);
        return false;
      }
    }
    case Step::ResearchOpen:
      return openFromHome("research", Step::Research);
    case Step::Research: {
      auto* page = shownPage<Page_Research>("research");
      if (!page) return false;
      for (const auto& [id, handle] : page->curResearchMap) {
        ResearchSlot* cell = handle.get();
        // Slots that cannot be clicked or cost more silver than is held are passed over, not
        // waited for. With 500 silver, a slot at 800 is skipped and a later one at 300 is taken;
        // one purchase ends the search.
        if (!cell || !cell->canClick || !cell->model) continue;
        const auto player = PlayerData::get();
        if (!player || player->silver < cell->model->next_cost) continue;
        m_research = id;
        const auto held = ResearchData::getPlayerResearch(id);
        // No record means level 0, so a first purchase passes Bought as soon as a record of level
        // 1 appears.
        m_researchLevel = held ? held->level : 0;
        m_steps.next(Step::Bought, frame,
                     "research page shown on tab " + std::to_string(page->curTab) + ", " +
                         std::to_string(page->researchCount) + " researches; research " +
                         std::to_string(id) + " at level " + std::to_string(m_researchLevel) +
                         " for " + (cell->textPrice ? cell->textPrice->text() : "") + " silver");
        if (!m_hands.tap(cell->btnResearch.get(),
                         "research " + std::to_string(id) + "'s research button"))
          giveUp(m_hands.why());
        return true;
      }
      // Zero tells ResearchLeft that nothing was bought.
      m_research = 0;
      m_steps.next(Step::ResearchBack, frame,
                   "no research of tab " + std::to_string(page->curTab) +
                       " can be bought now (each at its top or locked)");
      return false;
    }
    case Step::Bought: {
      const auto held = ResearchData::getPlayerResearch(m_research);
      if (!held || held->level <= m_researchLevel) return false;
      m_steps.next(Step::ResearchBack, frame,
                   "research " + std::to_string(m_research) + " rose to level " +
                       std::to_string(held->level));
      return false;
    }
    case Step::ResearchBack:
      return leavePage("research", Step::ResearchLeft, frame);
    case Step::ResearchLeft:
      if (!ErrandScreen::onPage("main")) return false;
      {
        // The level told is the one before the tap plus one: bought at level 0, it reports level
        // 1.
        if (m_research > 0)
          endPart("research", true,
                  "research " + std::to_string(m_research) + " to level " +
                      std::to_string(m_researchLevel + 1),
                  Step::Buffs, frame);
        else
          endPart("research", false,
                  "nothing to do: every research of the first tab at its top or locked",
                  Step::Buffs, frame);
        return false;
      }
    case Step::Buffs: {
      // Reached from research's end or from its giving up, so the home page without popups is
      // awaited here as well.
      if (!ErrandScreen::onPage("main") || GameView::getPopupCount() > 0) return false;
      engine::Object* bar = ErrandScreen::onMain("캔버스/page/main/cards/bufMain");
      m_steps.next(Step::BuffList, frame, "open \"buf_info\" by the home page's buff bar");
      if (!m_hands.tap(bar, "the home page's buff bar")) giveUp(m_hands.why());
      return true;
    }
    case Step::BuffList: {
      engine::Object* popup = ErrandScreen::shownPopup("buf_info");
      auto* list = popup ? popup->getComponent<BufPopup>() : nullptr;
      if (!list) return false;
      m_bonuses = list->bufDict.size();
      m_steps.next(Step::BuffsClosed, frame,
                   "buf_info lists " + std::to_string(m_bonuses) + " bonuses; close it");
      if (!m_hands.tapBound(popup, "onClose", "buf_info's close button")) giveUp(m_hands.why());
      return true;
    }
    case Step::BuffsClosed:
      if (ErrandScreen::shownPopup("buf_info")) return false;
      // Reflects reaching the end of the buffs part; a lord or research part given up earlier
      // shows in its own report, not here.
      m_succeeded = true;
      endPart("buffs", true, "buf_info listed " + std::to_string(m_bonuses) + " bonuses",
              Step::Done, frame);
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
