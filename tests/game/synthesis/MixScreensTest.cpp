// The mix screens from their shipped templates without the server: when a
// recipe row is ready, what a grade place asks for and the card ids it
// sends, a selection in one row dropping another row's choice, and the
// candidate list's order, gray rows, heights and title.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "campaign/QuestWidgets.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Setting.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/MixData.h"
#include "synthesis/MixListItem.h"
#include "synthesis/MixModel.h"
#include "synthesis/MixSelectPopup.h"
#include "synthesis/Page_Mix.h"
#include "synthesis/SynthesisModule.h"
#include "title/PrefabLoader.h"

namespace {

// Builds recipe rows, the mix page and the candidate popup on a bare canvas, with cards and
// recipes put straight into the static stores. The fixture registers the component types before
// PrefabLoader starts and clears the stores around each test. A test then adds cards with card(),
// describes a recipe with a requirement string, and drives the widgets through the handlers a tap
// would reach. Results are read back from the widgets' own fields: button state, counter text,
// slot choices and the id string to send. CardData, MixData and Setting::locale are shared static
// state, so what one test leaves there could reach the next.
constexpr int kResult = 900;

class MixScreensTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ArmyInfoSlot::registerType();
    MixMatSlot::registerType();
    MixLastSlot::registerType();
    MixScrollSlot::registerType();
    MixListItem::registerType();
    MixArmySelect::registerType();
    MixSelectPopup::registerType();
    Page_Mix::registerType();
    PrefabLoader::init();
    CardData::reset();
    SynthesisModule::reset();
    // The candidate test switches the locale, which is static, so the old value is kept here and
    // put back in TearDown even when a test stops early.
    m_locale = Setting::locale;
    card(kResult, 4, 0, 1);
    for (int g = 1; g <= 5; ++g)
      for (int k = 1; k <= 5; ++k) {
        auto placeholder = std::make_shared<CardModel>();
        placeholder->grade = g;
        CardData::modelGradeDict.set(-(g * 1000 + k), placeholder);
      }
  }
  void TearDown() override {
    Setting::locale = m_locale;
    PrefabLoader::reset();
    CardData::reset();
    SynthesisModule::reset();
    ViewTest::TearDown();
  }

  // An owned level-1 army card: its count is its exp.
  std::shared_ptr<Card> card(int id, int grade, int reinforce, int count) {
    // Fills three stores under the same id: the card model, the army model and the owned card. A
    // card that is known but not owned must therefore be left out of CardData::dict, as the ready
    // test does for its last case.
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->type = "army";
    m->grade = grade;
    m->name1 = "Card" + std::to_string(id);
    CardData::modelDict.set(id, m);
    auto a = std::make_shared<ArmyModel>();
    a->card_id = id;
    a->type = "sword";
    CardData::armyModelDict.set(id, a);
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = grade;
    c->level = 1;
    c->reinforce = reinforce;
    c->exp = count;
    CardData::dict.set(id, c);
    return c;
  }

  // A requirement string holds "id*count" parts split by spaces. A positive id names one card, a
  // negative one a grade place, so "21*2 -3001*1" asks for two copies of card 21 and one chosen
  // card of grade 3.
  static std::shared_ptr<MixModel> recipe(int id, const std::string& req) {
    auto r = std::make_shared<MixModel>();
    r->id = id;
    r->tab = 1;
    r->grade = 3;
    r->req_card = req;
    r->result_card = kResult;
    r->result_type = 1;
    r->cost = 500;
    return r;
  }

  // Gives null when the template or its MixListItem is missing, so callers assert on the result
  // before using it.
  MixListItem* row(const std::shared_ptr<MixModel>& r) {
    engine::Object* o = PrefabLoader::getPrefabUi("mix_slot", canvas, -1);
    auto* item = o ? o->getComponent<MixListItem>() : nullptr;
    if (!item) return nullptr;
    // The recipe goes straight to the row and not through MixData, so its requirement string is
    // processed by hand before Build takes the model.
    r->procReqMix();
    item->Init();
    item->Build(r);
    return item;
  }

  static bool buttonOn(const MixListItem& item) {
    return item.btnMix->isInteractable();
  }

  std::string m_locale;
};

TEST_F(MixScreensTest, ASpecificMaterialIsReadyWithFullReinforcementAndTheCount) {
  struct Case {
    int reinforce;
    int owned;  // -1: not owned
    int required;
    bool ready;
    const char* counter;
  };
  // Readiness needs both conditions. Five copies at reinforcement 4 are not ready although the
  // counter is green, because the counter's colour follows the count alone; one copy of two at
  // reinforcement 5 is red and not ready. A card that is not owned counts as 0.
  const std::vector<Case> cases {
    { 5, 2, 2, true, "<color=#c2ff2f>2</color>/<color=#3c392a>2</color>" },
    { 4, 5, 2, false, "<color=#c2ff2f>5</color>/<color=#3c392a>2</color>" },
    { 5, 1, 2, false, "<color=#f30006>1</color>/<color=#3c392a>2</color>" },
    { 0, -1, 1, false, "<color=#f30006>0</color>/<color=#3c392a>1</color>" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reinforce) + " " + std::to_string(c.owned));
    // Clears the owned cards but not the models, so a copy of card 21 from the case before cannot
    // count in this one.
    CardData::dict.clear();
    card(kResult, 4, 0, 1);
    // For -1 card 21 gets a model, borrowed from the result card, but no owned entry. The place
    // can then be drawn while its count stays 0.
    if (c.owned >= 0)
      card(21, 2, c.reinforce, c.owned);
    else
      CardData::modelDict.set(21, CardData::getModel(kResult));
    MixListItem* item = row(recipe(1, "21*" + std::to_string(c.required)));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isReady(), c.ready);
    EXPECT_EQ(buttonOn(*item), c.ready);
    EXPECT_EQ(item->slots[0]->textReqLevel->text(), c.counter);
    // The plate reports reinforcement and ignores the count: it is on for 1 of 2 copies at
    // reinforcement 5, where the button stays off.
    const bool okPlate = item->slots[0]->imgCondOk->object()->activeSelf();
    EXPECT_EQ(okPlate, c.owned >= 0 && c.reinforce > 4);
    EXPECT_FALSE(item->slots[0]->selectable);
  }
}

TEST_F(MixScreensTest, AGradePlaceWaitsForAChoiceAndTheIdsEndInZeros) {
  card(21, 2, 5, 2);
  MixListItem* item = row(recipe(1, "21*2 -3001*1"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->slots[0]->object()->activeSelf());
  EXPECT_TRUE(item->slots[1]->object()->activeSelf());
  EXPECT_FALSE(item->slots[2]->object()->activeSelf());
  // Plus signs stand between places in use, so two materials light the first sign and leave the
  // second dark.
  ASSERT_EQ(item->objPlus.size(), 3u);
  EXPECT_TRUE(item->objPlus[0]->activeSelf());
  EXPECT_FALSE(item->objPlus[1]->activeSelf());
  MixMatSlot& grade = *item->slots[1];
  EXPECT_TRUE(grade.selectable);
  EXPECT_EQ(grade.destCardGrade, 3);
  EXPECT_TRUE(grade.imgCondEmpty->object()->activeSelf());
  EXPECT_EQ(grade.textReqLevel->text(), "<color=#f30006>0</color>/<color=#3c392a>1</color>");
  EXPECT_FALSE(buttonOn(*item)) << "a recipe with a grade material is never ready when drawn";
  // The string has four ids whatever the recipe uses. An open grade place sends 0 just like an
  // unused place.
  EXPECT_EQ(item->makeParamStr(), "21,0,0,0");

  // A card too few for the place leaves the button off; enough turns it on.
  item->onSelectComplete(1, card(31, 3, 5, 0));
  EXPECT_FALSE(buttonOn(*item));
  item->onSelectComplete(1, card(32, 3, 5, 1));
  EXPECT_TRUE(buttonOn(*item));
  EXPECT_TRUE(grade.selectable) << "a chosen card keeps the place a grade place";
  // The second choice replaced the first: 32 is sent and 31 is gone. The index given to
  // onSelectComplete counts from 0.
  EXPECT_EQ(item->makeParamStr(), "21,32,0,0");
  EXPECT_EQ(grade.textReqLevel->text(), "<color=#c2ff2f>1</color>/<color=#3c392a>1</color>");
}

TEST_F(MixScreensTest, OpeningTheSelectionInOneRowDropsAnotherRowsChoice) {
  MixData::setModel({ recipe(1, "-3001*1"), recipe(2, "-3002*1") });
  engine::Object* go = engine::Object::create("mix", canvas);
  // The object stays inactive until Page_Mix is added and its fields are bound, so nothing set off
  // by activation meets an unbound field.
  go->setActive(false);
  auto* page = go->addComponent<Page_Mix>();
  questui::bindExpected(*go);
  go->setActive(true);
  ASSERT_EQ(page->listCount, 2);
  // curListItem is keyed by place from 1, not by a zero-based index.
  MixListItem* a = page->curListItem[1].get();
  MixListItem* b = page->curListItem[2].get();
  ASSERT_TRUE(a && b);
  a->onSelectComplete(0, card(31, 3, 5, 1));
  ASSERT_TRUE(a->slots[0]->curModel);
  b->slots[0]->onClick();
  EXPECT_FALSE(a->slots[0]->curModel) << "row A was rebuilt from its recipe";
  EXPECT_TRUE(a->slots[0]->selectable);

  // The card store's notice redraws the page; the same tab again does not.
  b->onSelectComplete(0, CardData::get(31, true));
  ASSERT_TRUE(b->slots[0]->curModel);
  page->clickTab(1);
  EXPECT_TRUE(b->slots[0]->curModel);
  // No card has changed here; the notice alone is enough to rebuild the rows and lose the choice.
  CardData::update();
  EXPECT_FALSE(b->slots[0]->curModel);
}

TEST_F(MixScreensTest, CandidatesComeByReinforceThenExpAndTheListGrowsByLines) {
  engine::Object* go = engine::Object::create("mix_select", canvas);
  go->setActive(false);
  auto* popup = go->addComponent<MixSelectPopup>();
  questui::bindExpected(*go);
  engine::Object* content = engine::Object::create("content", go);
  popup->trContent = content;
  popup->scrollTr = content;
  popup->objSlot = PrefabLoader::load("mix_select");
  // $0 in the title becomes the wanted grade: grade 3 reads "R" under the EN locale and "3" under
  // KO.
  L::procData(std::string_view("ID_POPUP_MIX_MSG_SELECT_TITLE_NOTICE,pick $0\n"));

  card(41, 3, 5, 10);
  card(42, 3, 5, 40);
  card(43, 3, 3, 90);
  card(44, 3, 5, 40);
  card(45, 2, 5, 40);
  popup->selectGrade = 3;
  popup->selectCount = 20;
  popup->chkMap = { { 44, true } };
  Setting::locale = "EN";
  popup->Build();
  ASSERT_EQ(popup->slotCount, 3) << "another grade and an excluded card are not offered";
  std::vector<int> order;
  std::vector<bool> clickable;
  for (int i = 1; i <= 3; ++i) {
    order.push_back(popup->curCardListDic[i]->selectCard->card_id);
    clickable.push_back(popup->curCardListDic[i]->isClickable);
  }
  // Reinforcement is compared first, so 42 and 41 at 5 come before 43 at 3 despite its 90 copies.
  // Between equals the larger exp wins, 40 before 10.
  EXPECT_EQ(order, (std::vector<int> { 42, 41, 43 }));
  // Card 43 is gray for the other reason: it has 90 copies against the 20 asked for, but its
  // reinforcement is 3.
  EXPECT_EQ(clickable, (std::vector<bool> { true, false, false })) << "41 has too few copies";
  EXPECT_EQ(content->height(), 400.f);
  EXPECT_EQ(popup->textTitle->text(), "pick R");
  Setting::locale = "KO";
  popup->Build();
  EXPECT_EQ(popup->textTitle->text(), "pick 3");

  // Five candidates fill a line of 400, so 6 need two lines (800) and 11 need three (1200). A
  // single candidate is a case of its own at 195, and none gives 0.
  for (const auto& [rows, height] :
       std::vector<std::pair<int, float>> { { 0, 0.f }, { 1, 195.f }, { 5, 400.f },
                                            { 6, 800.f }, { 11, 1200.f } })
    EXPECT_EQ(MixSelectPopup::contentHeight(rows), height) << rows;

  // A gray row ignores the press; a clickable one answers with its card.
  std::shared_ptr<Card> chosen;
  popup->curCardListDic[3]->setCallback([&](const std::shared_ptr<Card>& c) { chosen = c; });
  popup->curCardListDic[3]->onClickSelect();
  EXPECT_EQ(chosen, nullptr);
  popup->curCardListDic[1]->setCallback([&](const std::shared_ptr<Card>& c) { chosen = c; });
  popup->curCardListDic[1]->onClickSelect();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->card_id, 42);
}

}  // namespace
