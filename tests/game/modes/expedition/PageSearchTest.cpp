// The older expedition page: the carousel's slots around the focus and its
// moves, the select view's texts and bonus, the progress marks and the
// dia cost, and where back leads from each view.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "modes/expedition/Page_Search.h"
#include "modes/expedition/SearchData.h"
#include "modes/expedition/SearchWidgets.h"
#include "shell/GameView.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::ModesTest;

// The id is part of the name, so the title text tells which area has the focus.
std::shared_ptr<SearchModel> area(int id, int minutes) {
  auto a = std::make_shared<SearchModel>();
  a->id = id;
  a->name = "Area " + std::to_string(id);
  a->use_time = minutes;
  a->difficult = 3;
  a->image = "bg_area";
  return a;
}

class PageSearchTest : public ModesTest {
protected:
  // Builds by name the object tree the page works on. The page's own fields are never assigned
  // here, so a child renamed in the page must be renamed here too.
  void SetUp() override {
    ModesTest::SetUp();
    playertest::loadTexts(
        "ID_PAGE_SEARCH_MSG_SLOT_USE_TIME,$0 h\nID_PAGE_SEARCH_MSG_SLOT_USE_TIME_MINUTE,$0 min\n"
        "ID_PAGE_SEARCH_MSG_REMAIN_TIME_NOTICE,$0:$1:$2\n");
    SearchData::initRecords();
    SearchData::initSearchModel({ area(1, 45), area(2, 120), area(3, 30) });
    // Lets a record turn an area id into its row through the store filled just above.
    PlayerSearch::hooks.searchModel = [](std::int32_t id) -> BeanPtr {
      return SearchData::getSearchModel(id);
    };
    root = engine::Object::create("search");
    // Kept inactive until show(), so that the tree and the record are in place before the page
    // first runs.
    root->setActive(false);
    make("mainCanvas")->addComponent<engine::CanvasGroup>();
    make("mainCanvas/imgMainBg")->addComponent<engine::RawImage>();
    make("textTitle")->addComponent<engine::Text>();
    make("textRemain")->addComponent<engine::Text>();
    for (const char* panel : { "objReadyTop", "objReadyDown", "objSelectTop", "objSelectDown",
                               "objProgressTop", "objProgressDown" })
      make(panel);
    make("objScrollMid");
    for (const char* slot : { "objMainSlotPrevSe", "objMainSlotPrev", "objMainSlotMid",
                              "objMainSlotNext", "objMainSlotNextSe" })
      make(std::string("objScrollMid/") + slot)->addComponent<SearchSlot>();
    for (int i = 1; i <= 4; ++i)
      make("objSelectTop/char" + std::to_string(i))->addComponent<SearchCharSlot>();
    make("objProgressTop/objProgresSlots");
    for (int i = 0; i < 10; ++i) {
      engine::Object* mark = make("objProgressTop/objProgresSlots/mark" + std::to_string(i));
      auto* slot = mark->addComponent<SearchProgressSlot>();
      slot->objDone = engine::Object::create("objDone", mark);
      slot->objBlank = engine::Object::create("objBlank", mark);
    }
    make("objSelectDown/textUseTimeSelect")->addComponent<engine::Text>();
    make("objSelectDown/textPerSelect")->addComponent<engine::Text>();
    make("objProgressDown/textUseTimePro")->addComponent<engine::Text>();
    make("objProgressDown/btnComplete");
    make("objProgressDown/btnComplete/textCashCost")->addComponent<engine::Text>();
    page = root->addComponent<Page_Search>();
    stepper.setDt(0.1f);
  }

  // Only the last part of the path is created; the rest is looked up. Parents therefore have to be
  // made before their children, which fixes the order of the calls in SetUp().
  engine::Object* make(const std::string& path) {
    const auto cut = path.rfind('/');
    engine::Object* parent = cut == std::string::npos ? root : root->tryFind(path.substr(0, cut));
    return engine::Object::create(cut == std::string::npos ? path : path.substr(cut + 1), parent);
  }
  std::string textAt(const std::string& path) const {
    engine::Object* o = root->tryFind(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Reads the object's own flag, not its parents'. A missing object also gives false, so only a
  // true result shows that the path exists.
  bool activeAt(const std::string& path) const {
    engine::Object* o = root->tryFind(path);
    return o && o->activeSelf();
  }
  // Puts a new record and the seconds left straight into the store, with no request and no redraw.
  // A test that calls it with the page already shown has to call Build() afterwards.
  void hold(int status, const std::string& armyData, const std::string& running = "",
            int secsLeft = 0) {
    auto record = std::make_shared<PlayerSearch>();
    record->search_area1 = "1,s*100";
    record->search_area2 = "2,s*200";
    record->search_area3 = "3,s*300";
    record->status = status;
    record->army_data = armyData;
    record->area = running;
    SearchData::playerSearch = record;
    SearchData::remainTimer.count = secsLeft;
  }
  void show() {
    root->setActive(true);
    step();
  }

  engine::Object* root { nullptr };
  Page_Search* page { nullptr };
};

// These are static functions, so no page is needed. With 900 of 1800 seconds left the last mark is
// 5, and marks 0 to 5 make six done. At 0 seconds the index stops at 9, and status 2 fills all ten
// though 600 seconds are left.
TEST(PageSearchMarks, ReachedMarksFollowTheTimeGone) {
  struct Case {
    int secsLeft, minutes, status, last, done;
  };
  for (const Case c :
       { Case { 900, 30, 1, 5, 6 }, Case { 1800, 30, 1, 0, 1 }, Case { 0, 30, 1, 9, 10 },
         Case { 600, 30, 2, 9, 10 }, Case { 1, 30, 1, 9, 10 } }) {
    std::array<bool, Page_Search::kMarks> done {};
    EXPECT_EQ(Page_Search::reachedMarks(c.secsLeft, c.minutes, c.status, &done), c.last)
        << c.secsLeft << " s left";
    int count = 0;
    for (bool d : done) count += d ? 1 : 0;
    EXPECT_EQ(count, c.done) << c.secsLeft << " s left";
    // The done marks must run from the first without a gap; the count alone would not show one.
    for (int i = 0; i < count; ++i) EXPECT_TRUE(done[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(Page_Search::cardsOf("1001,,1002,"), (std::vector<std::int32_t> { 1001, 1002 }));
  EXPECT_TRUE(Page_Search::cardsOf("").empty());
}

// The focus counts from 1. At 2 of 3 areas the near slots hold 1 and 3, while the outer two would
// need 0 and 4 and so are hidden.
TEST_F(PageSearchTest, TheCarouselShowsTheNeighboursOfTheFocusAndMovesByOne) {
  hold(0, "1001,1002,,");
  show();
  EXPECT_EQ(page->mode, Page_Search::kReady);
  EXPECT_EQ(page->totalCount, 3);
  EXPECT_EQ(SearchData::playerSearch->army_data, "") << "the ready view clears the card text";
  page->curSearchIdx = 2;
  page->Build();
  EXPECT_FALSE(activeAt("objScrollMid/objMainSlotPrevSe"));
  EXPECT_TRUE(activeAt("objScrollMid/objMainSlotPrev"));
  EXPECT_TRUE(activeAt("objScrollMid/objMainSlotMid"));
  EXPECT_TRUE(activeAt("objScrollMid/objMainSlotNext"));
  EXPECT_FALSE(activeAt("objScrollMid/objMainSlotNextSe"));
  EXPECT_EQ(textAt("textTitle"), "Area 2");

  // goRight() goes to the area before. The index changes at once and clickEnable stays false until
  // the move ends, so the second call must not take the focus to 0.
  page->goRight();
  EXPECT_FALSE(page->clickEnable);
  page->goRight();
  EXPECT_EQ(page->curSearchIdx, 1) << "a swipe during a move does nothing";
  step(30);
  EXPECT_TRUE(page->clickEnable);
  EXPECT_EQ(page->curModel->id, 1);
  EXPECT_EQ(textAt("textTitle"), "Area 1");
  // At the edge no move begins, so clickEnable has to stay true; were it cleared here, no move's
  // end would set it again.
  page->goRight();
  EXPECT_EQ(page->curSearchIdx, 1) << "no area before the first";
  EXPECT_TRUE(page->clickEnable);
}

// Area 2 gets the focus first, so that the return to area 1 is a real change and not the state the
// page started in.
TEST_F(PageSearchTest, TheSelectViewCountsTheCardsAndBackReturnsToTheFirstArea) {
  hold(0, "");
  show();
  page->curSearchIdx = 2;
  page->Build();
  page->onClickSelectMode();
  EXPECT_EQ(page->mode, Page_Search::kSelect);
  // The cards are set only after the change of view, because the ready view clears the text. The
  // two blank places are not counted: two cards, 40%.
  SearchData::playerSearch->army_data = "1001,,1002,";
  page->BuildSelect();
  EXPECT_EQ(page->selectCountArmy, 2);
  EXPECT_EQ(textAt("objSelectDown/textPerSelect"), "40%");
  // The card places are the focused area's.
  EXPECT_EQ(textAt("objSelectDown/textUseTimeSelect"), "2 h");

  page->onClickBack();
  EXPECT_EQ(page->mode, Page_Search::kReady);
  EXPECT_EQ(page->curModel->id, 1);
  EXPECT_TRUE(activeAt("objReadyTop"));
  EXPECT_FALSE(activeAt("objSelectTop"));
}

// Area 3 takes 30 minutes and 900 seconds are left, so half is gone: mark 5 is the last one done
// and mark 6 is still blank.
TEST_F(PageSearchTest, ARunningExpeditionShowsItsMarksCostAndCountdown) {
  hold(1, "1001,1002,,", "3,s*300", 900);
  show();
  EXPECT_EQ(page->mode, Page_Search::kProgress);
  EXPECT_EQ(page->curModel->id, 3);
  EXPECT_EQ(page->lastIdx, 5);
  EXPECT_EQ(page->selectCountArmy, 2);
  EXPECT_TRUE(activeAt("objProgressTop/objProgresSlots/mark5/objDone"));
  EXPECT_TRUE(activeAt("objProgressTop/objProgresSlots/mark6/objBlank"));
  EXPECT_EQ(textAt("textRemain"), "00:15:00");

  // 700 seconds are 11 minutes and 40 seconds. updateRemainTime() alone must move the marks as
  // well as the text, with no Build() between.
  SearchData::remainTimer.count = 700;
  page->updateRemainTime();
  EXPECT_EQ(page->lastIdx, 6);
  EXPECT_EQ(textAt("textRemain"), "00:11:40");

  // 3000 seconds are 50 minutes, yet the time text gives area 2's full 120 minutes as "2 h"; the
  // cost of 12 belongs to this state.
  hold(1, "1001", "2,s*200", 3000);
  page->Build();
  EXPECT_EQ(textAt("objProgressDown/textUseTimePro"), "2 h");
  EXPECT_EQ(textAt("objProgressDown/btnComplete/textCashCost"), "12");
}

// Opening the reward is checked only by the log line of its load. The status is then set to 0 by
// hand and reloadIn() called directly, which must read the record again to leave the done view.
TEST_F(PageSearchTest, AFinishedExpeditionOpensTheRewardAndItsCloseBringsTheCarouselBack) {
  hold(2, "1001", "1,s*100");
  show();
  EXPECT_EQ(page->mode, Page_Search::kDone);
  EXPECT_EQ(page->lastIdx, 9);
  EXPECT_TRUE(logged("loadPopup start search_reward"));
  SearchData::playerSearch->status = 0;
  page->reloadIn();
  EXPECT_EQ(page->mode, Page_Search::kReady);
  EXPECT_TRUE(activeAt("objReadyTop"));
}

}  // namespace
