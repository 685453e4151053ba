/*
 * Runs the PvP page between onEnable and onDisable. Enabling blanks the page, hooks the timers,
 * subscribes Build to the war store's notice and then requests the war info; each notice redraws
 * the whole page, while timer callbacks in between repaint single lines. Two timers belong to the
 * page, but warInfoTimer and bpTimer are shared through WarData, so disabling must take the page's
 * callbacks off them. BuildLeft has to run before BuildRight, because it sets the curGrade that
 * the opponent cards are built with.
 */
#include "social/Page_Battle.h"

#include <algorithm>
#include <string>

#include "campaign/MapData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/BattlePage.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankLogic.h"
#include "social/War.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

// Pads one digit only: 7 gives "07", 42 stays "42" and 123 keeps its three digits.
std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// subscribe() removes its listener with a freshly made delegate, so removal relies on two
// delegates of the same page and method counting as equal.
engine::Delegate<void()> bound(Page_Battle* page, void (Page_Battle::*method)()) {
  return engine::Delegate<void()>::bind(page, method);
}

}  // namespace

void Page_Battle::registerType() {
  // The last argument is the path from the page, so moving a node in the scene means changing it
  // here. The medal panel, the grade icon and the two target slots are not listed; bindParts finds
  // them through the objects that are.
  engine::ComponentRegistry::add<Page_Battle>("Page_Battle")
      .child("objMedal", &Page_Battle::objMedal, "objMedal")
      .child("textBpCount", &Page_Battle::textBpCount, "imgBp/textBpCount")
      .child("imgBgRemain", &Page_Battle::imgBgRemain, "imgBgRemain")
      .child("textBpRemain", &Page_Battle::textBpRemain, "imgBgRemain/textBpRemain")
      .child("objMyInfo", &Page_Battle::objMyInfo, "objMyInfo")
      .child("textMyName", &Page_Battle::textMyName, "objMyInfo/textMyName")
      .child("textMyGuildName", &Page_Battle::textMyGuildName, "objMyInfo/textMyGuildName")
      .child("textMyBattleGradeName", &Page_Battle::textMyBattleGradeName,
             "objMyInfo/textMyBattleGradeName")
      .child("objGradeIcon", &Page_Battle::objGradeIcon, "objMyInfo/objGradeIcon")
      .child("textExp", &Page_Battle::textExp, "objMyInfo/textExp")
      .child("imgGauge", &Page_Battle::imgGauge, "objMyInfo/gaugeBg/imgGauge")
      .child("textMaxGrade", &Page_Battle::textMaxGrade, "objMyInfo/textMaxGrade")
      .child("textMaxGradePeriod", &Page_Battle::textMaxGradePeriod, "objMyInfo/textMaxGradePeriod")
      .child("textBattleGroundName", &Page_Battle::textBattleGroundName, "textBattleGroundName")
      .child("textBattlePeriod", &Page_Battle::textBattlePeriod, "textBattlePeriod")
      .child("objSlot1", &Page_Battle::objSlot1, "objSlot1")
      .child("objSlot2", &Page_Battle::objSlot2, "objSlot2")
      .child("textBattlePeriodSe", &Page_Battle::textBattlePeriodSe, "textBattlePeriodSe")
      .child("textUseSearch", &Page_Battle::textUseSearch, "btnSearch/textUseSearch")
      .child("textDeckName", &Page_Battle::textDeckName, "btnCard/textDeckName")
      .child("objblank", &Page_Battle::objblank, "objblank")
      .child("textMsg", &Page_Battle::textMsg, "objblank/textMsg")
      .child("textRank", &Page_Battle::textRank, "textRank")
      .child("textRefresh", &Page_Battle::textRefresh, "textRefresh")
      .child("imgRefreshBtn", &Page_Battle::imgRefreshBtn, "btnSearch/imgRefreshBtn")
      .child("textBtnRefreshTotal", &Page_Battle::textBtnRefreshTotal,
             "btnSearch/textBtnRefreshTotal")
      .child("textBtnRefreshIns", &Page_Battle::textBtnRefreshIns, "btnSearch/textBtnRefreshIns");
  engine::UiActions::add<Page_Battle>("onClickRank", &Page_Battle::onClickRank);
  engine::UiActions::add<Page_Battle>("onClickReward", &Page_Battle::onClickReward);
  engine::UiActions::add<Page_Battle>("onClickLog", &Page_Battle::onClickLog);
  engine::UiActions::add<Page_Battle>("onClickCard", &Page_Battle::onClickCard);
  engine::UiActions::add<Page_Battle>("onClickSearch", &Page_Battle::onClickSearch);
  engine::UiActions::add<Page_Battle>("onClickClose", &Page_Battle::onClickClose);
  engine::UiActions::add<Page_Battle>("onClickHelp", &Page_Battle::onClickHelp);
}

// --- Showing and hiding ---

void Page_Battle::bindParts() {
  // Looks a part up only while its handle is unset, so repeated calls cost little. BuildLeft and
  // BuildRight call this again, which lets a later redraw pick up a part that was not found on
  // enabling.
  if (!medalPanel)
    if (engine::Object* o = objMedal.get()) medalPanel = o->getComponent<MedalPanel>();
  if (!targetSlot1)
    if (engine::Object* o = objSlot1.get()) targetSlot1 = o->getComponent<BattleTargetSlot>();
  if (!targetSlot2)
    if (engine::Object* o = objSlot2.get()) targetSlot2 = o->getComponent<BattleTargetSlot>();
  if (!gradeIcon)
    if (engine::Object* o = objGradeIcon.get())
      gradeIcon = o->getComponentInChildren<BattleGradeIcon>(true);
}

void Page_Battle::onEnable() {
  // Ticks and completion share one handler: the completion call is what draws the zero state and
  // turns the button from paid to free.
  refreshTimer->setCompleteCallback(bound(this, &Page_Battle::refreshTickCall));
  refreshTimer->setTickCallback(bound(this, &Page_Battle::refreshTickCall));
  bindParts();
  WarData::warInfoTimer.setTickCallback(bound(this, &Page_Battle::refreshCounter));
  // Blanked so that nothing from an earlier showing stays visible until the war info arrives and
  // Build fills the page.
  engine::setText(textBpCount, "");
  engine::setActive(objMyInfo, false);
  engine::setText(textBattleGroundName, "");
  engine::setText(textBattlePeriod, "");
  engine::setActive(objSlot1, false);
  engine::setActive(objSlot2, false);
  engine::setText(textBattlePeriodSe, "");
  engine::setText(textDeckName, "");
  engine::setActive(objblank, false);
  engine::setActive(imgBgRemain, false);
  engine::setText(textBpRemain, "");
  engine::setText(textRank, "");
  engine::setText(textRefresh, "");
  // setTimerRank draws the line and starts the next count, so as the completion callback it renews
  // itself every kRankSeconds. No tick callback is needed because the line does not change in
  // between.
  rankTimer->setCompleteCallback(bound(this, &Page_Battle::setTimerRank));
  rankTimer->setTickCallback({});
  setTimerRank();
  // Subscribed before the request, so the notice its answer causes finds Build already listening.
  subscribe(true);
  WarLogic::reqWarInfo();
}

void Page_Battle::onDisable() {
  subscribe(false);
  // Set by BuildPlayerBp rather than onEnable, but it is bound to this page too and has to go with
  // the others.
  WarData::bpTimer.setTickCallback({});
  rankTimer->setTickCallback({});
  // Cleared before the timer is stopped, so stopping it cannot reach setTimerRank and start
  // another count.
  rankTimer->setCompleteCallback({});
  rankTimer->tickOff();
  refreshTimer->setTickCallback({});
  refreshTimer->setCompleteCallback({});
  refreshTimer->tickOff();
  WarData::warInfoTimer.setTickCallback({});
}

void Page_Battle::subscribe(bool on) {
  // Makes repeated calls harmless: a second enable adds no second listener, and a disable without
  // an enable removes nothing.
  if (on == m_subscribed) return;
  m_subscribed = on;
  if (on)
    WarData::warMainUpdater.add(bound(this, &Page_Battle::Build));
  else
    WarData::warMainUpdater.remove(bound(this, &Page_Battle::Build));
}

// --- Redraws ---

void Page_Battle::Build() {
  const auto player = PlayerData::get();
  // Without player data the panel is built with 0 medals.
  if (MedalPanel* panel = medalPanel.get()) panel->Build(player ? player->medal : 0, true);
  BuildPlayerBp();
  BuildLeft();
  BuildRight();
  BuildDeck();
  refreshCounter();
  // onClickCard stores "battle" here before leaving for the deck page; a redraw of this page drops
  // it.
  MapData::prev_page_key.reset();
  TextureLoader::loadComplete();
  if (GameView::isOpenLogBattle) {
    // Cleared first: the log's answer may redraw this page again.
    GameView::isOpenLogBattle = false;
    WarLogic::reqWarLog();
  }
}

void Page_Battle::BuildPlayerBp() {
  const PlayerWar* war = WarData::player_war.get();
  // Both are reset on each redraw; onBpRemainTimer then hands them to BattlePage::showBpRemain on
  // the ticks of the shared BP timer.
  engine::setActive(imgBgRemain, false);
  engine::setText(textBpRemain, "");
  // Without a war row no timer is touched, so a refresh countdown already running goes on.
  if (!war) {
    engine::setText(textBpCount, "0/0");
    return;
  }
  engine::setText(textBpCount, std::to_string(war->bp) + "/" + std::to_string(war->max_bp));
  WarData::bpTimer.setTickCallback(bound(this, &Page_Battle::onBpRemainTimer));
  // A refresh_at below 1 means there is no countdown to run, so the timer is stopped.
  if (war->refresh_at >= 1)
    refreshTimer->setCount(ClientTime::getRemainTime(war->refresh_at));
  else
    refreshTimer->tickOff();
  // Called directly so the button matches the new count at once, without waiting for a tick.
  refreshTickCall();
}

void Page_Battle::onBpRemainTimer() {
  BattlePage::showBpRemain(textBpRemain, imgBgRemain);
}

std::string Page_Battle::refreshText(int c) {
  if (c < 1) return "00:00:00";
  // 125 seconds give "00:02:05". 3725 seconds give the same text, since the remainder by 3600
  // drops the whole hour.
  return "00:" + twoDigits((c % 3600) / 60) + ":" + twoDigits(c % 60);
}

void Page_Battle::refreshTickCall() {
  const int c = refreshTimer->count;
  engine::setText(textRefresh, refreshText(c));
  // Time left on the countdown means the refresh costs something. At zero the button swaps to its
  // free label and the cost is emptied.
  const bool paid = c >= 1;
  if (paid) engine::setActive(textRefresh, true);
  engine::setActive(imgRefreshBtn, paid);
  engine::setActive(textBtnRefreshTotal, !paid);
  engine::setActive(textBtnRefreshIns, paid);
  // The cost is asked for again on each tick, so the shown price follows calcRefreshCost while the
  // countdown runs.
  engine::setText(textUseSearch, paid ? std::to_string(WarLogic::calcRefreshCost()) : "");
}

float Page_Battle::gaugeWidth(int q, int span) {
  // Tested before q, so the top grade shows a full bar even with 0 points in it.
  if (span == -1) return kGaugeWidth;
  // An empty or negative q gives no bar. Any other non-positive span gives a full one, which also
  // keeps the division below from a zero divisor.
  if (q < 1 || span <= 0) return q < 1 ? 0.0f : kGaugeWidth;
  // 30 points of a span of 120 give 238 * 0.25 = 59.5, cut to 59. Points beyond the span are held
  // at the full width.
  const double ratio = std::min(static_cast<double>(q) / span, 1.0);
  return static_cast<float>(static_cast<int>(kGaugeWidth * ratio));
}

void Page_Battle::BuildLeft() {
  bindParts();
  engine::setActive(objMyInfo, true);
  const PlayerWarStat* stat = WarData::player_war_stat.get();
  PlayerText::show(textMyName.get(), stat ? stat->name : std::string(), PlayerText::kNameChars);
  PlayerText::show(textMyGuildName.get(),
                   stat ? stat->getGuildName() : text("ID_COMMON_CONST_MSG_BATTLE_NO_GUILD"),
                   PlayerText::kNameChars);
  const PlayerWar* war = WarData::player_war.get();
  // These defaults stand when there is no war row or its status is neither 1 nor 2: grade 1 with 0
  // points.
  int g = 1;
  int p = 0;
  if (war && war->status == 1) {
    g = war->grade1;
    p = war->point1;
  } else if (war && war->status == 2) {
    g = war->grade2;
    p = war->point2;
  }
  // The points are a running total and the bar shows progress inside the grade. With bounds 1000
  // and 1200, 1050 points read "50/200"; a next bound of -1 marks the top grade and reads
  // "50/MAX".
  const int prev = WarData::getPrevExp(g);
  const int next = WarData::getNextExp(g);
  if (BattleGradeIcon* icon = gradeIcon.get()) icon->Build(g, -1);
  engine::setText(textMyBattleGradeName,
                  text("ID_COMMON_CONST_MSG_BATTLE_GRADE") + std::to_string(g));
  // Kept for BuildRight, which passes it to each opponent card.
  curGrade = g;
  const int q = p - prev;
  const int span = next == -1 ? -1 : next - prev;
  engine::setText(
      textExp, std::to_string(q) + (span == -1 ? std::string("/MAX") : "/" + std::to_string(span)));
  if (engine::Image* bar = imgGauge.get())
    bar->object()->setSize(gaugeWidth(q, span), kGaugeHeight);
  engine::setText(textMaxGrade, text("ID_COMMON_CONST_MSG_BATTLE_MAX_GRADE") +
                                    std::to_string(stat ? stat->best_grade : 0));
  const std::string key = stat ? stat->best_war_key : std::string();
  // The key can arrive as the literal word "null", which is shown as an empty period.
  engine::setText(textMaxGradePeriod, key == "null" ? std::string() : key);
}

void Page_Battle::BuildRight() {
  bindParts();
  const War* war = WarData::war.get();
  // No war reads as state 0 and takes the default branch. The cases 1 to 3 can therefore use war
  // without a null check.
  const int state = war ? war->state : 0;
  auto span = [](std::int64_t a, std::int64_t b) {
    return ClientTime::getBattleTimeToStr(a) + "~" + ClientTime::getBattleTimeToStr(b);
  };
  // Each running state shows the stretch from its own time to the next: state 2 runs from time2 to
  // time3. Any other state has no dates.
  switch (state) {
    case 1:
      engine::setText(textBattleGroundName, text("ID_COMMON_CONST_MSG_BATTLE_STAGE_ONE"));
      engine::setText(textBattlePeriod, span(war->time1, war->time2));
      break;
    case 2:
      engine::setText(textBattleGroundName, text("ID_COMMON_CONST_MSG_BATTLE_STAGE_TWO"));
      engine::setText(textBattlePeriod, span(war->time2, war->time3));
      break;
    case 3:
      engine::setText(textBattleGroundName, text("ID_COMMON_CONST_MSG_BATTLE_STAGE_THREE"));
      engine::setText(textBattlePeriod, span(war->time3, war->time4));
      break;
    default:
      engine::setText(textBattleGroundName, text("ID_COMMON_CONST_MSG_BATTLE_STAGE_FOUR"));
      engine::setText(textBattlePeriod, "");
      break;
  }
  const auto targets = WarData::getTargetList();
  // The message replaces both cards, and the return keeps the code below from switching it off
  // again.
  if (targets.empty()) {
    engine::setActive(objSlot1, false);
    engine::setActive(objSlot2, false);
    engine::setActive(objblank, true);
    engine::setText(textMsg, text("ID_COMMON_CONST_MSG_BATTLE_NO_TARGET"));
    return;
  }
  engine::setActive(objblank, false);
  const auto card = [&](engine::ObjectHandle& obj, engine::Handle<BattleTargetSlot>& slot,
                        std::size_t i) {
    // The list may hold a single target or a null entry; a place without a target is hidden and
    // its card is not rebuilt.
    const bool has = i < targets.size() && targets[i];
    engine::setActive(obj, has);
    if (has)
      if (BattleTargetSlot* s = slot.get()) s->Build(targets[i], curGrade);
  };
  card(objSlot1, targetSlot1, 0);
  card(objSlot2, targetSlot2, 1);
}

void Page_Battle::BuildDeck() {
  engine::setText(textDeckName, "PVP" + text("ID_COMMON_CONST_MSG_DECK_NAME2"));
}

std::string Page_Battle::seasonText(int state, int c) {
  // State 4 and a finished countdown both give the closed text, whatever the other value is.
  if (state == 4 || c <= 0) return text("ID_COMMON_CONST_MSG_BATTLE_END");
  // A state outside 1 to 3, such as 0 for no war, keeps an empty label in front of the time.
  std::string label;
  if (state == 1) label = text("ID_COMMON_CONST_MSG_BATTLE_TO_PRE_END");
  if (state == 2) label = text("ID_COMMON_CONST_MSG_BATTLE_TO_OPEN");
  if (state == 3) label = text("ID_COMMON_CONST_MSG_BATTLE_TO_END");
  // 93784 seconds read 01 days, 02 hours, 03 minutes and 04 seconds: 93784 / 3600 is 26 hours,
  // less the 24 of the one whole day.
  const int days = c / 86400;
  return label + " " + twoDigits(days) + text("ID_COMMON_CONST_MSG_DAY_TITLE") + " " +
         twoDigits(c / 3600 - days * 24) + text("ID_COMMON_CONST_MSG_HOUR_TITLE") + " " +
         twoDigits((c % 3600) / 60) + text("ID_COMMON_CONST_MSG_MIN_TITLE") + " " +
         twoDigits(c % 60) + text("ID_COMMON_CONST_MSG_SEC_TITLE") + " ";
}

// Runs on each tick of the shared war timer and once per Build, so a changed state shows without
// waiting for a tick.
void Page_Battle::refreshCounter() {
  const War* war = WarData::war.get();
  engine::setText(textBattlePeriodSe,
                  seasonText(war ? war->state : 0, WarData::warInfoTimer.count));
}

std::string Page_Battle::rankText(int w) {
  // A rank below 1 means unranked, which is also what setTimerRank passes without player data.
  if (w < 1) return text("ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG");
  return text("ID_COMMON_RANK_MSG_WAR_NAME_NOTICE") + " " +
         L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { w > 999 ? "999+" : std::to_string(w) })
             .value_or(std::string());
}

void Page_Battle::setTimerRank() {
  const auto player = PlayerData::get();
  engine::setText(textRank, rankText(player ? player->war_rank : 0));
  // Restarting the count here is what keeps the redraws going; without it the line would be drawn
  // only once per showing.
  rankTimer->setCount(kRankSeconds);
}

// --- Buttons ---

void Page_Battle::onClickRank() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Set before the request, so the choice is in place by the time the rankings open.
  RankLogic::rankOpenTab = 1;
  RankLogic::requestWarRankOpen();
}

void Page_Battle::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("battle_reward", std::nullopt);
}

void Page_Battle::onClickLog() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  WarLogic::reqWarLog();
}

void Page_Battle::onClickCard() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Both values are stored before the page change, so they are in place when the deck page loads.
  MapData::prev_page_key = "battle";
  MapData::pvp_mode = 10;
  GameView::loadPage("card_deploy", true);
}

void Page_Battle::onClickSearch() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The free and the paid refresh send the same request; the countdown is not consulted here.
  WarLogic::reqWarTargetRefresh();
}

void Page_Battle::onClickClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  GameView::loadPage("main", true);
}
