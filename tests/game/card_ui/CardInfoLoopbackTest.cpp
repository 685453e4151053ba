// The army card detail popup over real HTTP against the sample world, the
// client put together as the runner puts it: opening, paging, the
// main-character view, the levelling block, a level-up and an
// experience-up as the stand-in receives them, getting a card not owned,
// the forge button's gate and a costume entry's road to the boutique.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/GradeUpPopup.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "equipment/EquipSmallPopups.h"
#include "equipment/Page_Equip.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shop/CostumeData.h"
#include "shop/Page_Boutique.h"
#include "shop/Page_Shop.h"
#include "shop/ShopData.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorld.h"
#include "testing/StandInServer.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/ImageLoader.h"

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

  // The player record the world logs in with, for answers a test sets.
  static std::string playerRecord() {
    const std::string data = testkit::SampleWorld::fixtureText("game/auth/UserData.xml");
    std::smatch player;
    if (!std::regex_search(data, player, std::regex("<player>[\\s\\S]*?</player>"))) return {};
    return player.str();
  }
  void answerXml(const std::string& action, const std::string& records) {
    world.server().setAnswer(
        action, testkit::StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                                            records + "</result>"));
  }
  // Taps the control through the hit test, as a finger would.
  bool tap(engine::Object* control) {
    if (!control) return false;
    const bool tapped = ui.tap(*control);
    if (!tapped) ADD_FAILURE() << ui.lastError();
    settle();
    return tapped;
  }
  static void setValue(const char* key, const char* v) {
    auto row = std::make_shared<V>();
    row->key = key;
    row->value = v;
    Value::valueDict.set(key, row);
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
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
    Page_Equip::fromCardInfo = false;
    Page_Boutique::selectedCardID = 0;
    Game::stageDistrict = true;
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
  // Each trait line opens the details of the item's trait, 501 and 601.
  for (const auto& [line, trait] : { std::pair { 1, 501 }, std::pair { 2, 601 } }) {
    ASSERT_TRUE(tap(p->equipDataOption[static_cast<std::size_t>(line)]->object()->parent()));
    ASSERT_EQ(topPopup(), "equip_trait_info") << line;
    auto* info = popupObject("equip_trait_info")->getComponent<EquipTraitInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text_name->text(), CardData::getTraitModel(trait)->GetName());
    EXPECT_EQ(info->text_info->text(), CardData::getTraitModel(trait)->GetDesc());
    info->onClose();
    settle();
  }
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

// Card 1006 is not owned: its get-card button asks first; yes sends
// "card/DoGetCard", the lord check follows the answer, and the popup's list
// entry becomes the stored card, shown as owned.
TEST_F(CardInfoLoopbackTest, GettingACardNotOwnedAsksThenShowsItOwned) {
  L::dict =
      L::Dict { { "ui_notice", "Notice" }, { "ID_POPUP_CARDINFO_MSG_DO_GET_CARD", "Get it?" } };
  ASSERT_EQ(stored(1006), nullptr);
  auto missing = std::make_shared<Card>();
  missing->card_id = 1006;
  missing->is_exist = false;
  std::vector<std::shared_ptr<Card>> list { stored(1001), missing };
  CardInfoPopup* p = open({ missing, 0, 0, list });
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(shownNow(p->buttonGetArmy));
  answerXml("card/DoGetCard", playerRecord() +
                                  "<card_list><card><card_id>1006</card_id><level>1</level>"
                                  "<grade>1</grade></card></card_list>");

  ASSERT_TRUE(tap(p->buttonGetArmy->object()));
  ASSERT_EQ(topPopup(), "Decision");
  auto* ask = popupObject("Decision")->getComponent<DecisionPopup>();
  EXPECT_EQ(ask->title->text(), "Notice");
  EXPECT_EQ(ask->detail->text(), "Get it?");
  EXPECT_TRUE(world.server().requestsTo("card/DoGetCard").empty());
  ASSERT_TRUE(tap(ask->btnOk->object()));
  ASSERT_TRUE(
      frameUntil([&] { return !world.server().requestsTo("lord/DoCheckOpenLord").empty(); }));
  settle();
  const auto sent = world.server().requestsTo("card/DoGetCard");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("card_id"), "1006");
  ASSERT_NE(stored(1006), nullptr);
  EXPECT_EQ(p->selectCard, stored(1006));
  EXPECT_EQ(p->cardList[1], stored(1006));
  EXPECT_EQ(p->cardList[0], stored(1001));
  EXPECT_FALSE(shownNow(p->buttonGetArmy));
  EXPECT_TRUE(shownNow(p->btnLevelup));
}

// A good answer that grants no card leaves the popup on the card it shows,
// still not owned, rather than on nothing.
TEST_F(CardInfoLoopbackTest, AGetCardAnswerWithoutTheCardKeepsTheShownCard) {
  auto missing = std::make_shared<Card>();
  missing->card_id = 1006;
  missing->is_exist = false;
  CardInfoPopup* p = open({ missing, 0, 0, std::vector<std::shared_ptr<Card>> { missing } });
  ASSERT_NE(p, nullptr);
  answerXml("card/DoGetCard", playerRecord());
  p->clickGetCard();
  settle();
  popupObject("Decision")->getComponent<DecisionPopup>()->onYes();
  ASSERT_TRUE(
      frameUntil([&] { return !world.server().requestsTo("lord/DoCheckOpenLord").empty(); }));
  settle();
  EXPECT_EQ(stored(1006), nullptr);
  ASSERT_NE(p->selectCard, nullptr);
  EXPECT_EQ(p->selectCard->card_id, 1006);
  EXPECT_EQ(p->cardList[0], missing);
  EXPECT_TRUE(shownNow(p->buttonGetArmy));
}

// The experience-up answer (card 1001 at 60 experience) is stored and
// shown with the level figure floating up; no lord check follows and
// presses stay open.
TEST_F(CardInfoLoopbackTest, ExperienceUpStoresTheCardAndShowsTheGain) {
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  engine::Object* button = p->object()->tryFind("bottomButtons/btnExpUp");
  ASSERT_NE(button, nullptr);
  // The sample world charges nothing for it: the answer's player keeps its silver.
  const int silverBefore = PlayerData::get()->silver;
  ASSERT_TRUE(tap(button));
  ASSERT_TRUE(frameUntil([&] { return shownNow(p->objLevelUp); }));
  const auto sent = world.server().requestsTo("card/doExpup");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("id"), "1001");
  EXPECT_EQ(stored(1001)->exp, 60);
  EXPECT_EQ(PlayerData::get()->silver, silverBefore);
  EXPECT_FALSE(shownNow(p->aniLevelup));
  EXPECT_FALSE(shownNow(p->eff_hero_levelup));
  ASSERT_NE(p->numLevel.get(), nullptr);
  // "+1" in the shipped digit pictures.
  const auto& digits = p->numLevel->number;
  ASSERT_NE(digits[2].get(), nullptr);
  EXPECT_TRUE(digits[0]->enabled());
  EXPECT_EQ(digits[0]->sprite(), ImageLoader::numSprite[10]);
  EXPECT_TRUE(digits[1]->enabled());
  EXPECT_EQ(digits[1]->sprite(), ImageLoader::numSprite[1]);
  EXPECT_FALSE(digits[2]->enabled());
  EXPECT_TRUE(p->enableClick);
  settle();
  EXPECT_TRUE(world.server().requestsTo("lord/DoCheckOpenLord").empty());
}

// The forge button: the notice while the forge is not open (section 3,
// stage 5 here), else the popup closes and the forge page opens, marked as
// reached from the card popup. With the stage gate off it always opens.
TEST_F(CardInfoLoopbackTest, TheForgeButtonWaitsForItsStageThenOpensTheForge) {
  L::dict = L::Dict { { "ID_PAGE_MAIN_MSG_INFINITE_STAGECONDITION", "clear $0-$1 first" } };
  setValue("ValueForgeOpenSection", "3");
  setValue("ValueForgeOpenStage", "5");
  listen();
  struct Case {
    int section, stage;
    bool gate, opens;
  };
  const Case cases[] = {
    { 2, 9, true, false }, { 3, 5, true, false }, { 3, 6, true, true },
    { 4, 1, true, true },  { 1, 1, false, true },
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.section) + "-" + std::to_string(c.stage);
    GameView::loadPage("main", false);
    settle();
    Page_Equip::fromCardInfo = false;
    Game::stageDistrict = c.gate;
    PlayerData::get()->last_section = c.section;
    PlayerData::get()->last_stage = c.stage;
    closes = 0;
    CardInfoPopup* p = open({ stored(1001) });
    ASSERT_NE(p, nullptr) << what;
    p->onClickDescMode(3);
    ASSERT_TRUE(frameUntil([&] { return p->enableClick; }, 240));
    ASSERT_TRUE(tap(p->equipManagementButton[4]->object())) << what;
    if (!c.opens) {
      ASSERT_EQ(topPopup(), "Base") << what;
      EXPECT_EQ(popupObject("Base")->getComponent<BasePopup>()->detail->text(), "clear 2-5 first");
      EXPECT_FALSE(Page_Equip::fromCardInfo);
      popupObject("Base")->getComponent<BasePopup>()->onYes();
      settle();
      EXPECT_EQ(topPopup(), "CardInfo") << what;
      p->onClose();
      settle();
    } else {
      EXPECT_TRUE(Page_Equip::fromCardInfo) << what;
      EXPECT_EQ(closes, 1) << what;
      EXPECT_FALSE(p->object()->activeInHierarchy()) << what;
      EXPECT_TRUE(frameUntil([] {
        return GameView::curPageKey == std::optional<std::string>("equip");
      })) << what;
    }
  }
}

// A sale line's buy button in the costume tab asks, then leads to the
// boutique on that costume's character, though another was chosen there.
TEST_F(CardInfoLoopbackTest, ACostumeEntryLeadsToTheBoutiqueOnItsCharacter) {
  Page_Boutique::selectedCardID = 1002;
  CardInfoPopup* p = open({ stored(1001) });
  ASSERT_NE(p, nullptr);
  p->onClickDescMode(4);
  settle();
  engine::Object* entry = p->shopSlotDict[1].get();
  ASSERT_NE(entry, nullptr);
  engine::Object* buy = entry->tryFind("btnBuy");
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(buy->getComponent<engine::Button>(), nullptr);
  // The entry's own buy button, as the scene binds it.
  buy->getComponent<engine::Button>()->onClick.invoke();
  settle();
  ASSERT_EQ(topPopup(), "Decision");
  auto* ask = popupObject("Decision")->getComponent<DecisionPopup>();
  EXPECT_EQ(ask->title->text(), "Red Coat");
  ASSERT_TRUE(tap(ask->btnOk->object()));
  ASSERT_TRUE(
      frameUntil([] { return GameView::curPageKey == std::optional<std::string>("boutique"); }));
  settle();
  EXPECT_EQ(Page_Boutique::selectedCardID, 1001);
  EXPECT_FALSE(popupObject("CardInfo")->activeInHierarchy());
  EXPECT_TRUE(world.server().requestsTo("player/doCostumeBuy").empty());
  auto* page = GameView::pageMap.at("boutique")->go.get()->getComponent<Page_Boutique>();
  ASSERT_NE(page, nullptr);
  for (const auto& [id, charEntry] : page->charSlotDict) {
    const auto* charSlot = charEntry.get()->getComponent<BoutiqueCharSlot>();
    EXPECT_EQ(shownNow(charSlot->selected), id == 1001) << id;
  }
  EXPECT_TRUE(shownNow(page->shopSlotDict[1]));
  EXPECT_TRUE(shownNow(page->shopSlotDict[2]));
}

}  // namespace
