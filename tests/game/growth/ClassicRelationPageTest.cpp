// The classic relation page on its own objects: the level digits and the
// gauge, swipes against a tenth of the screen, the release after a popup,
// the tutorial's card first, the four gift slots and a card without a
// relation row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestWidgets.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/ScriptManager.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Screen.h"
#include "growth/RelationData.h"
#include "growth/ScriptModel.h"
#include "growth/relation/ClassicRelationScreens.h"
#include "growth/relation/GiftSlot.h"
#include "growth/relation/Page_Relation.h"
#include "growth/relation/VigorPanel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "title/TextureLoader.h"

namespace {

// Drives Page_Relation and VigorPanel as real components, with no server answers set up. A page
// test first fills the static stores, with own() for the cards and tutorialAt() for the tutorial
// step, and only then calls makePage(), because the page picks its card list while it is being
// enabled. It then calls the page's handlers or sends touches with press(), and reads back
// widgets, indexes, log lines and urls.
std::shared_ptr<CardModel> relationCardRow(int id) {
  auto m = std::make_shared<CardModel>();
  m->id = id;
  m->type = "army";
  m->image = "img" + std::to_string(id);
  m->grade = 1;
  m->is_relation = 1;
  return m;
}

// The defaults put the card at the start of a step from 0 to 10, so tests that ignore the gauge
// give only id and level.
std::shared_ptr<Card> relationCard(int id, int level, int exp = 0, int prev = 0, int next = 10) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->grade = 1;
  c->relation_level = level;
  c->relation_exp = exp;
  c->relation_prev = prev;
  c->relation_next = next;
  return c;
}

std::shared_ptr<GiftModel> giftRow(int id) {
  auto g = std::make_shared<GiftModel>();
  g->id = id;
  g->image = "gift" + std::to_string(id);
  return g;
}

class ClassicRelationPageTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    CardData::reset();
    RelationData::reset();
    Quest2Data::reset();
    PlayerData::reset();
    TextureLoader::reset();
    GameView::reset();
    // A flag left true would make the page swallow the first release of the next test.
    Page_Relation::openPopup = false;
    engine::Input::current().reset();
    // The width of 1000 makes the swipe threshold 100, which the coordinates given to press()
    // count on.
    engine::Screen::setSize(1000, 600);
    TextureLoader::init(host);
    ClassicRelationScreens::registerTypes();
    PlayerData::set(std::make_shared<Player>(), true);
    // The digits are cached under the names 0 to 9, so the page shows these very objects and tests
    // can compare pointers.
    for (int d = 0; d <= 9; ++d)
      TextureLoader::saveToMemory("LevelNum", std::to_string(d), digit(d));
  }
  // Undoes SetUp in reverse order, base fixture last. It also runs after a failed assertion, so
  // the next test still starts clean.
  void TearDown() override {
    engine::Input::current().reset();
    Page_Relation::openPopup = false;
    GameView::setChkComplete(false);
    GameView::reset();
    TextureLoader::reset();
    PlayerData::reset();
    Quest2Data::reset();
    RelationData::reset();
    CardData::reset();
    ProtocolTest::TearDown();
  }

  // Makes the ten textures once and keeps them for the whole run, so a digit has the same pointer
  // in SetUp and in the checks. The index is unchecked: d must be 0 to 9.
  static std::shared_ptr<engine::Texture> digit(int d) {
    static std::vector<std::shared_ptr<engine::Texture>> made;
    if (made.empty())
      for (int i = 0; i <= 9; ++i)
        made.push_back(std::make_shared<engine::Texture>(std::to_string(i), 2, 2,
                                                         engine::PixelFormat::RGBA32));
    return made[static_cast<std::size_t>(d)];
  }

  // Steps 0 and 1 put the page in its tutorial, 2 and 3 do not; tests of the ordinary page use 3.
  static void tutorialAt(int step) {
    auto q = std::make_shared<PlayerQuest2>();
    q->do_relation = step;
    Quest2Data::playerQuest2 = q;
  }

  // Gives each card a model and an army row under the same card_id. The army type sword ties the
  // card to relation rows of that type.
  void own(const std::vector<std::shared_ptr<Card>>& cards) {
    std::vector<std::shared_ptr<CardModel>> rows;
    for (const auto& c : cards) rows.push_back(relationCardRow(c->card_id));
    std::vector<std::shared_ptr<ArmyModel>> armies;
    for (const auto& c : cards) {
      auto a = std::make_shared<ArmyModel>();
      a->card_id = c->card_id;
      a->type = "sword";
      armies.push_back(a);
    }
    CardData::setModel(rows);
    CardData::setArmyModel(armies);
    CardData::setList(cards, true);
  }

  // The page with its default children and four gift slots, enabled.
  Page_Relation* makePage() {
    engine::Object* o = engine::Object::create("relation");
    // Kept inactive while it is put together, so the page is not enabled before its children are
    // bound and its slots listed.
    o->setActive(false);
    auto* page = o->addComponent<Page_Relation>();
    questui::bindExpected(*o);
    for (int i = 0; i < Page_Relation::kSlotCount + extraSlots; ++i) {
      engine::Object* s = engine::Object::create("slot" + std::to_string(i), o);
      s->addComponent<GiftSlot>();
      questui::bindExpected(*s);
      page->objSlots.push_back(s);
    }
    o->setActive(true);
    return page;
  }

  // The travel is x1 minus x0, so 600 to 400 is 200 to the left. The step between gives the page a
  // frame with the press before the release arrives.
  void press(float x0, float x1) {
    engine::Input& in = engine::Input::current();
    in.pointerDown(x0, 300);
    step();
    in.pointerUp(x1, 300);
    step();
  }

  // Slot objects beyond kSlotCount. Set it before makePage(); each test gets a new fixture, so it
  // starts at 0 again.
  int extraSlots { 0 };
};

TEST_F(ClassicRelationPageTest, LevelTenShowsTwoDigitsNineOneAndTheGaugeFollowsTheStep) {
  own({ relationCard(1001, 10), relationCard(1002, 9, 5, 0, 10) });
  tutorialAt(3);
  Page_Relation* page = makePage();
  ASSERT_EQ(page->getCurCard()->card_id, 1001);
  EXPECT_TRUE(page->imgNum1->object()->activeSelf());
  EXPECT_TRUE(page->imgNum2->object()->activeSelf());
  EXPECT_FALSE(page->imgNum->object()->activeSelf());
  EXPECT_EQ(page->imgNum1->texture(), digit(1));
  EXPECT_EQ(page->imgNum2->texture(), digit(0));

  page->goRight();
  EXPECT_FALSE(page->imgNum1->object()->activeSelf());
  EXPECT_TRUE(page->imgNum->object()->activeSelf());
  EXPECT_EQ(page->imgNum->texture(), digit(9));
  EXPECT_EQ(page->imgGauge->object()->width(), 86);

  struct Case {
    int exp, prev, next, width;
  };
  // A next of -1 gives a full bar, and so does an empty range such as 30 to 30, which could not be
  // divided by. Otherwise 45 in 30 to 60 is 15 of 30, and half of 173 is cut down to 86. At 90 the
  // share would be 60 of 30, so the width is held at 173.
  for (const Case c : { Case { 0, 0, -1, 173 }, Case { 30, 30, 60, 0 }, Case { 45, 30, 60, 86 },
                        Case { 90, 30, 60, 173 }, Case { 31, 30, 30, 173 } }) {
    SCOPED_TRACE(testing::Message() << c.exp << " " << c.prev << " " << c.next);
    EXPECT_EQ(Page_Relation::gaugeWidth(*relationCard(1, 1, c.exp, c.prev, c.next)), c.width);
  }
}

TEST_F(ClassicRelationPageTest, ATravelOfATenthOfTheWidthIsASwipeAndShorterIsATap) {
  own({ relationCard(1001, 1), relationCard(1002, 1), relationCard(1003, 1) });
  tutorialAt(3);
  Page_Relation* page = makePage();
  press(500, 399.5f);  // 100.5 to the left: the next card
  EXPECT_EQ(page->curCardIdx, 1);
  press(400, 500);  // exactly 100 to the right: back
  EXPECT_EQ(page->curCardIdx, 0);
  press(400, 499);  // 99: a tap, no move
  EXPECT_EQ(page->curCardIdx, 0);
  // A move rebuilds the character, which starts the count again.
  EXPECT_EQ(page->clickCount, 1);
}

TEST_F(ClassicRelationPageTest, TheReleaseAfterAPopupIsIgnoredOnce) {
  own({ relationCard(1001, 1), relationCard(1002, 1) });
  tutorialAt(3);
  Page_Relation* page = makePage();
  page->onClickStrip();  // below level 3: the notice, and the flag
  EXPECT_TRUE(Page_Relation::openPopup);
  // A travel of 200 is a swipe, but this release only clears the flag; the same gesture moves the
  // page next time.
  press(600, 400);
  EXPECT_EQ(page->curCardIdx, 0);
  EXPECT_FALSE(Page_Relation::openPopup);
  press(600, 400);
  EXPECT_EQ(page->curCardIdx, 1);
}

TEST_F(ClassicRelationPageTest, TheTutorialShowsCard1080FirstAndHoldsTheSwipes) {
  own({ relationCard(1001, 1), relationCard(1002, 1), relationCard(1080, 1) });
  for (const int step : { 0, 1, 2, 3 }) {
    SCOPED_TRACE(step);
    tutorialAt(step);
    Page_Relation* page = makePage();
    const bool tutorial = step < 2;
    EXPECT_EQ(page->viewCardList.front()->card_id, tutorial ? 1080 : 1001);
    press(600, 400);
    EXPECT_EQ(page->curCardIdx, tutorial ? 0 : 1);
    // Switched off so that the old page does not react to the next round's touches as well.
    page->object()->setActive(false);
  }
}

TEST_F(ClassicRelationPageTest, GiftSlotsStopAtFourAndAShorterRowHidesTheRest) {
  extraSlots = 1;
  RelationData::setGiftModel({ giftRow(1), giftRow(2), giftRow(3), giftRow(4), giftRow(5) });
  auto wide = std::make_shared<RelationModel>();
  wide->type = "sword";
  wide->level = 1;
  // Each part is a gift id, a star and the count needed: 1*2 below asks for two of gift 1.
  wide->req_data = "1*1,2*1,3*1,4*1,5*1";
  auto narrow = std::make_shared<RelationModel>();
  narrow->type = "sword";
  narrow->level = 2;
  narrow->req_data = "1*2";
  RelationData::setRelationModel({ wide, narrow });
  RelationData::procRelation();
  own({ relationCard(1001, 1), relationCard(1002, 2) });
  tutorialAt(3);
  Page_Relation* page = makePage();
  int logged = 0;
  for (const auto& l : logLines) logged += l.find("asks for 5 gifts") != std::string::npos;
  EXPECT_EQ(logged, 1);
  for (const auto& slot : page->slots) EXPECT_NE(slot->giftModel, nullptr);
  EXPECT_FALSE(page->objSlots[4]->activeSelf());
  EXPECT_FALSE(page->isComplete);

  page->goRight();
  EXPECT_EQ(page->slots[0]->giftModel->id, 1);
  EXPECT_EQ(page->slots[0]->textCount->text(), "<color=#ffffff>0/2</color>");
  // The first card filled these slots, so the shorter row has to empty them again.
  for (std::size_t i = 1; i < page->slots.size(); ++i) {
    EXPECT_EQ(page->slots[i]->giftModel, nullptr) << i;
    EXPECT_FALSE(page->slots[i]->textCount->object()->activeSelf()) << i;
  }
  page->goLeft();
  // The long row is shown a second time here, but the complaint is not logged again.
  logged = 0;
  for (const auto& l : logLines) logged += l.find("asks for 5 gifts") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST_F(ClassicRelationPageTest, ACardWithoutRelationRowShowsNoGiftsAndSendsNothing) {
  own({ relationCard(1001, 7) });
  tutorialAt(3);
  Page_Relation* page = makePage();
  for (const auto& slot : page->slots) EXPECT_EQ(slot->giftModel, nullptr);
  EXPECT_FALSE(page->btnGift->interactable());
  EXPECT_EQ(page->textGiftName->text(), "");
  page->doGift();
  // Gives a request that was sent after all time to go out, so that the empty url list means
  // something.
  settle();
  EXPECT_TRUE(urls().empty());
  EXPECT_FALSE(GameView::getChkComplete());
  int logged = 0;
  for (const auto& l : logLines)
    logged += l.find("no gift sent for card 1001") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST_F(ClassicRelationPageTest, AnEmptyListShowsZeroOfZeroAndTheButtonsDoNothing) {
  // Without own() the page is enabled with no card, and each handler below must cope with that.
  tutorialAt(3);
  Page_Relation* page = makePage();
  EXPECT_EQ(page->textCount->text(), "0/0");
  EXPECT_FALSE(page->charView->activeSelf());
  page->doGift();
  page->onClickSay();
  page->onFav();
  page->onClickMainCard();
  page->goRight();
  settle();
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(page->curCardIdx, 0);
}

TEST_F(ClassicRelationPageTest, TapsAlternateBetweenTheFirstGiftLineAndTheLevelLine) {
  own({ relationCard(1001, 6) });
  tutorialAt(3);
  auto model = CardData::getModel(1001);
  model->scriptMan = std::make_shared<ScriptManager>();
  // Index 6 equals the card's relation level, which makes it the level line; index 0 is the first
  // gift line.
  for (const int idx : { 0, 6 }) {
    auto line = std::make_shared<ScriptModel>();
    line->card_id = 1001;
    line->type = 3;
    line->idx = idx;
    line->dialog = "line " + std::to_string(idx);
    model->scriptMan->addScript(line);
  }
  Page_Relation* page = makePage();
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    press(500, 500);
    shown.push_back(page->textDialog->text());
  }
  // With two lines, differing neighbours mean strict alternation. Which one comes first is not
  // fixed, so either is accepted.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
  EXPECT_TRUE(shown[0] == "line 0" || shown[0] == "line 6") << shown[0];
}

TEST_F(ClassicRelationPageTest, VigorAtTheCapShowsNinetyNineMillion) {
  engine::Object* o = engine::Object::create("vigor");
  auto* panel = o->addComponent<VigorPanel>();
  questui::bindExpected(*o);
  struct Case {
    int amount;
    const char* shown;
  };
  // One below the cap, the cap itself and one above, which is shown as the cap.
  for (const Case c : { Case { 0, "0" }, Case { 12345, "12,345" }, Case { 99999998, "99,999,998" },
                        Case { 99999999, "99,999,999" }, Case { 100000000, "99,999,999" } }) {
    panel->Build(c.amount, true);
    EXPECT_EQ(panel->textVigor->text(), c.shown) << c.amount;
  }
}

}  // namespace
