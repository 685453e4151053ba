// The event popup: the tabs of the readable events and the one selected,
// the seen mark, the heading with and without a banner, the quest rows'
// order, states and gauges, the group row's claim, and the event point
// read-out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/EventMain.h"
#include "lobby/EventPointPanel.h"
#include "lobby/EventPopup.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// Built directly rather than decoded. The value1 of "9" matches the group_id that quest() uses,
// which ties the quests to an event's tab, and isNew starts at 1 so that clearing it can be seen.
std::shared_ptr<GameEvent> event(int id, const std::string& type, const std::string& value2 = "") {
  auto e = std::make_shared<GameEvent>();
  e->id = id;
  e->name = "event " + std::to_string(id);
  e->title = "Title " + std::to_string(id);
  e->type = type;
  e->value1 = "9";
  e->value2 = value2;
  e->isNew = 1;
  return e;
}

// Quests are stored under 900 + idx, so idx 3 becomes 903 and a second call with the same idx
// replaces the first. The progress stays at 1 of 2 whatever the state, so the rows below follow
// the state and not the count.
void quest(int idx, int state, int counting = 1, const std::string& groupReward = "s0*100") {
  auto q = std::make_shared<Quest2>();
  q->group_id = 9;
  q->type = "event";
  q->idx = idx;
  q->qcode = 900 + idx;
  q->state = state;
  q->counting = counting;
  q->cond_type = "count";
  q->count = 1;
  q->max_count = 2;
  q->reward = "s0*10";
  q->group_reward = groupReward;
  Quest2Data::quest2Dict.set(q->qcode, q);
}

// Opens a real popup object on the test canvas, with three events as tabs, and turns its quest
// rows into short strings that can be compared.
class EventPopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    TabButton::registerType();
    // A fresh in-memory store keeps the seen marks of one test out of the next and off the disk.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    fake->answerPrefix("/game/", FakeAnswer::ok(answer("")));
    // Tabs are numbered from 1, so the entry at index 2 is tab 3. Its value2 of "1" is the order
    // flag; the other quest event lacks it.
    EventMain::validList = { event(3, "notice", "40"), event(5, "quest_event"),
                             event(8, "quest_event", "1") };
  }
  void TearDown() override {
    Quest2Data::reset();
    GameView::onCallbackEventStatus = nullptr;
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    LobbyTest::TearDown();
  }

  // The order matters: the components are added while the object is off, and the event is handed
  // over through the frame's data only after the first activation.
  EventPopup* open(std::shared_ptr<GameEvent> selected) {
    engine::Object* o = engine::Object::create("event", canvas);
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = "event";
    frame->type = 1;
    auto* popup = o->addComponent<EventPopup>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    // The popup takes its selected event from this argument list, so a test can choose the tab by
    // what it passes in.
    frame->getData()->data = GameView::Args { selected };
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    // The first activation ran without an event. Switching off and on again makes the popup read
    // the data that has just been set.
    o->setActive(false);
    o->setActive(true);
    return popup;
  }

  // Each quest row: its idx (0 for the group row), with "+" for a usable
  // claim, "-" for a greyed one, "*" for a complete mark, "L" for a lock.
  static std::vector<std::string> rows(EventPopup& popup) {
    std::vector<std::string> out;
    for (int key = 0; key < static_cast<int>(popup.curQuestItemList.size()); ++key) {
      EventQuestSlot* row = popup.curQuestItemList[key].get();
      // Rows can be kept but hidden when a rebuild needs fewer of them, so an inactive one is not
      // part of what the player sees.
      if (!row || !row->object()->activeSelf()) continue;
      std::string s = std::to_string(row->questId);
      engine::Button* b = row->btnReward.get();
      if (b->object()->activeSelf()) s += b->interactable() ? "+" : "-";
      if (row->itemSlot->imgComplete && row->itemSlot->imgComplete->enabled()) s += "*";
      if (row->imgLock->activeSelf()) s += "L";
      out.push_back(s);
    }
    return out;
  }
};

// Selecting a tab, whether on opening or by a click, is what marks its event as seen: the store
// gets 10 under the event's key and isNew drops to 0. The other tabs are untouched.
TEST_F(EventPopupTest, ThePassedEventsTabIsSelectedAndMarkedSeen) {
  EventPopup* popup = open(EventMain::validList[2]);
  EXPECT_EQ(popup->tabCount, 3);
  EXPECT_EQ(popup->curIdx, 3);
  EXPECT_TRUE(popup->curTabButtonItemList[3]->imgSelect->object()->activeSelf());
  EXPECT_FALSE(popup->curTabButtonItemList[1]->imgSelect->object()->activeSelf());
  EXPECT_EQ(engine::KeyValueStore::current().getInt(EventPopup::newKey(8)), 10);
  EXPECT_EQ(EventMain::validList[2]->isNew, 0);
  EXPECT_EQ(EventMain::validList[0]->isNew, 1) << "a tab not looked at stays new";
  EXPECT_TRUE(popup->objTopTitle->activeSelf()) << "no banner: the top heading";
  EXPECT_EQ(popup->textTitle->text(), "Title 8");

  // A notice event: no rows, its height from value2.
  popup->onClickTab(1);
  // The event's value2 is "40", and the height comes out 500 above it.
  EXPECT_EQ(popup->trContentQuest->height(), 540);
  EXPECT_EQ(engine::KeyValueStore::current().getInt(EventPopup::newKey(3)), 10);

  // An event not among the tabs leaves the first one selected.
  auto gone = event(99, "notice");
  // The same off and on as in open(), now on a popup that already has its tabs, which also tests
  // the reuse of the buttons.
  popup->object()->setActive(false);
  popup->basePopup->getData()->data = GameView::Args { gone };
  popup->object()->setActive(true);
  EXPECT_EQ(popup->curIdx, 1);
  EXPECT_EQ(popup->tabCount, 3) << "the tab buttons are reused";
  // Still three children after the second opening; buttons made anew without removing the old ones
  // would give six.
  EXPECT_EQ(popup->trContentTab->childCount(), 3u);
}

// State 1 shows a greyed claim, 2 a usable one and 3 the complete mark. The group row comes last
// with idx 0, and its claim opens once every quest of the group is finished.
TEST_F(EventPopupTest, QuestRowsByOrderFlagStateAndCounting) {
  // Stored out of order, as 2, 1, 3, so the order of the rows cannot come from the order of
  // insertion.
  for (auto [idx, state] : { std::pair { 2, 3 }, { 1, 2 }, { 3, 1 } }) quest(idx, state);
  EventPopup* popup = open(EventMain::validList[1]);
  // Finished quests (state 3) go last, then the group row.
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1+", "3-", "2*", "0-" }));
  // The nest's y is subtracted, so a nest placed below the top, with a negative y, adds its offset
  // to the height of the four rows.
  EXPECT_EQ(popup->trContentQuest->height(),
            4 * EventPopup::kRowHeight - popup->trContentNest->localPosition().y);
  // The order flag keeps idx order.
  popup->onClickTab(3);
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1+", "2*", "3-", "0-" }));

  // Counting off locks whatever the state; all finished opens the group.
  Quest2Data::reset();
  // Quest 3 is in state 2 and would be claimable, but its counting of 0 greys and locks it. Being
  // unfinished, it also keeps the group row greyed.
  quest(1, 3), quest(2, 3), quest(3, 2, 0);
  popup->Build();
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1*", "2*", "3-L", "0-" }));
  Quest2Data::reset();
  // The reset just before is needed: a leftover quest 903 in state 2 would keep the group row
  // closed.
  quest(1, 3), quest(2, 3);
  popup->Build();
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1*", "2*", "0+" }));
  // Index 2 is the group row, after the two quests. Its claim sends the group's id rather than a
  // quest's.
  popup->curQuestItemList[2]->onClickReward();
  settle();
  EXPECT_EQ(sent("quest2/doCompleteEvent"), (std::vector<std::string> { "group_id=9" }));
  Quest2Data::reset();
  // A single quest in state 4 is enough to show the group reward as taken, while that quest itself
  // still reads as complete.
  quest(1, 3), quest(2, 4);
  popup->Build();
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1*", "2*", "0*" })) << "group reward taken";
  // No group reward: no group row.
  Quest2Data::reset();
  quest(1, 2, 1, "");
  popup->Build();
  EXPECT_EQ(rows(*popup), (std::vector<std::string> { "1+" }));
}

TEST_F(EventPopupTest, GaugesAndTheCloseCallback) {
  quest(1, 2);
  EventPopup* popup = open(EventMain::validList[1]);
  EventQuestSlot& row = *popup->curQuestItemList[0];
  struct Case {
    int cur, max;
    float width;
    const char* text;
  };
  // A full gauge is 312 wide, so 1 of 3 gives 104 and 1,500 of 3,000 gives 156. At 3 of 2 the
  // width stops at 312 though the text keeps the real numbers, and a maximum of 0 must give an
  // empty gauge instead of a division by zero.
  for (const Case& c : { Case { 3, 2, 312, "3/2" }, Case { 0, 0, 0, "0/0" },
                         Case { 1, 3, 104, "1/3" }, Case { 1500, 3000, 156, "1,500/3,000" } }) {
    row.procGauge(c.cur, c.max);
    EXPECT_EQ(row.imgGauge->width(), c.width) << c.text;
    EXPECT_EQ(row.textGauge->text(), c.text);
  }
  int refreshed = 0;
  // The handler refers to a local of this test, so TearDown has to clear it.
  GameView::onCallbackEventStatus = [&refreshed] { ++refreshed; };
  popup->onClose();
  EXPECT_EQ(refreshed, 1);
}

TEST_F(EventPopupTest, EventPointsAreCappedForShow) {
  engine::Object* o = engine::Object::create("points", canvas);
  auto* panel = o->addComponent<EventPointPanel>();
  engine::SceneLoader::createExpected(*o);
  // The cap is 99,999,999: the larger amount is cut down to it, the exact limit passes unchanged,
  // and 1234 only gains its separator.
  for (auto [amount, shown] :
       { std::pair { 123456789, "99,999,999" }, { 99999999, "99,999,999" }, { 1234, "1,234" } }) {
    panel->Build(amount, false);
    EXPECT_EQ(panel->textEventPoint->text(), shown);
  }
  // Off because Build was last called with false.
  EXPECT_FALSE(panel->imgBg->enabled());
  panel->OnEnd();
  EXPECT_EQ(panel->textEventPoint->text(), "");
}

}  // namespace
