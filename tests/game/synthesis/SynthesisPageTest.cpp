// The older synthesis page (key "synthesis") in the client as the runner
// puts it together, logged in against the sample world: the recipe rows,
// the selection view and its material taps, the send by key F, the result
// screens, the send guard and the web platform's single material.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/KeyValueStore.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "story/TutorialScript.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisModel.h"
#include "synthesis/SynthesisPage.h"
#include "synthesis/SynthesisResults.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

// Checks the gauge arithmetic alone, then drives the whole page against a local server through
// taps, key F and the back button. A tap on a recipe row turns the page from the rows (viewMode 1)
// to the selection view (viewMode 2), where material tiles fill the slots of selectSlot and raise
// its percentage. At 100 the send opens, and the answer leads to the result grid or frees the send
// again. The tutorial state in Quest2Data decides which taps count and which request is sent, so
// most tests move past it right after opening the page.
TEST(SynthesisPageGauge, TwoLayersTakeTheColoursInTurn) {
  struct Case {
    int percent;
    bool minus;
    bool back;
    int backColour, frontColour;
    float width;
  };
  // A layer is 710 wide and stands for 100 %, so 25 gives 177.5, and 260 is the third layer at 60
  // %, 426 wide, over colour 2. An exact multiple fills its own layer: 200 is layer two at full
  // width, not layer three at zero. The five colours repeat, so 501 lies in the sixth layer and
  // shows colour 1 over colour 5. A negative percentage draws nothing.
  const Case cases[] = {
    { 0, false, false, 5, 1, 0.f },      { 25, false, false, 5, 1, 177.5f },
    { 100, false, false, 5, 1, 710.f },  { 100, true, false, 1, 2, 710.f },
    { 101, false, true, 1, 2, 7.1f },    { 260, false, true, 2, 3, 426.f },
    { 200, false, true, 1, 2, 710.f },   { 501, false, true, 5, 1, 7.1f },
    { 1000, false, true, 4, 5, 710.f },  { -20, false, false, 5, 1, 0.f },
  };
  for (const Case& c : cases) {
    const auto g = synthesis::layerGauge(c.percent, c.minus);
    EXPECT_EQ(g.backShown, c.back) << c.percent;
    // The back colour matters only while the back layer is shown, so the table's value is skipped
    // for the other cases.
    if (c.back) {
      EXPECT_EQ(g.backColour, c.backColour) << c.percent;
    }
    EXPECT_EQ(g.frontColour, c.frontColour) << c.percent;
    EXPECT_NEAR(g.frontWidth, c.width, 0.01f) << c.percent;
  }
  // With the last argument true, the values 4 and 5 replace the percentage by a count out of one:
  // 100 reads "1/1" and 0 reads "0/1". The value 3 keeps the percentage either way.
  EXPECT_EQ(synthesis::gaugeText(250, 3, false), "250%");
  EXPECT_EQ(synthesis::gaugeText(250, 3, true), "250%");
  EXPECT_EQ(synthesis::gaugeText(100, 4, true), "1/1");
  EXPECT_EQ(synthesis::gaugeText(0, 5, true), "0/1");
}

class SynthesisPageTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    // The flag is static and one test turns it on. Clearing it here also covers a test that
    // stopped early on a failed assertion.
    Game::webMBGA = false;
    MainSceneLoopbackTest::TearDown();
  }

  // Gives null while the page is inactive, so the same call can wait for it to open and to close.
  static Page_Synthesis* page() {
    engine::Object* o = engine::Engine::get().find("/캔버스/page/synthesis");
    return o && o->activeInHierarchy() ? o->getComponent<Page_Synthesis>() : nullptr;
  }
  // Lets the tutorial speech end as its overlay ends it and closes what
  // opened over the page, until the page stands alone.
  void quiet() {
    // Speech is handled before popups, and a round that ended one starts over, because its end may
    // open something else. Six rounds bound the loop if something keeps coming back.
    for (int round = 0; round < 6; ++round) {
      settle();
      if (auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
          overlay && overlay->playing) {
        // With the queue emptied first, the click ends the speech; otherwise it could bring up the
        // next message.
        overlay->msgQueue.clear();
        overlay->onClick();
        frameUntil([overlay] { return !overlay->playing; }, 120);
        continue;
      }
      // The back button may be pressed only while a popup is open. With none, the press would go
      // to the page itself and, past the tutorial, leave it for "main".
      if (GameView::getPopupCount() == 0) break;
      GameView::clickBackBtn();
    }
    settle();
  }
  void open() {
    GameView::loadPage("synthesis", true);
    ASSERT_TRUE(frameUntil([] { return page() != nullptr; }));
    quiet();
  }
  // Past the synthesis tutorial: any tab and recipe, the plain action.
  static void pastSynthesisTutorial() {
    ASSERT_NE(Quest2Data::playerQuest2, nullptr);
    // State 3 lies past the tutorial's steps. The tabs, the second recipe and the back button then
    // work, and a send goes to doSynthesis and not to doSynthesisTuto.
    Quest2Data::playerQuest2->do_synthesis = 3;
  }
  // Passes over rows that are switched off, so null means the recipe is not on show now, even if a
  // row object for it still exists.
  static SynthesisSlot* row(Page_Synthesis& p, int recipeId) {
    for (const auto& [place, handle] : p.curListItem)
      if (SynthesisSlot* r = handle.get();
          r && r->object()->activeInHierarchy() && r->model && r->model->id == recipeId)
        return r;
    return nullptr;
  }
  static std::vector<ArmyInfoSlot*> tiles(Page_Synthesis& p) {
    std::vector<ArmyInfoSlot*> out;
    for (const auto& h : p.curMaterialListItem)
      if (engine::Object* o = h.get(); o && o->activeInHierarchy())
        if (auto* t = o->getComponent<ArmyInfoSlot>()) out.push_back(t);
    return out;
  }
  // Taps the tiles in turn and stops as soon as the gauge reaches 100. With too little material it
  // gives up after 20 rounds without failing, so callers check curPercent themselves.
  void fillToFull(Page_Synthesis& p) {
    SynthesisSlot& top = *p.selectSlot;
    for (int round = 0; round < 20 && top.curPercent < 100; ++round)
      for (ArmyInfoSlot* t : tiles(p)) {
        t->onClick();
        // The frames between taps let the gauge follow before curPercent is read; reading too
        // early could put in more material than needed.
        frame(15);
        if (top.curPercent >= 100) break;
      }
  }
  // Press and release fall in separate frames, so the page sees the key go down and the next call
  // counts as a new press.
  void pressF() {
    engine::Input::current().press(engine::Key::F);
    frame();
    engine::Input::current().release(engine::Key::F);
    frame();
  }
  // Gives an empty string when no screen size has a layout finding, so a failed comparison prints
  // the findings.
  std::string audit(const engine::Object* scope) {
    return testkit::LayoutAudit::atEveryDevice(
        [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); }, [this] { frame(); }, scope);
  }
  // An empty handle gives -1, which cannot be mistaken for a gauge of width 0.
  static float width(const engine::ObjectHandle& h) { return h.get() ? h->sizeDelta().x : -1; }
};

TEST_F(SynthesisPageTest, APlayerSynthesisesFromTheRowsThroughKeyFToTheResultGrid) {
  open();
  Page_Synthesis* p = page();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->do_synthesis, 1) << "the tutorial granted its material";
  EXPECT_TRUE(p->arrowFirst->activeSelf());
  EXPECT_EQ(p->viewMode, 1);
  EXPECT_EQ(p->listCount, 2);
  SynthesisSlot* sword = row(*p, 1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->textGauge->text(), "25%");
  // 25 % of 710 is 177.5, and the row's bar holds the whole number 177.
  EXPECT_EQ(width(sword->rectGauge1), 177.f);
  EXPECT_FALSE(sword->imgGauge2->object()->activeSelf());
  EXPECT_EQ(audit(p->object()), "");

  // The tutorial takes recipe 1 only.
  row(*p, 2)->onClickThis();
  settle();
  EXPECT_EQ(p->viewMode, 1);
  // Whatever the refused tap opened has to be closed first, or it would lie over the next tap.
  quiet();
  sword->onClickThis();
  quiet();
  ASSERT_EQ(p->viewMode, 2);
  EXPECT_TRUE(p->objSelectArea->activeSelf());
  EXPECT_FALSE(p->objMainScroll->activeSelf());
  EXPECT_TRUE(p->arrowSecond->activeSelf());
  SynthesisSlot& top = *p->selectSlot;
  EXPECT_EQ(top.model->id, 1);
  EXPECT_FALSE(top.btnSynthesis->interactable());
  // Free army cards of grades 1 and 2 only, none from a deck.
  const auto listed = tiles(*p);
  ASSERT_FALSE(listed.empty());
  for (ArmyInfoSlot* t : listed) {
    const auto card = t->getCurCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(CardData::getDeployChk(card->card_id)) << card->card_id;
    EXPECT_LE(card->getGrade(), 2) << card->card_id;
  }
  fillToFull(*p);
  ASSERT_GE(top.curPercent, 100);
  EXPECT_TRUE(top.btnSynthesis->interactable());
  EXPECT_TRUE(p->arrowThird->activeSelf());
  EXPECT_FALSE(p->arrowSecond->activeSelf());
  frame(40);
  EXPECT_EQ(audit(p->object()), "");

  // Key F asks; the question's yes sends.
  pressF();
  settle();
  ASSERT_EQ(GameView::getPopupCount(), 1);
  pressF();
  settle();
  EXPECT_EQ(GameView::getPopupCount(), 1) << "no second question over the first";
  // The tutorial has already used this request to grant its material, so the check below compares
  // against the count so far and not against 1.
  const std::size_t tutorialSends = world.server().requestsTo("card/doSynthesisTuto").size();
  // The answer comes late enough for the checks while it is out.
  world.server().injectFault("card/doSynthesisTuto",
                             testkit::StandInFault::slow(std::chrono::milliseconds(300)), 1);
  GameView::clickEnterBtn();
  EXPECT_TRUE(top.requestOut());
  // While the request is out the key and the button send nothing more.
  pressF();
  // Calls the send directly, past the question and the button, so the guard must sit in
  // StartSynthesis itself.
  top.StartSynthesis();
  settle();
  EXPECT_EQ(world.server().requestsTo("card/doSynthesisTuto").size(), tutorialSends + 1);
  EXPECT_EQ(world.server().requestsTo("card/doSynthesis").size(), 0u);
  EXPECT_FALSE(p->arrowThird->activeSelf()) << "the send hides the arrows";

  // The effect over the used slots, then the grid (card 1003 was owned).
  EXPECT_EQ(p->objSlotEffect[0]->alpha(), 1.f);
  // The effect belongs to slots holding a material. The fifth slot is empty, so its effect stays
  // transparent.
  EXPECT_EQ(p->objSlotEffect[4]->alpha(), 0.f);
  SynResult* result = p->synResult.get();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(frameUntil([&] { return result->object()->activeInHierarchy(); }, 180));
  EXPECT_FALSE(top.requestOut());
  EXPECT_TRUE(result->objResultPanel->activeSelf());
  EXPECT_TRUE(result->cardSlots[0]->activeSelf());
  // The page remembers the recipe while the result is up and reopens the selection view with it.
  // Once that is done the field is null again, as checked after the grid closes.
  EXPECT_EQ(p->selectedModel->id, 1);
  quiet();
  EXPECT_EQ(audit(result->object()), "");
  // The grid closes with the back key: the selection view again, for the
  // same recipe with the points left.
  if (result->object()->activeSelf()) GameView::clickBackBtn();
  frame(20);
  EXPECT_FALSE(result->object()->activeSelf());
  EXPECT_EQ(p->viewMode, 2);
  EXPECT_EQ(p->selectedModel, nullptr);
  ASSERT_NE(top.model, nullptr);
  EXPECT_EQ(top.model->id, 1);
  // The recipe needs 1000 points, so the 150 left after the synthesis read as 15 %.
  EXPECT_EQ(top.curPercent, 15);
  EXPECT_EQ(top.textGauge->text(), "15%");
  for (const auto& h : top.armySlot) EXPECT_EQ(h->getCardInfo(), 0);
}

TEST_F(SynthesisPageTest, AnErrorAnswerLetsTheSameMaterialsGoAgainAtOnce) {
  open();
  pastSynthesisTutorial();
  Page_Synthesis* p = page();
  ASSERT_NE(p, nullptr);
  row(*p, 1)->onClickThis();
  settle();
  SynthesisSlot& top = *p->selectSlot;
  fillToFull(*p);
  ASSERT_GE(top.curPercent, 100);
  // Kept for comparison: a failed send must leave the slots as they were, so the player need not
  // pick the materials again.
  const int filled = synthesis::filledSlots(top.armySlot);
  world.server().setAnswer("card/doSynthesis", testkit::StandInAnswer::xml(
                                                   "<result><error><code>9</code><msg>no</msg>"
                                                   "</error></result>"));
  world.server().injectFault("card/doSynthesis",
                             testkit::StandInFault::slow(std::chrono::milliseconds(300)), 1);
  top.StartSynthesis();
  ASSERT_TRUE(top.requestOut());
  pressF();
  EXPECT_EQ(GameView::getPopupCount(), 0) << "key F while out asks nothing";
  // Tries both ways in while the first request is out, the button's question and the send behind
  // it. The server must still have seen one request.
  top.onClickSynthesis();
  top.StartSynthesis();
  settle();
  EXPECT_EQ(world.server().requestsTo("card/doSynthesis").size(), 1u);
  quiet();
  EXPECT_FALSE(top.requestOut());
  EXPECT_EQ(synthesis::filledSlots(top.armySlot), filled) << "the materials stay";
  EXPECT_TRUE(top.btnSynthesis->interactable());

  // An answer without the synthesis record frees the send as well.
  world.server().setAnswer(
      "card/doSynthesis",
      testkit::StandInAnswer::xml("<result><player><id>2001</id></player><card_list>"
                                  "</card_list></result>"));
  top.StartSynthesis();
  // This answer is not delayed, but no frame has run since the send, so the request still counts
  // as out.
  EXPECT_TRUE(top.requestOut());
  settle();
  EXPECT_FALSE(top.requestOut());
  EXPECT_EQ(world.server().requestsTo("card/doSynthesis").size(), 2u);
  EXPECT_EQ(synthesis::filledSlots(top.armySlot), filled);
  // A third send reaching the server proves that the incomplete answer freed the guard for real
  // and did not just clear what requestOut reports.
  top.StartSynthesis();
  settle();
  EXPECT_EQ(world.server().requestsTo("card/doSynthesis").size(), 3u);
}

TEST_F(SynthesisPageTest, PastNineHundredNinetyNinePercentTapsGoOnAndTheGaugeStopsAtAThousand) {
  open();
  pastSynthesisTutorial();
  // The points are set before the recipe is opened, because the selection view takes its starting
  // percentage from them: 9800 of 1000 needed is 980 %.
  SynthesisData::getSynthesis(1)->point = 9800;
  Page_Synthesis* p = page();
  ASSERT_NE(p, nullptr);
  row(*p, 1)->onClickThis();
  settle();
  SynthesisSlot& top = *p->selectSlot;
  EXPECT_EQ(top.textGauge->text(), "980%");
  const auto listed = tiles(*p);
  ASSERT_FALSE(listed.empty());
  listed[0]->onClick();
  frame(20);
  quiet();
  EXPECT_NE(top.armySlot[0]->getCardInfo(), 0);
  EXPECT_EQ(top.curPercent, 1000);
  EXPECT_EQ(top.textGauge->text(), "1000%");
  // The number in brackets is the count of cards to be made, one per full 100 %: 1000 % gives 10.
  EXPECT_NE(top.textBtnName->text().find("(10)"), std::string::npos) << top.textBtnName->text();
  // Past the limit a tap is still taken.
  const int before = listed[0]->material().synPlusExp;
  listed[0]->onClick();
  frame(20);
  quiet();
  EXPECT_EQ(listed[0]->material().synPlusExp, before + 1);
  EXPECT_EQ(top.curPercent, 1000);

  // Releasing the only material: the plain label, a grey button and the
  // grade's hint again.
  top.onClickRelease(1);
  frame(20);
  EXPECT_EQ(top.armySlot[0]->getCardInfo(), 0);
  EXPECT_EQ(top.textBtnName->text().find('('), std::string::npos);
  EXPECT_FALSE(top.btnSynthesis->interactable());
  EXPECT_TRUE(top.imgDetailBg->object()->activeSelf());
  // Both copies lay in the one slot, so a single release gives both back and the stored 980 % is
  // left. onClickRelease counts slots from 1, armySlot from 0.
  EXPECT_EQ(top.curPercent, 980);
}

TEST_F(SynthesisPageTest, ARecipeWithoutNeededPointsShowsNoPercentAndNoCardCount) {
  open();
  pastSynthesisTutorial();
  // The needed points divide the stored ones to give the percentage, so 0 is the case that must
  // not reach a division. The rows were drawn with the old value, which is why BuildList follows.
  SynthesisData::getModel(1)->need_point = 0;
  Page_Synthesis* p = page();
  ASSERT_NE(p, nullptr);
  p->BuildList();
  SynthesisSlot* sword = row(*p, 1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->textGauge->text(), "0%");
  EXPECT_EQ(width(sword->rectGauge1), 0.f);
  sword->onClickThis();
  settle();
  const auto listed = tiles(*p);
  ASSERT_FALSE(listed.empty());
  listed[0]->onClick();
  frame(20);
  quiet();
  SynthesisSlot& top = *p->selectSlot;
  // The material still goes into its slot; without needed points it simply moves neither the
  // percentage nor the card count.
  EXPECT_NE(top.armySlot[0]->getCardInfo(), 0);
  EXPECT_EQ(top.curPercent, 0);
  EXPECT_EQ(top.textBtnName->text().find('('), std::string::npos) << top.textBtnName->text();
}

TEST_F(SynthesisPageTest, SrRowsOpenFromChapterFourStageElevenAndTheTutorialKeepsTheTab) {
  // The notice waits in the key-value store, so it has to be there before the page opens and shows
  // it.
  engine::KeyValueStore::current().setString("synthesisSR", "SR");
  open();
  Page_Synthesis* p = page();
  // The default "x" tells the two outcomes apart: an empty result means the key is still there and
  // was set to empty, while "x" would mean it is not there.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(engine::KeyValueStore::current().getString("synthesisSR", "x"), "")
      << "the opening notice is shown once";
  // Inside the synthesis tutorial the tabs, the back button and the back
  // key keep the page.
  p->clickTab(2);
  settle();
  // The tap on tab 2 is turned down and tab 1 stays chosen, since the tutorial's recipe is on that
  // tab.
  EXPECT_EQ(p->tabIdx, 1);
  quiet();
  p->onClickBack();
  settle();
  EXPECT_NE(page(), nullptr);
  quiet();
  GameView::clickBackBtn();
  settle();
  EXPECT_NE(page(), nullptr);

  pastSynthesisTutorial();
  auto player = PlayerData::get();
  ASSERT_NE(player, nullptr);
  // Section 4, stage 10 is one stage short. The SR row is then listed but locked, with its button
  // off and the lock on; stage 11 turns both around.
  player->last_section = 4;
  player->last_stage = 10;
  p->clickTab(2);
  settle();
  ASSERT_EQ(p->tabIdx, 2);
  EXPECT_TRUE(p->decBtnCheck[1]->activeSelf());
  EXPECT_FALSE(p->decBtnCheck[0]->activeSelf());
  SynthesisSlot* sr = row(*p, 3);
  ASSERT_NE(sr, nullptr);
  EXPECT_FALSE(sr->btnSlotThis->object()->activeSelf());
  EXPECT_TRUE(sr->detailLock->activeSelf());
  player->last_stage = 11;
  // Changing the player object redraws nothing by itself. The row is looked up again after the
  // rebuild, as the old pointer may no longer be the one shown.
  p->BuildList();
  sr = row(*p, 3);
  ASSERT_NE(sr, nullptr);
  EXPECT_TRUE(sr->btnSlotThis->object()->activeSelf());
  EXPECT_FALSE(sr->detailLock->activeSelf());
  // An empty tab shows the notice.
  p->clickTab(5);
  settle();
  EXPECT_EQ(p->listCount, 0);
  EXPECT_TRUE(p->objBlank->activeSelf());

  // Back: the selection view returns to the rows, the rows to "main"; the
  // back key goes to "main" at once.
  p->clickTab(1);
  settle();
  row(*p, 1)->onClickThis();
  settle();
  ASSERT_EQ(p->viewMode, 2);
  p->onClickBack();
  settle();
  EXPECT_EQ(p->viewMode, 1);
  EXPECT_TRUE(p->objMainScroll->activeSelf());
  // row() passes over inactive rows, so finding recipe 1 shows that the list is really visible
  // again.
  EXPECT_NE(row(*p, 1), nullptr);
  GameView::clickBackBtn();
  ASSERT_TRUE(frameUntil([] { return page() == nullptr; }));
}

TEST_F(SynthesisPageTest, OnTheWebPlatformAnSrRecipeTakesOneMaterialSentAsKindThree) {
  // Must be set before the page opens, so that the rows are drawn without the stage lock and with
  // the "0/1" count.
  Game::webMBGA = true;
  open();
  pastSynthesisTutorial();
  // A free grade 3 army card to serve as the material.
  auto card = std::make_shared<Card>();
  // At level 2 the card's exp of 43 lies 3 above its prev_exp of 40, which leaves copies to spend
  // as material.
  card->card_id = 1003;
  card->grade = 3;
  card->level = 2;
  card->prev_exp = 40;
  card->exp = 43;
  card->next_exp = 80;
  CardData::setOne(card);
  Page_Synthesis* p = page();
  ASSERT_NE(p, nullptr);
  p->clickTab(2);
  settle();
  SynthesisSlot* sr = row(*p, 3);
  ASSERT_NE(sr, nullptr);
  EXPECT_TRUE(sr->btnSlotThis->object()->activeSelf()) << "no lock on the web platform";
  EXPECT_EQ(sr->textGauge->text(), "0/1");
  sr->onClickThis();
  settle();
  SynthesisSlot& top = *p->selectSlot;
  EXPECT_TRUE(top.syn_mbga1->activeSelf());
  EXPECT_TRUE(top.detailNoticeMbga->activeSelf());
  const auto listed = tiles(*p);
  // The card added above is the sole one that fits an SR recipe here, so the list holds exactly
  // one tile.
  ASSERT_EQ(listed.size(), 1u);
  listed[0]->onClick();
  frame(20);
  EXPECT_EQ(top.armySlot[0]->getCardInfo(), 1003);
  EXPECT_FALSE(top.syn_mbga1->activeSelf());
  EXPECT_EQ(top.textGauge->text(), "1/1");
  EXPECT_TRUE(top.btnSynthesis->interactable());
  // A second material is refused.
  listed[0]->onClick();
  settle();
  // The refusal is a notice in a popup and not a silent one, and the second slot stays empty.
  EXPECT_EQ(GameView::getPopupCount(), 1);
  EXPECT_EQ(top.armySlot[1]->getCardInfo(), 0);
  quiet();
  // Released, the slot's hint panel returns and the gauge reads none.
  top.onClickRelease(1);
  frame(20);
  EXPECT_TRUE(top.syn_mbga1->activeSelf());
  EXPECT_EQ(top.textGauge->text(), "0/1");
  EXPECT_FALSE(top.btnSynthesis->interactable());
  // The release emptied the slot, so the material goes in once more; the send needs the gauge at
  // "1/1".
  listed[0]->onClick();
  frame(20);
  top.StartSynthesis();
  settle();
  const auto sent = world.server().requestsTo("card/doSynthesis");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.back().param("id"), std::optional<std::string>("3"));
  // The code starts with the card id, and the 3 after it is the kind. The ordinary material sent
  // elsewhere in these tests carries 0 in that place.
  EXPECT_EQ(sent.back().param("code"), std::optional<std::string>("1003,3,40"));
}

}  // namespace
