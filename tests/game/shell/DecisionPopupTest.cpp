/*
 * Opens the Decision popup with a list of arguments and checks which answers it calls. The list
 * holds two texts and the yes action, then optionally a no action and a number that controls an
 * icon. The fixture's actions only count, so a test can tell which answer ran and how often.
 */
#include "shell/DecisionPopup.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "shell/ConstMsg.h"

using viewtest::ViewTest;

class DecisionPopupTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    makeLayer(1);
    decision = makeDecision();
  }
  void open(GameView::Args args) {
    GameView::loadPopupSimple("Decision", std::move(args));
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  GameView::Args question() {
    return { std::string("t"), std::string("q"), GameView::Action([this] { ++yes; }),
             GameView::Action([this] { ++no; }) };
  }
  DecisionPopup* decision { nullptr };
  int yes { 0 };
  int no { 0 };
};

TEST_F(DecisionPopupTest, ThreeEntriesNoClosesAndCallsNothing) {
  GameView::Args args = question();
  // Without the fourth entry there is no action for no, so the button shows the cancel text and
  // simply closes the popup.
  args.pop_back();
  open(args);
  EXPECT_EQ(decision->btnNo->object()->getComponentInChildren<engine::Text>(true)->text(),
            ConstMsg::getConstLocale("decisionPopupCancel"));
  decision->btnNo->click();
  EXPECT_EQ(GameView::getPopupCount(), 0);
  EXPECT_EQ(yes + no, 0);
}

TEST_F(DecisionPopupTest, YesDropsTheNoAnswer) {
  open(question());
  decision->btnOk->click();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // Answering yes also clears the other callback, so a late onNo finds nothing to call.
  EXPECT_FALSE(decision->callback2);
  decision->onNo();
  EXPECT_EQ(no, 0);
}

TEST_F(DecisionPopupTest, EnterAnswersYes) {
  open(question());
  GameView::clickEnterBtn();
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(Game::keyPush);
}

TEST_F(DecisionPopupTest, IconShowsOnlyForAFifthEntryAboveZero) {
  struct Case {
    std::optional<int> flag;
    bool shown;
  };
  // The number has to be above zero: 0 hides the icon just as a missing entry does. The popup is
  // unloaded after each pass so that the next one opens afresh.
  for (const Case& c : { Case { std::nullopt, false }, Case { 0, false }, Case { 1, true } }) {
    GameView::Args args = question();
    if (c.flag) args.emplace_back(*c.flag);
    open(args);
    EXPECT_EQ(decision->imgBtnIconMixi->object()->activeSelf(), c.shown) << c.flag.value_or(-1);
    GameView::unloadPopup(1);
  }
}

TEST_F(DecisionPopupTest, AnAnswerThatAsksAgainKeepsTheNewAnswers) {
  int second = 0;
  GameView::Args args = question();
  // This action opens the same popup again while onYes is still running. If onYes cleared its
  // callbacks after calling the action, it would wipe the new ones and second would stay 0.
  args[2] = GameView::Action([&] {
    GameView::loadPopupSimple("Decision", GameView::Args { std::string("t2"), std::string("q2"),
                                                           GameView::Action([&] { ++second; }) });
  });
  open(args);
  decision->onYes();
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  ASSERT_TRUE(GameView::isTopPopup(1, "Decision"));
  decision->onYes();
  EXPECT_EQ(second, 1);
}
