// The relation scene as the runner puts it together, logged in against the
// sample world and swapped in for the main scene: the character list and its
// six orders, a room's opening and its furniture by level, gifts and what
// their answers unlock, the gift panel's count and anchors, the figure's
// states, the header, the level-up popup's figures and the bad input the
// room meets.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "growth/Gift.h"
#include "growth/RelationData.h"
#include "growth/relation/ImgRelationCard.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/PopupRelationSort.h"
#include "growth/relation/RelationLevelupPopup.h"
#include "growth/relation/RelationPopupGift.h"
#include "growth/relation/RelationRoomBottom.h"
#include "growth/relation/RelationRoomSpine.h"
#include "growth/relation/RelationRoomTop.h"
#include "growth/relation/RelationText.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "story/TutorialScript.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/TextureLoader.h"

namespace {

using CardPtr = std::shared_ptr<Card>;

// Opens the relation scene on a logged-in player and drives its page, room, gift panel, header and
// figure, mostly by calling their handlers and once by real taps. Card and gift records are set
// straight in the stores, and a test then builds or opens what should show them. Gifts go through
// the server double: a test sets the answer first, gives the gift, and waits until the stored card
// has changed before it looks at the room. What follows the figure's reaction, such as the
// level-up popup, needs further frames.
class RelationRoomTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // scene would be loaded on a broken login.
    if (HasFatalFailure()) return;
    SceneControl::loadRelationScene();
    // The page existing is not enough; its rows must have been built too, since most tests start
    // from them.
    ASSERT_TRUE(frameUntil([] { return page() && !entries().empty(); }));
    settle();
    // Lines from login and scene loading are dropped, so logged() sees only what the test itself
    // causes.
    engine::Console::clear();
  }

  static Page_Relation_New* page() { return Page_Relation_New::instance; }
  // Rows that a shorter list no longer needs stay in list_go_img_rel_card as inactive objects, so
  // only the active ones are returned here.
  static std::vector<ImgRelationCard*> entries() {
    std::vector<ImgRelationCard*> out;
    if (!page()) return out;
    for (const auto& h : page()->list_go_img_rel_card)
      if (engine::Object* o = h.get(); o && o->activeSelf())
        out.push_back(o->getComponent<ImgRelationCard>());
    return out;
  }
  // A row without a card is listed as 0, so it shows up in a comparison and is not passed over.
  static std::vector<int> listedIds() {
    std::vector<int> out;
    for (ImgRelationCard* e : entries()) out.push_back(e->curCard ? e->curCard->card_id : 0);
    return out;
  }
  static CardPtr card(int id) { return CardData::get(id, true); }
  // Writes to the stored card without a notice, so the screen keeps its old values until something
  // is built again. prev and next are the experience bounds of the current level, and a next of -1
  // marks the top level.
  static void setRelation(int id, int level, int exp, int prev, int next) {
    CardPtr c = card(id);
    ASSERT_NE(c, nullptr) << id;
    c->relation_level = level;
    c->relation_exp = exp;
    c->relation_prev = prev;
    c->relation_next = next;
  }
  void openRoom(int id) {
    page()->OpenRoom(card(id));
    // The room is shown before the lock is released, so both are waited for; otherwise a test
    // could act while the room still ignores touches.
    ASSERT_TRUE(frameUntil([] { return page()->roomShown() && !page()->lock_open_room; }, 600));
    settle();
  }
  static void own(int giftId, int count) {
    auto g = std::make_shared<Gift>();
    g->gift_id = giftId;
    g->count = count;
    RelationData::setGiftOne(g, true);
  }
  // The gift answer of the world's shape with the card at a new relation
  // level.
  void answerGift(int cardId, int level, int exp, int prev, int next) {
    // The answer also sets gift 1 to a count of 4, whatever the test owned before, and this is the
    // figure the panel shows afterwards. It has to be set before the gift is sent.
    world.server().setAnswer(
        "card/doGiftNew",
        testkit::StandInAnswer::xml(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><card><card_id>" +
            std::to_string(cardId) + "</card_id><level>5</level><grade>1</grade><relation_level>" +
            std::to_string(level) + "</relation_level><relation_exp>" + std::to_string(exp) +
            "</relation_exp><relation_prev>" + std::to_string(prev) +
            "</relation_prev><relation_next>" + std::to_string(next) +
            "</relation_next></card><gift><gift_id>1</gift_id><count>4</count><org_count>5</"
            "org_count></gift></result>"));
  }
  // Looks at the last popup of each layer only, and requires it to be visible in the scene.
  static bool popupOnTop(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return true;
    return false;
  }
  static bool logged(const std::string& part) {
    for (const auto& line : engine::Console::lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  static bool shown(const engine::ObjectHandle& h) { return h.get() && h->activeSelf(); }
  // The panel is part of the page and exists while closed, so this works at any time the relation
  // scene is loaded, but not after leaving it.
  static RelationPopupGift* panel() {
    return page()->go_popup_gift->getComponent<RelationPopupGift>();
  }
  static RelationRoomSpine* figure() {
    return page()->go_room_spine->getComponent<RelationRoomSpine>();
  }
};

TEST_F(RelationRoomTest, TheListSortsSixWaysAndHidesRowsAShorterListLeaves) {
  // 1001: grade 1, level 5; 1005: grade 2, level 3.
  setRelation(1001, 2, 0, 0, 100);
  // The relation levels run against the card levels: 1001 has the higher level and 1005 the higher
  // relation level, so a mix-up of those two orders would show.
  setRelation(1005, 7, 0, 0, 100);
  struct Case {
    int sort;
    std::vector<int> ids;
  };
  const Case cases[] = {
    { Page_Relation_New::GRADE_HIGH, { 1005, 1001 } },
    { Page_Relation_New::GRADE_LOW, { 1001, 1005 } },
    { Page_Relation_New::LEVEL_HIGH, { 1001, 1005 } },
    { Page_Relation_New::LEVEL_LOW, { 1005, 1001 } },
    { Page_Relation_New::REL_LEVEL_HIGH, { 1005, 1001 } },
    { Page_Relation_New::REL_LEVEL_LOW, { 1001, 1005 } },
  };
  auto* sort = page()->go_popup_sort->getComponent<PopupRelationSort>();
  using Handler = void (PopupRelationSort::*)();
  // Indexed by the sort constant, so the handlers must stand in the order of the constants'
  // values.
  const Handler handlers[] = {
    &PopupRelationSort::onClickGradeHigh,    &PopupRelationSort::onClickGradeLow,
    &PopupRelationSort::onClickLevelHigh,    &PopupRelationSort::onClickLevelLow,
    &PopupRelationSort::onClickRelLevelHigh, &PopupRelationSort::onClickRelLevelLow
  };
  for (const Case& c : cases) {
    page()->onClickSort();
    EXPECT_TRUE(shown(page()->go_popup_sort));
    (sort->*handlers[c.sort])();
    EXPECT_EQ(page()->cur_sort_type, c.sort);
    EXPECT_FALSE(shown(page()->go_popup_sort)) << "a choice closes the panel";
    EXPECT_EQ(listedIds(), c.ids) << c.sort;
  }
  // A card gone from the store leaves its row hidden, not showing it again.
  card(1005)->is_deleted = 1;
  page()->Build();
  EXPECT_EQ(listedIds(), (std::vector<int> { 1001 }));
  // Two row objects remain although one card is listed; the spare one is hidden and not destroyed.
  EXPECT_EQ(page()->list_go_img_rel_card.size(), 2u);
}

TEST_F(RelationRoomTest, AnEntryShowsItsFrameGaugeAndBadgeAndAZeroSpanGivesAFullBar) {
  ImgRelationCard* first = entries().front();
  EXPECT_EQ(ImgRelationCard::frameName(5), "frame_love_03");
  EXPECT_EQ(ImgRelationCard::frameName(4), "frame_love_02");
  EXPECT_EQ(ImgRelationCard::frameName(3), "frame_love_01");
  const float full = first->init_gauge_x;
  // With a full width of 0 each case would expect 0, and the comparisons would prove nothing.
  ASSERT_GT(full, 0);
  struct Case {
    int exp, prev, next;
    float width;
  };
  const Case cases[] = {
    { 90, 0, 100, full * 0.9f },  // the sample's 1001
    { 40, 40, -1, full },         // the top level
    { 50, 50, 50, full },         // a span of 0: no division, a full bar
    { 60, 80, 50, full },         // a span below 0
  };
  // The width is the share of the span that is reached: 90 in the span from 0 to 100 gives 0.9 of
  // the full width. A span from 80 to 50 is -30 and, like a span of 0, gives the full bar.
  for (const Case& c : cases) {
    setRelation(first->curCard->card_id, 3, c.exp, c.prev, c.next);
    first->setIamge(first->curCard);
    EXPECT_FLOAT_EQ(first->rt_gauge->width(), c.width) << c.exp << "/" << c.next;
  }
  // Whether the sample card is new is not assumed; the badge only has to agree with the store.
  EXPECT_EQ(shown(first->imgNew), CardData::chkCardOneRelationNew(first->curCard->card_id));
}

TEST_F(RelationRoomTest, ASecondTouchWhileARoomLoadsIsIgnored) {
  entries()[0]->onClickThis();
  const CardPtr first = page()->cur_select_card;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(page()->lock_open_room);
  entries()[1]->onClickThis();
  // The second touch must not replace the chosen card, or the room under way would open for one
  // card and be filled for another.
  EXPECT_EQ(page()->cur_select_card, first);
  ASSERT_TRUE(frameUntil([] { return page()->roomShown() && !page()->lock_open_room; }, 600));
  EXPECT_EQ(page()->cur_select_card, first);
  EXPECT_FALSE(shown(page()->go_page1));
  EXPECT_FALSE(CardData::chkCardOneRelationNew(first->card_id)) << "opening marks it seen";
  // The back key in the room: the list again, the gift list sliding down;
  // in the list it leaves the scene.
  GameView::clickBackBtn();
  EXPECT_TRUE(shown(page()->go_page1));
  EXPECT_FALSE(shown(page()->go_room));
  EXPECT_EQ(page()->cur_select_card, nullptr);
  GameView::clickBackBtn();
  // Leaving loads another scene, which takes several frames, so the scene's name is waited for.
  EXPECT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }, 600));
}

TEST_F(RelationRoomTest, TheFurnitureFollowsTheRelationLevel) {
  // Members of the page are named by pointer to member, so the table does not depend on a page
  // instance.
  struct Case {
    int level;
    bool room2;
    std::vector<engine::ObjectHandle Page_Relation_New::*> shownPieces;
    std::vector<engine::ObjectHandle Page_Relation_New::*> hiddenPieces;
  };
  using P = Page_Relation_New;
  // The rows stand at the edges: level 8 is the last of the first room, and level 9 the first of
  // the second, which then has its background but neither chair nor bed.
  const Case cases[] = {
    { 0, false, {}, { &P::bg_room1, &P::chair1, &P::bed1 } },
    { 8, false, { &P::bg_room1, &P::chair1, &P::bed1 }, { &P::bg_room2 } },
    { 9, true, { &P::bg_room2 }, { &P::chair2, &P::bed2 } },
    { 16, true, { &P::bg_room2, &P::chair2, &P::table2, &P::bed2 }, {} },
  };
  for (const Case& c : cases) {
    // A copy is used so that the stored card keeps its own level.
    auto at = std::make_shared<Card>(*card(1001));
    at->relation_level = c.level;
    // Cleared first, because pieces shown for the case before would otherwise count as shown for
    // this one.
    page()->clearRoom();
    page()->setRoom(at);
    EXPECT_EQ(shown(page()->go_room2), c.room2) << c.level;
    EXPECT_EQ(shown(page()->go_room1), !c.room2) << c.level;
    for (auto piece : c.shownPieces) EXPECT_TRUE(shown(page()->*piece)) << c.level;
    for (auto piece : c.hiddenPieces) EXPECT_FALSE(shown(page()->*piece)) << c.level;
    // The lamps change at level 8, one level before the room does.
    const bool lamps = c.level >= 8;
    for (const auto& lamp : page()->lamp1) EXPECT_EQ(shown(lamp), lamps) << c.level;
    // Every piece starts dark and still, the first chair's second picture too.
    EXPECT_FALSE(page()->chair1->find("Img/ImageAdd")->activeSelf());
    EXPECT_FALSE(page()->chair1->find("Light")->activeSelf());
  }
  // The room waits for this counter to reach 0, so a picture that cannot be loaded must still be
  // counted off.
  EXPECT_EQ(TextureLoader::reqCountInRelation, 0) << "undeliverable pictures count as arrived";
}

TEST_F(RelationRoomTest, GiftsThatRaiseTheLevelUnlockAndThePopupFollowsTheReaction) {
  own(1, 5);
  // 1700 lies in the span from 1350 to 1750. The answer below brings 1760, past the upper bound,
  // and with it level 9.
  setRelation(1001, 8, 1700, 1350, 1750);
  openRoom(1001);
  page()->onClickGiftOne(1);
  ASSERT_TRUE(shown(page()->go_popup_gift));
  answerGift(1001, 9, 1760, 1750, 2200);
  panel()->onClickGift(0);
  ASSERT_TRUE(frameUntil([] { return card(1001)->relation_level == 9; }, 600));
  // The stored card changes first; one more frame lets the page act on it.
  frame();
  // 8 to 9: the second room with its background at once, the panel closed.
  EXPECT_TRUE(shown(page()->go_room2));
  EXPECT_FALSE(shown(page()->go_room1));
  EXPECT_TRUE(shown(page()->bg_room2));
  EXPECT_FALSE(shown(page()->go_popup_gift));
  EXPECT_EQ(figure()->status, RelationRoomSpine::kMax) << "a liked gift cheers";
  // The popup waits for the two seconds of the reaction.
  frame(60);
  EXPECT_FALSE(popupOnTop("relationLevelup"));
  ASSERT_TRUE(frameUntil([] { return popupOnTop("relationLevelup"); }, 120));
  GameView::unloadAllPopup(5);
  settle();

  // 9 to 11: the second room's chair and table unlock with light and animation.
  page()->onClickGiftOne(1);
  // The answer passes over level 10. The chair, still hidden at level 9, must be out as soon as 11
  // arrives.
  answerGift(1001, 11, 2800, 2700, 3250);
  panel()->onClickGift(0);
  ASSERT_TRUE(frameUntil([] { return card(1001)->relation_level == 11; }, 600));
  for (auto piece : { &Page_Relation_New::chair2, &Page_Relation_New::table2 }) {
    engine::Object* o = (page()->*piece).get();
    EXPECT_TRUE(o->activeSelf());
    // An unlocked piece is lit and moving, unlike one placed when a room is opened, which starts
    // dark and still.
    EXPECT_TRUE(o->find("Light")->activeSelf());
    EXPECT_TRUE(o->find("Img")->getComponent<engine::Animator>()->enabled());
  }
  EXPECT_FALSE(shown(page()->console2));
  ASSERT_TRUE(frameUntil([] { return popupOnTop("relationLevelup"); }, 200));
  GameView::unloadAllPopup(5);
  settle();

  // More experience, no new level: the reaction and the new counts, no popup.
  page()->onClickGiftOne(1);
  answerGift(1001, 11, 2900, 2700, 3250);
  panel()->onClickGift(0);
  // The level stays at 11, so the arrival of the answer can only be seen by the experience.
  ASSERT_TRUE(frameUntil([] { return card(1001)->relation_exp == 2900; }, 600));
  // Long enough for the reaction to end; before that, a missing popup would prove nothing.
  frame(200);
  EXPECT_FALSE(popupOnTop("relationLevelup"));
  EXPECT_TRUE(shown(page()->go_popup_gift)) << "the panel stays, rebuilt";
  // The count comes from the answer, which always reports 4 left of gift 1.
  EXPECT_EQ(panel()->txt_gifts[0]->text(), "4");
}

TEST_F(RelationRoomTest, AGiftFromLevelOneShowsTheFirstBackgroundAtOnce) {
  own(1, 5);
  // At level 0 the first room stands without its background, so the rise to level 1 is what brings
  // it.
  setRelation(1001, 0, 0, 0, 0);
  openRoom(1001);
  EXPECT_FALSE(shown(page()->bg_room1));
  page()->onClickGiftOne(1);
  answerGift(1001, 1, 10, 0, 100);
  panel()->onClickGift(0);
  ASSERT_TRUE(frameUntil([] { return card(1001)->relation_level == 1; }, 600));
  EXPECT_TRUE(shown(page()->bg_room1));
}

TEST_F(RelationRoomTest, TheGiftPanelCountsAndAllSendsMinusOne) {
  struct Case {
    int from;
    int plus;
    int minus;
  };
  // Going up runs 1, 10, 100, -1 and back to 1, without 1000; going down from 1 runs -1, 1000,
  // 100, 10, 1. The value -1 means all.
  const Case cases[] = {
    { 1, 10, -1 }, { 10, 100, 1 }, { 100, -1, 10 }, { -1, 1, 1000 }, { 1000, -1, 100 }
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelationPopupGift::countUp(c.from), c.plus) << c.from;
    EXPECT_EQ(RelationPopupGift::countDown(c.from), c.minus) << c.from;
  }
  own(1, 0);
  openRoom(1001);
  page()->onClickGiftOne(1);
  RelationPopupGift* p = panel();
  EXPECT_EQ(p->txt_cnt->text(), "1");
  // A group of two gifts leaves the third cell empty: it shows nothing and
  // only says so; a group of one after it hides the second cell too.
  EXPECT_EQ(p->arr_gift[2], nullptr);
  // The picture is hidden, but the handler of the empty cell can still be called and has to cope
  // with it.
  EXPECT_FALSE(p->img_gifts[2]->object()->activeSelf());
  EXPECT_TRUE(p->img_gifts[1]->object()->activeSelf());
  page()->onClickGiftOne(2);
  EXPECT_FALSE(p->img_gifts[1]->object()->activeSelf());
  EXPECT_FALSE(p->txt_gifts[1]->object()->activeSelf());
  page()->onClickGiftOne(1);
  p->onClickGift(2);
  // The message comes up after some frames, so it is waited for and then closed before the count
  // is changed.
  EXPECT_TRUE(frameUntil([] { return popupOnTop("Base"); }, 120));
  GameView::unloadAllPopup(1);
  settle();
  // The count stands at 1, so one step down gives -1, which the panel shows as ALL.
  p->onClickBtnCntMinus();
  EXPECT_EQ(p->txt_cnt->text(), "ALL");
  world.server().clearRequests();
  // The store holds none of gift 1, yet the request goes out; the panel does not stop it.
  p->onClickGift(0);
  settle();
  const auto sent = world.server().requestsTo("card/doGiftNew");
  ASSERT_EQ(sent.size(), 1u);
  // The server gets the -1 itself, not the number of gifts held.
  EXPECT_EQ(sent[0].param("cnt"), std::optional<std::string>("-1"));
  EXPECT_EQ(sent[0].param("cardId"), std::optional<std::string>("1001"));
}

TEST_F(RelationRoomTest, ThePlayersTapsSortOpenARoomChooseAGroupCountGiveAndGoBack) {
  const std::string root = "캔버스/page_relation/";
  // Gives an empty string on success, otherwise the reason with the path. The press goes to a
  // point on the screen, so a covered or hidden control fails here, which calling its handler
  // would not reveal.
  const auto tap = [this, &root](const std::string& path) -> std::string {
    engine::Object* o = engine::Engine::get().findScene("scRelation")->tryFind(root + path);
    if (!o) return "no " + path;
    std::string why;
    const auto at = testkit::UiDriver::tapPoint(*o, &why);
    if (!at) return path + ": " + why;
    testkit::UiDriver::pressAt(*at);
    frame(2);
    settle();
    return "";
  };
  setRelation(1001, 2, 0, 0, 100);
  setRelation(1005, 7, 0, 0, 100);
  // The sort panel: opened by its button, closed by a choice.
  ASSERT_EQ(tap("page1/btnSort"), "");
  EXPECT_TRUE(shown(page()->go_popup_sort));
  ASSERT_EQ(tap("page1/popupSort/btnGradeLow"), "");
  EXPECT_FALSE(shown(page()->go_popup_sort));
  EXPECT_EQ(listedIds(), (std::vector<int> { 1001, 1005 }));
  ASSERT_EQ(tap("page1/btnSort"), "");
  ASSERT_EQ(tap("page1/popupSort/btnRelLevelHigh"), "");
  EXPECT_EQ(listedIds(), (std::vector<int> { 1005, 1001 }));

  // An entry opens its room.
  ImgRelationCard* entry = nullptr;
  // The entry is looked up by card id, because the sorting above has changed the order of the
  // rows.
  for (ImgRelationCard* e : entries())
    if (e->curCard && e->curCard->card_id == 1001) entry = e;
  ASSERT_NE(entry, nullptr);
  std::string why;
  const auto at = testkit::UiDriver::tapPoint(*entry->object(), &why);
  ASSERT_TRUE(at) << why;
  testkit::UiDriver::pressAt(*at);
  frame(2);
  ASSERT_TRUE(frameUntil([] { return page()->roomShown() && !page()->lock_open_room; }, 600));
  settle();
  page()->closeTutorialLayer();

  // The list button raises the gift list; its toggle switches the kind of
  // gifts the group buttons show, and back.
  const std::string bar = "room/listWindow/listGift/";
  ASSERT_EQ(tap(bar + "btnList"), "");
  // The flag alone is not enough: while the tween still runs the buttons are moving, and a tap
  // could miss them.
  ASSERT_TRUE(frameUntil(
      [] {
        return page()->isOpenGiftList && engine::Tween::count(page()->go_list_gift.get()) == 0;
      },
      300));
  settle();
  auto* bottom = page()->go_room_bottom->getComponent<RelationRoomBottom>();
  ASSERT_NE(bottom, nullptr);
  // The starting tab is not assumed. Only the change on the first tap and the return on the second
  // are checked.
  const bool food = bottom->isFood;
  ASSERT_EQ(tap(bar + "toggle"), "");
  EXPECT_NE(bottom->isFood, food) << "the other kind of gifts";
  ASSERT_EQ(tap(bar + "toggle"), "");
  EXPECT_EQ(bottom->isFood, food);

  // A group of one gift: one cell, the count buttons marked + and -.
  own(1, 5);
  ASSERT_EQ(tap(bar + "go_btn_gifts/btnGift2"), "");
  RelationPopupGift* p = panel();
  ASSERT_TRUE(p->object()->activeInHierarchy());
  const std::string cells = bar + "popupGift/";
  EXPECT_EQ(engine::Engine::get()
                .findScene("scRelation")
                ->tryFind(root + cells + "btnCntPlus/text")
                ->getComponent<engine::Text>()
                ->text(),
            "+");
  EXPECT_EQ(engine::Engine::get()
                .findScene("scRelation")
                ->tryFind(root + cells + "btnCntMinus/text")
                ->getComponent<engine::Text>()
                ->text(),
            "-");
  EXPECT_FALSE(p->cellObjects[1]->activeSelf()) << "a cell without a gift has no button";
  // Any reason will do: the tap must not find something to press in the empty cell.
  EXPECT_NE(tap(cells + "cell1"), "");
  // Group 1: two gifts; the count goes up by its button.
  ASSERT_EQ(tap(bar + "go_btn_gifts/btnGift1"), "");
  EXPECT_TRUE(p->cellObjects[1]->activeSelf());
  EXPECT_FALSE(p->cellObjects[2]->activeSelf());
  ASSERT_EQ(tap(cells + "btnCntPlus"), "");
  // One step up from 1 gives 10, and the step down returns to 1, so the gift below is sent with a
  // count of 1.
  EXPECT_EQ(p->txt_cnt->text(), "10");
  ASSERT_EQ(tap(cells + "btnCntMinus"), "");
  EXPECT_EQ(p->txt_cnt->text(), "1");
  // A cell gives its gift.
  answerGift(1001, 2, 10, 0, 100);
  // The answer set above keeps relation level 2, which the card already has, so this gift does not
  // raise the level.
  world.server().clearRequests();
  ASSERT_EQ(tap(cells + "cell0"), "");
  const auto sent = world.server().requestsTo("card/doGiftNew");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("cnt"), std::optional<std::string>("1"));

  // The room's back button returns to the list.
  GameView::unloadAllPopup(4);
  settle();
  ASSERT_EQ(tap("btnBack"), "");
  // Going back may take some frames, so the room's closing is waited for before the list is read.
  ASSERT_TRUE(frameUntil([] { return !page()->roomShown(); }, 300));
  EXPECT_FALSE(entries().empty());
}

// Two tabs of seven groups use the same seven anchors: group 9 takes the place of group 2, and
// group 14 the last one, index 6. Group 15 would need a third tab.
TEST_F(RelationRoomTest, GroupsShareTheSevenAnchorsAndAGroupPastFourteenIsLogged) {
  openRoom(1001);
  RelationPopupGift* p = panel();
  ASSERT_EQ(p->pos.size(), 7u);
  page()->onClickGiftOne(9);
  EXPECT_EQ(p->object()->localPosition().x, p->pos[1].x);
  page()->onClickGiftOne(2);
  EXPECT_EQ(p->object()->localPosition().x, p->pos[1].x);
  page()->onClickGiftOne(14);
  EXPECT_EQ(p->object()->localPosition().x, p->pos[6].x);
  const auto before = p->object()->localPosition();
  // The size is compared afterwards because a lookup that creates missing keys would leave an
  // empty group 15 behind.
  const auto gifts = RelationData::giftDict.size();
  page()->onClickGiftOne(15);
  EXPECT_TRUE(logged("gift group 15"));
  EXPECT_EQ(p->object()->localPosition().x, before.x) << "no anchor: the panel stays";
  EXPECT_EQ(RelationData::giftDict.size(), gifts);
}

TEST_F(RelationRoomTest, TheBarShowsTabsMarkersAndBadges) {
  // Card 1001 likes groups 1 and 3 and dislikes 2; 1005 likes 2 and 9, dislikes 1.
  RelationData::setGiftNew(1, 2);
  openRoom(1005);
  RelationRoomBottom* bar = page()->relation_room_bottom.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(shown(bar->imgNew[0])) << "group 1 holds a new gift";
  EXPECT_FALSE(shown(bar->img_goods[1])) << "markers wait for the list";
  if (!page()->isOpenGiftList) page()->onClickGift();
  // The markers are indexed by group number less one: group 2, liked, is index 1, and group 1,
  // disliked, is index 0.
  EXPECT_TRUE(shown(bar->img_goods[1]));
  EXPECT_TRUE(shown(bar->img_bads[0]));
  EXPECT_FALSE(shown(bar->img_goods[8])) << "group 9 is on the other tab";
  EXPECT_TRUE(shown(bar->list_btn_gifts[6]));
  EXPECT_FALSE(shown(bar->list_btn_gifts[7]));
  // Switching the tab moves the buttons and the markers together, so the like for group 9 appears
  // and the dislike for group 1 goes.
  bar->onClickToggle();
  EXPECT_TRUE(shown(bar->list_btn_gifts[7])) << "button 8 opens the second tab";
  EXPECT_FALSE(shown(bar->list_btn_gifts[0]));
  EXPECT_TRUE(shown(bar->img_goods[8]));
  EXPECT_FALSE(shown(bar->img_bads[0]));
  bar->onClickToggle();
  page()->onClickGiftOne(1);
  EXPECT_FALSE(shown(bar->imgNew[0]));
  // The badge and the stored mark are checked separately, since a badge that was only hidden would
  // return with the next build.
  EXPECT_FALSE(RelationData::getGiftNew(1)) << "choosing the group clears its marks";
}

TEST_F(RelationRoomTest, TheHeaderShowsLevelGaugeAndTheRatesStat) {
  struct Case {
    int id;
    // The text counts within the level: exp less prev, over next less prev. So 300 in a span from
    // 300 to 300 reads "0/0" with a full bar, and a next of -1 reads "MAX".
    int level, exp, prev, next;
    std::string expText;
    float width;
    bool attack;
  };
  // 1001 is a sword (attack), 1005 a car (attack too).
  const Case cases[] = {
    { 1001, 1, 90, 0, 100, "90/100", 238 * 0.9f, true },
    { 1005, 16, 6750, 6750, -1, "MAX", 238, true },
    { 1001, 3, 300, 300, 300, "0/0", 238, true },
  };
  openRoom(1001);
  RelationRoomTop* top = page()->relation_room_top.get();
  for (const Case& c : cases) {
    setRelation(c.id, c.level, c.exp, c.prev, c.next);
    // The header takes its values from the card it is given, so 1005 can be shown while the room
    // of 1001 is open.
    top->Build(card(c.id));
    EXPECT_EQ(top->txt_level->text(), std::to_string(c.level));
    EXPECT_EQ(top->txt_exp->text(), c.expText);
    EXPECT_FLOAT_EQ(top->rt_gauge_exp->width(), c.width) << c.id << " " << c.level;
  }
  // Level 3 of grade 1: 0.05, shown as 5 percent on both lines.
  L::dict = L::Dict { { "ID_PAGE_RELATION_MSG_TOP_TEXT_ATK", "ATK +$0%" },
                      { "ID_PAGE_RELATION_MSG_TOP_TEXT_DEF", "DEF +$0%" },
                      { "ID_PAGE_RELATION_MSG_TOP_TEXT_HP", "HP +$0%" } };
  setRelation(1001, 3, 300, 250, 450);
  top->Build(card(1001));
  EXPECT_EQ(top->txt_atk->text(), "ATK +5%");
  EXPECT_EQ(top->txt_hp->text(), "HP +5%");
  // The texts set for this test are removed again before the remaining checks, which need none.
  L::dict.reset();
  struct Type {
    const char* army;
    bool attack;
  };
  // An empty army type counts as not raising attack, the same as horse and shield.
  for (const Type t : { Type { "sword", true }, Type { "car", true }, Type { "magic", true },
                        Type { "horse", false }, Type { "shield", false }, Type { "", false } })
    EXPECT_EQ(relation::raisesAttack(t.army), t.attack) << t.army;
  EXPECT_EQ(Number::times100Truncated(0.29f), 29);
  EXPECT_EQ(Number::times100Truncated(0.05f), 5);
}

TEST_F(RelationRoomTest, TheFigureNeverRepeatsNorJumpsBetweenCheeringAndSulking) {
  openRoom(1001);
  RelationRoomSpine* f = figure();
  // A fixed seed makes the 400 draws the same on every run, so a failure can be repeated.
  engine::Random seeded(2027);
  engine::Random::setCurrent(&seeded);
  for (int i = 0; i < 400; ++i) {
    const int before = f->status;
    f->changeStatus();
    EXPECT_NE(f->status, before);
    // The two strongest moods may not follow each other directly, in either order; another state
    // has to lie between them.
    EXPECT_FALSE(before == RelationRoomSpine::kMax && f->status == RelationRoomSpine::kBad);
    EXPECT_FALSE(before == RelationRoomSpine::kBad && f->status == RelationRoomSpine::kMax);
  }
  // The generator is a local variable, so it must be taken out of use before the test returns.
  engine::Random::setCurrent(nullptr);
  // Walking right into the bound turns the figure and draws a new state.
  f->status = RelationRoomSpine::kRun;
  f->is_left_dir = false;
  f->cur_anim_time = 3;
  const auto p = f->object()->localPosition();
  f->object()->setLocalPosition({ RelationRoomSpine::kRightBound, p.y, p.z });
  // The first frame turns the figure, and the next one draws the new state, so the two are checked
  // one frame apart.
  frame();
  EXPECT_TRUE(f->is_left_dir);
  // A turn of 180 degrees about y mirrors the figure, so that it faces left.
  EXPECT_FLOAT_EQ(f->base->localEulerAngles().y, 180);
  frame();
  EXPECT_NE(f->status, RelationRoomSpine::kRun);
}

TEST_F(RelationRoomTest, TheLevelupPopupsFiguresFollowTheArmyType) {
  const CardPtr sword = card(1001);
  setRelation(1001, 2, 100, 100, 250);
  const auto s = RelationLevelupPopup::compute(*sword);
  EXPECT_TRUE(s.attack);
  const auto army = CardData::getArmyModel(1001);
  // The popup's attack is rebuilt here from the card's level and reinforcement plus the fixed
  // research bonus. The relation part is 0.03 of that sum at relation level 2, with the fraction
  // cut off.
  const float a = army->getAttack(sword->level, sword->reinforce, false, false, true) +
                  army->getResearchAtkFixPlus();
  EXPECT_EQ(s.first.relation, static_cast<int>(0.03f * a));
  // A non-relation card carries no relation rate; a horse or shield shows
  // defence without the banquet rate.
  auto other = std::make_shared<Card>(*card(1002));
  // The same relation level as 1001, so the 0 comes from the card having no relation. It is a
  // copy, and the stored card is not touched.
  other->relation_level = 2;
  EXPECT_EQ(RelationLevelupPopup::compute(*other).first.relation, 0);
  // Opened by key alone: empty, then closed.
  GameView::loadPopupSimple("relationLevelup", std::nullopt);
  // The popup needs some frames to open, find that it has no card, and close itself again.
  frame(3);
  settle();
  EXPECT_FALSE(popupOnTop("relationLevelup"));
  EXPECT_TRUE(logged("relationLevelup: opened without a card"));
}

TEST_F(RelationRoomTest, BadInputIsLoggedAndLosesNothing) {
  own(1, 5);
  openRoom(1001);
  // An answer without its card: the room stays as it was.
  const int level = card(1001)->relation_level;
  // A well-formed answer with an empty result: nothing fails in the parsing, there is just no card
  // and no gift in it.
  world.server().setAnswer(
      "card/doGiftNew",
      testkit::StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result></result>"));
  page()->onClickGiftOne(1);
  panel()->onClickGift(0);
  settle();
  // The time in which a level-up popup would appear has to pass before its absence counts.
  frame(200);
  EXPECT_EQ(card(1001)->relation_level, level);
  EXPECT_FALSE(popupOnTop("relationLevelup"));
  // The gift is not taken off in advance; the count changes only with what an answer reports.
  EXPECT_EQ(RelationData::getGiftOne(1)->count, 5);
  // A liked list with a piece that is no number: the good piece marks, the
  // other is logged.
  auto model = CardData::getModel(1001);
  // The model is shared master data, so the original text is kept and put back at the end.
  const std::string kept = model->good_gift;
  model->good_gift = "1,x";
  engine::Console::clear();
  // Markers from opening the room are wiped first, so those seen below come from the changed text.
  page()->relation_room_bottom->clearImoImage();
  page()->relation_room_bottom->setOpenList();
  EXPECT_TRUE(shown(page()->relation_room_bottom->img_goods[0]));
  // Card 1001 normally likes group 3 too. The marker staying off shows that the changed list was
  // read.
  EXPECT_FALSE(shown(page()->relation_room_bottom->img_goods[2]));
  EXPECT_TRUE(logged("\"x\""));
  model->good_gift = "15";
  engine::Console::clear();
  page()->relation_room_bottom->setOpenList();
  EXPECT_TRUE(logged("outside 1-14"));
  // Put back so that the master row does not keep the bad text.
  model->good_gift = kept;
}

TEST_F(RelationRoomTest, TheRoomsWaitEndsAtFortyOneSeconds) {
  // A request that never reports back.
  TextureLoader::reqCountInRelation = 1;
  // Called directly, because the helper waits 600 frames at most and this room takes longer to
  // appear.
  page()->OpenRoom(card(1001));
  // After thirty frames the room is still held back by the one picture that is outstanding.
  frame(30);
  EXPECT_FALSE(page()->roomShown());
  // At 60 frames a second this allows 45 seconds, four more than the room's own limit of 41.
  ASSERT_TRUE(frameUntil([] { return page()->roomShown(); }, 60 * 45));
  EXPECT_TRUE(logged("after 41 s"));
  frame(2);
  // The lock must be released after a timed-out wait too, or no room could be opened any more.
  EXPECT_FALSE(page()->lock_open_room);
}

TEST_F(RelationRoomTest, TheTutorialStartsInTheFirstRoomAndEndsWithItsStep) {
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  // A step of 0 marks the tutorial as not yet done, which makes the first room start it.
  Quest2Data::playerQuest2->do_relation = 0;
  world.server().clearRequests();
  page()->OpenRoom(card(1001));
  ASSERT_TRUE(frameUntil([] { return page()->roomShown(); }, 600));
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  ASSERT_NE(overlay, nullptr) << "the relation scene carries its own speech overlay";
  ASSERT_TRUE(frameUntil([overlay] { return overlay->playing; }, 120));
  EXPECT_TRUE(page()->isOpenGiftList) << "the gift list slides up for the tutorial";
  // Each round waits for the skip button and clicks on. It ends when the speech stops playing or
  // the button stays away for 300 frames; in the second case the check for the request below
  // decides.
  while (
      overlay->playing &&
      frameUntil(
          [overlay] { return overlay->btnSkip && overlay->btnSkip->object()->activeInHierarchy(); },
          300)) {
    overlay->onClick();
    frame(2);
  }
  ASSERT_TRUE(
      frameUntil([this] { return !world.server().requestsTo("card/doGiftTuto").empty(); }, 600));
  const auto sent = world.server().requestsTo("card/doGiftTuto");
  // The step sent is the 0 that was set above, the one being completed.
  EXPECT_EQ(sent[0].param("state"), std::optional<std::string>("0"));
  EXPECT_EQ(sent[0].param("id"), std::optional<std::string>("0"));
  EXPECT_TRUE(shown(page()->go_tutorial_layer));
}

}  // namespace

namespace {

// Uses the relation scene's SetUp as it is, so a player is logged in and the card page is on
// screen to notice a change.
class ChangeMainTest : public RelationRoomTest {};

TEST_F(ChangeMainTest, TheMainCharacterIsStoredWithoutAChangeNoticeAndARefusalKeepsThePlayer) {
  int notices = 0;
  // The listener writes to a local variable, so it is kept to be removed at the end; a later
  // notice would otherwise write to memory that is gone.
  auto listener = PlayerData::onCallBack.add([&] { ++notices; });
  PlayerLogic::doChangeMain(1005);
  ASSERT_TRUE(frameUntil([] { return PlayerData::get()->main == 1005; }, 600));
  settle();
  // Read after settling, so that a notice sent some frames after the change would be counted as
  // well.
  EXPECT_EQ(notices, 0) << "nothing on screen redraws";
  const auto sent = world.server().requestsTo("player/doChangeMain");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("card_id"), std::optional<std::string>("1005"));
  // A card the player does not hold: the world refuses, the player stays.
  const auto before = PlayerData::get();
  // The list of the sample world has no card 4242.
  PlayerLogic::doChangeMain(4242);
  settle();
  GameView::unloadAllPopup(1);
  settle();
  // The same object is expected, not just an equal one: a refusal must not replace the stored
  // player.
  EXPECT_EQ(PlayerData::get(), before);
  EXPECT_EQ(PlayerData::get()->main, 1005);
  PlayerData::onCallBack.remove(listener);
}

}  // namespace
