// The army card detail popup over real HTTP against the sample world, the
// client put together as the runner puts it: opening, paging, the
// main-character view, the levelling block and a level-up as the stand-in
// receives it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "card_ui/CardInfoPopup.h"
#include "card_ui/GradeUpPopup.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/CardLogic.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "protocol/Player.h"
#include "protocol/Value.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"
#include "shop/Page_Shop.h"
#include "shop/ShopData.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorld.h"
#include "testing/StandInServer.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

class CardInfoLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }
  static std::string topPopup() {
    for (int type : { 1, 0 }) {
      const auto& stack = GameView::popupDataDict[type].stack;
      if (!stack.empty()) return stack.back()->key;
    }
    return {};
  }
  CardInfoPopup* open(GameView::Args args) {
    frameUntil([] { return Comm::httpExcuters.empty(); });
    GameView::loadPopupSimple("CardInfo", std::move(args));
    settle();
    engine::Object* o = popupObject("CardInfo");
    return o && o->activeInHierarchy() ? o->getComponent<CardInfoPopup>() : nullptr;
  }
  static std::shared_ptr<Card> stored(int id) { return CardData::get(id, true); }
  static bool shownNow(const engine::ObjectHandle& o) {
    return o.get() && o.get()->activeInHierarchy();
  }
  template <class C>
  static bool shownNow(const engine::Handle<C>& c) {
    return c.get() && c.get()->object()->activeInHierarchy();
  }

  int closes { 0 };
  void onClosed() { ++closes; }
  void listen() {
    CardInfoPopup::onCloseCallBack.add(
        engine::Delegate<void()>::bind(this, &CardInfoLoopbackTest::onClosed));
  }
  void TearDown() override {
    CardInfoPopup::onCloseCallBack.remove(
        engine::Delegate<void()>::bind(this, &CardInfoLoopbackTest::onClosed));
    ShopData::fromCardInfoPopup = false;
    Quest2Data::mainQuestQcode = 0;
    L::reset();
    MainSceneLoopbackTest::TearDown();
  }
};

TEST_F(CardInfoLoopbackTest, LevelUpAsTheStandInSeesItThenCloseWaitsOutTheEffect) {
  ASSERT_NE(stored(1001), nullptr);
  listen();
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  EXPECT_FALSE(p->title.get()->text().empty());
  EXPECT_NE(p->txtLevel.get()->text().find(" " + std::to_string(stored(1001)->level)),
            std::string::npos);
  p->onLevelup();
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("lord/DoCheckOpenLord").empty(); }));
  settle();
  const auto sent = world.server().requestsTo("card/doLevelup");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("id"), "1001");
  EXPECT_TRUE(sent[0].param("quest").has_value());
  EXPECT_FALSE(p->enableClick);
  // The answer's card: level 6, and the popup redrew for it.
  EXPECT_EQ(p->levelupCard ? p->levelupCard->level : 0, 6);
  EXPECT_NE(p->txtLevel.get()->text().find(" 6"), std::string::npos);
  p->onClose();
  settle();
  EXPECT_EQ(topPopup(), "CardInfo");
  EXPECT_EQ(closes, 0);
  ASSERT_TRUE(frameUntil([&] { return p->enableClick; }, 240));
  p->onClose();
  settle();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(p->object()->activeInHierarchy());
}

TEST_F(CardInfoLoopbackTest, PagingStopsAtBothEndsAndTheViewsCloseInTurn) {
  // Card 1005 has no costume on sale.
  std::vector<std::shared_ptr<Card>> list { stored(1001), stored(1005) };
  ASSERT_NE(list[1], nullptr);
  CardInfoPopup* p = open({ list[0], 0, 0, list });
  ASSERT_NE(p, nullptr);
  p->onClickArrow(-1);
  EXPECT_EQ(p->listIndex, 0);
  EXPECT_EQ(p->selectCard->card_id, 1001);
  p->onClickArrow(1);
  p->onClickArrow(1);
  EXPECT_EQ(p->listIndex, 1);
  EXPECT_EQ(p->selectCard->card_id, 1005);
  settle();
  // No costume entries: the costume section falls back to the description.
  p->onClickDescMode(4);
  p->BuildPopup();
  EXPECT_EQ(p->viewMode, 1);
  EXPECT_TRUE(shownNow(p->objDescInfo));
  // With the main-character view open, close only closes the view.
  listen();
  p->clickViewCharMain();
  ASSERT_TRUE(frameUntil([&] { return shownNow(p->viewCharMain); }, 300))
      << p->viewCharMainLoadCount << " " << topPopup();
  p->onClose();
  EXPECT_FALSE(shownNow(p->viewCharMain));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(p->object()->activeInHierarchy());
  p->onClose();
  EXPECT_EQ(closes, 1);
}

// The single-card opening pages nowhere; a wrongly typed list reads as none.
TEST_F(CardInfoLoopbackTest, ArgumentsOfTheWrongTypeReadAsNone) {
  CardInfoPopup* p = open({ stored(1001), 0, 1, std::string("not a list") });
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->cardList.empty());
  p->onClickArrow(1);
  EXPECT_EQ(p->selectCard->card_id, 1001);
  p->onClose();
  settle();
  // Preview: level 1 whatever the record says, no levelling buttons.
  p = open({ stored(1001), 1 });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtLevel.get()->text().substr(p->txtLevel.get()->text().size() - 2), " 1");
  EXPECT_FALSE(shownNow(p->btnLevelup));
  EXPECT_FALSE(shownNow(p->grade_up_button));
  EXPECT_FALSE(p->buttonViewCharMain.get()->interactable());
}

TEST_F(CardInfoLoopbackTest, LevellingGaugeAndButtonsByExperience) {
  auto card = stored(1001);
  ASSERT_NE(card, nullptr);
  CardInfoPopup* p = open({ card });
  ASSERT_NE(p, nullptr);
  struct Case {
    int exp, prev, next;
    const char* text;
    float width;
    bool overflow, levelup;
  };
  const Case cases[] = {
    { 150, 100, -1, "50", 260, false, false },   // top level
    { 100, 100, 200, "0/100", 0, false, true },  // nothing gained
    { 150, 100, 200, "50/100", 130, false, true },
    { 250, 100, 200, "150/100", 260, true, true },  // gained beyond the span
    { 120, 100, 100, "20/0", 260, true, true },     // a span of 0 never divides
  };
  for (const Case& c : cases) {
    card->exp = c.exp;
    card->prev_exp = c.prev;
    card->next_exp = c.next;
    p->BuildPopup();
    EXPECT_EQ(p->txtExp.get()->text(), c.text);
    EXPECT_FLOAT_EQ(p->imgExpGauge.get()->object()->sizeDelta().x, c.width) << c.text;
    EXPECT_EQ(shownNow(p->eff_gageAdd2), c.overflow) << c.text;
    EXPECT_EQ(p->btnLevelup.get()->interactable(), c.levelup) << c.text;
    if (c.next == -1) {
      EXPECT_EQ(p->txtSilver.get()->text(), "MAX");
    }
  }
  // A card not owned shows its type's top grade and the get-card button.
  auto missing = std::make_shared<Card>(*card);
  missing->is_exist = false;
  missing->grade = 1;
  p->BuildAll(missing);
  const auto model = CardData::getModel(1001);
  EXPECT_EQ(p->selectCard->grade, CardData::GetCardMaxGrade(model->getType()));
  EXPECT_TRUE(shownNow(p->buttonGetArmy));
  EXPECT_FALSE(shownNow(p->grade_up_button));
  EXPECT_FALSE(p->btnLevelup.get()->interactable());
  EXPECT_TRUE(shownNow(p->maxStatInfo));
}

// A pending roll on card 1001: "change" on entry 2 throws it away first and
// opens the selection once the answer comes; a later reset only closes.
// The back key asks before throwing a pending roll away, and closes at
// once without one.
TEST_F(CardInfoLoopbackTest, ChangeOverAPendingRollResetsThenReopensOnce) {
  const std::string data = testkit::SampleWorld::fixtureText("game/auth/UserData.xml");
  std::smatch player, card;
  ASSERT_TRUE(std::regex_search(data, player, std::regex("<player>[\\s\\S]*?</player>")));
  ASSERT_TRUE(std::regex_search(data, card, std::regex("<card><card_id>1001</card_id>.*?</card>")));
  world.server().setAnswer("trait/doTraitInit",
                           testkit::StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                                              player.str() + card.str() + "</result>"));
  ASSERT_NE(stored(1001), nullptr);
  stored(1001)->status = 1;
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  p->onClickDescMode(2);
  p->onClickTalentBtn(2);
  p->onClickTalentChange();
  EXPECT_FALSE(p->isTalentProcess);  // not before the reset's answer
  ASSERT_TRUE(frameUntil([&] { return p->isTalentProcess; }));
  EXPECT_EQ(p->selectedIdx, 2);
  EXPECT_EQ(world.server().requestsTo("trait/doTraitInit").size(), 1u);
  EXPECT_FALSE(CardData::onRefreshTalentRestartCallback);
  EXPECT_EQ(stored(1001)->status, 0);

  // No roll pending now: the back key closes the selection at once.
  p->basePopup->callbackEscape();
  EXPECT_FALSE(p->isTalentProcess);
  EXPECT_EQ(topPopup(), "CardInfo");

  // Pending again: the back key asks, and the selection stays open.
  stored(1001)->status = 1;
  p->onClickTalent3();
  ASSERT_TRUE(p->isTalentProcess);
  p->basePopup->callbackEscape();
  settle();
  EXPECT_EQ(topPopup(), "Decision");
  EXPECT_TRUE(p->isTalentProcess);
  EXPECT_EQ(world.server().requestsTo("trait/doTraitInit").size(), 1u);

  // A reset from elsewhere closes the selection and opens nothing again.
  CardLogic::doTraitInit(1001);
  ASSERT_TRUE(frameUntil([&] { return !p->isTalentProcess; }));
  settle();
  EXPECT_FALSE(p->isTalentProcess);
  EXPECT_EQ(p->selectedIdx, 0);
}

// The talent and equipment sections as the shipped scene lays them out: a
// player can tap every control they show, the talent selection included.
TEST_F(CardInfoLoopbackTest, TalentAndEquipmentSectionsCanBeTapped) {
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  p->onClickDescMode(2);
  EXPECT_TRUE(shownNow(p->slotTalent[0]));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  p->onClickTalent2();
  ASSERT_TRUE(shownNow(p->objTalentSelect));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->objTalentSelect.get())), "");
  p->onCloseTalentSelect();
  p->onClickDescMode(3);
  // Card 1001 wears item 501: its details and buttons show.
  EXPECT_TRUE(shownNow(p->existEquipData));
  EXPECT_TRUE(shownNow(p->equipManagementButton[4]));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
}

// Card 1001's costume tab: its own look and its two sale lines in the
// boutique's entries, tappable; the costume notice redraws the popup while
// it is shown and reaches nothing once it is closed.
TEST_F(CardInfoLoopbackTest, CostumeSectionShowsTheOwnLookAndEachSaleLine) {
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(shownNow(p->objTabBoutique));
  p->onClickDescMode(4);
  EXPECT_EQ(p->viewMode, 4);
  EXPECT_TRUE(shownNow(p->objCostumeInfo));
  EXPECT_FALSE(shownNow(p->objDescInfo));
  std::vector<int> keys;
  for (const auto& [key, entry] : p->shopSlotDict) {
    ASSERT_TRUE(shownNow(entry)) << key;
    keys.push_back(key);
    const auto* slot = entry.get()->getComponent<BoutiqueShopSlot>();
    ASSERT_NE(slot, nullptr);
    if (key == 0) {
      EXPECT_EQ(slot->curShopModel, nullptr);
    } else {
      ASSERT_NE(slot->curShopModel, nullptr);
      EXPECT_EQ(slot->curShopModel->id, key);
    }
  }
  EXPECT_EQ(keys, (std::vector<int> { 0, 1, 2 }));
  // The entries take their places in the row at the end of the frame.
  settle();
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");

  p->title.get()->setText("stale");
  CostumeLogic::callbackCostume.invoke();
  EXPECT_NE(p->title.get()->text(), "stale");
  // A preview hides the tab and the section falls back to the description.
  p->info = 1;
  p->BuildPopup();
  EXPECT_FALSE(shownNow(p->objTabBoutique));
  EXPECT_EQ(p->viewMode, 1);
  EXPECT_TRUE(shownNow(p->objDescInfo));
  p->info = 0;
  ASSERT_TRUE(frameUntil([&] { return p->enableClick; }, 240));
  p->onClose();
  settle();
  ASSERT_FALSE(p->object()->activeInHierarchy());
  p->title.get()->setText("stale");
  CostumeLogic::callbackCostume.invoke();
  EXPECT_EQ(p->title.get()->text(), "stale");
}

// Card 1001 holds no pieces: the stand-in refuses its grade-up with code 3.
// The notice's button closes the grade-up popup and the card popup (one
// close event) and opens the item shop on its tab 5, whose back leads to the
// troop page.
TEST_F(CardInfoLoopbackTest, GradeUpRefusedForPiecesLeadsThroughTheShopToTheTroopPage) {
  listen();
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  p->OnGradeUp();
  settle();
  ASSERT_EQ(topPopup(), "grade_up");
  GradeUpPopup* g = popupObject("grade_up")->getComponent<GradeUpPopup>();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->cur_card, nullptr);
  EXPECT_EQ(g->cur_card->card_id, 1001);
  EXPECT_FALSE(ShopData::fromCardInfoPopup);
  EXPECT_EQ(g->txtGradeUpCostCount.get()->text(), "0/10");
  EXPECT_FLOAT_EQ(g->costGauge.get()->width(), 0);
  EXPECT_FALSE(g->lockGradeUp);
  EXPECT_FALSE(shownNow(g->coverGradeUp));
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(g->object())), "");

  g->ClickGradeUp();
  settle();
  ASSERT_EQ(topPopup(), "Decision");
  popupObject("Decision")->getComponent<DecisionPopup>()->onYes();
  ASSERT_TRUE(frameUntil([] { return topPopup() == "Base"; }));
  const auto sent = world.server().requestsTo("card/doGradeUp");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("id"), "1001");
  EXPECT_TRUE(sent[0].param("quest").has_value());
  EXPECT_TRUE(world.server().requestsTo("lord/DoCheckOpenLord").empty());
  EXPECT_EQ(closes, 0);

  popupObject("Base")->getComponent<BasePopup>()->onYes();
  settle();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(popupObject("grade_up")->activeInHierarchy());
  EXPECT_FALSE(popupObject("CardInfo")->activeInHierarchy());
  EXPECT_TRUE(ShopData::fromCardInfoPopup);
  ASSERT_TRUE(frameUntil([] { return GameView::curPageKey == std::optional<std::string>("shop"); }));
  settle();
  auto* shop = GameView::pageMap.at("shop")->go.get()->getComponent<Page_Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curTab, 5);
  shop->onBack();
  EXPECT_TRUE(frameUntil(
      [] { return GameView::curPageKey == std::optional<std::string>("card_troop"); }));
}

// While a card tutorial quest is open, the popup refuses paging, the
// main-character view and the other quest's action with the notice.
TEST_F(CardInfoLoopbackTest, EachTutorialQuestRefusesTheOtherAction) {
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT", "not now" } };
  std::vector<std::shared_ptr<Card>> list { stored(1001), stored(1005) };
  CardInfoPopup* p = open({ list[0], 0, 0, list });
  ASSERT_NE(p, nullptr);
  const auto value = [](const char* key, const char* v) {
    auto row = std::make_shared<V>();
    row->key = key;
    row->value = v;
    Value::valueDict.set(key, row);
  };
  value("ValueLevelupTutorialQuest2Index", "1");
  value("ValueGradeupTutorialQuest2Index", "3");
  Quest2Data::List<Quest2> quests;
  for (int qcode : { 9901, 9903 }) {
    auto q = std::make_shared<Quest2>();
    q->qcode = qcode;
    q->group_id = qcode / 100;
    q->idx = qcode % 100;
    q->state = 1;
    quests.push_back(q);
  }
  Quest2Data::setQuest2List(quests, true);
  PlayerData::get()->tutorial = 0;

  struct Case {
    const char* what;
    int quest;
    std::function<void()> act;
  };
  const Case cases[] = {
    { "level-up quest: grade-up", 9901, [p] { p->OnGradeUp(); } },
    { "grade-up quest: level-up", 9903, [p] { p->onLevelup(); } },
    { "level-up quest: paging", 9901, [p] { p->onClickArrow(1); } },
    { "grade-up quest: main-character view", 9903, [p] { p->clickViewCharMain(); } },
  };
  for (const Case& c : cases) {
    Quest2Data::mainQuestQcode = c.quest;
    c.act();
    settle();
    EXPECT_EQ(topPopup(), "Base") << c.what;
    GameView::unloadPopup(GameView::isTopPopup(1, "Base") ? 1 : 0);
    settle();
    ASSERT_EQ(topPopup(), "CardInfo") << c.what;
  }
  EXPECT_EQ(p->listIndex, 0);
  EXPECT_FALSE(shownNow(p->viewCharMain));
  EXPECT_TRUE(world.server().requestsTo("card/doLevelup").empty());
  // No quest open: the grade-up opens.
  Quest2Data::mainQuestQcode = 0;
  PlayerData::get()->tutorial = 1;
  p->OnGradeUp();
  settle();
  EXPECT_EQ(topPopup(), "grade_up");
}

// The L key levels up only while the button is shown and usable and no
// talent selection is open.
TEST_F(CardInfoLoopbackTest, TheLKeyLevelsUpOnlyOnAUsableButtonOutsideASelection) {
  auto card = stored(1001);
  ASSERT_NE(card, nullptr);
  CardInfoPopup* p = open({ card });
  ASSERT_NE(p, nullptr);
  const auto tapL = [this] {
    engine::Input::current().press(engine::Key::L);
    settle();
    engine::Input::current().release(engine::Key::L);
    settle();
  };
  p->onClickDescMode(2);
  p->onClickTalent2();
  ASSERT_TRUE(shownNow(p->objTalentSelect));
  tapL();
  p->onCloseTalentSelect();
  // At the top level the button is grey.
  card->next_exp = -1;
  p->BuildPopup();
  ASSERT_FALSE(p->btnLevelup.get()->interactable());
  tapL();
  settle();
  EXPECT_TRUE(world.server().requestsTo("card/doLevelup").empty());
  card->next_exp = 200;
  p->BuildPopup();
  ASSERT_TRUE(p->btnLevelup.get()->interactable());
  tapL();
  EXPECT_TRUE(frameUntil([&] { return !world.server().requestsTo("card/doLevelup").empty(); }));
}

}  // namespace
