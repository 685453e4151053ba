/*
 * Plays the season page and the rankings as one chain of steps but reports them as two results,
 * "pvp season" and "rankings". The page's log is read, the rankings are paged through, and a war
 * is fought from the first opponent card; the season result is reported once the page and its log
 * are back. The rankings are then opened a second time from the home page, and their result
 * follows when that popup has closed. Failures go through giveUp(), which sends a failed result
 * for whichever of the two has not yet been reported.
 */
#include "PvpSeasonErrand.h"

#include <optional>
#include <string>

#include "HomeButtons.h"
#include "PvpErrand.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "social/BattleLogPopup.h"
#include "social/BattleTargetSlot.h"
#include "social/Page_Battle.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankLogic.h"
#include "social/RankPlayer.h"
#include "social/RankPopup.h"
#include "social/RankSlot.h"
#include "social/War.h"
#include "social/WarData.h"

namespace {

std::string textOf(const engine::Handle<engine::Text>& t) {
  return t.get() ? t->text() : std::string();
}

// Says nothing about popups, on purpose: Back needs a quiet main scene with the battle log open
// over it. Steps that need a clear screen check the popup count too.
bool quietMain() {
  return SceneControl::getCurSceneName() == std::optional<std::string>("scMain") &&
         ErrandScreen::idle() && !SceneControl::unloadChk;
}

// The season page once the war state has drawn it, no popup over it.
Page_Battle* drawnPage() {
  // Because an open popup makes this null, the steps after a close tap also use it to wait until
  // the popup has really gone.
  if (!quietMain() || GameView::getPopupCount() > 0 || !ErrandScreen::onPage("battle"))
    return nullptr;
  engine::Object* o = ErrandScreen::page("battle");
  Page_Battle* page = o ? o->getComponent<Page_Battle>() : nullptr;
  if (!page || !WarData::player_war || !page->objMyInfo || !page->objMyInfo->activeInHierarchy())
    return nullptr;
  return page;
}

std::string seasonLine(const Page_Battle& page) {
  const War* war = WarData::war.get();
  const PlayerWar* row = WarData::player_war.get();
  std::string line = "season page: season " + (war ? war->key : std::string("none")) + " phase " +
                     std::to_string(war ? war->state : 0) + ", grade " +
                     std::to_string(row ? row->grade1 : 0) + ", BP " + textOf(page.textBpCount) +
                     ", " + textOf(page.textMyBattleGradeName) + ", rank line \"" +
                     textOf(page.textRank) + "\", cards:";
  // These names come from the war data and not from the slots on the page, so the trace lists
  // targets even if a slot is not filled.
  for (const auto& stat : WarData::getTargetList())
    if (stat) line += " " + std::to_string(stat->id) + " \"" + stat->name + "\"";
  return line;
}

// The shown rankings popup once tab `tab`'s answer is drawn on page `page`.
RankPopup* drawnRanking(int tab, int page) {
  // The tab and page are compared because the popup stays open between requests and could still
  // show the previous list. An empty list does not count as drawn, so a step waiting on one runs
  // into its time limit.
  engine::Object* o = ErrandScreen::shownPopup("ranking");
  RankPopup* popup = o ? o->getComponent<RankPopup>() : nullptr;
  if (!popup || !ErrandScreen::idle() || popup->curTab != tab || popup->page != page ||
      popup->listCount < 1)
    return nullptr;
  // Rows are keyed from 1. The brackets add an empty entry when row 1 does not exist yet, which
  // then reads as null here.
  RankSlot* first = popup->curListItem[1].get();
  if (!first || !first->rankPlayer || !first->object()->activeInHierarchy()) return nullptr;
  return popup;
}

std::string rowsLine(const RankPopup& popup) {
  // Uses find() because the popup is const and must not gain entries. With listCount 10, rows 1
  // and 10 are read; if they hold ranks 11 and 20 the line says "ranks 11 to 20". A missing row
  // gives rank 0.
  const auto at = [&](int k) {
    auto row = popup.curListItem.find(k);
    const RankSlot* slot = row == popup.curListItem.end() ? nullptr : row->second.get();
    return slot && slot->rankPlayer ? slot->rankPlayer : nullptr;
  };
  const auto first = at(1);
  const auto last = at(popup.listCount);
  return "ranks " + std::to_string(first ? first->rank : 0) + " to " +
         std::to_string(last ? last->rank : 0) + ", first \"" + (first ? first->name : "") + "\"";
}

}  // namespace

// Use this in place of m_steps.giveUp(), so that the owed results go out at once with the reason.
void PvpSeasonErrand::giveUp(const std::string& why) {
  m_steps.giveUp(why);
  reportOwed();
}

void PvpSeasonErrand::reportOwed() {
  // Does nothing until the errand is done, and then runs once, so it can be called from several
  // places. Giving up at HomeRank, for instance, sends only the failed "rankings", since the
  // season result went out in Back.
  if (m_owedReported || !m_steps.done()) return;
  m_owedReported = true;
  const std::string& why = m_steps.outcome();
  if (!m_seasonReported) m_report("pvp season", false, why);
  if (!m_succeeded) m_report("rankings", false, why);
}

bool PvpSeasonErrand::play(std::int64_t frame) {
  // look() is also false on ordinary frames with nothing to do; reportOwed() then returns at its
  // first check.
  if (!m_steps.look(frame, [this](const std::string& why) { giveUp(why); })) {
    // A step that waited too long ended the errand.
    reportOwed();
    return false;
  }
  if (Hands::playFrame()) return true;
  // Returns true even when the tap failed, as giveUp() has already ended the errand. The argument
  // is for handlers that take one, such as the tab button's number.
  const auto tap = [this](const engine::Object* root, std::string_view method,
                          const std::string& what, const Hands::Argument& argument = {}) {
    if (!m_hands.tapBound(root, method, what, argument)) giveUp(m_hands.why());
    return true;
  };
  switch (m_steps.step()) {
    case Step::Open:
      return openFromHome(frame, "pvp season", "battle", "page \"battle\"", Step::Page,
                          [this](const std::string& why) { giveUp(why); });
    case Step::Page: {
      Page_Battle* page = drawnPage();
      if (!page) return false;
      m_steps.note(seasonLine(*page));
      m_steps.next(Step::Log, frame, "open the battle log");
      return tap(page->object(), "onClickLog", "the season page's log button");
    }
    case Step::Log: {
      engine::Object* o = ErrandScreen::shownPopup("battle_log");
      BattleLogPopup* log = o ? o->getComponent<BattleLogPopup>() : nullptr;
      if (!log || !ErrandScreen::idle()) return false;
      // Kept from before the war, so that the season report can set it beside the count read in
      // Back.
      m_logRows = log->rewardCount;
      m_steps.note("battle log: " + std::to_string(m_logRows) + " battle(s)");
      m_steps.next(Step::LogClosed, frame, "close the battle log");
      return tap(o, "onClose", "battle_log's close button");
    }
    case Step::LogClosed: {
      Page_Battle* page = drawnPage();
      if (!page) return false;
      m_steps.next(Step::WeekTab, frame, "open the rankings from the season page");
      return tap(page->object(), "onClickRank", "the season page's rank button");
    }
    case Step::WeekTab: {
      // Opened from the season page, the popup is expected on tab 1; opened from home, HomeRank
      // expects tab 7.
      RankPopup* popup = drawnRanking(1, 1);
      if (!popup) return false;
      m_steps.note("rankings tab 1: " + rowsLine(*popup));
      m_steps.next(Step::SeasonTab, frame, "the season leaderboard");
      return tap(popup->object(), "onClickTab", "the rankings' tab 2", 2);
    }
    case Step::SeasonTab: {
      RankPopup* popup = drawnRanking(2, 1);
      // Besides the drawn rows, the season list itself must have arrived before going a page on.
      if (!popup || !RankLogic::warRankList) return false;
      m_steps.note("rankings tab 2: " + rowsLine(*popup));
      m_steps.next(Step::NextPage, frame, "one page on");
      return tap(popup->object(), "onClickNext", "the rankings' next page button");
    }
    case Step::NextPage: {
      // Asking for page 2 keeps the rows of page 1, still on screen just after the tap, from being
      // traced as the new page.
      RankPopup* popup = drawnRanking(2, 2);
      if (!popup) return false;
      m_steps.note("rankings tab 2 page 2: " + rowsLine(*popup));
      // Held back until the very end: HomeRank adds to this text, and the rankings are reported
      // only after that second visit.
      m_rankings = "tab 1, tab 2 page 2 (" + rowsLine(*popup) + ")";
      m_steps.next(Step::RankClosed, frame, "close the rankings");
      return tap(popup->object(), "onClose", "ranking's close button");
    }
    case Step::RankClosed: {
      Page_Battle* page = drawnPage();
      if (!page) return false;
      const auto cards = WarData::getTargetList();
      BattleTargetSlot* card = page->targetSlot1.get();
      // The card needs its own stat as well as a non-empty target list, because the id and name
      // are read from the card that will be tapped.
      if (cards.empty() || !card || !card->stat) {
        giveUp("nothing to do: no opponent card");
        return false;
      }
      m_target = card->stat->id;
      m_steps.next(
          Step::War, frame,
          "challenge card 1: " + std::to_string(m_target) + " \"" + card->stat->name + "\"");
      return tap(card->object(), "onClick", "the season page's first opponent card");
    }
    case Step::War:
      battleEnded(frame, "war battle", Step::Result, m_result);
      return false;
    case Step::Result:
      return leaveResult(m_hands, frame, PvpErrand::resultButtonsShown(), Step::Back,
                         "back toward the season page");
    case Step::Back: {
      // The page comes back in the main scene and opens the log once.
      if (!quietMain() || !ErrandScreen::onPage("battle")) return false;
      // drawnPage() cannot be used here, as it refuses a page with a popup over it, and the open
      // log is exactly what this step waits for.
      engine::Object* o = ErrandScreen::shownPopup("battle_log");
      BattleLogPopup* log = o ? o->getComponent<BattleLogPopup>() : nullptr;
      if (!log) return false;
      m_steps.note("season page again, its log shown: " + std::to_string(log->rewardCount) +
                   " battle(s)");
      // Marks the season half as settled, so a failure from here on is charged to the rankings
      // alone.
      m_seasonReported = true;
      m_report("pvp season", true,
               "season " + (WarData::war ? WarData::war->key : std::string()) + ", log of " +
                   std::to_string(m_logRows) + "; war from card 1 " + m_result +
                   ", back on the page with the log of " + std::to_string(log->rewardCount));
      m_steps.next(Step::LogAgainClosed, frame, "close the battle log");
      return tap(o, "onClose", "battle_log's close button");
    }
    case Step::LogAgainClosed: {
      Page_Battle* page = drawnPage();
      if (!page) return false;
      m_steps.next(Step::PageClosed, frame, "close the season page");
      return tap(page->object(), "onClickClose", "the season page's close button");
    }
    case Step::PageClosed: {
      // The home page has to be clear of popups before the rank button is used, otherwise the
      // season page's closing could still be under way.
      if (!quietMain() || GameView::getPopupCount() > 0 || !ErrandScreen::onPage("main"))
        return false;
      const HomeButtons::Opening opening = HomeButtons::open("onClickRank");
      if (opening.noRoad() || !opening.ok()) {
        giveUp(opening.noRoad() ? opening.line("\"ranking\"") : opening.why());
        return false;
      }
      m_steps.next(Step::HomeRank, frame, opening.line("\"ranking\""));
      return true;
    }
    case Step::HomeRank: {
      RankPopup* popup = drawnRanking(7, 1);
      if (!popup) return false;
      m_steps.note("rankings tab 7: " + rowsLine(*popup));
      m_rankings += ", tab 7 from home";
      m_steps.next(Step::HomeRankClosed, frame, "close the rankings");
      return tap(popup->object(), "onClose", "ranking's close button");
    }
    case Step::HomeRankClosed:
      if (!quietMain() || GameView::getPopupCount() > 0 || !ErrandScreen::onPage("main"))
        return false;
      // In this errand m_succeeded covers the rankings half. It is set before reportOwed() below,
      // which then finds both halves reported and sends nothing more.
      m_succeeded = true;
      m_report("rankings", true, m_rankings);
      m_steps.setOutcome("season page and rankings shown");
      m_steps.next(Step::Done, frame, "pvp season errand done");
      reportOwed();
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
