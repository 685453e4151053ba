// The expedition page as a player meets it: every part installed, the
// shipped scenes and a login against the sample world; "scSearch" entered
// through the scene controller as the mode hub enters it, then only taps:
// a slot's detail, recruit all, start; the world's clock past slot 1's
// end with one check for it; the collection with its boxes, OK, and back
// to "scMain". The two dia prices the page draws against what the world
// takes. And the three views laid out at 4:3, 16:9 and 19.5:9.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/expedition/SearchPage.h"
#include "modes/expedition/SearchRewardBox.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Loading.h"
#include "shell/SceneControl.h"
#include "testing/FrameStepper.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleWorld;

const std::string kPage = "캔버스/page/search";

class SearchPageLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  int sentTo(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  static const PlayerSearchNew& record() { return *NewSearchData::playerSearch; }

  SearchPage* enter() {
    SceneControl::loadSearchScene();
    if (!frameUntil([] { return SceneControl::getCurSceneName() == "scSearch"; }, 600))
      return nullptr;
    settle();
    frame(5);
    return SearchPage::instance;
  }
  bool click(const std::string& path) { return ui.click(kPage + "/" + path); }
  bool active(const std::string& path) { return ui.isActive(kPage + "/" + path).value_or(false); }
  std::string text(const std::string& path) { return ui.text(kPage + "/" + path).value_or("?"); }
  // The shared question on top, answered yes.
  bool answerYes() {
    frame(2);
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == "Decision")
        if (engine::Object* go = layer.stack.back()->go.get())
          if (engine::Object* button = go->tryFind("btnOk")) {
            const bool ok = ui.tap(*button);
            settle();
            return ok;
          }
    return false;
  }


  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(SearchPageLoopbackTest, ASlotRecruitAllStartThenCollectTheBoxesAndGoHome) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(NewSearchData::playerSearch);
  EXPECT_TRUE(active("goMid1"));
  EXPECT_TRUE(NewSearchData::isSearchPageLobby);
  EXPECT_EQ(text("goMid1/btnRefresh/txtCash"),
            std::to_string(SearchPage::refreshPrice(record().refresh_count)));
  // Slot 1 searches map 3: its leading card runs on that frame; slot 2 is
  // complete; the idle slots show their maps' pictures.
  EXPECT_TRUE(active("goMid1/imgReward/mapFrame3/spine3"));
  EXPECT_EQ(text("goMid1/listMap/map1/txtProgress").size(), 8u);

  // Slot 3's detail: the help layer opens the first time, recruit all fills
  // the places, a second press at once does nothing, the lock runs out.
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  EXPECT_TRUE(active("goMid2"));
  EXPECT_EQ(page->curMapNum, 3);
  EXPECT_FALSE(NewSearchData::isSearchPageLobby);
  EXPECT_TRUE(active("go_tutorial_layer"));
  ASSERT_TRUE(click("go_tutorial_layer/btnClose")) << ui.lastError();
  EXPECT_FALSE(ui.isInteractable(kPage + "/goMid2/btnStart").value_or(true));
  // The duration: index 2 reads 4 hours.
  ASSERT_TRUE(click("goMid2/btnTime")) << ui.lastError();
  ASSERT_TRUE(click("goMid2/popupTime/btnTime2")) << ui.lastError();
  EXPECT_FALSE(active("goMid2/popupTime"));
  EXPECT_EQ(page->curTimeIdx, 2);
  EXPECT_EQ(text("goMid2/btnTime/Text"),
            L::get("ID_PAGE_SEARCH_NEW_MSG_TIME_COND", { "4" }).value_or(""));
  ASSERT_TRUE(click("goMid2/btnRecruit")) << ui.lastError();
  const auto chosen = page->arrTempArmySlot;
  EXPECT_GT(chosen[0], 0);
  EXPECT_TRUE(page->lock_set_army_all);
  EXPECT_FALSE(click("goMid2/btnRecruit")) << "locked";
  frame(30);
  EXPECT_TRUE(page->lock_set_army_all) << "0.5 s of 0.7";
  frame(15);
  EXPECT_FALSE(page->lock_set_army_all);
  EXPECT_TRUE(ui.isInteractable(kPage + "/goMid2/btnStart").value_or(false));
  EXPECT_EQ(page->arrTempArmySlot, chosen);

  // Start: the army data goes as the four places, the slot number as mapId.
  world.server().clearRequests();
  ASSERT_TRUE(click("goMid2/btnStart")) << ui.lastError();
  settle();
  ASSERT_EQ(sentTo("search/doStartSearchNew"), 1);
  const auto params = world.server().requestsTo("search/doStartSearchNew")[0].params;
  const auto param = [&](const std::string& key) {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return std::string("?");
  };
  EXPECT_EQ(param("mapId"), "3");
  EXPECT_EQ(param("data"), SearchPage::armyData(chosen));
  EXPECT_EQ(record().getMapStatus(3), 1);
  EXPECT_EQ(record().getArmyData(3), SearchPage::armyData(chosen));
  EXPECT_TRUE(active("goMid1"));
  // Three busy slots (two searching, one complete) cover the idle ones.
  for (const char* idle : { "goMid1/listMap/map4", "goMid1/listMap/map5" }) {
    EXPECT_TRUE(active(std::string(idle) + "/cover")) << idle;
    EXPECT_FALSE(click(idle)) << idle;
  }
  EXPECT_FALSE(active("goMid1/listMap/map1/cover"));

  // Past slot 1's end: the countdown reaches 0, one check for the slot
  // however many ticks draw it, and the answer redraws it complete.
  world.search().advanceClock(SampleWorld::kSearchEndSeconds + 5);
  world.server().clearRequests();
  NewSearchData::remainTimer1.setCount(1);
  ASSERT_TRUE(frameUntil([] { return record().getMapStatus(1) == 2; }, 600));
  settle();
  EXPECT_EQ(sentTo("search/doCheckCompleteSearch"), 1);
  EXPECT_EQ(text("goMid1/listMap/map1/txtProgress"), "00:00:00");

  // Collect: boxes open one after another, OK once the last shows.
  ASSERT_TRUE(click("goMid1/listMap/map1")) << ui.lastError();
  EXPECT_TRUE(active("goMid2/btnReward"));
  ASSERT_TRUE(click("goMid2/btnReward")) << ui.lastError();
  settle();
  EXPECT_TRUE(active("goMidResult"));
  EXPECT_TRUE(active("goMid1"));
  EXPECT_EQ(page->list_reward_box.size(), 2u);
  EXPECT_EQ(record().getMapStatus(1), 0);
  EXPECT_FALSE(click("goMidResult/btnOk")) << "before the last box";
  ASSERT_TRUE(frameUntil([&] { return page->isAllRewardOpen; }, 300));
  ASSERT_TRUE(click("goMidResult/btnOk")) << ui.lastError();
  EXPECT_FALSE(active("goMidResult"));
  frame(2);
  EXPECT_TRUE(page->list_reward_box.empty());

  // Back from the list leaves the scene.
  ASSERT_TRUE(click("btnBack")) << ui.lastError();
  EXPECT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }, 600));
}

TEST_F(SearchPageLoopbackTest, TheKindPanelOutlivesItsOwnReleaseAndBadResultsStayBounded) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  page->closeTutorialLayer();
  // The release of the tap that opens the panel leaves it open; the next
  // release anywhere closes it and restores the kind's colour.
  ASSERT_TRUE(click("goMid2/mapInfo/bgMid/reward3")) << ui.lastError();
  frame(2);
  EXPECT_TRUE(active("goMid2/popupReward"));
  EXPECT_TRUE(active("goMid2/mapInfo/bgMid/reward3/cover"));
  EXPECT_EQ(text("goMid2/popupReward/txtReward2").find("$0"), std::string::npos);
  ui.clickAt({ 20, 20 });
  frame(2);
  EXPECT_FALSE(active("goMid2/popupReward"));
  EXPECT_FALSE(active("goMid2/mapInfo/bgMid/reward3/cover"));

  // A card in the army data that the player lacks: its place hidden, the
  // map's frame without a figure, nothing else lost.
  NewSearchData::playerSearch->map1_army_data = "999999,0,0,0";
  page->build();
  EXPECT_FALSE(active("goMid1/imgReward/mapFrame3/spine3"));
  page->onClickSlot(1);
  EXPECT_FALSE(active("goMid2/armySet/armySlot1"));
  EXPECT_TRUE(active("goMid2/btnRemainTime"));
  // The duration index survives a change of slot.
  page->setTimeIdx(3);
  page->onClickSlot(3);
  EXPECT_EQ(page->curTimeIdx, 3);
  EXPECT_TRUE(active("goMid2/armySet/armySlot1"));

  // Boxes 1, 1, 3 open one after another at REWARD_TIME steps.
  page->build();
  page->buildResult("s0*100,s0*200,s0*300", "1,1,3");
  ASSERT_EQ(page->list_reward_box.size(), 3u);
  const float step = page->list_reward_box[0].get()->REWARD_TIME;
  EXPECT_EQ(page->list_reward_box[2].get()->object()->name(), "box3");
  EXPECT_EQ(page->list_reward_box[0].get()->object()->name(), "box1");
  const int frames = static_cast<int>(step * 60.0f) + 1;
  EXPECT_TRUE(page->list_reward_box[0].get()->opening());
  EXPECT_FALSE(page->list_reward_box[1].get()->opening());
  frame(frames);
  EXPECT_TRUE(page->list_reward_box[1].get()->opening());
  frame(frames);
  EXPECT_TRUE(page->list_reward_box[2].get()->opening());
  EXPECT_FALSE(page->isAllRewardOpen);
  EXPECT_FALSE(ui.isInteractable(kPage + "/goMidResult/btnOk").value_or(true));
  frame(frames);
  EXPECT_TRUE(page->isAllRewardOpen);
  EXPECT_TRUE(ui.isInteractable(kPage + "/goMidResult/btnOk").value_or(false));
  ASSERT_TRUE(click("goMidResult/btnOk")) << ui.lastError();

  // Entries that do not parse are left out with their box numbers; a box
  // number missing, out of range or no number takes the first template; a
  // collection with nothing shown can be closed at once.
  page->buildResult("s0*100,,-,s0*x,s0*200,s0*300,s0*400", "2,1,1,9,x");
  ASSERT_EQ(page->list_reward_box.size(), 4u);
  EXPECT_EQ(page->list_reward_box[0].get()->object()->name(), "box2");
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_EQ(page->list_reward_box[i].get()->object()->name(), "box1") << i;
  EXPECT_EQ(page->listRewardItem[1]->amount, 200);
  ASSERT_TRUE(frameUntil([&] { return page->isAllRewardOpen; }, 600));
  page->onClickOk();
  page->buildResult("", "");
  EXPECT_TRUE(page->list_reward_box.empty());
  EXPECT_TRUE(page->isAllRewardOpen);
  ASSERT_TRUE(click("goMidResult/btnOk")) << ui.lastError();
  EXPECT_FALSE(active("goMidResult"));
}

TEST_F(SearchPageLoopbackTest, TheThreeViewsAreLaidOutAtThreeAspectRatios) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  engine::Object* root = page->object();
  EXPECT_EQ(auditEveryDevice(root), "") << "the map list";
  ASSERT_TRUE(click("goMid1/listMap/map1")) << ui.lastError();
  page->closeTutorialLayer();
  frame(2);
  EXPECT_EQ(auditEveryDevice(root), "") << "the detail of a searching slot";
  ASSERT_TRUE(click("btnBack")) << ui.lastError();
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  frame(2);
  EXPECT_EQ(auditEveryDevice(root), "") << "the detail of an idle slot";
  page->build();
  page->buildResult("s0*100,s0*200,s0*300", "1,1,3");
  ASSERT_TRUE(frameUntil([&] { return page->isAllRewardOpen; }, 300));
  // The result stands over the list and takes its taps.
  EXPECT_EQ(auditEveryDevice(page->goMidResult.get()), "") << "the result";
}

}  // namespace

namespace {

class SearchPageActionsTest : public SearchPageLoopbackTest {
protected:
  // The shared question on top, answered by its yes or no button.
  bool answer(bool yes) {
    frame(2);
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == "Decision")
        if (engine::Object* go = layer.stack.back()->go.get())
          if (engine::Object* button = go->tryFind(yes ? "btnOk" : "btnNo")) {
            const bool ok = ui.tap(*button);
            settle();
            return ok;
          }
    return false;
  }
  static int overlay() { return GameView::loadingObj ? GameView::loadingObj->count : -1; }
};

TEST_F(SearchPageActionsTest, CancelFinishAtOnceAndRefreshGoThroughTheirQuestions) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  world.server().clearRequests();

  // Slot 1 searches: "no" keeps it, "yes" cancels it.
  ASSERT_TRUE(click("goMid1/listMap/map1")) << ui.lastError();
  page->closeTutorialLayer();
  ASSERT_TRUE(click("goMid2/btnCancel")) << ui.lastError();
  ASSERT_TRUE(answer(false)) << ui.lastError();
  EXPECT_EQ(sentTo("search/doCancelSearchNew"), 0);
  ASSERT_TRUE(click("goMid2/btnCancel")) << ui.lastError();
  ASSERT_TRUE(answer(true)) << ui.lastError();
  EXPECT_EQ(sentTo("search/doCancelSearchNew"), 1);
  EXPECT_EQ(record().getMapStatus(1), 0);

  // Slot 3 sent out, then finished at once.
  if (active("goMid2")) {
    ASSERT_TRUE(click("btnBack")) << ui.lastError();
  }
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  ASSERT_TRUE(click("goMid2/btnRecruit")) << ui.lastError();
  frame(45);
  ASSERT_TRUE(click("goMid2/btnStart")) << ui.lastError();
  settle();
  ASSERT_EQ(record().getMapStatus(3), 1);
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  ASSERT_TRUE(active("goMid2/btnComplete"));
  ASSERT_TRUE(click("goMid2/btnComplete")) << ui.lastError();
  ASSERT_TRUE(answer(true)) << ui.lastError();
  EXPECT_EQ(sentTo("search/doCompleteSearchNew"), 1);
  EXPECT_EQ(record().getMapStatus(3), 2);
  EXPECT_TRUE(active("goMid2/btnReward")) << "the detail redrawn for the collection";
  EXPECT_FALSE(active("goMid2/btnRemainTime/Text") && !text("goMid2/btnRemainTime/Text").empty());

  // The refresh asks, then sends.
  ASSERT_TRUE(click("btnBack")) << ui.lastError();
  ASSERT_TRUE(click("goMid1/btnRefresh")) << ui.lastError();
  EXPECT_EQ(sentTo("search/doRefreshArea"), 0);
  ASSERT_TRUE(answer(true)) << ui.lastError();
  EXPECT_EQ(sentTo("search/doRefreshArea"), 1);
}

TEST_F(SearchPageActionsTest, ATapOnAnEmptyPlaceFillsItAndATapOnAFilledOneEmptiesIt) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
  page->closeTutorialLayer();
  const std::string place = "goMid2/armySet/armySlot1";
  EXPECT_TRUE(active(place + "/empty"));
  ASSERT_TRUE(click(place + "/btn_slot")) << ui.lastError();
  EXPECT_GT(page->arrTempArmySlot[0], 0);
  EXPECT_TRUE(active(place + "/army"));
  EXPECT_FALSE(active(place + "/empty"));
  ASSERT_TRUE(click(place + "/btn_slot")) << "a filled place takes the tap: " << ui.lastError();
  EXPECT_EQ(page->arrTempArmySlot[0], 0);
  EXPECT_FALSE(active(place + "/army"));
  EXPECT_TRUE(active(place + "/empty"));
  EXPECT_FALSE(ui.isInteractable(kPage + "/goMid2/btnStart").value_or(true));

  // A running expedition's places take no tap.
  ASSERT_TRUE(click("btnBack")) << ui.lastError();
  ASSERT_TRUE(click("goMid1/listMap/map1")) << ui.lastError();
  EXPECT_FALSE(active(place + "/btn_slot"));
  // Nor does its remaining time open the duration choice.
  EXPECT_FALSE(click("goMid2/btnRemainTime") && active("goMid2/popupTime"));
  EXPECT_FALSE(active("goMid2/popupTime"));
}

TEST_F(SearchPageActionsTest, ASlotTheServerKeepsSearchingAtZeroIsCheckedOnceWithoutACover) {
  // The check's answer carries no record: slot 1 stays searching at 0.
  world.server().setAnswer("search/doCheckCompleteSearch",
                           testkit::StandInAnswer::xml(testkit::answerXml("")));
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  world.server().clearRequests();
  NewSearchData::remainTimer1.setCount(1);
  frame(3 * 60);
  settle();
  EXPECT_EQ(record().getMapStatus(1), 1);
  EXPECT_EQ(sentTo("search/doCheckCompleteSearch"), 1) << "one check for the countdown's end";
  EXPECT_EQ(overlay(), 0);
  EXPECT_EQ(text("goMid1/listMap/map1/txtProgress"), "00:00:00");
  // Back and home stay free.
  ASSERT_TRUE(click("goMid1/listMap/map1")) << ui.lastError();
  page->closeTutorialLayer();
  ASSERT_TRUE(click("btnBack")) << ui.lastError();
  EXPECT_TRUE(active("goMid1"));
  frame(60);
  EXPECT_EQ(sentTo("search/doCheckCompleteSearch"), 1);
}

TEST_F(SearchPageActionsTest, AfterACollectionTheNextRecordRedrawsTheListUnderTheResult) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  // Slot 2 is complete: its collection opens the result over the list.
  ASSERT_TRUE(click("goMid1/listMap/map2")) << ui.lastError();
  page->closeTutorialLayer();
  ASSERT_TRUE(click("goMid2/btnReward")) << ui.lastError();
  settle();
  ASSERT_TRUE(active("goMidResult"));
  EXPECT_TRUE(NewSearchData::isSearchPageLobby);
  EXPECT_TRUE(text("goMid2/btnReward/label").find("탐색 완료") == std::string::npos);
  // A record lands while the boxes open: the list redraws, the result stays.
  NewSearchData::set(std::make_shared<PlayerSearchNew>(record()));
  frame(2);
  EXPECT_TRUE(active("goMidResult"));
  EXPECT_TRUE(active("goMid1"));
  EXPECT_FALSE(active("goMid2"));
  // Each picture stands in its own box, not where the template stood.
  ASSERT_TRUE(frameUntil([&] { return page->isAllRewardOpen; }, 600));
  for (const auto& box : page->list_reward_box) {
    SearchRewardBox* b = box.get();
    ASSERT_NE(b, nullptr);
    engine::Object* picture = b->obj_reward.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parent(), b->object());
    EXPECT_NEAR(picture->position().x, b->object()->position().x, 0.5f);
    EXPECT_NEAR(picture->position().y, b->object()->position().y, 0.5f) << "on its box";
  }
}

TEST_F(SearchPageActionsTest, HostileValuesAreBoundedAndJunkRewardsLeftOut) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  NewSearchData::playerSearch->refresh_count = -100;
  page->build();
  EXPECT_EQ(text("goMid1/btnRefresh/txtCash"), "10");
  page->buildResult("s0*-100,zz,s0*0,s0*100", "1,1,1,1");
  ASSERT_EQ(page->list_reward_box.size(), 1u);
  EXPECT_EQ(page->listRewardItem[0]->amount, 100);
}

// The list's refresh and the finish-at-once button of a slot out on its
// search each draw a dia price; a tap, the question's yes, and the dia the
// player holds after the answer is down by that price.
//
// A search starts with a whole number of price steps left, so the first
// second gone lowers its finishing price; the page's countdown beats on
// frame time (faster here than the wall) and rounds the time left, the
// world reads whole seconds of the wall clock, so at that edge a beat or a
// rounding would part them. The wall clock moves half a step on after the
// start, and the refresh's answer sets the page's countdown from the world's
// record again: both then read half a step from either edge.
TEST_F(SearchPageLoopbackTest, EachDiaPriceTheScreenDrawsIsWhatTheWorldTakes) {
  struct ClockBack {
    ~ClockBack() { engine::Clock::reset(); }
  } clockBack;
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  struct Priced {
    const char* what;
    // Taps that bring the priced button into view.
    std::function<void()> open;
    std::string price;
    std::string button;
    std::string action;
  };
  const Priced table[] = {
    { "refresh",
      [&] {
        // Slot 3 sent out with its recruits; back on the list.
        ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
        page->closeTutorialLayer();
        ASSERT_TRUE(click("goMid2/btnRecruit")) << ui.lastError();
        frame(45);
        ASSERT_TRUE(click("goMid2/btnStart")) << ui.lastError();
        settle();
        ASSERT_EQ(NewSearchData::playerSearch->getMapStatus(3), 1);
        if (active("goMid2")) {
          ASSERT_TRUE(click("btnBack")) << ui.lastError();
        }
        engine::Clock::advance(std::chrono::seconds(30));
      },
      "goMid1/btnRefresh/txtCash", "goMid1/btnRefresh", "search/doRefreshArea" },
    { "finish at once",
      [&] {
        ASSERT_EQ(NewSearchData::playerSearch->getMapStatus(3), 1);
        const int step = Value::getValueInt("ValueSearchTimeIndex");
        ASSERT_GT(step, 0);
        const int past = NewSearchData::remainTimer(3)->count % step;
        ASSERT_TRUE(past > step / 4 && past < step * 3 / 4) << past << "s past a step's edge";
        ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
      },
      "goMid2/btnComplete/txtCash", "goMid2/btnComplete", "search/doCompleteSearchNew" },
  };
  for (const Priced& p : table) {
    SCOPED_TRACE(p.what);
    p.open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(active(p.button));
    const std::optional<std::string> drawn = ui.text(kPage + "/" + p.price);
    ASSERT_TRUE(drawn && !drawn->empty() && drawn->find_first_not_of("0123456789") == std::string::npos)
        << drawn.value_or("(none)");
    const long long shown = std::stoll(*drawn);
    EXPECT_GT(shown, 0);
    const long long dia = PlayerData::get()->cash;
    const long long silver = PlayerData::get()->silver;
    const int sent = sentTo(p.action);
    ASSERT_TRUE(click(p.button)) << ui.lastError();
    ASSERT_TRUE(answerYes()) << ui.lastError();
    ASSERT_EQ(sentTo(p.action), sent + 1);
    EXPECT_EQ(dia - PlayerData::get()->cash, shown) << "drew " << *drawn;
    EXPECT_EQ(PlayerData::get()->silver, silver) << "a dia price takes no silver";
  }
}

}  // namespace
