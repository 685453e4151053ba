/*
 * Fights one war battle from the battle room and then visits the room's top five and season
 * rewards, ending on the home page. play() runs a chain of steps, each of which waits until the
 * screen shows the result of the step before, then records the next step and makes one tap.
 * drawnRoom() is the gate for the steps that act on the room itself, since the room is loaded anew
 * after the battle and its page has to be fetched again. What the steps learn (target, battle
 * points, result, top five count, claim) is kept in members until Leave joins it into the outcome.
 */
#include "PvpErrand.h"

#include <optional>
#include <string>

#include "HomeButtons.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "social/BattleTop5Popup.h"
#include "social/BattleUserInfo.h"
#include "social/BattleUserInfoTop5.h"
#include "social/PlayerWar.h"
#include "social/RankPlayer.h"
#include "social/RankRewardItem.h"
#include "social/War.h"
#include "social/WarData.h"
#include "social/WarReward.h"
#include "social/WarRewardPopup.h"
#include "testing/UiDriver.h"

namespace {

// The name of the button object inside an opponent's row. findChild() looks it up by this text, so
// it has to match the scene and is not a label to translate.
constexpr const char* kChooseButton = "선택버튼";

// The battle room's page once the war state has drawn it and nothing is
// under way.
BattlePage* drawnRoom() {
  // Non-null only when the scene is in, nothing is loading or unloading, the page is active and
  // the player's side is shown. WarData::player_war is checked as well, so a caller that got a
  // page may read it directly.
  if (!ErrandScreen::inScene("scBattleRoom") || !ErrandScreen::idle() || SceneControl::unloadChk)
    return nullptr;
  BattleMain* root = BattleMain::instance.get();
  BattlePage* page = root ? root->bPage.get() : nullptr;
  if (!page || !page->object()->activeInHierarchy() || !WarData::player_war) return nullptr;
  engine::Object* side = page->playerside.get();
  return side && side->activeInHierarchy() ? page : nullptr;
}

std::string textOf(const engine::Handle<engine::Text>& t) {
  return t.get() ? t->text() : std::string();
}

// Safe to call with no war or no player row: the season then reads "none" and the numbers 0.
std::string roomLine(const BattlePage& page) {
  const War* war = WarData::war.get();
  const PlayerWar* row = WarData::player_war.get();
  std::string line = "battle room: season " + (war ? war->key : std::string("none")) + " phase " +
                     std::to_string(war ? war->state : 0) + ", grade " +
                     std::to_string(row ? row->grade1 : 0) + ", BP " + textOf(page.textBpCount);
  // The count is split as seconds: 3725 is traced as "62 min 5 s". Zero or less means no shield.
  const int shield = WarData::battleProtectionTimer.count;
  line += shield > 0 ? ", shield " + std::to_string(shield / 60) + " min " +
                           std::to_string(shield % 60) + " s"
                     : std::string(", no shield");
  line += ", opponents:";
  for (const auto& o : WarData::playerWarOppoList)
    if (o) line += " " + std::to_string(o->id) + " \"" + o->name + "\"";
  return line;
}

bool shownObject(const engine::ObjectHandle& o) {
  return o.get() && o->activeInHierarchy();
}

}  // namespace

// One button belongs to a won war and the other to a lost one, so either being active will do.
// PvpSeasonErrand asks the same question for its own war battle.
bool PvpErrand::resultButtonsShown() {
  return shownObject(PopupDefenceOver::warWinButton) ||
         shownObject(PopupDefenceOver::warLoseButtonNew);
}

bool PvpErrand::play(std::int64_t frame) {
  if (!m_steps.look(frame)) return false;
  // While a gesture such as a scrolling drag is still being played, it takes the whole frame and
  // no step is looked at, so nothing is tapped in the middle of it.
  if (Hands::playFrame()) return true;
  switch (m_steps.step()) {
    case Step::Open:
      // m_hub keeps its place on the way through the hub between frames, which is why it is a
      // member.
      return m_hub.lead(m_hands, m_steps, frame, "pvp", "onClickBattleNew",
                        "the hub's battle button", Step::Room, "toward the battle room");
    case Step::Room: {
      BattlePage* page = drawnRoom();
      if (!page) return false;
      // What the room opened over itself (the last season's result, a
      // notice) is read and closed first.
      if (ErrandScreen::closeUnexpectedPopup(m_hands, "the battle room",
                                             [this](const std::string& l) { m_steps.note(l); })) {
        // The time spent on a popup should not count against the room: each one closed gives the
        // step its full wait again, and the page is looked at afresh on a later frame.
        m_steps.restartClock(frame);
        return true;
      }
      m_steps.note(roomLine(*page));
      // Kept from before the battle, so that Leave can show the change.
      m_bpBefore = WarData::player_war->bp;
      const auto player = PlayerData::get();
      // With no player data this is 0, and then no opponent with a real id is passed over.
      const int me = player ? player->id : 0;
      const auto& list = WarData::playerWarOppoList;
      // Entry i of the list is taken to be drawn in row i, so the loop stops at whichever ends
      // first, the list or the page's rows. A skipped entry still uses up its row: with the player
      // at 0, the opponent at 1 is chosen through row 1.
      for (int i = 0; i < static_cast<int>(list.size()) && i < BattlePage::kRows; ++i) {
        const auto& o = list[static_cast<std::size_t>(i)];
        if (!o || o->id == me) continue;
        engine::Object* row = page->curScrollItem[i].get();
        engine::Object* choose = row ? row->findChild(kChooseButton) : nullptr;
        m_target = o->id;
        m_targetName = o->name;
        m_steps.next(Step::Choose, frame,
                     "choose opponent " + std::to_string(m_target) + " \"" + m_targetName + "\"");
        if (!m_hands.tapInView(choose, "opponent " + std::to_string(m_target) + "'s choose button"))
          m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.giveUp("nothing to do: no opponent but the player");
      return false;
    }
    case Step::Choose: {
      BattlePage* page = drawnRoom();
      // A negative selectOppo means no opponent is selected yet; the start button is left alone
      // until the choice has registered.
      if (!page || page->selectOppo < 0) return false;
      m_steps.note("opponent shown: " + textOf(page->OppoInfo->textLewelName) + ", attack " +
                   textOf(page->OppoInfo->textTotalAtk));
      m_steps.next(Step::Start, frame, "start the battle");
      return tapOrGiveUp(m_hands, page->object(), "onClickBattleStart",
                         "the battle room's start button");
    }
    case Step::Start: {
      // A shield asks first.
      if (engine::Object* question = ErrandScreen::shownPopup("Decision")) {
        if (!ErrandScreen::idle()) return false;
        engine::Object* yes = ErrandScreen::yesButton(question);
        // The step stays at Start after the yes, because the battle scene is still to come; the
        // next looks find either the question still up or scDefence loaded.
        m_steps.note("the shield's question: yes");
        if (!m_hands.tap(yes, "the question's yes button")) m_steps.giveUp(m_hands.why());
        return true;
      }
      if (!ErrandScreen::inScene("scDefence")) return false;
      m_steps.next(Step::Battle, frame, "war battle against " + std::to_string(m_target));
      return false;
    }
    case Step::Battle:
      // battleEnded() watches the battle, fills m_result and moves to Result by itself. Its answer
      // is dropped, as watching is not acting.
      battleEnded(frame, "war battle", Step::Result, m_result);
      return false;
    case Step::Result:
      // The result's buttons come after its show; Escape leaves once they do.
      return leaveResult(m_hands, frame, resultButtonsShown(), Step::Again,
                         "back toward the battle room");
    case Step::Again: {
      BattlePage* page = drawnRoom();
      if (!page) return false;
      m_steps.note("battle room again: " + roomLine(*page));
      m_steps.next(Step::Top5, frame, "open the top five");
      return tapOrGiveUp(m_hands, page->object(), "onClickTop5",
                         "the battle room's top five button");
    }
    case Step::Top5: {
      engine::Object* popup = ErrandScreen::shownPopup("top5");
      if (!popup || !ErrandScreen::idle() || BattleTop5Popup::locked) return false;
      // Drawn once the answer's entries show in their rows.
      std::string line;
      // Counts rows that are both active and filled, so an answer with three players gives "3" and
      // not five. With none filled the step keeps waiting.
      int shown = 0;
      if (auto* top = popup->getComponent<BattleTop5Popup>())
        for (auto& [rank, row] : top->curScrollItem)
          if (row && row->object()->activeInHierarchy() && row->userRankPlayer) {
            line += " " + std::to_string(rank) + " \"" + row->userRankPlayer->name + "\"";
            ++shown;
          }
      if (shown == 0) return false;
      m_top5 = std::to_string(shown);
      m_steps.note("top five:" + line);
      m_steps.next(Step::Top5Closed, frame, "close the top five");
      return tapOrGiveUp(m_hands, popup, "onClose", "top5's close button");
    }
    case Step::Top5Closed: {
      BattlePage* page = drawnRoom();
      // The popup count must be back to zero, since the room can be drawn while top5 still lies
      // over it, and the reward button belongs to the page below.
      if (!page || GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Reward, frame, "open the season rewards");
      return tapOrGiveUp(m_hands, page->object(), "onClickBattleReward",
                         "the battle room's reward button");
    }
    case Step::Reward: {
      engine::Object* popup = ErrandScreen::shownPopup("rank_war");
      auto* list = popup ? popup->getComponent<WarRewardPopup>() : nullptr;
      if (!list || !ErrandScreen::idle()) return false;
      // The row of the bracket reached, while its reward is unclaimed.
      RankRewardItem* offered = nullptr;
      // A row counts as offered when it has its model and its enable object is active; should
      // several qualify, the last one visited is taken.
      for (auto& [k, row] : list->curStageItem) {
        auto* item = row ? row->getComponent<RankRewardItem>() : nullptr;
        if (item && item->rModel && item->objEnable && item->objEnable->activeInHierarchy())
          offered = item;
      }
      engine::Object* claim = offered ? offered->object()->findChild("btnReward") : nullptr;
      const std::string what =
          offered ? "bracket " + std::to_string(offered->rModel->id) + "'s claim button" : "";
      // A row below the list's window is scrolled into view first; this step
      // runs again once the drag has played.
      if (claim &&
          testkit::UiDriver::refusal(*claim).find(": clipped by the mask") != std::string::npos) {
        // This branch depends on the wording of the driver's refusal text. If that text changes, a
        // clipped button is no longer scrolled to here and goes to the plain tap below. The step
        // is not moved on, so the whole search for the row runs again after the drag.
        if (!m_hands.tapInView(claim, what)) m_steps.giveUp(m_hands.why());
        return true;
      }
      m_steps.note("season rewards: " + std::to_string(list->curStageItem.size()) + " brackets");
      // The normal case on a later run. Claim and Claimed are passed over, as no "rewardget" popup
      // will open.
      if (!offered) {
        m_claim = "last season's reward claimed before";
        m_steps.next(Step::RewardClosed, frame, "nothing to claim; close the rewards");
        return tapOrGiveUp(m_hands, popup, "onClose", "rank_war's close button");
      }
      m_claim = "claimed bracket " + std::to_string(offered->rModel->id);
      m_steps.next(Step::Claim, frame, "claim last season's reward");
      if (!m_hands.tap(claim, what)) m_steps.giveUp(m_hands.why());
      return true;
    }
    case Step::Claim: {
      engine::Object* got = ErrandScreen::shownPopup("rewardget");
      if (!got || !ErrandScreen::idle()) return false;
      m_steps.next(Step::Claimed, frame, "the season reward shown; confirm");
      return tapOrGiveUp(m_hands, got, "onClickEnter", "the reward's OK button");
    }
    case Step::Claimed: {
      engine::Object* popup = ErrandScreen::shownPopup("rank_war");
      // rank_war may already count as shown while rewardget is still open above it, so both are
      // checked before the close.
      if (!popup || ErrandScreen::shownPopup("rewardget") || !ErrandScreen::idle()) return false;
      m_steps.next(Step::RewardClosed, frame, "close the season rewards");
      return tapOrGiveUp(m_hands, popup, "onClose", "rank_war's close button");
    }
    case Step::RewardClosed: {
      BattlePage* page = drawnRoom();
      if (!page || GameView::getPopupCount() > 0) return false;
      m_steps.next(Step::Leave, frame, "leave the battle room by its back button");
      return tapOrGiveUp(m_hands, page->object(), "onClickBack", "the battle room's back button");
    }
    case Step::Leave:
      if (!ErrandScreen::inScene("scMain") || !ErrandScreen::onPage("main")) return false;
      // Set in this last step alone, once the home page is back; an errand that gave up earlier
      // has not succeeded, even if its battle was fought.
      m_succeeded = true;
      // The points come out as, for example, "BP 1200 -> 1215", old value from Room and new one
      // from the war state as it stands now, or 0 if that has gone.
      m_steps.setOutcome("fought " + std::to_string(m_target) + " \"" + m_targetName + "\", " +
                         m_result + ", BP " + std::to_string(m_bpBefore) + " -> " +
                         std::to_string(WarData::player_war ? WarData::player_war->bp : 0) +
                         ", top five of " + m_top5 + ", " + m_claim);
      m_steps.next(Step::Done, frame, "pvp errand done");
      return false;
    case Step::Done:
      return false;
  }
  return false;
}
