// The result screen's buttons and keys: the story and campaign view they
// hand to the main scene, the scene-change guard, the rows of keys, the
// infinite stop question, and the quest refresh that fails.

#include <memory>
#include <string>
#include <vector>

#include "campaign/SectionModel.h"
#include "protocol/Value.h"
#include "tests/game/battle_ui/result/ResultFixture.h"

namespace resulttest {
namespace {

using Result = DefenceMain::DefenceResult;
using K = engine::Key;

// Presses the result screen's buttons, by calling their methods or by sending keys through the
// input, and checks where the player is sent. SetUp opens the screen in the result state, so a
// test only sets the mode, the panel or the story it needs. Two signs of leaving are kept apart:
// SceneControl::unloadChk is the guard set as soon as a scene change is asked for, and waysOut
// counts battle teardowns. On the way through gotoMain the teardown comes only after the quest
// refresh has been answered, so tests that count it there call settle() first.
class ResultButtonsTest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    preparedResult();
  }
  void TearDown() override {
    Value::reset();
    ResultTest::TearDown();
  }
  // Makes chapter `id` the event chapter and gives it stages 1 to `stages`. The stage models stay
  // empty, since it is their presence under an index that tells whether a next stage exists.
  static void eventChapter(int id, int stages) {
    auto v = std::make_shared<V>();
    v->key = "ValueEventSectionId";
    v->value = std::to_string(id);
    Value::setValueModel(std::vector { v });
    MapData::Map<int, MapData::Ptr<StageModel>> list;
    for (int i = 1; i <= stages; ++i) list.set(i, std::make_shared<StageModel>());
    MapData::stageNormalModelDict.set(id, list);
  }
  static void chapter(int id) {
    auto row = std::make_shared<SectionModel>();
    row->id = id;
    MapData::sectionModelDict.set(id, row);
  }
  // A plain popup of the key that opens at once, so the layer lists each
  // request.
  static void popupOfKey(const char* key) {
    GameView::registerPopup(engine::Object::create(key), key, 1);
  }
  // Counts the popups on layer 1, the layer popupOfKey registers for.
  static std::size_t openPopups() { return GameView::popupDataDict[1].stack.size(); }

  // The result screen; a button that left the battle scene took it along,
  // so the next press gets a freshly loaded one.
  P* popup() {
    if (!P::instance.get()) preparedResult();
    return P::instance.get();
  }
};

TEST_F(ResultButtonsTest, TheStoryEndGoesOnAfterAWinAndIsClearedAfterALoss) {
  InterDefence::stageModel->story_end = "ep2_end";
  struct Case {
    const char* button;
    void (P::*press)();
  };
  for (const Case& c : { Case { "back", &P::btnWin2 }, Case { "next stage", &P::btnWin3 },
                         Case { "main screen", &P::gotoMain } }) {
    for (Result r : { Result::Win, Result::Lose }) {
      SCOPED_TRACE(std::string(c.button) + (r == Result::Win ? " after a win" : " after a loss"));
      // The press before left the guard set, and a set guard would make the next press do nothing.
      SceneControl::unloadChk = false;
      // Old values are planted so that a button that forgets to clear or overwrite them is
      // noticed.
      InterDialogue::textName = "stale";
      InterDialogue::textName2 = "stale";
      DefenceMain::result = r;
      (popup()->*c.press)();
      EXPECT_EQ(InterDialogue::textName,
                r == Result::Win ? std::optional<std::string>("ep2_end") : std::nullopt);
      EXPECT_FALSE(InterDialogue::textName2.has_value());
      EXPECT_TRUE(SceneControl::unloadChk);
    }
  }
  EXPECT_EQ(MapData::prev_page_key, "stage");
}

TEST_F(ResultButtonsTest, NextStageAtTheEventChaptersLastStageOpensTheEventPage) {
  // Chapter 2 and stage 3 are the fixture's current section and index, so the battle just won was
  // the event chapter's last stage.
  eventChapter(2, 3);
  popup()->btnWin3();
  EXPECT_TRUE(MapData::open_next_eventStage);
  EXPECT_EQ(MapData::view_event_stage_idx, 3) << "stage 3 + 1 is past the 3 stages";
  EXPECT_EQ(MapData::prev_page_key, "event_stage");
  EXPECT_EQ(MapData::viewMode, 0);
  EXPECT_EQ(MapData::viewSection, 0);
}

TEST_F(ResultButtonsTest, RAndEscapeInOneFrameRepeatAndTheBackFindsTheGuardSet) {
  show(P::winButtons, true);
  // A run in progress makes the back visible if it gets through, because going back would end the
  // run.
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatMaxCount = 3;
  // Both keys are down in the same frame. The repeat is handled first and sets the guard, so the
  // back stops there: no page key is written and just one quest request goes out.
  press({ K::R, K::Escape });
  EXPECT_TRUE(DefenceLogic::isRetry);
  EXPECT_TRUE(DefenceStage::isAutoRepeat) << "the repeat goes on; the back did nothing";
  EXPECT_FALSE(MapData::prev_page_key.has_value());
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
}

TEST_F(ResultButtonsTest, EscapeOnTheInfiniteStopAsksOnceUntilAnsweredNo) {
  InterDefence::type = Mode::INFINITE;
  popupOfKey("Decision");
  show(P::infinite_stop_button, true);
  press({ K::Escape });
  press({ K::Escape });
  EXPECT_EQ(openPopups(), 1u);
  EXPECT_TRUE(DefenceMain::open_inf_stop_popup);
  // Closes the question without an answer. Only NoInfiniteBack() clears open_inf_stop_popup, so
  // Escape stays without effect until then.
  GameView::unloadPopup(1);
  frame(2);
  press({ K::Escape });
  EXPECT_EQ(openPopups(), 0u) << "still flagged: the question is not asked again";
  P::NoInfiniteBack();
  press({ K::Escape });
  EXPECT_EQ(openPopups(), 1u);
}

TEST_F(ResultButtonsTest, KeyRowsOfTheLosePanels) {
  struct Case {
    const char* name;
    Mode mode;
    const engine::ObjectHandle* panel;
    bool mainButtonShown;
    std::vector<K> keys;
    bool leaves;
    bool toMainScreen;  // through gotoMain: the guard set
  };
  // `leaves` expects a teardown within the two frames of the press. B goes through gotoMain, which
  // is still waiting for the quest refresh then, so that row has the guard set but no teardown
  // yet.
  for (const Case& c : {
           Case { "Return", Mode::DEFENCE, &P::LoseButtons, false, { K::Return }, true, false },
           Case { "keypad Enter",
                  Mode::DEFENCE,
                  &P::LoseButtons,
                  false,
                  { K::KeypadEnter },
                  true,
                  false },
           Case { "B without the main button",
                  Mode::DEFENCE,
                  &P::LoseButtons,
                  false,
                  { K::B },
                  false,
                  false },
           Case { "B with it", Mode::DEFENCE, &P::LoseButtons, true, { K::B }, false, true },
           Case {
               "tower Return", Mode::TOWER, &P::warLoseButton, false, { K::Return }, false, false },
           Case {
               "tower Escape", Mode::TOWER, &P::warLoseButton, false, { K::Escape }, true, false },
       }) {
    SCOPED_TRACE(c.name);
    // Starts each case from a fresh fixture. SetUp has already prepared the popup for the default
    // mode, so prepare() must run again once the case's mode is set.
    TearDown();
    SetUp();
    InterDefence::type = c.mode;
    P::prepare();
    show(*c.panel, true);
    // The win panel's main-screen button, by its own flag (the win panel
    // itself stays hidden on a loss).
    show(engine::ObjectHandle(P::winButtons->tryFind("메인화면")), c.mainButtonShown);
    press(c.keys);
    EXPECT_EQ(waysOut, c.leaves ? 1 : 0);
    EXPECT_EQ(SceneControl::unloadChk, c.toMainScreen);
  }
}

TEST_F(ResultButtonsTest, KeysWaitForTheResultStateAndClosedPopups) {
  show(P::LoseButtons, true);
  // The panel is visible throughout, so only the battle state, and later the open popup, can hold
  // the key back.
  DefenceMain::setDefenceState(State::Play);
  press({ K::Return });
  EXPECT_EQ(waysOut, 0);
  DefenceMain::setDefenceState(State::Result);
  // The battle scene's own new-card popup.
  GameView::loadPopupSimple("card_get_in_defence", std::nullopt);
  press({ K::Return });
  EXPECT_EQ(waysOut, 0);
  // It sits on the battle scene's own popup layer.
  GameView::unloadPopup(GameView::popupTypeMap.at("card_get_in_defence"));
  // Lets the popup's closing finish before the next key is pressed.
  frame(2);
  press({ K::Return });
  EXPECT_EQ(waysOut, 1);
}

TEST_F(ResultButtonsTest, EscapeInTheFirstChapterLeavesDuringTheSequence) {
  chapter(1);
  InterDefence::stageModel->section_id = 1;
  P::showGameOver(1);
  // Two seconds in, the game-over sequence is still running; Escape must not have to wait for its
  // end.
  clock(2);
  press({ K::Escape });
  EXPECT_TRUE(SceneControl::unloadChk);
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
}

TEST_F(ResultButtonsTest, AFailedQuestRefreshStillLeaves) {
  // The server answers with an error message instead of a list, and the way out must still be
  // taken once.
  questsAnswer(false);
  popup()->gotoMain();
  settle();
  EXPECT_EQ(waysOut, 1);

  // The first way out left the guard set and the count at 1; both are cleared so that the second
  // button is judged alone, this time with a good answer.
  SceneControl::unloadChk = false;
  waysOut = 0;
  questsAnswer(true);
  popup()->btnWin2();
  settle();
  EXPECT_EQ(waysOut, 1);
}

TEST_F(ResultButtonsTest, RetryInAnInfiniteBattleStartsNothing) {
  InterDefence::type = Mode::INFINITE;
  popup()->doRetry();
  EXPECT_FALSE(DefenceLogic::isRetry);
  // Gives a late request time to appear, so that the zero below covers more than the moment of the
  // call.
  settle();
  EXPECT_EQ(fake->requests().size(), 0u);
}

}  // namespace
}  // namespace resulttest
