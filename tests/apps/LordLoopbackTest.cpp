// The lord, research and buff screens as a returning player meets them, in
// the client booted as the runner boots it (RunnerBootTest), against the
// sample world's lords, research and buffs, by taps from the home page's
// buttons: the guide once, a lord opened, raised, selected and reset (both
// reset popups sum the levels below), a refused reset keeping its popup, a
// research level bought and the buff list opened from the bar.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "growth/Buf.h"
#include "growth/PlayerLord.h"
#include "growth/PlayerLordData.h"
#include "growth/ResearchData.h"
#include "growth/buff/BufMain.h"
#include "growth/buff/BufPopup.h"
#include "growth/lord/LordPopups.h"
#include "growth/lord/Page_Lord.h"
#include "growth/lord/SlotLord.h"
#include "growth/research/Page_Research.h"
#include "growth/research/ResearchSlot.h"
#include "lobby/EventMain.h"
#include "protocol/Comm.h"
#include "protocol/GameEvent.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "testing/FrameStepper.h"
#include "testing/SampleXml.h"
#include "testing/UiDriver.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

// Drives the lord, research and buff screens by taps in a booted client, after a scripted player
// has walked the login to the home page. Tests start with playToHome, which switches that player
// off and waits for the client to fall idle; later taps wait in the same way before their results
// are read. Expectations compare three sides: the widgets on the page, the records in the static
// stores, and the requests the sample world's server has counted. Tests that need a state the
// login doesn't bring write it into the stores and call Build themselves.
class LordLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  // Until home is set the scripted player keeps answering; afterwards it stays off, so its input
  // can't mix with the test's own taps.
  void afterStep() override { playerOn = !home; }

  // The home flag may be set only after reachedHome, because the scripted player is what gets the
  // client through the login. False means that home wasn't reached or that the client didn't come
  // to rest there.
  bool playToHome() {
    player.skipErrand();
    if (!frameUntil([this] { return player.reachedHome(); }, 3000)) return false;
    home = true;
    return settled();
  }
  // Idle means no request under way, no popup in the middle of opening and no loading cover. A
  // popup that has finished opening doesn't count as busy, which is why topIs can be asked right
  // after a tap.
  bool settled() {
    const bool idle = frameUntil(
        [] {
          // The cover's handle may be empty; that counts as not covered.
          const LoadingPage* cover = GameView::loadingPageObj.get();
          return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
                 !(cover && cover->object()->activeInHierarchy());
        },
        900);
    // These frames run after the wait, even one that timed out, and don't change the result: idle
    // was decided before them.
    for (int i = 0; i < 20; ++i) frame();
    return idle;
  }
  // Looks the path up afresh on each call and gives null when the scene or the object is absent.
  // The result can go straight into tap, which turns null into a test failure.
  static engine::Object* at(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  // A missing control or a tap that doesn't land is recorded as a failure here, and the wait is
  // then skipped. A client that doesn't settle only yields false, so callers must check the
  // result.
  bool tap(engine::Object* control) {
    if (!control) {
      ADD_FAILURE() << "no control";
      return false;
    }
    const bool tapped = ui.tap(*control);
    if (!tapped) ADD_FAILURE() << ui.lastError();
    return tapped && settled();
  }
  // Taps the object a widget sits on. An empty handle becomes null and ends in the "no control"
  // failure of the overload above.
  template <class W>
  bool tap(const engine::Handle<W>& w) {
    return tap(w ? w->object() : nullptr);
  }
  // Matches by the lord id of the slot's model, not by position in the list; slots without a model
  // are passed over. Null if no slot shows that lord.
  static SlotLord* slotOf(Page_Lord& page, int lordId) {
    for (const auto& s : page.slotLordObjs)
      if (s && s->getLordMainModel() && s->getLordMainModel()->lord_id == lordId) return s.get();
    return nullptr;
  }
  // Looks at popup layer 0 alone; the slot table below also searches layer 1 for notices.
  static bool topIs(const std::string& key) { return GameView::isTopPopup(0, key); }
  // Null covers both a missing object and one without a Text component, so check it before use
  // unless the popup is known to be open.
  static engine::Text* textAt(const std::string& path) {
    engine::Object* o = at(path);
    return o ? o->getComponent<engine::Text>() : nullptr;
  }

  // Must stay declared before ui, which is constructed from it: members are initialised in order
  // of declaration.
  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
  bool home { false };
};

// The steps build on each other: lord 2 must be opened before it can be selected, and lord 1 must
// reach level 3 before its reset can give back 30 points.
TEST_F(LordLoopbackTest, LordsOpenRiseSelectAndResetByTaps) {
  ASSERT_TRUE(playToHome()) << trace.str();
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnLord")));
  engine::Object* pageObject = at("캔버스/page/lord");
  ASSERT_TRUE(pageObject && pageObject->activeInHierarchy());
  auto* page = pageObject->getComponent<Page_Lord>();
  // The guide shows on the first visit only.
  EXPECT_TRUE(page->coverGuide->activeSelf());
  // Showing the guide stores this key. The other lord tests set it to 1 before they open the page,
  // so that no guide covers the slots.
  EXPECT_EQ(engine::KeyValueStore::current().getInt("checkLordGuide"), 1);
  ASSERT_TRUE(tap(page->coverGuide.get()));
  EXPECT_FALSE(page->coverGuide->activeSelf());
  EXPECT_EQ(audit(), "");

  // Both pointers are used to the end of the test, past the rebuild that follows the reset, so the
  // page has to keep its slot objects when it builds again.
  SlotLord* first = slotOf(*page, 1);
  SlotLord* second = slotOf(*page, 2);
  ASSERT_TRUE(first && second);
  // Lord 2 can be opened: its badge and open button; lord 1 is open at 2.
  EXPECT_TRUE(second->iconAlarm->activeSelf());
  EXPECT_TRUE(second->buttonOpen->object()->activeSelf());
  EXPECT_FALSE(second->buttonLevelup->object()->activeSelf());
  EXPECT_FALSE(first->buttonOpen->object()->activeSelf());
  EXPECT_TRUE(first->bgSelected->activeSelf());

  ASSERT_TRUE(tap(second->buttonOpen));
  // The tap has already waited for the client to settle, but the effect also depends on the
  // character's arrival, hence a wait of its own.
  ASSERT_TRUE(frameUntil([page] { return page->coverOpenEff->activeSelf(); }, 600))
      << "the open effect shows once the character has arrived (or could not)";
  EXPECT_EQ(PlayerLordData::getPlayerLord(2)->open_state, 2);
  ASSERT_TRUE(tap(page->coverOpenEff.get()));
  EXPECT_FALSE(second->iconAlarm->activeSelf());

  // Read after lord 2 was opened, so that the difference below holds just the price of raising
  // lord 1 from level 2 to 3, which is 20.
  const int points = PlayerData::get()->lord_point;
  ASSERT_TRUE(tap(first->buttonLevelup));
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 3);
  EXPECT_EQ(PlayerData::get()->lord_point, points - 20);
  EXPECT_EQ(first->txtLevel->text(), "LV 3");

  // Selecting lord 2 moves the mark; its slot again sends nothing.
  ASSERT_TRUE(tap(second->object()));
  EXPECT_EQ(PlayerLordData::getSelectPlayerLord()->lord_id, 2);
  EXPECT_TRUE(second->bgSelected->activeSelf());
  EXPECT_FALSE(first->bgSelected->activeSelf());
  // Taken after the first selection as a baseline; tapping the lord already selected must leave
  // the count where it is.
  const std::size_t selects = world.server().requestsTo("lord/DoSelectLord").size();
  ASSERT_TRUE(tap(second->object()));
  EXPECT_EQ(world.server().requestsTo("lord/DoSelectLord").size(), selects);

  // Lord 1 at level 3: both popups show the lord points of levels 1 and 2.
  ASSERT_TRUE(tap(first->buttonReset));
  ASSERT_TRUE(topIs("lord_reset"));
  EXPECT_EQ(audit(at("캔버스/popup/#cover/lord_reset")), "");
  engine::Text* total = textAt("캔버스/popup/#cover/lord_reset/total/txtLevelupCostAmount");
  ASSERT_NE(total, nullptr);
  // 10 for level 1 plus 20 for level 2, the same 20 that was paid above.
  EXPECT_EQ(total->text(), "30");
  // Read with the popup open but the reset not yet confirmed: the full 30 must come back, with no
  // part of it kept as a fee in lord points. The lord falls to level 1, not 0.
  const int before = PlayerData::get()->lord_point;
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_reset/btnReset")));
  ASSERT_TRUE(topIs("lord_reset_complete"));
  engine::Text* back = textAt("캔버스/popup/#cover/lord_reset_complete/txtLevelupCostAmount");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), "30");
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 1);
  EXPECT_EQ(PlayerData::get()->lord_point, before + 30);
  EXPECT_EQ(first->txtLevel->text(), "LV 1") << "the page rebuilt after the reset";
}

TEST_F(LordLoopbackTest, ARefusedResetKeepsItsPopupAndTheLord) {
  ASSERT_TRUE(playToHome()) << trace.str();
  // Has to be stored before the page opens, since the guide is decided on that visit.
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnLord")));
  auto* page = at("캔버스/page/lord")->getComponent<Page_Lord>();
  EXPECT_FALSE(page->coverGuide->activeSelf()) << "seen before";
  SlotLord* first = slotOf(*page, 1);
  ASSERT_NE(first, nullptr);
  // The server refuses the reset (as it does for a price not paid).
  world.server().setRule("lord/DoResetLord", [](const testkit::StandInRequest&) {
    return std::optional(testkit::StandInAnswer::xml(testkit::refusalXml()));
  });
  ASSERT_TRUE(tap(first->buttonReset));
  ASSERT_TRUE(topIs("lord_reset"));
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_reset/btnReset")));
  EXPECT_TRUE(topIs("lord_reset")) << "the refused reset keeps its popup";
  EXPECT_FALSE(topIs("lord_reset_complete"));
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 2);
  // One request proves that the refusal came from the server and not from a check in the client,
  // which would also have left the popup and the level alone.
  EXPECT_EQ(world.server().requestsTo("lord/DoResetLord").size(), 1u);
}

TEST_F(LordLoopbackTest, AResearchLevelIsBoughtAndTheBuffListOpensFromTheBar) {
  ASSERT_TRUE(playToHome()) << trace.str();
  ASSERT_TRUE(tap(at("캔버스/page/main/cards/bufMain")));
  ASSERT_TRUE(topIs("buf_info"));
  engine::Text* info = textAt("캔버스/popup/#cover/buf_info/scroll/content/txtBufInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->text().empty()) << "the banquet buff of the login";
  EXPECT_EQ(audit(at("캔버스/popup/#cover/buf_info")), "");
  // The popup is closed first, so that the menu button beneath can be reached.
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/buf_info/btnClose")));

  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnResearch")));
  engine::Object* pageObject = at("캔버스/page/research");
  ASSERT_TRUE(pageObject && pageObject->activeInHierarchy());
  auto* page = pageObject->getComponent<Page_Research>();
  EXPECT_EQ(audit(), "");
  ASSERT_TRUE(page->curResearchMap.contains(1));
  ResearchSlot* cell = page->curResearchMap[1].get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textPrice->text(), "200");
  const int silver = PlayerData::get()->silver;
  ASSERT_TRUE(tap(cell->btnResearch));
  // The page is judged only once the stored record has reached level 2, since price, silver and
  // button all follow from it.
  ASSERT_TRUE(frameUntil([] { return ResearchData::getPlayerResearch(1)->level == 2; }, 300));
  EXPECT_EQ(PlayerData::get()->silver, silver - 200);
  // Fetched again from the map, because the purchase may have rebuilt the cells and left the
  // earlier pointer stale.
  cell = page->curResearchMap[1].get();
  ASSERT_NE(cell, nullptr);
  // Level 2 is the last of this research, so the price gives way to a word and the button goes
  // dead.
  EXPECT_EQ(cell->textPrice->text(), "MAX");
  EXPECT_FALSE(cell->btnResearch->isInteractable());
  ASSERT_EQ(world.server().requestsTo("player/doResearch").size(), 1u);
}

}  // namespace

namespace {

// Makes a lord record without the server, for states the sample login doesn't contain. It takes
// effect once it is put into PlayerLordData and the page is built again.
std::shared_ptr<PlayerLord> lordRecord(int id, int state, int level, int selected) {
  auto lord = std::make_shared<PlayerLord>();
  lord->player_id = 2001;
  lord->lord_id = id;
  lord->open_state = state;
  lord->lord_level = level;
  lord->selected = selected;
  return lord;
}

// An empty handle counts as hidden. activeSelf is the object's own switch, so a hidden parent
// doesn't matter here.
bool active(const engine::Handle<engine::Button>& b) {
  return b && b->object()->activeSelf();
}

}  // namespace

// One table: each player record against each button of lord 1's slot,
// what shows and what a tap does (a request, a notice, a popup).
TEST_F(LordLoopbackTest, SlotStatesAgainstEachButton) {
  ASSERT_TRUE(playToHome()) << trace.str();
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnLord")));
  auto* page = at("캔버스/page/lord")->getComponent<Page_Lord>();
  // Every action answers "refused", so that no state changes between rows.
  for (const char* action :
       { "lord/DoOpenLord", "lord/DoLevelupLord", "lord/DoSelectLord", "lord/DoResetLord" })
    world.server().setRule(action, [](const testkit::StandInRequest&) {
      // The server still counts a refused request, so a press can be seen to send while the record
      // of the row stays as it was set.
      return std::optional(testkit::StandInAnswer::xml(testkit::refusalXml()));
    });
  // Sends implies a notice as well, since each request in this test is refused and the refusal is
  // shown in a popup.
  enum Does { Nothing, Notice, Sends, Popup };
  struct Case {
    const char* name;
    int state;  // -1: no record
    int level;
    int selected;
    // lock stands for two widgets, the lock picture and the panel with the opening condition; they
    // show together, and only when there is no record.
    bool openShown, levelupShown, alarm, lock;
    Does slot, open, levelup, reset;
  };
  // Read a row as record, widgets, then presses. "can open" has state 1: open button and alarm
  // show, open sends, but selecting or resetting only brings a notice. With state 2 the level
  // decides the reset: at level 1 there is nothing below to give back, so a notice; at level 2 the
  // popup. A slot already selected does nothing.
  const std::vector<Case> cases {
    { "none", -1, 0, 0, true, false, false, true, Notice, Notice, Nothing, Notice },
    { "not open", 0, 1, 0, true, false, false, false, Notice, Sends, Nothing, Notice },
    { "can open", 1, 1, 0, true, false, true, false, Notice, Sends, Nothing, Notice },
    { "open at 1", 2, 1, 0, false, true, false, false, Sends, Nothing, Sends, Notice },
    { "open at 2, selected", 2, 2, 1, false, true, false, false, Nothing, Nothing, Sends, Popup },
  };
  // A running total over the four actions that never goes back, so each press compares it with the
  // value taken just before.
  const auto sent = [this] {
    std::size_t n = 0;
    for (const char* a :
         { "lord/DoOpenLord", "lord/DoLevelupLord", "lord/DoSelectLord", "lord/DoResetLord" })
      n += world.server().requestsTo(a).size();
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the store first is what makes the row with state -1 a lord without a record; the
    // other rows then add theirs.
    PlayerLordData::playerLordDict.clear();
    if (c.state >= 0) PlayerLordData::setPlayerLord(lordRecord(1, c.state, c.level, c.selected));
    page->Build();
    // Looked up after Build, as the presses below capture this pointer.
    SlotLord* slot = slotOf(*page, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(active(slot->buttonOpen), c.openShown);
    EXPECT_EQ(active(slot->buttonLevelup), c.levelupShown);
    EXPECT_EQ(slot->iconAlarm->activeSelf(), c.alarm);
    EXPECT_EQ(slot->imgLock->activeSelf(), c.lock);
    EXPECT_EQ(slot->bgOpenCond->activeSelf(), c.lock);
    const struct {
      const char* button;
      Does does;
      std::function<void()> press;
    } presses[] = {
      { "slot", c.slot, [slot] { slot->onClickSlot(); } },
      { "open", c.open, [slot] { slot->onClickOpen(); } },
      { "levelup", c.levelup, [slot] { slot->onClickLevelup(); } },
      { "reset", c.reset, [slot] { slot->onClickReset(); } },
    };
    for (const auto& p : presses) {
      SCOPED_TRACE(p.button);
      // Nothing for open or levelup goes with a hidden button, which a player couldn't press, so
      // its handler isn't called. The slot itself stays visible, so there the press is made and
      // must have no effect.
      if (p.does == Nothing && std::string(p.button) != "slot") continue;
      const std::size_t before = sent();
      p.press();
      ASSERT_TRUE(settled());
      EXPECT_EQ(sent() > before, p.does == Sends);
      EXPECT_EQ(GameView::isTopPopup(1, "Base") || GameView::isTopPopup(0, "Base"),
                p.does == Notice || p.does == Sends)
          << "a notice, or the server's refusal";
      EXPECT_EQ(topIs("lord_reset"), p.does == Popup);
      // Clears the three layers, or a notice left from this press would satisfy the check of the
      // next.
      for (int type : { 0, 1, 2 }) GameView::unloadAllPopup(type);
      ASSERT_TRUE(settled());
    }
  }
}

TEST_F(LordLoopbackTest, TheLastLevelShowsMaxAndTypesListTheirCards) {
  ASSERT_TRUE(playToHome()) << trace.str();
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnLord")));
  auto* page = at("캔버스/page/lord")->getComponent<Page_Lord>();
  // Level 4 is the last one for lord 1: no next price exists, so the cost reads "Max" and its icon
  // is hidden.
  PlayerLordData::setPlayerLord(lordRecord(1, 2, 4, 1));
  page->Build();
  SlotLord* first = slotOf(*page, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->txtCost->text(), "Max");
  EXPECT_FALSE(first->buttonLevelup->isInteractable());
  EXPECT_FALSE(first->imgCost->object()->activeSelf());

  // Lord 1 covers sword and bow armies; lord 2 is of type none.
  ASSERT_TRUE(tap(first->object()->tryFind("btnCondCard")));
  ASSERT_TRUE(topIs("lord_cond_card_list"));
  auto* list = at("캔버스/popup/#cover/lord_cond_card_list")->getComponent<LordCondCardListPopup>();
  int shown = 0;
  // Adds 1 for each cell that exists and is switched on; empty handles add 0.
  for (const auto& cell : list->slotLordCondCardList) shown += cell && cell->object()->activeSelf();
  EXPECT_GT(shown, 0);
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_cond_card_list/btnClose")));
  ASSERT_TRUE(tap(slotOf(*page, 2)->object()->tryFind("btnCondCard")));
  ASSERT_TRUE(topIs("lord_cond_card_list"));
  // list still points to the popup's component from the first opening. Cells filled for lord 1 may
  // remain in it, so they are checked for being hidden, not for being gone.
  for (const auto& cell : list->slotLordCondCardList)
    EXPECT_FALSE(cell && cell->object()->activeSelf()) << "type none lists no card";
}

// Leaving a tab marks its researches seen: its tab mark and its cells'
// marks go; the tab shown keeps its own until it is left.
TEST_F(LordLoopbackTest, LeavingAResearchTabClearsItsMarks) {
  ASSERT_TRUE(playToHome()) << trace.str();
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnResearch")));
  auto* page = at("캔버스/page/research")->getComponent<Page_Research>();
  ASSERT_GE(page->imgNewTab.size(), 2u);
  // The vector counts from 0 and the tabs from 1: index 0 is the mark of tab 1, the tab shown on
  // entry.
  EXPECT_TRUE(page->imgNewTab[0]->activeSelf());
  EXPECT_TRUE(page->imgNewTab[1]->activeSelf());
  ASSERT_TRUE(tap(at("캔버스/page/research/tabs/tab2")));
  EXPECT_FALSE(page->imgNewTab[0]->activeSelf()) << "tab 1 was left";
  EXPECT_TRUE(page->imgNewTab[1]->activeSelf()) << "tab 2 is shown";
  ASSERT_TRUE(page->curResearchMap.contains(2));
  EXPECT_TRUE(page->curResearchMap[2]->imgNew->activeSelf()) << "not started, not seen";
  // Going back to tab 1 is what leaves tab 2 and clears its mark; the return to tab 2 afterwards
  // shows that the cell's mark went too.
  ASSERT_TRUE(tap(at("캔버스/page/research/tabs/tab1")));
  EXPECT_FALSE(page->imgNewTab[1]->activeSelf());
  ASSERT_TRUE(tap(at("캔버스/page/research/tabs/tab2")));
  EXPECT_FALSE(page->curResearchMap[2]->imgNew->activeSelf());
  EXPECT_FALSE(page->curResearchMap.contains(1)) << "only the tab's own cells";
}

// Two banquet buffs of one name: listed once, both ends counted; a dungeon
// experience event that outlasts the experience buff shows its own time.
TEST_F(LordLoopbackTest, BuffBarCountsBothEndsAndTheLongerEvent) {
  ASSERT_TRUE(playToHome()) << trace.str();
  auto* bar = at("캔버스/page/main/cards/bufMain")->getComponent<BufMain>();
  ASSERT_NE(bar, nullptr);
  const std::int64_t now = ClientTime::ConvertToUnixTimestamp(ClientTime::localDateTime());
  // All models get the same name on purpose, so the three buffs below fold into one entry; the
  // event adds the second, giving a size of 2.
  auto model = [](int id, int type) {
    auto m = std::make_shared<BufModel>();
    m->id = id;
    m->type = type;
    m->name = "ID_BUF_NAME_1";
    m->value = 0.1f;
    return m;
  };
  PlayerData::setModel<BufModel>({ model(1, 1), model(5, 1), model(6, 2) });
  auto buf = [](int id, std::int64_t end) {
    auto b = std::make_shared<Buf>();
    b->buf_id = id;
    b->end_at = end;
    return b;
  };
  // Buffs 1 and 5 are both of type 1 and end at 600 and 1800 from now, so the attack time must
  // follow 1800. Buff 6, of type 2, ends at 900 and competes with the event's 7200 for the
  // experience time.
  PlayerData::setBufList<Buf>({ buf(1, now + 600), buf(5, now + 1800), buf(6, now + 900) }, true);
  auto event = std::make_shared<GameEvent>();
  event->value1 = "0.5";
  event->end_at = now + 7200;
  EventMain::dungeonExpList = { event };
  bar->Build(nullptr);
  ASSERT_TRUE(bar->bufDict);
  EXPECT_EQ(bar->bufDict->size(), 2u) << "one name once, and the event's entry";
  EXPECT_EQ(bar->textAtk->text(),
            ClientTime::getBufTimeToStr(ClientTime::getRemainTime(now + 1800)))
      << "the later attack end";
  EXPECT_EQ(bar->textExp->text(),
            ClientTime::getBufTimeToStr(ClientTime::getRemainTime(now + 7200)))
      << "the event outlasts the buff";
  EXPECT_TRUE(bar->objAtk->activeSelf());
  EXPECT_TRUE(bar->objExp->activeSelf());
  // The list shares this object, so the change reaches it directly. With 60 against 900 the buff
  // now lasts longer and its time must show.
  event->end_at = now + 60;
  bar->Build(nullptr);
  EXPECT_EQ(bar->textExp->text(),
            ClientTime::getBufTimeToStr(ClientTime::getRemainTime(now + 900)));
  // The list is static and outlives the test, so the event made here is taken out again.
  EventMain::dungeonExpList.clear();
}

// What the records do not hold: a lord whose character cannot load still
// shows its open effect; popups opened by key alone close; a buff list
// without a record and a reset without a level row stay empty and send
// nothing; a locked research cell takes no tap; a shorter list hides the
// cells it no longer needs.
TEST_F(LordLoopbackTest, MissingRowsAndArgumentsLeaveTheirPartEmpty) {
  ASSERT_TRUE(playToHome()) << trace.str();
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnLord")));
  auto* page = at("캔버스/page/lord")->getComponent<Page_Lord>();
  // Changed in the loaded model before the open button is tapped, so that loading the character
  // for lord 2 fails.
  CardData::getModel(1003)->image = "no_such_character";
  ASSERT_TRUE(tap(slotOf(*page, 2)->buttonOpen));
  ASSERT_TRUE(frameUntil([page] { return page->coverOpenEff->activeSelf(); }, 120))
      << "a character that cannot load counts as arrived";
  ASSERT_TRUE(tap(page->coverOpenEff.get()));

  for (const char* key :
       { "lord_buff", "lord_reset", "lord_cond_card_list", "lord_reset_complete" }) {
    SCOPED_TRACE(key);
    GameView::loadPopupSimple(key, std::nullopt);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(topIs(key)) << "opened by key alone: shown empty, then closed";
  }
  // Arguments holding a null lord differ from no arguments at all: the popup stays open, with an
  // empty text.
  GameView::loadPopupSimple("lord_buff", GameView::Args { std::shared_ptr<PlayerLord>() });
  ASSERT_TRUE(settled());
  ASSERT_TRUE(topIs("lord_buff"));
  EXPECT_EQ(textAt("캔버스/popup/#cover/lord_buff/scrollRect/content/txtBuff")->text(), "");
  GameView::unloadAllPopup(0);
  ASSERT_TRUE(settled());
  // Level 9 lies beyond the rows of this lord, whose last level is 4, so no price can be found and
  // the confirm button must not send.
  GameView::loadPopupSimple("lord_reset",
                            GameView::Args { lordRecord(1, 2, 9, 0), GameView::Action() });
  ASSERT_TRUE(settled());
  ASSERT_TRUE(topIs("lord_reset"));
  EXPECT_EQ(textAt("캔버스/popup/#cover/lord_reset/btnReset/txtCostAmount")->text(), "");
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_reset/btnReset")));
  EXPECT_TRUE(world.server().requestsTo("lord/DoResetLord").empty())
      << "no level row: nothing sent";
  GameView::unloadAllPopup(0);
  ASSERT_TRUE(settled());
  // Back to the home page first, as the research button belongs to its menu.
  ASSERT_TRUE(tap(page->object()->tryFind("btnBack")));

  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnResearch")));
  auto* research = at("캔버스/page/research")->getComponent<Page_Research>();
  // One below the level 1 that the lock text asks for; Build then draws the cell as locked.
  PlayerData::get()->level = 0;
  research->Build();
  ResearchSlot* cell = research->curResearchMap[1].get();
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->canClick);
  EXPECT_FALSE(cell->btnResearch->isInteractable());
  EXPECT_EQ(cell->textLock->text(),
            L::get("ID_COMMON_CONST_MSG_RESEARCH_LOCK_COND_LABEL", { "1" }).value_or(""));
  // The handler is called directly, past the disabled button, so the locked cell itself has to
  // refrain from sending.
  cell->onClickInfo();
  ASSERT_TRUE(settled());
  EXPECT_TRUE(world.server().requestsTo("player/doResearch").empty());
  // Tab 3 has no research: the list shows no cell.
  research->clickTab(3);
  int shown = 0;
  // Rows of the tab shown before may still be children of the list, so the active ones are
  // counted, not the children.
  for (engine::Object* row : research->researchScrollContent->children())
    shown += row->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(research->researchCount, 0);
}
