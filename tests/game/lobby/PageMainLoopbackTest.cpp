// The shipped home page over real HTTP against the sample world: a new
// player's first showing slides the lobby character out and opens the
// tutorial step popup; the first showing after a first login with the
// tutorial done loads the quest list, then asks for today's attendance once
// and opens "attendance" on its first tab; a later redraw asks for the
// attendance data only.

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
#include "tests/game/shell/MainSceneLoopbackTest.h"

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

}  // namespace
