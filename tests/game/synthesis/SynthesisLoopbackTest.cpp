// The client as the runner puts it together, logged in against the sample
// world: the recipe tables and the player's points arrive through the
// installed subsystem, and a synthesis sent over HTTP reaches the store and
// the result subscriber.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "synthesis/MixData.h"
#include "synthesis/SynthesisData.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "shell/Popup.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisPopup.h"
#include "synthesis/SynthesisResults.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class SynthesisLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  static engine::Object* at(const std::string& path) { return engine::Engine::get().find(path); }
  static Page_Synthesis_New* page() {
    engine::Object* o = at("/캔버스/page/newsynthesis");
    return o && o->activeInHierarchy() ? o->getComponent<Page_Synthesis_New>() : nullptr;
  }
  // The shown popup "synthesis" (open popups sit under their layer's cover).
  static SynthesisPopup* popup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      for (const auto& entry : layer.stack)
        if (entry->key == "synthesis")
          if (engine::Object* go = entry->go.get(); go && go->activeInHierarchy())
            return go->getComponent<SynthesisPopup>();
    return nullptr;
  }
  // The tutorial's first state grants its materials with the card-get
  // popup; the player closes whatever is open.
  void closePopups() {
    for (int i = 0; i < 5 && GameView::getPopupCount() > 0 && !popup(); ++i) {
      GameView::clickBackBtn();
      settle();
    }
  }
  // The free material tiles of the popup's list, in list order.
  static std::vector<ArmyInfoSlot*> freeTiles(SynthesisPopup& p) {
    std::vector<ArmyInfoSlot*> out;
    for (const auto& h : p.curMaterialListItem)
      if (engine::Object* o = h.get())
        if (auto* t = o->getComponent<ArmyInfoSlot>(); t && t->callbackSynClick) out.push_back(t);
    return out;
  }
  // Taps free materials until the gauge reads 100 % or more.
  void fillToFull(SynthesisPopup& p) {
    for (int round = 0; round < 20 && p.curPercent < 100; ++round) {
      for (ArmyInfoSlot* t : freeTiles(p)) {
        t->onClick();
        frame(3);
        if (p.curPercent >= 100) break;
      }
    }
  }
  void openPopup() {
    GameView::loadPopupSimple("synthesis", GameView::Args { SynthesisData::getModel(1) });
    ASSERT_TRUE(frameUntil([] { return popup() != nullptr; }));
    settle();
  }
};

TEST_F(SynthesisLoopbackTest, TheTablesAndPointsArriveAndASynthesisUpdatesThem) {
  auto sword = SynthesisData::getModel(1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->card_type, "sword");
  EXPECT_EQ(SynthesisData::getSynthesisList(1).size(), 2u);
  EXPECT_EQ(SynthesisData::storedPoint(1), 250);

  const auto mixes = MixData::getMixList(1);
  ASSERT_TRUE(mixes);
  bool scroll = false;
  for (const auto& m : *mixes) {
    if (m->id == 1) {
      EXPECT_EQ(m->reqCardList, (std::vector<int> { 1002, -1001 }));
    }
    if (m->id == 2) scroll = m->reqCardList.empty();
  }
  EXPECT_TRUE(scroll) << "the material-free scroll recipe is listed";

  std::vector<int> made;
  SynthesisData::synthesisResultCallback = [&](const SynthesisData::RecordPtr& record,
                                               const std::vector<std::shared_ptr<Card>>& cards) {
    EXPECT_NE(record, nullptr);
    for (const auto& c : cards) made.push_back(c->card_id);
  };
  // One copy of a card the world holds 40 of.
  CardLogic::doSynthesis(1, "1001,0,1");
  settle();
  SynthesisData::synthesisResultCallback = nullptr;
  EXPECT_EQ(made, (std::vector<int> { 1003 }));
  EXPECT_EQ(SynthesisData::storedPoint(1), 150);
  ASSERT_FALSE(world.server().requests().empty());
}

// The server says how many copies a synthesis made. A count past 32 bits
// is no number: the card is no result and the log says so. The largest
// count is shown as the grid's cells, not repeated that many times.
TEST_F(SynthesisLoopbackTest, ACopyCountFromTheServerIsBoundedByTheGrid) {
  auto answer = [](const std::string& copies) {
    return testkit::StandInAnswer::xml(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>"
        "<player><id>2001</id><level>1</level><silver>900</silver><ap>30</ap></player>"
        "<synthesis><synthesis_id>1</synthesis_id><point>150</point></synthesis><card_list>"
        "<card><card_id>1003</card_id><level>1</level><grade>3</grade><synthesis>0</synthesis>"
        "<syn_reward>" +
        copies + "</syn_reward></card></card_list></result>");
  };
  std::vector<std::shared_ptr<Card>> made;
  SynthesisData::synthesisResultCallback = [&](const SynthesisData::RecordPtr&,
                                               const std::vector<std::shared_ptr<Card>>& cards) {
    made = cards;
  };
  world.server().setAnswer("card/doSynthesis", answer("2147483648"));
  engine::Console::clear();
  CardLogic::doSynthesis(1, "1001,0,1");
  settle();
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(engine::Console::contains("syn_reward: \"2147483648\" is not a whole number"));

  world.server().setAnswer("card/doSynthesis", answer("2147483647"));
  CardLogic::doSynthesis(1, "1001,0,1");
  settle();
  SynthesisData::synthesisResultCallback = nullptr;
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(made[0]->syn_reward, 2147483647);
  made[0]->is_new = 0;
  engine::Object* screen = at("/캔버스/page/synthesis/synResult");
  ASSERT_NE(screen, nullptr);
  SynResult* result = screen->getComponent<SynResult>();
  ASSERT_NE(result, nullptr);
  engine::Console::clear();
  result->Build(SynthesisData::getModel(1), made, [] {});
  int shown = 0;
  for (const auto& cell : result->cardSlots) shown += cell->activeSelf();
  EXPECT_EQ(shown, static_cast<int>(result->cardSlots.size()));
  EXPECT_EQ(result->gridObj->constraintCount(), 5);
  EXPECT_TRUE(engine::Console::contains("synthesis result: 2147483647 copies made; the grid shows " +
                                        std::to_string(result->cardSlots.size())));
  result->onCloseByBackBtn();
}

TEST_F(SynthesisLoopbackTest, TheTutorialsFirstStateGrantsItsMaterials) {
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->do_synthesis, 0);
  EXPECT_EQ(CardData::get(1006, true), nullptr);
  int ran = 0;
  CardLogic::doSynthesisForTuto([&] { ++ran; }, 0);
  settle();
  EXPECT_EQ(ran, 1);
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->do_synthesis, 1);
  auto granted = CardData::get(1006, true);
  ASSERT_NE(granted, nullptr);
  EXPECT_EQ(granted->exp - granted->prev_exp, 4);
}

TEST_F(SynthesisLoopbackTest, APlayerSynthesisesThroughThePageThePopupAndTheResultGrid) {
  GameView::loadPage("newsynthesis", true);
  ASSERT_TRUE(frameUntil([] { return page() != nullptr; }));
  settle();
  closePopups();
  Page_Synthesis_New* shownPage = page();
  ASSERT_NE(shownPage, nullptr);
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(shownPage->object())), "");
  // Tab 1 holds "sword" and "bow"; the sword tile opens the popup.
  NewSynthesisSlot* sword = nullptr;
  for (const auto& h : shownPage->listobj)
    if (engine::Object* o = h.get())
      if (auto* t = o->getComponent<NewSynthesisSlot>(); t && t->slotModel && t->slotModel->id == 1)
        sword = t;
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->gaugePercent->text(), "25%");
  sword->onClick();
  ASSERT_TRUE(frameUntil([] { return popup() != nullptr; }));
  settle();
  SynthesisPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curPercent, 25);
  EXPECT_EQ(p->textGauge->text(), "25%");
  EXPECT_FALSE(p->btnSynthesis->interactable());
  ASSERT_FALSE(freeTiles(*p).empty());

  fillToFull(*p);
  ASSERT_GE(p->curPercent, 100);
  EXPECT_TRUE(p->btnSynthesis->interactable());
  // The button asks first; its yes sends.
  p->onClickSynthesis();
  settle();
  ASSERT_EQ(GameView::getPopupCount(), 2);
  GameView::clickBackBtn();
  settle();
  p->StartSynthesis();
  EXPECT_TRUE(p->locked());
  // Locked: the close button keeps the popup.
  p->onClose();
  EXPECT_NE(popup(), nullptr);
  settle();
  // Inside the synthesis tutorial (its first state was sent by the page)
  // the synthesis goes as the tutorial's.
  const auto sent = world.server().requestsTo("card/doSynthesisTuto");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().param("id"), std::optional<std::string>("1"));
  EXPECT_EQ(sent.back().param("state"), std::optional<std::string>("1"));

  // The light plays for 2 s, then the result: card 1003 was owned before,
  // so no reveal, straight to the grid of one cell.
  SynResult* result = p->synResult.get();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(frameUntil([&] { return result->object()->activeInHierarchy(); }, 120));
  EXPECT_TRUE(GameView::IS_ITEM_EFFECT_OPEN);
  EXPECT_FALSE(result->go_UIFX_GetHero->activeSelf());
  EXPECT_TRUE(result->objResultPanel->activeSelf());
  EXPECT_TRUE(result->cardSlots[0]->activeSelf());
  EXPECT_FALSE(result->cardSlots[1]->activeSelf());
  EXPECT_EQ(result->gridObj->constraintCount(), 3);
  EXPECT_EQ(result->textGauge->text(), "15%");
  // The grid closes with the back key; the popup is rebuilt and unlocked.
  GameView::clickBackBtn();
  frame(2);
  EXPECT_FALSE(result->object()->activeSelf());
  EXPECT_FALSE(p->locked());
  EXPECT_EQ(p->curPercent, 15);
  for (const auto& h : p->matSlot) EXPECT_EQ(h->getCardInfo(), 0);
  p->onClose();
  settle();
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(SynthesisLoopbackTest, AtATotalOfAThousandPercentTheNextTapIsRefused) {
  // 999 %: stored points just under ten cards.
  SynthesisData::getSynthesis(1)->point = 9990;
  openPopup();
  SynthesisPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->textGauge->text(), "999%");
  const auto tiles = freeTiles(*p);
  ASSERT_GE(tiles.size(), 2u);
  tiles[0]->onClick();
  frame(20);
  EXPECT_NE(p->matSlot[0]->getCardInfo(), 0) << "999 % takes a tap";
  EXPECT_NE(p->textBtnName->text().find("(10)"), std::string::npos) << p->textBtnName->text();
  EXPECT_EQ(p->textGauge->text(), "1000%");
  const auto before = tiles[1]->material();
  tiles[1]->onClick();
  frame(20);
  EXPECT_EQ(tiles[1]->material().synPlusExp, before.synPlusExp) << "1000 % refuses it";
  EXPECT_EQ(tiles[1]->material().addAll, before.addAll);
  EXPECT_EQ(p->matSlot[1]->getCardInfo(), 0);
}

TEST_F(SynthesisLoopbackTest, AFailedSynthesisReleasesThePopupsLock) {
  openPopup();
  SynthesisPopup* p = popup();
  ASSERT_NE(p, nullptr);
  fillToFull(*p);
  ASSERT_GE(p->curPercent, 100);
  // An error answer, then an answer without the synthesis record.
  world.server().setAnswer("card/doSynthesis", testkit::StandInAnswer::xml(
                                                   "<result><error><code>9</code><msg>no</msg>"
                                                   "</error></result>"));
  p->StartSynthesis();
  EXPECT_TRUE(p->locked());
  settle();
  closePopups();
  p = popup();
  ASSERT_NE(p, nullptr) << "the error notice closes, the popup stays";
  EXPECT_FALSE(p->locked()) << "an error answer";
  world.server().setAnswer(
      "card/doSynthesis",
      testkit::StandInAnswer::xml("<result><player><id>2001</id></player><card_list>"
                                  "</card_list></result>"));
  p->StartSynthesis();
  EXPECT_TRUE(p->locked());
  settle();
  EXPECT_FALSE(p->locked()) << "an answer without a synthesis record";
  EXPECT_EQ(world.server().requestsTo("card/doSynthesis").size(), 2u);
  p->onClose();
  settle();
  EXPECT_EQ(popup(), nullptr);
}

}  // namespace
