// The auto-repeat popup as shipped in the main scene, opened from the stage
// page against the sample world over real HTTP: its limits and buttons, the
// first start of a run, and the refusals that must leave the run unwritten.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/MapData.h"
#include "campaign/Page_Stage.h"
#include "campaign/Quest2Data.h"
#include "campaign/StageScreens.h"
#include "cards/CardData.h"
#include "engine/core/Scene.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "tests/game/campaign/StageScreenLookup.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using stagelookup::repeatPopup;
using stagelookup::stagePage;

// Each test begins with the stage page open, chapter 1 entered and stage 1 chosen. The run, the
// battle request and the screens keep their state in statics, so TearDown resets them before the
// base class takes its world down.
class AutoRepeatPopupTest : public MainSceneLoopbackTest {
protected:
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // page calls below would run with no working scene.
    if (HasFatalFailure()) return;
    L::procData(
        std::string_view("ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR,deck too small\n"));
    DefenceLogic::reset();
    DefenceStage::reset();
    Quest2Data::mainQuestQcode = 0;
    openDetail();
  }
  void TearDown() override {
    StageScreens::reset();
    InterDefence::reset();
    DefenceLogic::reset();
    DefenceStage::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // Finding the popup's component does not mean it is showing, so its active state is asked as
  // well.
  static bool isOpen() {
    const AutoRepeatPopup* p = repeatPopup();
    return p && p->object()->activeInHierarchy();
  }
  // Layer 1 is looked at before layer 0, so a popup in it counts as the top one. An empty string
  // means that both stacks are empty, and closeAll stops on it.
  static std::string topKey() {
    for (int type : { 1, 0 }) {
      const auto& stack = GameView::popupDataDict[type].stack;
      if (!stack.empty()) return stack.back()->key;
    }
    return {};
  }
  // Each round closes the top popup and lets the frames settle before the stacks are read again.
  // The limit of six rounds keeps a popup that will not close from hanging the test. The key is
  // copied because closing may drop the entry it came from.
  void closeAll() {
    for (int i = 0; i < 6; ++i) {
      std::string key = topKey();
      if (key.empty()) break;
      for (int type : { 1, 0 }) {
        auto& stack = GameView::popupDataDict[type].stack;
        if (!stack.empty() && stack.back()->key == key)
          if (auto* p = stack.back()->go->getComponent<Popup>()) p->closePopup();
      }
      settle();
    }
  }
  void openDetail() {
    GameView::loadPage("stage", true);
    settle();
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
    Page_Stage* p = stagePage();
    ASSERT_NE(p, nullptr);
    p->onClickChap(1);
    // The stage click needs a slot to land on, so the page must first have switched to mode 2 and
    // filled at least one.
    ASSERT_TRUE(frameUntil([p] { return p->mode == 2 && p->stageSlotCount > 0; }, 600));
    frame(30);
    p->onClickStage(1);
    // The tests write costs straight into this model. As this runs within SetUp, a fatal failure
    // here keeps the test body from running.
    ASSERT_NE(Page_Stage::curStageModel, nullptr);
  }
  // Opens the popup from the stage page's button.
  AutoRepeatPopup* openForStage() {
    stagePage()->onClickAutoRepeat();
    settle();
    return repeatPopup();
  }
  static bool interactable(const engine::Handle<engine::Button>& b) {
    return b && b->interactable();
  }
  static std::string text(const engine::Handle<engine::Text>& t) {
    return t ? t->text() : std::string("<none>");
  }
  std::size_t sent(const std::string& action) { return world.server().requestsTo(action).size(); }
  // Looks at the last request of the action and drops everything up to the first '&', so the first
  // parameter is not part of the result. "<not sent>" tells a missing request from one without
  // further parameters.
  std::string query(const std::string& action) {
    const auto all = world.server().requestsTo(action);
    if (all.empty()) return "<not sent>";
    const std::string& t = all.back().target;
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  // The running count is not covered here; a test that cares about it checks autoRepeatCount
  // itself.
  static void expectNoRun() {
    EXPECT_FALSE(DefenceStage::isAutoRepeat);
    EXPECT_FALSE(DefenceStage::isAutoRepeatCancelLose);
    EXPECT_EQ(DefenceStage::autoRepeatMaxCount, 0);
  }
};

TEST_F(AutoRepeatPopupTest, LimitsAndButtonsFollowStockAndCost) {
  struct Case {
    const char* label;
    int type;
    int stock;
    int cost;
    std::vector<int> steps;
    int max;
    int count;
    bool plus;
    bool minus;
  };
  // The maximum is stock divided by cost, rounded down, then capped at 100 for stamina and 10 for
  // keys: 250 / 6 gives 41, and 1000 / 5 gives 200, cut to 100. A cost of 0 gives 0 rather than a
  // division. The count stays between 1 and the maximum: 3 minus 5 ends at 1, and 1 + 5 + 5 ends
  // at 10. With a maximum of 0 the count still reads 1 and both buttons are off.
  const std::vector<Case> cases {
    { "stamina 250, cost 6", 1, 250, 6, {}, 41, 1, true, false },
    { "stamina 1000, cost 5: capped", 1, 1000, 5, {}, 100, 1, true, false },
    { "keys 25, cost 1: capped", 2, 25, 1, {}, 10, 1, true, false },
    { "stamina below the cost", 1, 3, 5, {}, 0, 1, false, false },
    { "cost 0", 1, 50, 0, {}, 0, 1, false, false },
    { "3 then minus 5", 1, 100, 1, { 1, 1, -5 }, 100, 1, true, false },
    { "plus past the maximum", 2, 25, 1, { 5, 5, 5 }, 10, 10, false, true },
    { "plus to one below the maximum", 1, 30, 10, { 1 }, 3, 2, true, true },
  };
  auto player = PlayerData::get();
  for (const Case& c : cases) {
    AutoRepeatPopup* p = nullptr;
    // Stock and cost are set before the popup opens, since nothing here refreshes it afterwards.
    // Type 1 opens from the stage page, type 2 by popup key with the type and the floor as
    // arguments.
    if (c.type == 1) {
      player->ap = c.stock;
      Page_Stage::curStageModel->use_ap = c.cost;
      p = openForStage();
    } else {
      player->infinite_key = c.stock;
      auto floor = std::make_shared<InfiniteInfoModel>();
      floor->use_key = c.cost;
      GameView::loadPopup("autorepeat", GameView::Args { 2, floor });
      settle();
      p = repeatPopup();
    }
    ASSERT_TRUE(isOpen()) << c.label;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->useIcon[0]->activeSelf() == (c.type == 1)) << c.label;
    EXPECT_TRUE(p->useIcon[1]->activeSelf() == (c.type == 2)) << c.label;
    for (int step : c.steps) p->onClickCount(step);
    EXPECT_EQ(p->maxCount, c.max) << c.label;
    EXPECT_EQ(p->currCount, c.count) << c.label;
    EXPECT_EQ(text(p->txtCount), std::to_string(c.count)) << c.label;
    // The price follows the count even when no run is affordable: 3 stamina against a cost of 5
    // still shows 5.
    EXPECT_EQ(text(p->txtUse), std::to_string(c.count * c.cost)) << c.label;
    EXPECT_EQ(interactable(p->plusButton), c.plus) << c.label;
    EXPECT_EQ(interactable(p->minusButton), c.minus) << c.label;
    // Without this the next case would open over a popup that still holds this case's count.
    closeAll();
  }
}

TEST_F(AutoRepeatPopupTest, EveryShowingResetsTheRunAndTheToggle) {
  // Leftovers of an earlier run are written by hand, so that the zeros below can only come from
  // the showing.
  DefenceStage::isAutoRepeat = true;
  DefenceStage::isAutoRepeatCancelLose = true;
  DefenceStage::autoRepeatCount = 2;
  DefenceStage::autoRepeatMaxCount = 5;
  AutoRepeatPopup* p = openForStage();
  ASSERT_NE(p, nullptr);
  expectNoRun();
  EXPECT_EQ(DefenceStage::autoRepeatCount, 0);
  // The toggle changes the popup's own currCancelLose; DefenceStage gets the value only when a run
  // starts.
  p->onClickToggleCancelLose();
  EXPECT_TRUE(p->currCancelLose);
  EXPECT_TRUE(p->autoLoseCancel->activeSelf());
  closeAll();
  p = openForStage();
  EXPECT_FALSE(p->currCancelLose);
  EXPECT_FALSE(p->autoLoseCancel->activeSelf());
}

TEST_F(AutoRepeatPopupTest, StartSendsTheChosenCountAndWritesTheRun) {
  auto player = PlayerData::get();
  player->ap = 100;
  Page_Stage::curStageModel->use_ap = 5;
  Page_Stage::curStageModel->story.clear();
  AutoRepeatPopup* p = openForStage();
  ASSERT_NE(p, nullptr);
  // Two steps up from 1 make 3, well under the limit of 100 / 5 = 20. The same 3 must turn up as
  // repeatCount in the request and as the run's maximum.
  p->onClickCount(1);
  p->onClickCount(1);
  p->onClickToggleCancelLose();
  p->onYes();
  EXPECT_FALSE(isOpen());
  expectNoRun();  // nothing is written before the refresh answers
  // Settling lets two requests answer in turn: the quest refresh first, then the battle start that
  // depends on it.
  settle();
  EXPECT_EQ(sent("quest2/Quest2List"), 1u);
  ASSERT_EQ(sent("defence/doDefence"), 1u);
  EXPECT_EQ(query("defence/doDefence"), "section_id=1&type=1&idx=1&instant=0&repeatCount=3");
  EXPECT_TRUE(DefenceStage::isAutoRepeat);
  EXPECT_TRUE(DefenceStage::isAutoRepeatCancelLose);
  EXPECT_EQ(DefenceStage::autoRepeatMaxCount, 3);
  // Starting does not count as a finished battle, so the count is still 0.
  EXPECT_EQ(DefenceStage::autoRepeatCount, 0);
  EXPECT_EQ(InterDefence::sectionId, 1);
  EXPECT_EQ(InterDefence::stageIdx, 1);
  EXPECT_TRUE(InterDefence::onDefence);
}

TEST_F(AutoRepeatPopupTest, TheWayBackIsTheChapterStageList) {
  AutoRepeatPopup* p = openForStage();
  ASSERT_NE(p, nullptr);
  // With a section the way back is that chapter's stage list, view mode 2; with section 0 it is
  // view mode 1. The stage and the page key are spoiled first, so that values left from before
  // cannot pass.
  for (int section : { 1, 0 }) {
    Page_Stage::curSectionId = section;
    MapData::viewStage = 5;
    MapData::prev_page_key.reset();
    p->setPrevSet();
    EXPECT_EQ(MapData::viewMode, section ? 2 : 1);
    EXPECT_EQ(MapData::viewSection, section);
    EXPECT_EQ(MapData::viewStage, 0);
    EXPECT_EQ(MapData::prev_page_key.value_or(""), "stage");
  }
}

TEST_F(AutoRepeatPopupTest, RefusedStartsLeaveTheRunUnwritten) {
  auto player = PlayerData::get();
  player->ap = 100;
  Page_Stage::curStageModel->use_ap = 5;

  // The deck notice: the popup stays open and nothing is sent.
  player->tutorial = 1;
  stagelookup::useThreeCardDeck();
  // Makes sure that the three-card deck really falls short; otherwise the refusal below would have
  // another cause.
  ASSERT_FALSE(CardData::isAbleStory(4));
  AutoRepeatPopup* p = openForStage();
  p->onClickCount(1);
  p->onYes();
  settle();
  // The notice lies on top while the auto-repeat popup stays open beneath it.
  EXPECT_EQ(topKey(), "Base");
  EXPECT_TRUE(isOpen());
  expectNoRun();
  EXPECT_EQ(sent("quest2/Quest2List"), 0u);
  closeAll();
  // With this back at 0 the same small deck no longer stops a start: the last step below gets as
  // far as the quest refresh.
  player->tutorial = 0;

  // A start already under way: nothing is sent, the popup closes.
  Page_Stage::locked = true;
  p = openForStage();
  p->onYes();
  settle();
  EXPECT_FALSE(isOpen());
  expectNoRun();
  EXPECT_EQ(sent("quest2/Quest2List"), 0u);
  // The test took the lock by hand, so it must give it back, or the next start would be turned
  // away before sending anything.
  Page_Stage::locked = false;

  // A refused quest refresh releases the lock and starts nothing.
  answerWith("quest2/Quest2List", "game/error/code3.xml");
  p = openForStage();
  p->onYes();
  settle();
  closeAll();
  // The count covers the whole test, so 1 also confirms that the two refusals before sent nothing.
  EXPECT_EQ(sent("quest2/Quest2List"), 1u);
  EXPECT_EQ(sent("defence/doDefence"), 0u);
  EXPECT_FALSE(Page_Stage::locked);
  expectNoRun();
}

TEST_F(AutoRepeatPopupTest, InfiniteRunStartsThroughTheModesSlot) {
  auto player = PlayerData::get();
  player->infinite_key = 6;
  auto floor = std::make_shared<InfiniteInfoModel>();
  floor->seq = 7;
  floor->use_key = 2;

  // With nobody to send the start, the lock is released and no run begins.
  AutoRepeatPopup::hooks.startInfiniteFirst = nullptr;
  GameView::loadPopup("autorepeat", GameView::Args { 2, floor });
  settle();
  repeatPopup()->onYes();
  settle();
  EXPECT_FALSE(Page_Stage::locked);
  expectNoRun();

  std::vector<int> started;
  AutoRepeatPopup::hooks.startInfiniteFirst = [&](const std::shared_ptr<InfiniteInfoModel>& f) {
    started.push_back(f ? f->seq : -1);
  };
  // A leftover wave number, which the start must set back to 1.
  WaveLogic::curWave = 4;
  GameView::loadPopup("autorepeat", GameView::Args { 2, floor });
  settle();
  AutoRepeatPopup* p = repeatPopup();
  // 6 keys at 2 each allow 3 runs; one step up from 1 chooses 2, which becomes the run's maximum.
  EXPECT_EQ(p->maxCount, 3);
  p->onClickCount(1);
  p->onYes();
  settle();
  // Comparing the whole list checks that the slot was called exactly once and with this floor; -1
  // would stand for a missing floor.
  EXPECT_EQ(started, std::vector<int> { 7 });
  EXPECT_EQ(WaveLogic::curWave, 1);
  EXPECT_TRUE(DefenceStage::isAutoRepeat);
  EXPECT_EQ(DefenceStage::autoRepeatMaxCount, 2);
  // An infinite run leaves its start to the slot, so the stage battle's request must not go out as
  // well.
  EXPECT_EQ(sent("defence/doDefence"), 0u);
}

TEST_F(AutoRepeatPopupTest, TheInfiniteSceneShipsThePopup) {
  PlayerData::get()->infinite_key = 30;
  SceneControl::loadInfinite();
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scInfinite"; }, 3000));
  settle();
  auto floor = std::make_shared<InfiniteInfoModel>();
  floor->use_key = 3;
  GameView::loadPopup("autorepeat", GameView::Args { 2, floor });
  settle();
  const AutoRepeatPopup* p = repeatPopup();
  ASSERT_NE(p, nullptr);
  // The popup must belong to the infinite scene itself, not be one left over from the main scene.
  EXPECT_EQ(p->object()->scene(), engine::Engine::get().findScene("scInfinite"));
  EXPECT_TRUE(isOpen());
  // 30 keys at 3 each give 10, and a count of 1 costs 3.
  EXPECT_EQ(p->maxCount, 10);
  EXPECT_EQ(text(p->txtUse), "3");
  EXPECT_TRUE(p->useIcon[1]->activeSelf());
}

}  // namespace
