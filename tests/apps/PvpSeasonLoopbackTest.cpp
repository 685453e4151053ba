// The PvP season page booted as the runner boots it, against the sample
// world over loopback: the home page's battle button opens page "battle",
// which asks for the war state and draws it (BP, grade, phase, the two
// opponent cards, the rank line), is laid out at 4:3, 16:9 and 19.5:9, and
// leads by taps to the season's reward list and to the PvP deck; the
// battle log lists the world's battles; a war from an opponent card leaves
// the main scene and comes back to the page, the log opening once; in the
// battle room the season-reward list claims last season's reward once; the
// free refresh is sent at once, and a refresh that is no longer free reads
// as paid, with its price.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RunnerBootTest.h"
#include "apps/client/Hands.h"
#include "battle/DefenceMain.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/MapData.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "social/BattleLogPopup.h"
#include "social/BattleLogSlot.h"
#include "social/BattleMain.h"
#include "social/BattleResultPopup.h"
#include "social/Page_Battle.h"
#include "social/PlayerWar.h"
#include "social/RankRewardItem.h"
#include "social/War.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "social/WarRewardPopup.h"
#include "testing/SampleWorldWar.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"
#include "testing/UiDriver.h"

namespace {

class PvpSeasonLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void afterStep() override { playerOn = !home; }

  void playToHome() {
    player.skipErrand();
    ASSERT_TRUE(frameUntil([this] { return player.reachedHome(); }, 3000)) << trace.str();
    home = true;
    ASSERT_TRUE(frameUntil([] { return quiet(); }, 600));
  }
  static engine::Object* mainObject(const char* path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  // The season page once the war state has drawn it.
  static Page_Battle* drawnPage() {
    engine::Object* o = mainObject("캔버스/page/battle");
    Page_Battle* page = o ? o->getComponent<Page_Battle>() : nullptr;
    return page && o->activeInHierarchy() && page->objMyInfo &&
                   page->objMyInfo->activeInHierarchy() && quiet()
               ? page
               : nullptr;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  // A tap on a list's row, the list dragged first until the row is in view,
  // as a player scrolls; the reason when it could not.
  std::string tapScrolled(const engine::Object* control) {
    if (!control) return "no control";
    Hands hands([](const std::string&) {});
    for (int i = 0; i < 14; ++i) {
      if (testkit::UiDriver::refusal(*control).empty()) return tap(control);
      if (!hands.tapInView(control, "a row")) return hands.why();
      while (Hands::playFrame()) frame();
      for (int k = 0; k < 30; ++k) frame();
    }
    return testkit::UiDriver::refusal(*control);
  }
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "?"; }
  static bool shown(const engine::ObjectHandle& o) { return o.get() && o->activeInHierarchy(); }

  // The season page drawn and idle, or null.
  Page_Battle* waitForPage() {
    if (!frameUntil([] { return drawnPage() != nullptr; }, 1200)) return nullptr;
    for (int i = 0; i < 20; ++i) frame();
    return drawnPage();
  }
  static BattleLogPopup* shownLog() {
    engine::Object* o = topPopup();
    BattleLogPopup* log = o ? o->getComponent<BattleLogPopup>() : nullptr;
    return log && quiet() ? log : nullptr;
  }

  bool home { false };
};

TEST_F(PvpSeasonLoopbackTest, TheBattleButtonOpensTheSeasonPageWhichLeadsOnByTaps) {
  playToHome();
  ASSERT_EQ(tap(mainObject("캔버스/page/main/menu/btnBattle")), "");
  Page_Battle* page = waitForPage();
  ASSERT_NE(page, nullptr) << trace.str();
  EXPECT_EQ(sent("war/WarInfo"), 1);
  EXPECT_EQ(sent("war/WarRecordList"), 0);

  // The season as the sample world keeps it.
  EXPECT_EQ(text(page->textBpCount), "5/10");
  EXPECT_FALSE(text(page->textMyName).empty());
  EXPECT_EQ(text(page->textMyBattleGradeName)
                .rfind(L::get("ID_COMMON_CONST_MSG_BATTLE_GRADE").value_or("?"), 0),
            0u);
  EXPECT_FALSE(text(page->textBattleGroundName).empty());
  EXPECT_FALSE(text(page->textBattlePeriodSe).empty());
  EXPECT_FALSE(text(page->textRank).empty());
  EXPECT_NE(text(page->textDeckName).find("PVP"), std::string::npos);
  EXPECT_TRUE(shown(page->objSlot1));
  EXPECT_FALSE(shown(page->objblank));
  ASSERT_NE(page->targetSlot1.get(), nullptr);
  ASSERT_NE(page->targetSlot1->stat, nullptr);
  EXPECT_EQ(page->targetSlot1->stat->id, WarData::getTargetList().front()->id);
  EXPECT_EQ(audit(), "");

  // The reward list, and back.
  ASSERT_EQ(tap(page->object()->findChild("btnReward")), "");
  ASSERT_TRUE(frameUntil([] { return topPopup() != nullptr && quiet(); }, 300));
  engine::Object* rewards = topPopup();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->name(), "battle_reward");
  EXPECT_EQ(audit(rewards), "");
  GameView::unloadAllPopup(0);
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 300));

  // The PvP deck, which comes back to this page.
  ASSERT_EQ(tap(page->object()->findChild("btnCard")), "");
  ASSERT_TRUE(frameUntil(
      [] {
        engine::Object* deck = mainObject("캔버스/page/card_deploy");
        return deck && deck->activeInHierarchy() && quiet();
      },
      600));
  EXPECT_EQ(MapData::pvp_mode, 10);
  EXPECT_EQ(MapData::prev_page_key, std::optional<std::string>("battle"));
}

TEST_F(PvpSeasonLoopbackTest, TheLogListsTheBattlesAndAWarFromACardComesBackToThePage) {
  playToHome();
  ASSERT_EQ(tap(mainObject("캔버스/page/main/menu/btnBattle")), "");
  Page_Battle* page = waitForPage();
  ASSERT_NE(page, nullptr) << trace.str();

  // The log: a lost defence, a won attack, a side of 2 (a defence).
  ASSERT_EQ(tap(page->object()->findChild("btnLog")), "");
  ASSERT_TRUE(frameUntil([] { return shownLog() != nullptr; }, 300));
  BattleLogPopup* log = shownLog();
  EXPECT_EQ(sent("war/WarRecordList"), 1);
  EXPECT_EQ(log->rewardCount, 3);
  EXPECT_FALSE(log->objBlank->activeSelf());
  const auto row = [&](int n) { return log->curLogItemList[n].get(); };
  const std::string lose = L::get("ID_COMMON_CONST_MSG_BATTLE_LOG_LOSE").value_or("?");
  const std::string def = L::get("ID_COMMON_CONST_MSG_BATTLE_LOG_DEF").value_or("?");
  ASSERT_NE(row(1), nullptr);
  EXPECT_EQ(row(1)->textResult->text(), "<color=#ea4124>" + def + " " + lose + " </color>");
  EXPECT_TRUE(row(1)->imgDefLose->object()->activeSelf());
  EXPECT_FALSE(row(1)->imgAtkLose->object()->activeSelf());
  EXPECT_EQ(row(1)->textName->text(), "Hana");
  ASSERT_NE(row(3), nullptr);
  EXPECT_TRUE(row(3)->imgDefWin->object()->activeSelf());
  EXPECT_EQ(row(3)->textName->text(), "<color=#ff0000>Red</color>");
  EXPECT_FALSE(row(3)->textName->richText());
  // Each row's grade points, and the guild master's flag only on a row
  // with a guild.
  for (int n = 1; n <= 3; ++n) {
    BattleLogSlot* r = row(n);
    ASSERT_TRUE(WarData::logList && WarData::logList->size() >= 3u);
    const auto& record = (*WarData::logList)[static_cast<std::size_t>(n - 1)];
    ASSERT_NE(r->icon1->textExp.get(), nullptr) << n;
    if (!WarData::isMaxGrade(record->oppo_grade)) {
      EXPECT_EQ(r->icon1->textExp->text(),
                std::to_string(record->oppo_exp - WarData::getPrevExp(record->oppo_grade)))
          << n;
    }
    ASSERT_NE(r->imgGuildMasterLocale.get(), nullptr) << n;
    EXPECT_EQ(r->imgGuildMasterLocale->object()->activeSelf(), !record->oppo_guild_name.empty())
        << n;
  }
  EXPECT_EQ(audit(log->object()), "");
  ASSERT_EQ(tap(log->object()->findChild("btnClose")), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // A war from card 1 leaves the main scene.
  ASSERT_EQ(tap(page->objSlot1.get()), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWar") == 1; }, 300));
  ASSERT_TRUE(
      frameUntil([] { return DefenceMain::state == DefenceMain::DefenceState::Result; }, 6000));
  EXPECT_FALSE(SceneControl::isSceneLoaded("scMain"));
  EXPECT_FALSE(SceneControl::isSceneLoaded("scBattleRoom"));
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWarEnd") == 1 && quiet(); }, 600));
  ASSERT_TRUE(frameUntil(
      [] {
        const auto shown = [](const engine::ObjectHandle& o) {
          return o.get() && o->activeInHierarchy();
        };
        return shown(PopupDefenceOver::warWinButton) || shown(PopupDefenceOver::warLoseButtonNew);
      },
      1200));
  engine::Input& input = engine::Input::current();
  input.press(engine::Key::Escape);
  input.release(engine::Key::Escape);

  // Back on the season page in the main scene, the log shown once, with
  // the new battle on top.
  ASSERT_TRUE(frameUntil([] { return shownLog() != nullptr && drawnPage() != nullptr; }, 1500))
      << trace.str();
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FALSE(SceneControl::isSceneLoaded("scBattleRoom"));
  EXPECT_EQ(sent("war/WarRecordList"), 2);
  EXPECT_FALSE(GameView::isOpenLogBattle);
  log = shownLog();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->rewardCount, 4);
  GameView::unloadAllPopup(0);
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  // A later redraw of the page does not open it again.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(sent("war/WarRecordList"), 2);
}

TEST_F(PvpSeasonLoopbackTest, TheRoomsRewardListClaimsLastSeasonOnce) {
  playToHome();
  ASSERT_TRUE(enterBattleRoom());
  engine::Scene* room = engine::Engine::get().findScene("scBattleRoom");
  ASSERT_NE(room, nullptr);
  const auto openList = [&]() -> WarRewardPopup* {
    if (!tap(room->tryFind("캔버스/page/battle_room/menu/btnReward")).empty()) return nullptr;
    if (!frameUntil([] { return topPopup() != nullptr && quiet(); }, 300)) return nullptr;
    return topPopup()->getComponent<WarRewardPopup>();
  };
  WarRewardPopup* list = openList();
  ASSERT_NE(list, nullptr);
  // Twelve brackets in id order; the fifth was reached, not yet claimed.
  ASSERT_EQ(list->curStageItem.size(), 12u);
  RankRewardItem* reached = nullptr;
  for (int k = 0; k < 12; ++k) {
    auto* item = list->curStageItem[k]->getComponent<RankRewardItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->rModel, nullptr);
    EXPECT_EQ(item->rModel->id, k + 1);
    EXPECT_EQ(item->objEnable->activeSelf(), k + 1 == 5) << k;
    if (k + 1 == 5) reached = item;
  }
  EXPECT_TRUE(list->rewardGrade->object()->activeSelf());
  EXPECT_EQ(audit(list->object()), "");

  // Another row's claim takes no tap; the reached row's claims.
  EXPECT_NE(tap(list->curStageItem[0]->findChild("btnReward")).find("not interactable"),
            std::string::npos);
  EXPECT_EQ(sent("war/doGetWarRankReward"), 0);
  const int cashBefore = PlayerData::get()->cash;
  ASSERT_EQ(tapScrolled(reached->object()->findChild("btnReward")), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doGetWarRankReward") == 1 && quiet(); }, 300));
  EXPECT_GT(PlayerData::get()->cash, cashBefore);
  EXPECT_TRUE(reached->objComplete->activeSelf());
  EXPECT_FALSE(reached->objEnable->activeSelf());
  EXPECT_EQ(reached->rewardBtnText->text(),
            L::get("ID_PAGE_INFINITE_MSG_REWARDPOPUP_END").value_or("?"));
  for (int type : { 0, 3 }) GameView::unloadAllPopup(type);
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // Opened again, and again after the war state is asked anew: claimed.
  list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->curStageItem.size(), 12u);
  auto* again = list->curStageItem[4]->getComponent<RankRewardItem>();
  EXPECT_TRUE(again->objComplete->activeSelf());
  EXPECT_NE(testkit::UiDriver::refusal(*again->object()->findChild("btnReward"))
                .find("not interactable"),
            std::string::npos)
      << "a claimed reward takes no tap";
  EXPECT_EQ(sent("war/doGetWarRankReward"), 1);
}

TEST_F(PvpSeasonLoopbackTest, TheSeasonResultShowsTheFirstPhaseOrTheSeasonsEnd) {
  playToHome();
  ASSERT_EQ(tap(mainObject("캔버스/page/main/menu/btnBattle")), "");
  ASSERT_NE(waitForPage(), nullptr) << trace.str();
  ASSERT_NE(WarData::war, nullptr);
  ASSERT_NE(WarData::player_war, nullptr);
  const auto open = [&]() -> BattleResultPopup* {
    if (!GameView::loadPopupSimple("battle_result", GameView::Args { 2, 5 })) return nullptr;
    if (!frameUntil([] { return topPopup() != nullptr && quiet(); }, 300)) return nullptr;
    return topPopup()->getComponent<BattleResultPopup>();
  };
  const auto grade = [](int g) { return std::to_string(g); };
  for (int state : { 1, 2, 4, 3 }) {
    WarData::war->state = state;
    BattleResultPopup* result = open();
    ASSERT_NE(result, nullptr) << state;
    const PlayerWar& war = *WarData::player_war;
    if (state == 3) {
      EXPECT_EQ(result->title->text(), L::get("ID_COMMON_CONST_MSG_PRE_RESULT").value_or("?"));
      EXPECT_EQ(result->textDesc->text(),
                L::get("ID_COMMON_CONST_MSG_PRE_DETAIL", { grade(war.grade1) }).value_or("?"));
      EXPECT_TRUE(result->objNext->activeSelf());
      EXPECT_FALSE(result->objSlot->activeSelf());
      EXPECT_EQ(result->textNext->text(),
                L::get("ID_COMMON_CONST_MSG_PRE_RESULT_DETAIL", { "5" }).value_or("?"));
      EXPECT_EQ(result->textNameSe->text(), "");
    } else {
      EXPECT_EQ(result->title->text(), L::get("ID_COMMON_CONST_MSG_AFTER_RESULT").value_or("?"))
          << state;
      EXPECT_EQ(result->textDesc->text(),
                L::get("ID_COMMON_CONST_MSG_AFTER_DETAIL", { grade(war.grade2) }).value_or("?"));
      EXPECT_TRUE(result->objSlot->activeSelf());
      EXPECT_FALSE(result->objNext->activeSelf());
      EXPECT_EQ(result->textNameSe->text(), "<color=#fff600>x5</color>");
    }
    EXPECT_TRUE(result->imgCard->object()->activeSelf());
    EXPECT_TRUE(result->icon1->object()->activeSelf());
    EXPECT_EQ(audit(result->object()), "") << state;
    ASSERT_EQ(tap(result->object()->findChild("btnClose")), "");
    ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  }
  // Without a season row the emblem is hidden and the rest still shows.
  WarData::player_war.reset();
  BattleResultPopup* bare = open();
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->icon1->object()->activeSelf());
  EXPECT_FALSE(bare->title->text().empty());
}

TEST_F(PvpSeasonLoopbackTest, TheFreeRefreshGoesAtOnceAndAPaidOneReadsAsPaid) {
  playToHome();
  // The world's first free refresh comes an hour after its start: the
  // countdown has run out.
  world.war().endFreeRefreshCountdown();
  ASSERT_EQ(tap(mainObject("캔버스/page/main/menu/btnBattle")), "");
  Page_Battle* page = waitForPage();
  ASSERT_NE(page, nullptr) << trace.str();
  // The BP count stands in its box.
  ASSERT_NE(page->textBpCount.get(), nullptr);
  EXPECT_EQ(page->textBpCount->object()->parent()->name(), "imgBp");
  EXPECT_EQ(text(page->textBpCount), "5/10");
  // The countdown over: free.
  EXPECT_TRUE(shown(page->textBtnRefreshTotal));
  EXPECT_FALSE(shown(page->textBtnRefreshIns));
  EXPECT_FALSE(shown(page->imgRefreshBtn));
  EXPECT_EQ(text(page->textUseSearch), "");

  // The answer of a world that keeps the next free refresh half an hour on.
  const long long serverNow = -static_cast<long long>(ClientTime::getRemainTime(0));
  const auto tag = [](const char* name, long long v) { return testkit::tagXml(name, v); };
  const std::string row = "<player_war><warkey>2</warkey>" + tag("status", 1) +
                          tag("grade1", 3) + tag("point1", 150) + tag("bp", 5) +
                          tag("max_bp", 10) + tag("refresh_at", serverNow + 1800) +
                          tag("refresh_count", 1) + "</player_war>";
  world.server().setAnswer("war/doRefreshOppo",
                           testkit::StandInAnswer::xml(testkit::answerXml(row)));
  ASSERT_EQ(tap(page->object()->findChild("btnSearch")), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doRefreshOppo") == 1 && quiet(); }, 300));
  EXPECT_EQ(world.server().requestsTo("war/doRefreshOppo").front().param("cost"),
            std::optional<std::string>(std::to_string(testkit::SampleWar::kRefreshPrice)));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(topPopup()) << "no question on this page";
  EXPECT_FALSE(shown(page->textBtnRefreshTotal));
  EXPECT_TRUE(shown(page->textBtnRefreshIns));
  EXPECT_TRUE(shown(page->imgRefreshBtn));
  EXPECT_EQ(text(page->textUseSearch), std::to_string(WarLogic::calcRefreshCost()));
  EXPECT_EQ(text(page->textUseSearch), std::to_string(2 * testkit::SampleWar::kRefreshPrice));
  EXPECT_NE(text(page->textRefresh), "00:00:00");
  world.server().clearAnswer("war/doRefreshOppo");
}

}  // namespace
