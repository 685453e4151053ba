// The home page's quest labels, package flags, lobby character and icon
// drawer as a returning player meets them after the login, in the client
// booted as the runner boots it (RunnerBootTest), against the sample
// world's quests, catalogue, lords and attendance.

#include <gtest/gtest.h>

#include <string>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/Page_Main.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/IapLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class HomeWidgetsLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  // The scripted player stops at the home page; the test's taps go on.
  void afterStep() override { playerOn = !home; }

  Page_Main* playToHome() {
    player.skipErrand();
    if (!frameUntil([this] { return player.reachedHome(); }, 3000)) return nullptr;
    home = true;
    frameUntil([] { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }, 600);
    for (int i = 0; i < 30; ++i) frame();
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* page = scene ? scene->tryFind("캔버스/page/main") : nullptr;
    return page && page->activeInHierarchy() ? page->getComponent<Page_Main>() : nullptr;
  }
  bool tap(const engine::ObjectHandle& control) {
    if (!control) return false;
    const bool tapped = ui.tap(*control.get());
    if (!tapped) ADD_FAILURE() << ui.lastError();
    return tapped;
  }
  static std::string progress(int done, int total) {
    return " <color=#ffefdd>" + std::to_string(done) + "/" + std::to_string(total) + "</color>";
  }
  static std::string text(const char* key) { return L::get(key).value_or(""); }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
  bool home { false };
};

// Daily quests 301 (claimable), 302, the war's 303 and the tower's 304, weekly 601, main
// group 5: each label counts its finished quests; a claim through the
// world counts one more on the next list.
TEST_F(HomeWidgetsLoopbackTest, QuestLabelsCountTheFinishedQuestsOfEachList) {
  Page_Main* page = playToHome();
  ASSERT_NE(page, nullptr) << trace.str();
  EXPECT_EQ(page->txt_daily_quest->text(),
            text("ID_PAGE_MAIN_MSG_BTN_DAILY_QUEST") + progress(0, 4));
  EXPECT_EQ(page->txt_weekly_quest->text(),
            text("ID_PAGE_MAIN_MSG_BTN_WEEKLY_QUEST") + progress(0, 1));
  const auto group = Quest2Data::getModelOne(5);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(page->txt_main_quest->text(), group->GetGroupName() + progress(0, 1));
  EXPECT_FALSE(page->cover_daily_quest->activeSelf());
  EXPECT_FALSE(page->cover_weekly_quest->activeSelf());
  EXPECT_TRUE(page->imgNewQuestDaily->activeSelf());

  std::shared_ptr<Quest2> claimable;
  for (const auto& q : Quest2Data::getQuestList(1))
    if (q && q->qcode == 301) claimable = q;
  ASSERT_NE(claimable, nullptr);
  QuestLogic2::doCompleteQuest2(claimable, {});
  ASSERT_TRUE(frameUntil(
      [&] {
        return page->txt_daily_quest->text() ==
               text("ID_PAGE_MAIN_MSG_BTN_DAILY_QUEST") + progress(1, 4);
      },
      600))
      << page->txt_daily_quest->text();
}

// The login's catalogue: every offer is new until its key is stored; the
// first pass is claimable, the second not; a level package is claimable
// from the first row not collected that the player's level reaches.
TEST_F(HomeWidgetsLoopbackTest, PackageFlagsFollowTheStoredKeysPassesAndLevelRows) {
  Page_Main* page = playToHome();
  ASSERT_NE(page, nullptr) << trace.str();
  ASSERT_TRUE(IapLogic::packageList && !IapLogic::packageList->empty());
  for (const auto& offer : *IapLogic::packageList) EXPECT_EQ(offer->isNew, 1) << offer->code;

  engine::KeyValueStore::current().setInt("package_new_kr.pack4", 1);
  auto p = PlayerData::get();
  p->premium = 1;
  p->premiumPoss = 1;
  p->premium2 = 1;
  p->premiumPoss2 = 0;
  p->level_reward = 1;
  struct Case {
    int level;
    int levelPackage;
  };
  // Rows: level 10, 20, 21, 40, 41, 5, 25 in list order.
  for (const Case c : { Case { 12, 1 }, Case { 7, 1 }, Case { 3, 0 } }) {
    p->level = c.level;
    GameView::onCallbackPackageStatus();
    for (const auto& offer : *IapLogic::packageList) {
      EXPECT_EQ(offer->isNew, offer->code == "kr.pack4" ? 0 : 1) << offer->code;
      if (offer->key == "premium1") {
        EXPECT_EQ(offer->isGet, 1);
      }
      if (offer->key == "premium2") {
        EXPECT_EQ(offer->isGet, 0);
      }
      if (offer->type == 12) {
        EXPECT_EQ(offer->isGet, c.levelPackage) << "level " << c.level;
      }
    }
  }
}

// The selected lord's card (1001) speaks its lobby line when tapped; a
// second tap waits for the line's animation to end, which closes the
// bubble.
TEST_F(HomeWidgetsLoopbackTest, TappingTheLobbyCharacterSpeaksOneLineAtATime) {
  Page_Main* page = playToHome();
  ASSERT_NE(page, nullptr) << trace.str();
  ASSERT_FALSE(page->objDialog->activeSelf());
  ASSERT_TRUE(tap(page->charView));
  EXPECT_TRUE(page->objDialog->activeSelf());
  EXPECT_EQ(page->textDialog->text(),
            L::get("ID_SCRIPT_1001_MAIN").value_or("ID_SCRIPT_1001_MAIN"));
  EXPECT_FALSE(page->can_click_charView);
  const std::string state = page->curCharViewState;
  EXPECT_FALSE(state.empty());
  auto* view = page->charView->getComponent<engine::SkeletonComponent>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isValid());
  EXPECT_EQ(state, "rel_happy");
  ASSERT_NE(view->state().current(0), nullptr);
  EXPECT_EQ(view->state().current(0)->animationName(), "rel_happy");

  page->textDialog->setText("");
  ASSERT_TRUE(tap(page->charView));
  EXPECT_EQ(page->textDialog->text(), "");
  ASSERT_TRUE(frameUntil([&] { return page->can_click_charView; }, 600));
  EXPECT_FALSE(page->objDialog->activeSelf());
}

// The drawer opens and closes by its two buttons, sliding for a second;
// the event attendance button shows only for a record with an event
// track; each show of the page closes it at once.
TEST_F(HomeWidgetsLoopbackTest, TheDrawerSlidesOpenAndClosedByItsButtons) {
  Page_Main* page = playToHome();
  ASSERT_NE(page, nullptr) << trace.str();
  engine::Object* drawer = page->objMidIcons.get();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->localPosition(), page->objMidIconsClose);
  EXPECT_TRUE(page->btnMidIconsOpen->activeSelf());
  EXPECT_FALSE(page->btnMidIconsClose->activeSelf());

  ASSERT_TRUE(tap(page->btnMidIconsOpen));
  EXPECT_FALSE(page->btnMidIconsOpen->activeSelf());
  EXPECT_TRUE(page->btnMidIconsClose->activeSelf());
  const auto record = AttendanceLogic::getPlayerAttendance();
  EXPECT_EQ(page->btn_event_attendance->activeSelf(), record && record->btype_id >= 1);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NE(drawer->localPosition(), page->objMidIconsOpen) << "still sliding";
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(drawer->localPosition(), page->objMidIconsOpen);

  ASSERT_TRUE(tap(page->btnMidIconsClose));
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(drawer->localPosition(), page->objMidIconsClose);
  EXPECT_TRUE(page->btnMidIconsOpen->activeSelf());

  ASSERT_TRUE(tap(page->btnMidIconsOpen));
  for (int i = 0; i < 70; ++i) frame();
  page->object()->setActive(false);
  page->object()->setActive(true);
  EXPECT_EQ(drawer->localPosition(), page->objMidIconsClose);
  EXPECT_TRUE(page->btnMidIconsOpen->activeSelf());
}

}  // namespace
