/*
 * Opens the "Base" popup through GameView and checks its labels, its OK button and its callback. A
 * test queues an opening, steps the view until none is pending, and only then reads or clicks. The
 * fixture's one popup serves repeated openings, so state left by an earlier one would show.
 */
#include "shell/BasePopup.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "shell/ConstMsg.h"

using viewtest::ViewTest;

namespace {

std::string label(const engine::Handle<engine::Text>& t) {
  return t ? t->text() : std::string("<none>");
}

std::string buttonLabel(const engine::Handle<engine::Button>& b) {
  return b->object()->getComponentInChildren<engine::Text>(true)->text();
}

}  // namespace

class BasePopupTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    makeLayer(1);
    base = makeBase();
  }
  // A failed ASSERT returns from this helper only; the calling test body still carries on.
  void open(GameView::Args args) {
    GameView::loadPopupSimple("Base", std::move(args));
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  BasePopup* base { nullptr };
};

TEST_F(BasePopupTest, TwoEntriesShowTextsAndOkOnlyCloses) {
  open({ std::string("제목"), std::string("본문") });
  EXPECT_EQ(label(base->title), "제목");
  EXPECT_EQ(label(base->detail), "본문");
  EXPECT_EQ(buttonLabel(base->btnOk), ConstMsg::getConstLocale("decisionPopupOk"));

  base->btnOk->click();
  EXPECT_EQ(GameView::getPopupCount(), 0);
  EXPECT_FALSE(base->object()->activeSelf());
}

TEST_F(BasePopupTest, CallbackRunsAfterCloseOncePerOk) {
  int calls = 0;
  // No popup count is -1, so a callback that never ran can't pass as 0.
  int openWhenCalled = -1;
  const GameView::Action callback = [&] {
    ++calls;
    openWhenCalled = GameView::getPopupCount();
  };
  // If the first round's callback stayed attached, round two would end at 3 calls, not 2.
  for (int i = 1; i <= 2; ++i) {
    GameView::loadBasePopupSimple("t", "d", callback);
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
    GameView::clickEnterBtn();
    EXPECT_EQ(calls, i);
    EXPECT_EQ(openWhenCalled, 0);
  }
  // A later opening without one replaces it.
  open({ std::string("t"), std::string("d"), std::any() });
  base->onYes();
  EXPECT_EQ(calls, 2);
}

TEST_F(BasePopupTest, NoticeTurnsBackslashNIntoLineBreaks) {
  GameView::loadNotice("one\\ntwo");
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  EXPECT_EQ(label(base->detail), "one\ntwo");
}
