// The stage page, its battle start and instant clear, the instant-clear
// result popup and the event stage page over real HTTP against the sample
// world, with the client put together as the runner puts it (every part
// installed, the shipped loading and main scenes, a login).

#include <gtest/gtest.h>

#include <any>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "campaign/ChapListItem.h"
#include "campaign/EventDefenceQuestPopup.h"
#include "campaign/EventDefenceQuestSlot.h"
#include "campaign/EventStageSlot.h"
#include "campaign/Flag.h"
#include "campaign/InstantPopup.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Page_EventStage.h"
#include "campaign/Page_Stage.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/StageScreenHooks.h"
#include "campaign/StageScreens.h"
#include "campaign/UseInstantPopup.h"
#include "cards/CardData.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemBrowser.h"
#include "growth/Buf.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/Log.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "tests/game/campaign/StageScreenLookup.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

// Drives the stage page, the instant-clear and quest popups and the event stage page through their
// own click handlers, then checks both the screen state and the requests that reached the test
// server. The fixture loads short message texts, so a notice can be recognised by its exact
// wording. A typical test opens the detail of stage 1, edits the shared player or stage rows,
// presses a button, lets the client settle and reads the top popup or the request log. Much of
// that state is static, so edits have to come before the call that reads them, and TearDown resets
// the battle and screen state.
constexpr const char* kTexts =
    "ID_PAGE_STAGE_MSG_ALERT_ISNTANT_RUN_ALERT_NOTICE,$0 stamina $1 tickets\n"
    "ID_PAGE_STAGE_MSG_NOT_ENOUGH_INSTANT_TICKET_MSG,not enough tickets\n"
    "ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR,deck too small\n"
    "ID_COMMON_NOTICE_MSG_ENOUGH_AP_GOTO_PAY,buy stamina\n"
    "ID_PAGE_EVENT_STAGE_MSG_TXT_CLEAR,$0 of $1\n";

// ASSERT_* inside the void helpers returns only from the helper. The calling test carries on after
// a failed openDetail() or answerTop(), so the first reported failure is the one to read.
class StagePageLoopbackTest : public MainSceneLoopbackTest {
protected:
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    // A fatal assertion in the base SetUp only leaves the base function. Without this check the
    // rest would run on a world that never came up.
    if (HasFatalFailure()) return;
    L::procData(std::string_view(kTexts));
    Log::setLogOutput(1);
    // The callback holds this fixture's pointer in a global, so TearDown has to clear it before
    // the fixture is destroyed.
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
    DefenceLogic::reset();
    // No tutorial cap on the sample player's first chapter.
    Quest2Data::mainQuestQcode = 0;
  }
  void TearDown() override {
    // The collected log is printed only for a failed test, and before the resets and the base
    // TearDown run.
    if (HasFailure())
      for (const auto& line : logLines) std::cout << "log: " << line << "\n";
    Log::setLogOutput(0);
    Log::callback = nullptr;
    StageScreens::reset();
    InterDefence::reset();
    DefenceLogic::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // Looks the object up afresh on each call and returns null when the scene, the path or the
  // component is missing. Call it again after a scene change instead of keeping the old pointer.
  template <class T>
  static T* pageAt(const char* path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
  }
  static Page_Stage* page() { return pageAt<Page_Stage>("캔버스/page/stage"); }
  // Stack 1 is searched before stack 0, so a view of type 1 counts as the top even while type 0
  // has views open. The last element of a stack is its top; two empty stacks give null.
  static GameView::ViewPtr topView() {
    for (int type : { 1, 0 }) {
      const auto& stack = GameView::popupDataDict[type].stack;
      if (!stack.empty()) return stack.back();
    }
    return nullptr;
  }
  static std::string topKey() {
    auto v = topView();
    return v ? v->key : std::string();
  }
  // The message of the question or notice on top.
  static std::string topMessage() {
    auto v = topView();
    if (!v || !v->data || v->data->size() < 2) return {};
    // The pointer form of any_cast yields null when the argument is not exactly a std::string, so
    // another popup's arguments give an empty message instead of an exception.
    const std::string* text = std::any_cast<std::string>(&(*v->data)[1]);
    return text ? *text : std::string();
  }
  // The answer matters only for a DecisionPopup. A BasePopup gets onYes() and a plain Popup is
  // closed whichever value is passed.
  void answerTop(bool yes) {
    auto v = topView();
    ASSERT_NE(v, nullptr);
    engine::Object* o = v->go.get();
    if (auto* d = o->getComponent<DecisionPopup>())
      yes ? d->onYes() : d->onNo();
    else if (auto* b = o->getComponent<BasePopup>())
      b->onYes();
    else if (auto* p = o->getComponent<Popup>())
      p->closePopup();
    settle();
  }
  void closeAll() {
    // Questions are answered with no, so closing them does not start what they ask about. The
    // limit of six keeps a popup that will not close, or keeps coming back, from hanging the test.
    for (int i = 0; i < 6 && topView(); ++i) answerTop(false);
  }
  void show(const char* key) {
    GameView::loadPage(key, true);
    settle();
    // The page counts as shown once the loading page is hidden. The result of the wait is ignored
    // here, so a timeout shows up only in the caller's later checks.
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
  }
  // The stage page on chapter 1 with the detail of stage 1.
  void openDetail() {
    show("stage");
    Page_Stage* p = page();
    ASSERT_NE(p, nullptr);
    p->onClickChap(1);
    // The stage slots appear some time after the chapter click, so both the mode and a filled list
    // are awaited before stage 1 is pressed.
    ASSERT_TRUE(frameUntil([p] { return p->mode == 2 && p->stageSlotCount > 0; }, 600));
    frame(30);
    p->onClickStage(1);
    ASSERT_TRUE(p->stageWindow->activeSelf());
  }
  std::string query(const std::string& action, std::size_t i = 0) {
    const auto sent = world.server().requestsTo(action);
    if (i >= sent.size()) return "<not sent>";
    const std::string& t = sent[i].target;
    // Drops everything up to the first '&', so the first query parameter is never compared:
    // "x?a=1&b=2" gives "b=2". A target without '&' gives an empty string, which differs from the
    // "<not sent>" marker.
    const std::size_t q = t.find('&');
    return q == std::string::npos ? std::string() : t.substr(q + 1);
  }
  // A running total for the action, so later expectations in a test include the earlier presses.
  std::size_t sent(const std::string& action) { return world.server().requestsTo(action).size(); }

  std::vector<std::string> logLines;
};

TEST_F(StagePageLoopbackTest, AttackStartsOneBattleAndTheWayBackReopensTheDetail) {
  openDetail();
  Page_Stage* p = page();
  // Stores the way back in MapData: the view mode, chapter, stage, stage mode and page key checked
  // below.
  p->setPrevSet();
  EXPECT_EQ(MapData::viewMode, 3);
  EXPECT_EQ(MapData::viewSection, 1);
  EXPECT_EQ(MapData::viewStage, 1);
  EXPECT_EQ(MapData::stageMode, 1);
  EXPECT_EQ(MapData::prev_page_key.value_or(""), "stage");
  // Without a story the battle scene loads straight away.
  Page_Stage::curStageModel->story.clear();
  p->onClickAttack();
  // The second press comes before anything has settled, while the first is still under way. Both
  // request counts below must stay at one.
  p->onClickAttack();
  settle();
  EXPECT_EQ(sent("quest2/Quest2List"), 1u);
  ASSERT_EQ(sent("defence/doDefence"), 1u);
  EXPECT_EQ(query("defence/doDefence"), "section_id=1&type=1&idx=1&instant=0&repeatCount=1");
  EXPECT_EQ(InterDefence::stageIdx, 1);
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }));

  // The result screen writes the way back as the page saved it, with no
  // story to play.
  InterDialogue::textName.reset();
  InterDialogue::textName2.reset();
  // These are the same values setPrevSet() stored above, written by hand because the battle itself
  // is not played.
  MapData::viewMode = 3;
  MapData::viewSection = 1;
  MapData::viewStage = 1;
  MapData::stageMode = 1;
  MapData::prev_page_key = "stage";
  SceneControl::defenceToMain();
  // The page is looked up inside the condition because it may not exist yet while the main scene
  // is loading.
  ASSERT_TRUE(frameUntil([] {
    return SceneControl::getCurSceneName() == "scMain" && page() &&
           page()->object()->activeInHierarchy();
  })) << SceneControl::getCurSceneName().value_or("-")
      << " " << GameView::curPageKey.value_or("-");
  settle();
  // The main scene has been loaded again, so the pointer taken before the battle is replaced.
  p = page();
  EXPECT_FALSE(Page_Stage::locked);
  EXPECT_EQ(p->mode, 2);
  EXPECT_EQ(Page_Stage::curStageIdx, 1);
  EXPECT_TRUE(p->stageWindow->activeSelf());
  EXPECT_EQ(MapData::viewMode, 0) << "the saved view is consumed";

  // With the saved view used up, leaving and re-entering must land on the chapter list, not on the
  // stage detail again.
  show("main");
  show("stage");
  EXPECT_EQ(p->mode, 1);
  EXPECT_EQ(p->mode2, 1);
  EXPECT_FALSE(p->stageWindow->activeSelf());
}

TEST_F(StagePageLoopbackTest, RefusedStartAndRefusedRefreshReleaseTheLock) {
  openDetail();
  Page_Stage* p = page();
  // The refused action is the second step of a start: each press first refreshes the quest list
  // and only then asks for the battle.
  answerWith("defence/doDefence", "game/error/code3.xml");
  p->onClickAttack();
  settle();
  EXPECT_FALSE(Page_Stage::locked);
  closeAll();
  p->onClickAttack();
  settle();
  EXPECT_EQ(sent("defence/doDefence"), 2u) << "the next press goes through";
  closeAll();

  answerWith("quest2/Quest2List", "game/error/code3.xml");
  p->onClickAttack();
  settle();
  EXPECT_FALSE(Page_Stage::locked);
  closeAll();
  p->onClickAttack();
  settle();
  // Four presses give four list requests, which shows that each refusal released the lock. Only
  // the first two got past the refresh, so the battle requests stay at two.
  EXPECT_EQ(sent("quest2/Quest2List"), 4u);
  EXPECT_EQ(sent("defence/doDefence"), 2u);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scMain");
}

TEST_F(StagePageLoopbackTest, ChecksDeckAndStaminaBeforeAnyRequest) {
  std::vector<int> payTabs;
  // Records the tab instead of opening a pay page, so the test can see where a yes leads.
  StageScreenHooks::get().openPay = [&](int tab) { payTabs.push_back(tab); };
  openDetail();
  Page_Stage* p = page();
  auto player = PlayerData::get();
  // The deck size is checked only with this flag set; clearing it further down lets the same short
  // deck through to the stamina check.
  player->tutorial = 1;
  stagelookup::useThreeCardDeck();
  // Guards the setup: if the deck did count as four cards, the notices below would be missing for
  // the wrong reason.
  ASSERT_FALSE(CardData::isAbleStory(4));
  using Press = void (Page_Stage::*)();
  // The four ways to start share the deck check, and each must stop at the notice before the quest
  // list is requested.
  for (Press press : { &Page_Stage::onClickAttack, &Page_Stage::onClickAttackByInstant,
                       &Page_Stage::onClickAttackByInstant5, &Page_Stage::onClickInstantPopup }) {
    (p->*press)();
    settle();
    EXPECT_EQ(topKey(), "Base");
    EXPECT_EQ(topMessage(), "deck too small");
    closeAll();
  }
  EXPECT_EQ(sent("quest2/Quest2List"), 0u);

  player->tutorial = 0;
  // One short of the cost: 9 stamina against 10 brings up the purchase question, and yes opens tab
  // 4 without sending a request.
  player->ap = 9;
  Page_Stage::curStageModel->use_ap = 10;
  p->onClickAttack();
  settle();
  EXPECT_EQ(topKey(), "Decision");
  EXPECT_EQ(topMessage(), "buy stamina");
  answerTop(true);
  EXPECT_EQ(payTabs, std::vector<int> { 4 });
  EXPECT_EQ(sent("quest2/Quest2List"), 0u);
  EXPECT_FALSE(Page_Stage::locked);
}

TEST_F(StagePageLoopbackTest, InstantClearSendsTheCountOfTheButtonPressed) {
  openDetail();
  Page_Stage* p = page();
  auto player = PlayerData::get();
  player->instant_ticket = 10;
  Page_Stage::curStageModel->use_ap = 6;
  // The counter takes its upper limit from the tickets, so it is set up again after the ticket
  // count changes. It restarts at 1, hence "1/10".
  p->InitializeInstantCountAdder();
  EXPECT_EQ(p->textBtnPlayerInstant->text(), "1/10");

  // The single-clear button must ignore the counter: with 3 selected it still asks for 6 stamina
  // and 1 ticket and sends count=1.
  p->instantCountAdder->SetCount(3);
  p->onClickAttackByInstant();
  settle();
  EXPECT_EQ(topMessage(), "6 stamina 1 tickets");
  answerTop(true);
  ASSERT_EQ(sent("defence/doDefenceInstant"), 1u);
  // rfind with position 0 is a starts-with test. The value after "quest=" is deliberately left
  // unchecked.
  EXPECT_EQ(query("defence/doDefenceInstant").rfind("section_id=1&type=1&idx=1&count=1&quest=", 0),
            0u);
  closeAll();

  PlayerData::get()->instant_ticket = 10;
  p->InitializeInstantCountAdder();
  p->instantCountAdder->SetCount(3);
  p->onClickInstantPopup();
  settle();
  // This button does use the counter: 3 runs at 6 stamina each make 18 stamina and 3 tickets.
  EXPECT_EQ(topMessage(), "18 stamina 3 tickets");
  // The count is stored as soon as the question opens, and it must still be 3 after the request
  // has been answered.
  EXPECT_EQ(PlayerData::tryInstantCount, 3);
  answerTop(true);
  ASSERT_EQ(sent("defence/doDefenceInstant"), 2u);
  EXPECT_EQ(
      query("defence/doDefenceInstant", 1).rfind("section_id=1&type=1&idx=1&count=3&quest=", 0),
      0u);
  EXPECT_EQ(PlayerData::tryInstantCount, 3);
  closeAll();

  // Five runs need five tickets. With 4 the press ends in a notice, so the request total stays at
  // two.
  PlayerData::get()->instant_ticket = 4;
  p->onClickAttackByInstant5();
  settle();
  EXPECT_EQ(topKey(), "Base");
  EXPECT_EQ(topMessage(), "not enough tickets");
  EXPECT_EQ(sent("defence/doDefenceInstant"), 2u);
}

TEST_F(StagePageLoopbackTest, InstantResultShowsTheLastSilverAndTheLevelBar) {
  openDetail();
  auto player = PlayerData::get();
  UseInstantPopup* popup = pageAt<UseInstantPopup>("캔버스/popup/useinstant");
  ASSERT_NE(popup, nullptr);
  struct Case {
    int exp, prev, next;
    const char* text;
    float width;
  };
  // The text is exp - prev over next - prev, and the bar is that share of 504. 30, 20, 40 gives
  // 10/20 and 252; 30, 20, 20 has a span of 0 and must give width 0 instead of dividing; next = -1
  // marks the top level, with "MAX" and a full bar.
  for (const Case& c : { Case { 50, 0, -1, "MAX", 504 }, Case { 30, 20, 20, "10/0", 0 },
                         Case { 30, 20, 40, "10/20", 252 } }) {
    player->exp = c.exp;
    player->prev_exp = c.prev;
    player->next_exp = c.next;
    // Two silver rewards in one list: the popup shows the last one, 250, and not the sum of 350.
    std::vector<std::shared_ptr<RewardItem>> list {
      std::make_shared<RewardItem>("Silver", 0, 100), std::make_shared<RewardItem>("Silver", 0, 250)
    };
    GameView::loadPopup("useinstant", GameView::Args { list });
    settle();
    ASSERT_EQ(topKey(), "useinstant");
    EXPECT_EQ(popup->textSilver->text(), "250");
    EXPECT_EQ(popup->textPlayerExp->text(), c.text);
    EXPECT_FLOAT_EQ(popup->gaugePlayerExp->width(), c.width);
    closeAll();
  }

  // The deck notice blocks the clear buttons only until it closes.
  player->tutorial = 1;
  stagelookup::useThreeCardDeck();
  GameView::loadPopup("useinstant", GameView::Args {});
  settle();
  popup->onClickAttackByInstant();
  settle();
  EXPECT_TRUE(popup->isOpenPopup);
  // Closes only the deck notice. The result popup underneath stays open and its buttons work
  // again.
  answerTop(true);
  EXPECT_FALSE(popup->isOpenPopup);
  EXPECT_EQ(topKey(), "useinstant");
}

TEST_F(StagePageLoopbackTest, EnterAttacksOnlyWithTheDetailShown) {
  show("stage");
  auto pressEnter = [this] {
    // The key is held for one frame so that the page's update sees it, then released so that it
    // does not count as a new press later.
    engine::Input::current().press(engine::Key::Return);
    frame();
    engine::Input::current().release(engine::Key::Return);
    settle();
  };
  pressEnter();
  EXPECT_EQ(sent("quest2/Quest2List"), 0u) << "the chapter list";
  openDetail();
  Page_Stage* p = page();
  // Enter has to follow the state of the attack button, not merely the fact that the detail is
  // open.
  p->btnStageAttack->setInteractable(false);
  pressEnter();
  EXPECT_EQ(sent("quest2/Quest2List"), 0u) << "attack disabled";
  p->btnStageAttack->setInteractable(true);
  pressEnter();
  EXPECT_EQ(sent("quest2/Quest2List"), 1u);
}

TEST_F(StagePageLoopbackTest, ScrollPositionFollowsTheReachedStage) {
  openDetail();
  Page_Stage* p = page();
  auto player = PlayerData::get();
  struct Case {
    int lastStage, slots, selected;
    float position;
  };
  // The position is 1 - stage/slots, with 1.0 at the top. Stage 2 of 10 gives 0.8, while stage 1
  // stays at 1.0. No slots also gives 1.0, avoiding a division by zero. A selected stage wins over
  // the last one reached: 5 of 10 gives 0.5.
  for (const Case& c : { Case { 2, 10, 0, 0.8f }, Case { 1, 10, 0, 1.0f }, Case { 2, 0, 0, 1.0f },
                         Case { 2, 10, 5, 0.5f } }) {
    // The reached stage counts only for the chapter it belongs to, so the player's last chapter is
    // made the current one.
    player->last_section = Page_Stage::curSectionId;
    player->last_stage = c.lastStage;
    p->stageSlotCount = c.slots;
    Page_Stage::curStageIdx = c.selected;
    p->scrollUpdate();
    EXPECT_FLOAT_EQ(p->scrollPosition, c.position);
  }
}

TEST_F(StagePageLoopbackTest, EventStageRowsFollowTheClearTotal) {
  engine::KeyValueStore::current().setInt(Page_EventStage::kScenarioKey, 1);
  auto player = PlayerData::get();
  player->tutorial = 1;
  struct Case {
    const char* rewards;  // the chapter record; null: none
    int open;             // rows 1..open are open
    int received;         // rows 1..received with a first reward show "received"
    const char* clear;
  };
  // Each '1' in the record is a cleared stage. "11100" gives 3 of 5, with rows 1 to 4 open because
  // the next stage opens too; without a record only row 1 is open.
  for (const Case& c : { Case { nullptr, 1, 0, "0 of 5" }, Case { "11100", 4, 3, "3 of 5" } }) {
    if (c.rewards) {
      auto record = std::make_shared<Section>();
      record->section_id = 50001;
      record->stage_reward = c.rewards;
      MapData::setSectionOne(record);
    }
    show("event_stage");
    auto* e = pageAt<Page_EventStage>("캔버스/page/event_stage");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txt_clear->text(), c.clear);
    for (int idx = 1; idx <= 5; ++idx) {
      SCOPED_TRACE(idx);
      ASSERT_TRUE(e->dic_slot_eventStage[idx]);
      auto* row = e->dic_slot_eventStage[idx]->getComponent<EventStageSlot>();
      EXPECT_EQ(row->cover->activeSelf(), idx > c.open);
      const bool hasFirst = idx != 4;  // the sample's stage 4 has no first reward
      EXPECT_EQ(row->cover_reward->activeSelf(), hasFirst && idx <= c.received);
    }
    // Leaving the page makes the next show() build the rows again from the new record.
    show("main");
  }

  // These two values send the page straight to the start view of stage 5. Back then leads to the
  // row list of the same page, not to the previous page.
  MapData::open_next_eventStage = true;
  MapData::view_event_stage_idx = 5;
  show("event_stage");
  auto* e = pageAt<Page_EventStage>("캔버스/page/event_stage");
  EXPECT_TRUE(e->go_start_view->activeSelf());
  EXPECT_EQ(e->cur_stage_idx, 5);
  e->onClickBack();
  settle();
  EXPECT_TRUE(e->go_scroll_view->activeSelf());
  EXPECT_EQ(GameView::curPageKey.value_or(""), "event_stage");
}

TEST_F(StagePageLoopbackTest, ChapterListOrdersPastWeekdaysLastAndMarksTheMap) {
  // Works on a copy of the list, which is extended and then set as a whole, so the sample's own
  // chapters remain.
  auto chapters = MapData::sectionModelList;
  auto add = [&](int id, int type, int idx, int mapId) {
    auto s = std::make_shared<SectionModel>();
    s->id = id;
    s->type = type;
    s->idx = idx;
    s->map_id = mapId;
    chapters.push_back(s);
  };
  add(7, 1, 7, 7);
  add(8, 1, 8, 8);
  add(9, 1, 9, 0);     // no map place
  add(10, 1, 10, 99);  // beyond the map's places
  add(10001, 3, 1, 5);
  add(10002, 3, 2, 6);
  MapData::setSectionModel(chapters);
  auto stages = MapData::stageList;
  // Only chapters 7 and 8 get a stage, and their record "1" covers it, which makes both complete.
  for (int id : { 7, 8 }) {
    auto s = std::make_shared<StageModel>();
    s->section_id = id;
    s->type = 1;
    s->idx = 1;
    stages.push_back(s);
    auto record = std::make_shared<Section>();
    record->section_id = id;
    record->stage_reward = "1";
    MapData::setSectionOne(record);
  }
  MapData::setStageModel(stages);
  auto player = PlayerData::get();
  player->tutorial = 1;
  // The two type 3 chapters have idx 1 and 2, both before weekday 4, so they belong at the end of
  // the list.
  player->cur_week = 4;
  player->last_section = 10;
  player->last_stage = 1;
  show("stage");
  Page_Stage* p = page();

  std::vector<int> order;
  // The order of the children is the order on screen. Cells without a chapter model are skipped.
  for (engine::Object* cell : p->scrollContent->children())
    if (auto* c = cell->getComponent<ChapListItem>(); c && c->model) order.push_back(c->model->id);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int> { 10001, 10002 }));

  // The map arrays count from 0, so map place 7 is index 6 and place 8 is index 7.
  Flag* sword7 = p->objSwordMap[6].get();
  EXPECT_TRUE(sword7->object()->activeSelf()) << "chapter 7 shows the sword though complete";
  EXPECT_TRUE(sword7->imgSword->object()->activeSelf());
  EXPECT_TRUE(p->objFlagMap[7]->object()->activeSelf());
  EXPECT_TRUE(p->objActiveMap[7]->enabled());
  EXPECT_TRUE(p->objFlagMap[6]->objFlag->activeSelf()) << "chapter 8 flags its neighbour";
}

TEST_F(StagePageLoopbackTest, EventChapterBelowItsLevelOnlyTellsSo) {
  show("stage");
  Page_Stage* p = page();
  ASSERT_TRUE(p->curChapListItem[50001]);
  PlayerData::get()->level = 4;
  // The click must stop at the notice: the page stays in the chapter list and no chapter becomes
  // current.
  p->curChapListItem[50001]->onClickInfo();
  settle();
  EXPECT_EQ(topKey(), "Base");
  EXPECT_EQ(p->mode, 1);
  EXPECT_EQ(Page_Stage::curSectionId, 0);
}

TEST_F(StagePageLoopbackTest, DetailPlacesEnemiesCoversAndMultipliesRewards) {
  openDetail();
  Page_Stage* p = page();
  // The buff needs two parts: the model row with its value and the player's own record, joined by
  // id 99.
  auto row = std::make_shared<BufModel>();
  row->id = 99;
  row->type = 2;
  row->value = 0.5f;
  PlayerData::setModel<BufModel>({ row });
  auto buf = std::make_shared<Buf>();
  buf->buf_id = 99;
  PlayerData::setBufOne(buf);
  StageScreenHooks::get().bonusEvents = [](StageScreenHooks::Bonus list) {
    std::vector<StageScreenHooks::BonusEvent> events;
    // Only the Exp list returns an event, so the x2 icon must appear for experience and stay
    // hidden for silver.
    if (list == StageScreenHooks::Bonus::Exp) events.push_back({ "1", 1700000000 + 86400 });
    return events;
  };
  auto stage = MapData::getStageModel(1, 1, 1);
  ASSERT_NE(stage, nullptr);
  stage->earn_exp = 100;
  stage->monsterList.resize(1);
  p->BuildOpenStageDetail();
  // A single enemy goes to the slot at index 2, not to the first one.
  for (std::size_t i = 0; i < p->spineSlots.size(); ++i)
    EXPECT_EQ(p->spineSlots[i]->activeSelf(), i == 2) << i;
  // Stage 1-1 is cleared in the sample record: instant clear is covered in
  // the first chapter.
  EXPECT_FALSE(p->objStageInstantCover->activeSelf());
  EXPECT_TRUE(p->img_cover_tuto->enabled());
  EXPECT_FALSE(p->btn_use_instant->interactable());
  // The bonuses add up instead of multiplying: base 100, plus 50 from the 0.5 buff, plus 100 from
  // the x2 event, makes 250. Multiplying them would give 300.
  EXPECT_EQ(p->textBaseRewardExp->text(), "250");
  EXPECT_TRUE(p->iconX2Exp->activeSelf());
  EXPECT_FALSE(p->iconX2Silver->activeSelf());

  // More enemies than slots fill the slots there are; a puzzle the card
  // store does not know shows its piece not taken.
  struct Case {
    const char* puzzle;
    bool taken;
  };
  stage->monsterList.resize(7, stage->monsterList.front());
  for (const Case& c : { Case { "z1*1", true }, Case { "z77*1", false } }) {
    SCOPED_TRACE(c.puzzle);
    stage->puzzle = c.puzzle;
    p->BuildOpenStageDetail();
    for (const auto& slot : p->spineSlots) EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(p->itemSlotPuzzle->imgComplete->enabled(), c.taken);
  }
}

TEST_F(StagePageLoopbackTest, CompactInstantPopupAsksForOneOrFiveRunsOfItsStage) {
  openDetail();
  auto player = PlayerData::get();
  player->instant_ticket = 4;
  // The popup is built on its own object outside the scene, so it starts without a stage and the
  // first press has nothing to act on.
  InstantPopup* compact = engine::Object::create("compact")->addComponent<InstantPopup>();
  compact->onClickAttackByInstant();
  settle();
  EXPECT_EQ(topKey(), "") << "no stage row: the press does nothing";

  compact->currStageModel = Page_Stage::curStageModel;
  // The ticket check comes before the question: 4 tickets are too few for five runs but enough for
  // the single run that follows.
  compact->onClickAttackByInstant5();
  settle();
  EXPECT_EQ(topMessage(), "not enough tickets");
  closeAll();
  compact->onClickAttackByInstant();
  settle();
  EXPECT_EQ(topMessage(), "5 stamina 1 tickets");
  answerTop(true);
  ASSERT_EQ(sent("defence/doDefenceInstant"), 1u);
  EXPECT_EQ(query("defence/doDefenceInstant").rfind("section_id=1&type=1&idx=1&count=1&quest=", 0),
            0u);
}

TEST_F(StagePageLoopbackTest, EventQuestPopupListsTheGroupClaimableFirst) {
  std::vector<std::shared_ptr<Quest2Model>> rows;
  for (int idx : { 1, 2, 3 }) {
    auto m = std::make_shared<Quest2Model>();
    m->group_id = 9;
    m->idx = idx;
    rows.push_back(m);
  }
  Quest2Data::setModel(rows);
  // Adds a player record to one of the three model rows, matched by group and idx.
  auto quest = [](int idx, int state, int count, int max) {
    auto q = std::make_shared<Quest2>();
    q->group_id = 9;
    q->idx = idx;
    q->qcode = idx + 900;
    q->state = state;
    q->count = count;
    q->max_count = max;
    q->cond_type = "count";
    Quest2Data::setQuest2One(q, false);
  };
  quest(1, 1, 2, 4);
  quest(3, 2, 0, 0);  // quest 2 has no player record
  GameView::loadPopup("event_defence_quest", std::nullopt);
  settle();
  ASSERT_EQ(topKey(), "event_defence_quest");
  auto* popup = topView()->go->getComponent<EventDefenceQuestPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->dic_slot[0] && popup->dic_slot[1]);
  // Three model rows but only two player records, so just two slots are filled.
  EXPECT_FALSE(popup->dic_slot[2]);
  auto* first = popup->dic_slot[0]->getComponent<EventDefenceQuestSlot>();
  auto* second = popup->dic_slot[1]->getComponent<EventDefenceQuestSlot>();
  // State 2 is the claimable one; it puts quest 3 ahead of quest 1 despite the higher idx.
  EXPECT_EQ(first->cur_quest->idx, 3) << "the claimable quest comes first";
  EXPECT_TRUE(first->btn_reward->interactable());
  // With a maximum of 0 there is no ratio to compute, so the bar keeps its full width.
  EXPECT_FLOAT_EQ(first->rt_gauge->width(), first->gauge_x) << "no target: a full bar";
  EXPECT_EQ(second->txt_gauge->text(), "2 / 4");
  // 2 of 4 is half the full width, measured against the first slot's gauge_x.
  EXPECT_FLOAT_EQ(second->rt_gauge->width(), first->gauge_x / 2);
  EXPECT_TRUE(second->img_cover->activeSelf());
}

TEST_F(StagePageLoopbackTest, SurveyOpensOnlyWebAddresses) {
  show("stage");
  auto* browser =
      engine::Platform::local<engine::LocalSystemBrowser>(engine::Platform::instance().browser());
  ASSERT_NE(browser, nullptr);
  struct Case {
    const char* link;
    const char* setting;
  };
  // A web link is opened as it is, while a link with another scheme gives way to the address from
  // the settings.
  for (const Case& c :
       { Case { "https://survey.example/a", "https://form.example" },
         Case { "javascript:alert(1)", "https://form.example" }, Case { "", "" } }) {
    auto v = std::make_shared<V>();
    v->key = "ValueLinkSurbey";
    v->value = c.link;
    Value::setValueModel({ v });
    Setting::surveyUrl = c.setting;
    page()->gotoSurvey();
  }
  // The setting is static and would carry over into later tests.
  Setting::surveyUrl.clear();
  EXPECT_EQ(browser->opened(),
            (std::vector<std::string> { "https://survey.example/a", "https://form.example" }));
  // An empty refused list shows that the page itself drops the script link, before the browser has
  // to turn it down.
  EXPECT_TRUE(browser->refused().empty());
}

}  // namespace
