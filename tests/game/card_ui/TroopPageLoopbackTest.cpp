// The troop page over real HTTP against the sample world, the client put
// together as the runner puts it: opened from the home page, placements and
// releases read from what the stand-in received, the redraw from the stored
// answer, the list order and the slot widgets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "card_ui/ArmyTypeInfoPopup.h"
#include "card_ui/ComparePopup.h"
#include "card_ui/Page_Troop.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/Volatile.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class TroopPageLoopbackTest : public MainSceneLoopbackTest {
protected:
  Page_Troop* page() const {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/card_troop") : nullptr;
    return o ? o->getComponent<Page_Troop>() : nullptr;
  }
  static std::string topPopup() {
    for (int type : { 1, 0 }) {
      const auto& stack = GameView::popupDataDict[type].stack;
      if (!stack.empty()) return stack.back()->key;
    }
    return {};
  }
  // Closes what tops the popup layers (a notice sits on layer 1).
  void closePopups() {
    for (int k = 0; k < 4 && !topPopup().empty(); ++k) {
      GameView::unloadPopup(GameView::popupDataDict[1].stack.empty() ? 0 : 1);
      settle();
    }
  }
  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }
  // A player past the new-player tutorial (the tutorial test starts it again).
  void openPage() {
    world.finishTutorial();
    PlayerData::get()->tutorial = 1;
    GameView::loadPage("card_troop", true);
    settle();
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->object()->activeInHierarchy());
  }
  void toDeckView() {
    page()->onClickGotoDeck();
    ASSERT_TRUE(frameUntil([this] { return !page()->lockChangeView; }, 600));
  }
  // Replaces a deck in the store as a stored answer would, then redraws.
  void storeDeck(int idx, const std::string& list) {
    auto d = std::make_shared<Deploy>();
    d->set(idx, list);
    CardData::setDeployOne(d);
    settle();
  }
  TroopDeploySlot* slot(int index) { return page()->deploySlotDic[index - 1].get(); }
  TroopDeployItem* strip(int cardId) {
    auto found = page()->curDeployScrollItem.find(cardId);
    return found == page()->curDeployScrollItem.end() ? nullptr : found->second.get();
  }
  TroopInfoSlot* cell(int cardId) {
    auto found = page()->curScrollItem.find(cardId);
    return found == page()->curScrollItem.end() ? nullptr : found->second.get();
  }
  std::vector<std::string> deploysSent() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requestsTo("player/doDeploy"))
      out.push_back(r.param("idx").value_or("?") + ":" + r.param("rest").value_or("?"));
    return out;
  }
  static bool marked(TroopDeploySlot* s) {
    for (const auto& m : s->go_eff_can_select_slot)
      if (m.get() && m.get()->activeSelf()) return true;
    return false;
  }
  static std::string listIds() {
    std::string out;
    for (const auto& c : Page_Troop::cardList)
      out += (out.empty() ? "" : ",") + std::to_string(c->card_id) + (c->is_exist ? "" : "?");
    return out;
  }
  void TearDown() override {
    L::reset();
    MainSceneLoopbackTest::TearDown();
  }
};

TEST_F(TroopPageLoopbackTest, OpensFromMainAndPlacesAStripCardOntoAnEmptySlot) {
  openPage();
  Page_Troop* p = page();
  EXPECT_FALSE(p->deckViewShown());
  EXPECT_FALSE(p->deckContents.get()->activeSelf());
  EXPECT_EQ(Page_Troop::GetCurDeck(), 1);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object())), "");
  toDeckView();
  EXPECT_TRUE(p->deckContents.get()->activeSelf());
  EXPECT_EQ(p->infoContents.get()->localPosition().y, Page_Troop::kDeckViewPos.y);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->deckContents.get())), "");
  // Deck 1 holds 1001, 1002, 1004 and the skill 2001: the car 1005 is in the strip.
  ASSERT_NE(strip(1005), nullptr);
  EXPECT_TRUE(strip(1005)->object()->activeSelf());
  EXPECT_FALSE(strip(1001)->object()->activeSelf());
  strip(1005)->onClick();
  EXPECT_EQ(Page_Troop::selectCard->card_id, 1005);
  slot(4)->onClick();
  ASSERT_TRUE(frameUntil([this] { return slot(4)->GetCard() != nullptr; }, 600));
  const auto sent = world.server().requestsTo("player/doDeploy");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("idx"), "1");
  const std::string list = sent[0].param("rest").value_or("");
  const auto rest = Deploy::readSlots(list);
  EXPECT_EQ(std::count(list.begin(), list.end(), ','), 11) << list;
  EXPECT_EQ(rest[3].cardId, 1005);
  EXPECT_EQ(slot(4)->GetCard()->card_id, 1005);
  // The redraw ended the selection and took the card out of the strip.
  EXPECT_EQ(Page_Troop::selectCard, nullptr);
  EXPECT_FALSE(strip(1005)->object()->activeSelf());
}

TEST_F(TroopPageLoopbackTest, PlacementRulesAsTheStandInReceivesThem) {
  L::dict = L::Dict { { "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR", "no skill here" } };
  openPage();
  storeDeck(1, "1001|1,1002|1,1004|2,0|1,2001|3,0|1,0|1,0|4,0|1,0|1,0|1,0|1");
  toDeckView();
  Page_Troop* p = page();

  // A chosen skill card marks 5, 6, 11, 12; slot 1 refuses it and it stays chosen.
  p->ClickShowSkillTab();
  ASSERT_NE(strip(2003), nullptr);
  strip(2003)->onClick();
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(marked(slot(i)), i == 5 || i == 6 || i == 11 || i == 12) << "slot " << i;
  slot(1)->onClick();
  settle();
  EXPECT_EQ(topPopup(), "Base");
  EXPECT_EQ(Page_Troop::selectCard->card_id, 2003);
  closePopups();
  p->onClickDeployBack();

  // Slot 3's army card onto empty 8: one placement, both entries with 8's old condition.
  slot(3)->onClick();
  slot(8)->onClick();
  settle();
  ASSERT_EQ(deploysSent().size(), 1u);
  EXPECT_EQ(deploysSent()[0], "1:1001|1,1002|1,0|4,0|1,2001|3,0|1,0|1,1004|4,0|1,0|1,0|1,0|1");

  // Slot 3 (now empty)... choose slot 1's army card, then slot 5 holding a skill card: nothing.
  world.server().clearRequests();
  slot(1)->onClick();
  slot(5)->onClick();
  settle();
  EXPECT_TRUE(deploysSent().empty());
  EXPECT_EQ(topPopup(), "");
  p->onClickDeployBack();

  // Occupied slot 2, then a strip card: the comparison, strip card first; OK replaces.
  p->ClickShowArmyTab();
  slot(2)->onClick();
  ASSERT_NE(strip(1005), nullptr);
  strip(1005)->onClick();
  settle();
  ASSERT_EQ(topPopup(), "comparechar");
  auto* compare = popupObject("comparechar")->getComponent<ComparePopup>();
  EXPECT_EQ(compare->selectCard->card_id, 1005);
  EXPECT_EQ(compare->existingCard->card_id, 1002);
  EXPECT_EQ(compare->existingIdx, 2);
  compare->onOk();
  settle();
  ASSERT_EQ(deploysSent().size(), 1u);
  const auto rest =
      Deploy::readSlots(world.server().requestsTo("player/doDeploy")[0].param("rest").value_or(""));
  EXPECT_EQ(rest[1].cardId, 1005);
  EXPECT_EQ(std::count_if(rest.begin(), rest.end(), [](auto& s) { return s.cardId == 1002; }), 0);

  // Automatic placement sends type 3 on deck 1; its refusal changes nothing.
  world.server().clearRequests();
  const std::string before = CardData::getDeploy(1)->card_list;
  p->onClickDeployAuto();
  settle();
  const auto autos = world.server().requestsTo("card/doDeployAuto");
  ASSERT_EQ(autos.size(), 1u);
  EXPECT_EQ(autos[0].param("type"), "3");
  EXPECT_EQ(CardData::getDeploy(1)->card_list, before);
}

TEST_F(TroopPageLoopbackTest, ReleaseOneOnAnEmptyDeckShowsTheCancelButtonAndNoToast) {
  openPage();
  storeDeck(1, "");
  toDeckView();
  Page_Troop* p = page();
  p->onClickReleaseOne();
  EXPECT_TRUE(p->deployBackBtn.get()->activeSelf());
  EXPECT_FALSE(Page_Troop::isReleaseOne);
  EXPECT_TRUE(GameView::loadingVola.get()->queueList.empty());
  slot(1)->onClick();
  settle();
  EXPECT_EQ(topPopup(), "");
}

TEST_F(TroopPageLoopbackTest, ReleaseOneAndAllAreAnsweredAndRedrawn) {
  openPage();
  toDeckView();
  Page_Troop* p = page();
  p->onClickReleaseOne();
  ASSERT_TRUE(Page_Troop::isReleaseOne);
  slot(2)->onClick();
  settle();
  // The release waits for the confirmation's yes.
  EXPECT_TRUE(world.server().requestsTo("card/doReleaseOne").empty());
  p->callbackReleaseOneYes(2);
  ASSERT_TRUE(frameUntil([this] { return slot(2)->GetCard() == nullptr; }, 600));
  const auto one = world.server().requestsTo("card/doReleaseOne");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].param("tab"), "1");
  EXPECT_EQ(one[0].param("idx"), "2");
  closePopups();
  p->ReleaseAll();
  ASSERT_TRUE(frameUntil([this] { return slot(1)->GetCard() == nullptr; }, 600));
  EXPECT_EQ(world.server().requestsTo("card/doReleaseAll")[0].param("tab"), "1");
  EXPECT_EQ(Deploy::readSlots(CardData::getDeploy(1)->card_list)[0].cardId, 0);
}

TEST_F(TroopPageLoopbackTest, DeckTabsSendTheChangeOnlyForTheBattleDecks) {
  openPage();
  Page_Troop* p = page();
  p->onClickDeckTab(3);
  settle();
  EXPECT_TRUE(world.server().requestsTo("player/ChangeDeck").empty());
  EXPECT_EQ(Page_Troop::GetCurDeck(), 3);
  // The PvP deck counts no placed cards and shows its cost against the cap.
  EXPECT_NE(p->costPVP.get()->text().find('/'), std::string::npos);
  p->onClickDeckTab(1);
  settle();
  const auto sent = world.server().requestsTo("player/ChangeDeck");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("idx"), "1");
  EXPECT_EQ(Page_Troop::GetCurDeck(), 1);
  p->onClickDeckTab(2);
  ASSERT_TRUE(frameUntil([] { return PlayerData::get()->deck == 2; }, 600));
  EXPECT_EQ(Page_Troop::GetCurDeck(), 2);
  EXPECT_EQ(slot(1)->GetCard()->card_id, 1001);
}

TEST_F(TroopPageLoopbackTest, ListGroupsDeckMembersThenTheRestThenPreviewCards) {
  L::dict = L::Dict { { "ID_CARD_NAME_1002", "bowman" }, { "ID_CARD_NAME_1005", "Catapult" } };
  openPage();
  // Deck 1: 1004; deck 2: 1001; PvP only: 1002; none: 1005 and the plain
  // soldiers 1101 to 1108 (grade 1, level 1, by name); preview: 1006.
  storeDeck(1, "1004|1");
  storeDeck(2, "1001|1");
  storeDeck(3, "1002|1");
  Page_Troop* p = page();
  EXPECT_EQ(listIds(), "1004,1001,1002,1005,1101,1102,1103,1104,1105,1106,1107,1108,1006?");
  p->ClickSortDeployButton();
  // Sort off: owned by grade (1002 and 1005 are grade 2), level (both 3),
  // name without case ("bowman" before "Catapult"); preview last.
  EXPECT_EQ(listIds().substr(listIds().size() - 5), "1006?");
  EXPECT_EQ(listIds().substr(0, 9), "1002,1005");
  // The strip shows what deck 1 lacks, never preview cards.
  EXPECT_FALSE(strip(1004)->object()->activeSelf());
  EXPECT_TRUE(strip(1001)->object()->activeSelf());
  EXPECT_EQ(strip(1006), nullptr);
  // A second build reuses every cell and item.
  const std::size_t cells = p->curScrollItem.size(), items = p->curDeployScrollItem.size();
  const std::size_t children = p->scrollContent.get()->children().size();
  p->BuildScroll();
  EXPECT_EQ(p->curScrollItem.size(), cells);
  EXPECT_EQ(p->curDeployScrollItem.size(), items);
  EXPECT_EQ(p->scrollContent.get()->children().size(), children);
  // Bar memory: filter 0 on the army bar survives a trip to the skill bar.
  p->onClickTab(0);
  p->ClickShowSkillTab();
  EXPECT_EQ(p->curTabIndex, 7);
  p->ClickShowArmyTab();
  EXPECT_EQ(p->curTabIndex, 0);
}

TEST_F(TroopPageLoopbackTest, CellsAndSlotWidgetsDrawTheirCards) {
  openPage();
  // The car: exp 150 of a 100-300 level.
  TroopInfoSlot* car = cell(1005);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->txtGauge.get()->text(), "50/200");
  EXPECT_EQ(car->gauge.get()->width(), 47);
  storeDeck(1, "1005|1,0|1,0|1,0|1,2003|2");
  toDeckView();
  EXPECT_FLOAT_EQ(slot(1)->spineChar.get()->object()->localScale().x, 0.24f);
  EXPECT_FLOAT_EQ(slot(5)->GetCard()->grade, 1002);
  // Grade 1002 shows the second skill frame.
  EXPECT_FALSE(slot(5)->skillGradeFrame[0].get()->activeSelf());
  EXPECT_TRUE(slot(5)->skillGradeFrame[1].get()->activeSelf());
  // PvP bubbles stay through the bubble toggle.
  storeDeck(3, "1005|1,0|1,0|1,0|1,2003|2");
  page()->onClickDeckTab(3);
  page()->onClickBubbleToggle();
  EXPECT_FALSE(slot(1)->bubbleNormal.get()->object()->activeSelf());
  EXPECT_TRUE(slot(5)->bubblePVP.get()->object()->activeSelf());
}

TEST_F(TroopPageLoopbackTest, BadDeckEntriesShowEmptySlotsAndKeepTheDeck) {
  openPage();
  const std::string stored = "x|y,|,1001|9,424242|1,1002";
  storeDeck(1, stored);
  toDeckView();
  for (int i : { 1, 2, 4, 6, 12 }) EXPECT_EQ(slot(i)->GetCard(), nullptr) << i;
  EXPECT_EQ(slot(3)->GetCard()->card_id, 1001);
  EXPECT_EQ(slot(5)->GetCard()->card_id, 1002);
  EXPECT_EQ(slot(5)->skillCondIndex, 1);
  EXPECT_EQ(Page_Troop::skillCondIndexNext, 2);
  // A refused placement leaves the deck as stored.
  world.server().setRule("player/doDeploy", [](const testkit::StandInRequest&) {
    return std::optional<testkit::StandInAnswer>(
        testkit::StandInAnswer::xml(testkit::SampleWorld::fixtureText("game/error/code3.xml")));
  });
  strip(1005)->onClick();
  slot(1)->onClick();
  settle();
  EXPECT_EQ(world.server().requestsTo("player/doDeploy").size(), 1u);
  closePopups();
  EXPECT_EQ(CardData::getDeploy(1)->card_list, stored);
}

TEST_F(TroopPageLoopbackTest, ComparisonMarksAndArmyTypeRows) {
  openPage();
  toDeckView();
  slot(1)->onClick();
  strip(1005)->onClick();
  settle();
  ASSERT_EQ(topPopup(), "comparechar");
  auto* compare = popupObject("comparechar")->getComponent<ComparePopup>();
  CompareSlot* l = compare->selected.get();
  CompareSlot* r = compare->existing.get();
  // The car's attack speed 40 is worse than the knight's 12; its range 120 better.
  EXPECT_EQ(l->attackspeed.get()->text().rfind("<color=#ff3613>▼ ", 0), 0u);
  EXPECT_EQ(r->attackspeed.get()->text().rfind("<color=#6fe059>▲ ", 0), 0u);
  EXPECT_EQ(l->attackrange.get()->text().rfind("<color=#6fe059>▲ ", 0), 0u);
  compare->onClose();
  settle();
  EXPECT_TRUE(world.server().requestsTo("player/doDeploy").empty());
  page()->ClickInfoButton();
  settle();
  ASSERT_EQ(topPopup(), "armyTypeInfo");
  auto* info = popupObject("armyTypeInfo")->getComponent<ArmyTypeInfoPopup>();
  // Army types in play in value order, then skill types.
  ASSERT_GE(info->armyTypeInfoSlots.size(), 2u);
  const std::size_t rows = info->armyTypeInfoSlots.size();
  info->Build();
  EXPECT_EQ(info->armyTypeInfoSlots.size(), rows);
}

// The tutorial quests refuse what lies off their path with one notice; the
// open quest is read at the moment of the tap.
TEST_F(TroopPageLoopbackTest, TutorialQuestsRefuseOffPathActions) {
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT", "not now" } };
  openPage();
  const auto value = [](const char* key, const char* v) {
    auto row = std::make_shared<V>();
    row->key = key;
    row->value = v;
    Value::valueDict.set(key, row);
  };
  value("ValueLevelupTutorialQuest2Index", "1");
  value("ValueSkillDeployTutorialQuest2Index", "2");
  value("ValueGradeupTutorialQuest2Index", "3");
  value("ValueTutorialGetCardId", "1005");
  Quest2Data::List<Quest2> quests;
  for (int qcode : { 9901, 9902, 9903 }) {
    auto q = std::make_shared<Quest2>();
    q->qcode = qcode;
    q->group_id = qcode / 100;
    q->idx = qcode % 100;
    q->cond = "reach_deploy";
    q->state = 1;
    q->max_count = 12;
    quests.push_back(q);
  }
  Quest2Data::setQuest2List(quests, true);
  PlayerData::get()->tutorial = 0;
  Quest2Data::mainQuestQcode = 0;
  toDeckView();
  Page_Troop* p = page();

  enum Quest { kNone = 0, kL = 9901, kS = 9902, kG = 9903 };
  struct Case {
    const char* what;
    Quest quest;
    std::function<void()> act;
    bool refused;
  };
  const Case cases[] = {
    { "L: slot 9", kL, [this] { slot(9)->onClick(); }, true },
    { "L: slot 10", kL, [this] { slot(10)->onClick(); }, false },
    { "L: a filter", kL, [p] { p->onClickTab(0); }, true },
    { "L: the sort toggle", kL, [p] { p->ClickSortDeployButton(); }, true },
    { "L: the skill bar", kL, [p] { p->ClickShowSkillTab(); }, true },
    { "L: back before the deck is full", kL, [p] { p->onClickBack(); }, true },
    { "L: a cell of another card", kL,
      [] { Page_Troop::refuseCellTap(*CardData::get(1001, true)); }, true },
    { "S: slot 10", kS, [this] { slot(10)->onClick(); }, true },
    { "S: the army bar in the deck view", kS, [p] { p->ClickShowArmyTab(); }, true },
    { "G: a cell of the tutorial card", kG,
      [] { Page_Troop::refuseCellTap(*CardData::get(1005, true)); }, false },
    { "none open: deck tab 2", kNone, [p] { p->onClickDeckTab(2); }, true },
    { "none open: release all", kNone, [p] { p->onClickReleaseAll(); }, true },
    { "none open: a filter", kNone, [p] { p->onClickTab(0); }, false },
  };
  for (const Case& c : cases) {
    Quest2Data::mainQuestQcode = c.quest;
    c.act();
    settle();
    EXPECT_EQ(topPopup() == "Base", c.refused) << c.what;
    closePopups();
    ASSERT_EQ(topPopup(), "") << c.what;
    p->onClickDeployBack();
  }
  EXPECT_TRUE(p->deckViewShown()) << "no refused tap changed the view";
  EXPECT_TRUE(world.server().requestsTo("player/ChangeDeck").empty());
  // While G is open the list starts with the tutorial card.
  Quest2Data::mainQuestQcode = kG;
  p->BuildScroll();
  EXPECT_EQ(listIds().substr(0, 4), "1005");
  Quest2Data::mainQuestQcode = 0;
  PlayerData::get()->tutorial = 1;
}

// A PvP condition wider than its 150 window scrolls to its end after a 3 s
// wait; one that fits stays where it is.
TEST_F(TroopPageLoopbackTest, AWideConditionScrollsAfterThreeSeconds) {
  L::dict = L::Dict { { "ID_COND_DETAIL_1", std::string(18, 'a') },
                      { "ID_COND_DETAIL_2", std::string(15, 'b') } };
  openPage();
  toDeckView();
  // At font size 20 an ASCII letter is 10 wide: 180 and 150.
  for (int i : { 5, 6 }) {
    ASSERT_NE(slot(i)->skillPVPCond.get(), nullptr);
    slot(i)->skillPVPCond.get()->setFontSize(20);
  }
  storeDeck(3, "0|1,0|1,0|1,0|1,2003|1,2001|2,0|1,0|1,0|1,0|1,0|1,0|1");
  page()->onClickDeckTab(3);
  engine::Object* wide = slot(5)->skillPVPCond.get()->object();
  engine::Object* fits = slot(6)->skillPVPCond.get()->object();
  const float wideX = wide->localPosition().x;
  const float fitsX = fits->localPosition().x;
  EXPECT_FLOAT_EQ(slot(5)->skillCondEnd.x, wideX - 30);
  frame(170);
  EXPECT_FLOAT_EQ(wide->localPosition().x, wideX) << "still waiting";
  frame(180);
  EXPECT_LT(wide->localPosition().x, wideX);
  EXPECT_GT(wide->localPosition().x, wideX - 30);
  EXPECT_FLOAT_EQ(fits->localPosition().x, fitsX);
}

}  // namespace
