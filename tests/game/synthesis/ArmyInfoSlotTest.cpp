// The card tile from its shipped template: what a built card shows, the
// points of a material as the tile works them out, the gauge after a tap,
// the disabled states and the space key that taps only the focused tile.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Input.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/SynthesisModule.h"
#include "title/PrefabLoader.h"

namespace {

// Runs ArmyInfoSlot on tiles made from the "army_slot" prefab. A test puts rows into the static
// CardData tables with card(), makes a tile with tile(), and calls Build, which looks the card up
// by id. It then sets the tap fields, rebuilds the gauge, and reads the tile's parts back.
// CardData, PrefabLoader and SynthesisModule are shared by the whole process, so they are reset on
// both sides of a test. The resource root, the component type and the loader must be ready before
// the first tile is asked for.
class ArmyInfoSlotTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ArmyInfoSlot::registerType();
    PrefabLoader::init();
    CardData::reset();
    SynthesisModule::reset();
  }
  void TearDown() override {
    PrefabLoader::reset();
    CardData::reset();
    SynthesisModule::reset();
    ViewTest::TearDown();
  }

  // An owned army card of type "sword" with its master row.
  std::shared_ptr<Card> card(int id, int grade, int level, int exp, int prevExp, int nextExp) {
    // The master row, the army row and the owned record share one id, because Build gets nothing
    // but the id. Tests that need a card Build cannot find simply use an id that was never passed
    // here.
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->type = "army";
    m->grade = grade;
    m->cost = 7;
    m->name1 = "Card" + std::to_string(id);
    CardData::modelDict.set(id, m);
    auto a = std::make_shared<ArmyModel>();
    a->card_id = id;
    // The points test matches this type against the argument of setImgBonus: "sword" turns the
    // bonus on, "bow" leaves it off.
    a->type = "sword";
    CardData::armyModelDict.set(id, a);
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = grade;
    c->level = level;
    // The units a card holds are exp minus prev_exp, and a gauge step is next_exp minus prev_exp.
    // With 16, 10 and 20 that is 6 units out of 10. A next_exp of -1 marks the top level, which
    // has no next step.
    c->exp = exp;
    c->prev_exp = prevExp;
    c->next_exp = nextExp;
    CardData::dict.set(id, c);
    return c;
  }

  // Gives null when the prefab cannot be loaded or lacks the component, so callers assert on the
  // result before using it.
  ArmyInfoSlot* tile() {
    engine::Object* o = PrefabLoader::getPrefabUi("army_slot", canvas, -1);
    return o ? o->getComponent<ArmyInfoSlot>() : nullptr;
  }
};

TEST_F(ArmyInfoSlotTest, TheTemplateBindsEveryPartOfTheTile) {
  ArmyInfoSlot* t = tile();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->imgGradeBg && t->imgframe && t->imgChar && t->imgArmy && t->imgNew);
  EXPECT_TRUE(t->textName && t->imgRein1 && t->imgRein2 && t->imgSynSelected && t->txtBlock);
  EXPECT_TRUE(t->objSynSelectAll && t->objSynBlock && t->clickAniTr && t->clickCanvasGroup);
  EXPECT_TRUE(t->btnCard && t->objGauge && t->gauge && t->txtGauge && t->textCost);
  EXPECT_TRUE(t->objSynDisableSelect && t->textDisable && t->eff_syn_select && t->imgBonus);
  EXPECT_EQ(t->transStar.size(), 5u);
  EXPECT_EQ(t->mainAtlasKey, "card_main");
}

TEST_F(ArmyInfoSlotTest, ABuiltCardShowsItsLevelNameCostStarAndGauge) {
  card(1001, 3, 3, 16, 10, 20);
  ArmyInfoSlot* t = tile();
  ASSERT_NE(t, nullptr);
  t->Build(1001);
  EXPECT_EQ(t->getCardInfo(), 1001);
  // A substring search, so text around the level and name does not matter here.
  EXPECT_NE(t->textName->text().find("LV 3 Card1001"), std::string::npos);
  EXPECT_EQ(t->textCost->text(), "7");
  // Exactly one star object is active, not a row of three: for this card it is the one at index 2.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t->transStar[i]->activeSelf(), i == 2) << i;
  EXPECT_TRUE(t->objGauge->activeSelf());
  EXPECT_EQ(t->txtGauge->text(), "6/10");
  // 6 of 10 units give 153, so a full gauge is 255 wide; 5 units would be 127.5, which the tap
  // test below sees as 128.
  EXPECT_FLOAT_EQ(t->gaugeWidth(), 153.f);
  EXPECT_FALSE(t->imgRein1->object()->activeSelf());

  // At the top level the gauge text is the bare amount.
  card(1002, 2, 30, 50, 40, -1);
  t->Clear();
  EXPECT_EQ(t->getCardInfo(), 0);
  EXPECT_EQ(t->txtGauge->text(), "");
  t->Build(1002);
  // 50 - 40 = 10 units, with no "/n" part because next_exp is -1; the gauge object is hidden as
  // well.
  EXPECT_EQ(t->txtGauge->text(), "10");
  EXPECT_FALSE(t->objGauge->activeSelf());

  // An id without a master row leaves the tile empty.
  t->Clear();
  t->Build(4242);
  EXPECT_EQ(t->getCardInfo(), 0);
  EXPECT_EQ(t->textName->text(), "");
}

// Points grow by tapped units, or by units plus level when the whole card is taken. In grade 2
// with bonus, 4 taps give 3750, so one unit is worth 937.5. The whole card at level 3 with 6 units
// counts 9, which is 8437.5, cut to 8437. At level 1 with 0 units the level alone still counts as
// one.
TEST_F(ArmyInfoSlotTest, PointsFollowGradeBonusTapsAndTheWholeCard) {
  struct Case {
    const char* name;
    int grade, level, units, taps, addAll;
    bool bonus;
    int points;
  };
  const Case cases[] = {
    { "grade 2, bonus, 4 taps", 2, 3, 6, 4, 0, true, 3750 },
    { "grade 2, bonus, whole, 6 units, level 3", 2, 3, 6, 0, 10, true, 8437 },
    { "grade 5, bonus, whole at level 1 with 0 units", 5, 1, 0, 0, 10, true, 450000 },
    { "grade 1 without bonus, 3 taps", 1, 1, 5, 3, 0, false, 600 },
    { "unknown grade", 7, 3, 6, 4, 0, true, 0 },
  };
  ArmyInfoSlot* t = tile();
  ASSERT_NE(t, nullptr);
  int id = 1100;
  for (const Case& c : cases) {
    ++id;
    // prev_exp is 100, so exp of 100 + units leaves exactly the units of the case.
    card(id, c.grade, c.level, 100 + c.units, 100, 200);
    // One tile serves all the cases, so it is emptied before the next card is built.
    t->Clear();
    t->Build(id);
    t->setImgBonus(c.bonus ? "sword" : "bow");
    t->synPlusExp = c.taps;
    t->addAll = c.addAll;
    EXPECT_EQ(t->imgBonus->activeSelf(), c.bonus) << c.name;
    EXPECT_EQ(t->getSynMakePoint(), c.points) << c.name;
  }
}

TEST_F(ArmyInfoSlotTest, ATapMovesTheGaugeFromBeforeToNowAndTakesTheFocus) {
  card(1001, 2, 3, 16, 10, 20);
  card(1002, 2, 3, 16, 10, -1);
  ArmyInfoSlot* first = tile();
  ArmyInfoSlot* second = tile();
  ASSERT_TRUE(first && second);
  first->Build(1001);
  first->synPlusExp = 1;
  first->BuildSynthesisExpBot();
  EXPECT_EQ(ArmyInfoSlot::focused.get(), first);
  EXPECT_TRUE(first->eff_syn_select->activeSelf());
  EXPECT_FALSE(first->objSynSelectAll->activeSelf());
  // 6 units, 1 tapped: before 6 (153 px), now 5 (128 px), animated.
  EXPECT_EQ(first->txtGauge->text(), "5/10");
  EXPECT_FLOAT_EQ(first->gaugeWidth(), 153.f);
  EXPECT_TRUE(first->animating());
  // 0.2 s in, the width must lie strictly between the two ends; the three further steps bring it
  // to 0.5 s, when the animation has ended.
  step(2, 0.1f);
  EXPECT_LT(first->gaugeWidth(), 153.f);
  EXPECT_GT(first->gaugeWidth(), 128.f);
  step(3, 0.1f);
  EXPECT_FALSE(first->animating());
  EXPECT_FLOAT_EQ(first->gaugeWidth(), 128.f);

  // The whole card: before and now both 6 units, set at once.
  first->addAll = 10;
  first->synPlusExp = 0;
  first->BuildSynthesisExpBot();
  EXPECT_TRUE(first->objSynSelectAll->activeSelf());
  EXPECT_EQ(first->txtGauge->text(), "6/10");
  EXPECT_FLOAT_EQ(first->gaugeWidth(), 153.f);
  EXPECT_FALSE(first->animating());

  // A top-level card shows only the amount; its gauge is left alone.
  second->Build(1002);
  const float untouched = second->gaugeWidth();
  second->synPlusExp = 2;
  second->BuildSynthesisExpBot();
  EXPECT_EQ(ArmyInfoSlot::focused.get(), second);
  // 6 units less 2 taps leave 4, again without a step to divide by.
  EXPECT_EQ(second->txtGauge->text(), "4");
  EXPECT_FLOAT_EQ(second->gaugeWidth(), untouched);

  // A destroyed focused tile leaves no focus behind.
  engine::destroy(second->object());
  step(1);
  EXPECT_EQ(ArmyInfoSlot::focused.get(), nullptr);
}

TEST_F(ArmyInfoSlotTest, TheSpaceKeyTapsOnlyTheFocusedTileAndNotUnderAPopup) {
  card(1001, 2, 3, 16, 10, 20);
  card(1002, 2, 3, 16, 10, 20);
  std::vector<int> taps;
  ArmyInfoSlot* a = tile();
  ArmyInfoSlot* b = tile();
  ASSERT_TRUE(a && b);
  for (ArmyInfoSlot* t : { a, b }) {
    t->Build(t == a ? 1001 : 1002);
    t->setSynthesis(true);
    t->SetSynthesisCallback([&taps](ArmyInfoSlot* s) { taps.push_back(s->getCardInfo()); });
  }
  // The key is released and a frame run after it, so that each call is a separate press.
  auto space = [] {
    engine::Input::current().press(engine::Key::Space);
    step(1);
    engine::Input::current().release(engine::Key::Space);
    step(1);
  };
  space();
  EXPECT_TRUE(taps.empty());
  // Rebuilding the gauge is what gives a tile the focus; until then the space key reached neither
  // tile, though both have a callback.
  b->BuildSynthesisExpBot();
  space();
  EXPECT_EQ(taps, std::vector<int>({ 1002 }));
  // The tap also plays the press animation, which ends back at scale 1.
  EXPECT_TRUE(b->animating());
  step(10, 0.05f);
  EXPECT_FALSE(b->animating());
  EXPECT_FLOAT_EQ(b->clickAniTr->localScale().x, 1.f);

  makeLayer(1);
  Popup* popup = makePopup("any", 1);
  ASSERT_TRUE(GameView::loadPopupSimple("any", std::nullopt));
  step(2);
  // Makes sure the popup is counted as open first, so the unchanged number of taps below is due to
  // it.
  ASSERT_GT(GameView::getPopupCount(), 0);
  space();
  EXPECT_EQ(taps.size(), 1u);
  (void)popup;
}

TEST_F(ArmyInfoSlotTest, DeckAndSearchCardsAreGreyedAndDoNotReact) {
  card(1001, 2, 3, 16, 10, 20);
  L::procData("ID_COMMON_CONST_MSG_DECK_NAME,번 부대\nID_PAGE_CARD_MSG_DECK_NAME, 부대\n"
              "ID_PAGE_SYNTHESIS_MSG_CARD_SEARCH,탐색 중");
  // The card sits in two decks, and each adds its own line to the text: deck 1 is shown by number,
  // deck 3 as PVP.
  for (int deck : { 1, 3 }) {
    auto d = std::make_shared<Deploy>();
    d->set(deck, Deploy::writeSlots({ { 1001, 1 } }));
    CardData::deployDict.set(deck, d);
  }
  ArmyInfoSlot* t = tile();
  ASSERT_NE(t, nullptr);
  t->Build(1001);
  // Outside a synthesis list nothing changes.
  t->DisableSynthesisDeploy();
  EXPECT_FALSE(t->objSynDisableSelect->activeSelf());
  t->setSynthesis(true);
  t->DisableSynthesisDeploy();
  EXPECT_TRUE(t->objSynDisableSelect->activeSelf());
  EXPECT_EQ(t->textDisable->text(), "1번 부대\nPVP 부대\n");
  EXPECT_FALSE(t->btnCard->interactable());
  // The search text replaces the deck lines instead of being added to them.
  t->DisableSynthesisSearch();
  EXPECT_EQ(t->textDisable->text(), "탐색 중");
}

}  // namespace
