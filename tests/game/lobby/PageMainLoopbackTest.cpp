// The shipped home page over real HTTP against the sample world: a new
// player's first showing slides the lobby character out and opens the
// tutorial step popup; the first showing after a first login with the
// tutorial done loads the quest list, then asks for today's attendance once
// and opens "attendance" on its first tab; a later redraw asks for the
// attendance data only. A player past the tutorial who goes on with the
// hero quest line (the sample world's variant) opens the line's step popup
// by the home page's tutorial button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/core/Scene.h"
#include "lobby/Page_Main.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "story/TutoPopup.h"
#include "story/TutoSlot.h"
#include "story/TutorialScript.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "testing/UiDriver.h"

namespace {

class PageMainLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool leavesTutorial() const override { return false; }
  static Page_Main* page() {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/main") : nullptr;
    return o ? o->getComponent<Page_Main>() : nullptr;
  }
  static const GameView::ViewData* open(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      for (const auto& v : layer.stack)
        if (v->key == key) return v.get();
    return nullptr;
  }
  std::vector<std::string> actions() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requests())
      if (r.action == "quest2/Quest2List" || r.action.rfind("player/doAttendance", 0) == 0)
        out.push_back(r.action);
    return out;
  }
};

TEST_F(PageMainLoopbackTest, ANewPlayersHomeSlidesTheCharacterOutIntoTheTutorialStep) {
  Page_Main* home = page();
  ASSERT_NE(home, nullptr);
  ASSERT_LT(PlayerData::get()->tutorial, 1);
  ASSERT_TRUE(frameUntil([] { return open("new_tuto") != nullptr; }, 600));
  const auto* step = open("new_tuto");
  ASSERT_TRUE(step->data && step->data->size() == 1u);
  EXPECT_LE(home->mainCharRect->anchoredPosition().x,
            Page_Main::kCharX - Page_Main::kSlideDistance);
  EXPECT_TRUE(Quest2Data::doTutoIng);
}

TEST_F(PageMainLoopbackTest, AFirstLoginsHomeAsksForTodaysAttendanceOnceThenDataOnly) {
  Page_Main* home = page();
  ASSERT_NE(home, nullptr);
  // The new player's step popup first; then back from another page, as
  // after the first login of a player past the tutorial, the quest list not
  // loaded yet.
  quietHome();
  ASSERT_EQ(open("new_tuto"), nullptr);
  GameView::loadPage("collection", false);
  settle();
  // The world's tutorial finished, as a returning player's is.
  for (const auto& [action, param] :
       { std::pair { "quest2/doComplete", std::pair { "qcode", "101" } },
         std::pair { "quest2/doCompleteGroup", std::pair { "group_id", "1" } } }) {
    bool answered = false;
    Comm::request(action, Comm::makeParam({ param.first, param.second }),
                  [&](Response&) { answered = true; });
    ASSERT_TRUE(frameUntil([&] { return answered; }));
  }
  ASSERT_EQ(world.tutorialProgress(), 2);
  bool listed = false;
  QuestLogic2::doGetQuest2List([&] { listed = true; });
  ASSERT_TRUE(frameUntil([&] { return listed; }));
  PlayerData::get()->tutorial = 1;
  Game::first_login = true;
  Quest2Data::firstQuestChk = false;
  world.server().clearRequests();
  GameView::loadPage("main", false);
  ASSERT_TRUE(frameUntil([] { return open("attendance") != nullptr; }, 600));
  settle();
  // The full request once, after the quest list; the redraws its answer
  // causes ask for the data only.
  const auto sent = actions();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "quest2/Quest2List");
  EXPECT_EQ(sent[1], "player/doAttendance");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "player/doAttendance"), 1);
  const auto* attendance = open("attendance");
  ASSERT_TRUE(attendance->data && attendance->data->size() == 1u);
  EXPECT_EQ(std::any_cast<int>(attendance->data->front()), 1);

  // A later change of the player redraws the page: data only.
  world.server().clearRequests();
  PlayerData::set(PlayerData::get(), false);
  settle();
  EXPECT_EQ(actions(), std::vector<std::string> { "player/doAttendanceDataOnly" });
  EXPECT_TRUE(home->callAttendance);
}

// The variant's player: past the tutorial, an achievement of group 2
// finished, the hero line's second step of three running; the world's text
// table read.
class HeroLineLoopbackTest : public PageMainLoopbackTest {
protected:
  void SetUp() override {
    world.takeVariantState();
    PageMainLoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(readSampleTexts());
  }
  void TearDown() override {
    L::reset();
    PageMainLoopbackTest::TearDown();
  }
  bool pastTutorial() const override { return true; }
  static TutoPopup* stepPopup() {
    const auto* view = open("new_tuto");
    engine::Object* go = view ? view->go.get() : nullptr;
    return go && go->activeInHierarchy() ? go->getComponent<TutoPopup>() : nullptr;
  }
  static TutorialScript* overlay() {
    return dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  }
  // Taps the object at its centre, as a finger does; false when a finger
  // could not.
  bool tap(const engine::Object& o) {
    const auto at = testkit::UiDriver::tapPoint(o);
    if (!at) return false;
    testkit::UiDriver::pressAt(*at);
    frame(2);
    return true;
  }
  // Each step card's name, description and look: "done", "current" (its
  // go button takes taps) or "locked".
  static std::vector<std::string> cards(TutoPopup& p) {
    std::vector<std::string> out;
    for (int k = 1; k <= p.questCount; ++k) {
      const TutoSlot* card = p.curTutorialListItem[k].get();
      if (!card) continue;
      const char* look = card->objCover.get()->activeSelf()          ? "done"
                         : card->btnGo.get()->isInteractable()        ? "current"
                         : card->reward_cover.get()->activeSelf()     ? "locked"
                                                                     : "?";
      out.push_back(card->textName->text() + " | " + card->textDetail->text() + " | " + look);
    }
    return out;
  }
};

TEST_F(HeroLineLoopbackTest, TheTutorialButtonOpensTheHeroStepAndAReachedStepIsClaimed) {
  Page_Main* home = page();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(frameUntil(
      [] { return Quest2Data::mainQuestQcode == testkit::SampleWorld::kHeroStep; }, 600));
  settle();
  // A running step leads into nothing by itself.
  ASSERT_EQ(stepPopup(), nullptr);
  engine::Object* button = engine::Engine::get().tryFind("/캔버스/page/main/side/btnTutorial");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(tap(*button));
  // The character slides off, then the popup opens.
  frame(10);
  EXPECT_LT(home->mainCharRect->anchoredPosition().x, Page_Main::kCharX);
  EXPECT_EQ(stepPopup(), nullptr);
  ASSERT_TRUE(frameUntil([] { return stepPopup() != nullptr; }, 300));
  settle();
  TutoPopup* p = stepPopup();
  ASSERT_TRUE(p->curQuest);
  EXPECT_EQ(p->curQuest->qcode, testkit::SampleWorld::kHeroStep);
  EXPECT_EQ(p->textTitle->text(), "영웅의 길");
  EXPECT_EQ(p->textlastCount->text(), "(1/3)");
  EXPECT_EQ(p->txt_reward->text(), "보석\nx 50");
  EXPECT_EQ(cards(*p), (std::vector<std::string> {
                           "영웅의 첫걸음 | 1-1 스테이지를 클리어하세요. | done",
                           "이름난 영웅 | 레벨 10을 달성하세요. | current",
                           "전설의 영웅 | 레벨 20을 달성하세요. | locked" }));
  // The line's steps have no speech: the overlay ends at once, claims
  // nothing for a running step and brings the character back.
  ASSERT_TRUE(frameUntil([] { return overlay() && !overlay()->playing; }, 120));
  EXPECT_EQ(home->mainCharRect->anchoredPosition().x, Page_Main::kCharX);
  EXPECT_TRUE(world.server().requestsTo("quest2/doComplete").empty());
  // The cards stand side by side, each control where a finger takes it.
  EXPECT_EQ(auditEveryDevice(p->object()), "");
  ASSERT_TRUE(tap(*p->object()->tryFind("btnClose")));
  ASSERT_TRUE(frameUntil([] { return stepPopup() == nullptr; }, 120));

  // At the step's level the list brings it claimable: the home page opens
  // its popup by itself, whose claim the world answers with the next step.
  world.levelPlayer(10);
  QuestLogic2::doGetQuest2List([] {});
  ASSERT_TRUE(frameUntil([] { return stepPopup() != nullptr; }, 600));
  ASSERT_TRUE(frameUntil(
      [this] {
        if (const auto* got = open("rewardget"); got && got->go && got->go->activeInHierarchy())
          if (engine::Object* ok = got->go->tryFind("btnOk")) tap(*ok);
        return world.heroProgress() == 3 && Quest2Data::mainQuestQcode == 703 &&
               stepPopup() && stepPopup()->curQuest && stepPopup()->curQuest->qcode == 703;
      },
      900));
  settle();
  p = stepPopup();
  EXPECT_EQ(world.server().requestsTo("quest2/doComplete").size(), 1u);
  EXPECT_EQ(p->textlastCount->text(), "(2/3)");
  ASSERT_TRUE(frameUntil([&] { return cards(*p).back().ends_with("current"); }, 300));
  EXPECT_EQ(cards(*p)[1], "이름난 영웅 | 레벨 10을 달성하세요. | done");
}

}  // namespace
