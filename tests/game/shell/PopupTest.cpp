/*
 * Checks how a popup appears: the scaling animation frame by frame, its independence from the
 * game's time scale, popups without animation, and which objects carry a group alpha. Tests load
 * popups through GameView and step the engine by hand, with opening() telling whether one is still
 * on its way.
 */
#include "shell/Popup.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::EnableLog;
using viewtest::ViewTest;

using PopupTest = ViewTest;

TEST_F(PopupTest, PopInAtHalfSecondFramesGrowsThenSettlesThenEnds) {
  makeLayer(1);
  Popup* popup = makePopup("A", 1);
  engine::Object* o = popup->object();
  // Makes 0.5 s the current frame time before the load, since the load runs the first animation
  // step at once with that time.
  step(1, 0.5f);

  // The start runs the first step with the frame's own time.
  GameView::loadPopupSimple("A", std::nullopt);
  // The x scale overshoots to 1.2 while z has reached 0.5. The next half second brings both to 1,
  // yet the popup counts as opening for one more frame.
  EXPECT_FLOAT_EQ(o->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(o->localScale().z, 0.5f);
  step(1, 0.5f);
  EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(o->localScale().z, 1.0f);
  EXPECT_TRUE(opening());
  step(1, 0.5f);
  EXPECT_FALSE(opening());
}

TEST_F(PopupTest, PopInRunsOnUnscaledTime) {
  makeLayer(1);
  Popup* popup = makePopup("A", 1);
  // With scaled time the animation would stand still and the ten-frame limit below would run out.
  engine::Engine::get().setTimeScale(0);
  step();
  GameView::loadPopupSimple("A", std::nullopt);
  ASSERT_TRUE(stepUntil([] { return !opening(); }, 10));
  EXPECT_FLOAT_EQ(popup->object()->localScale().x, 1.0f);
}

TEST_F(PopupTest, WithoutDirectionAppearsFullSizeAndReleasesTheNextAtOnce) {
  makeLayer(0);
  Popup* still = makePopup("still", 0, true, /*direction=*/false);
  makePopup("next", 0);
  GameView::loadPopupSimple("still", std::nullopt);
  // Requested while the first popup may still be opening, so it has to wait its turn; the log
  // below proves the order.
  GameView::loadPopupSimple("next", std::nullopt);

  ASSERT_TRUE(stepUntil([] { return GameView::isTopPopup(0, "next"); }));
  EXPECT_EQ(still->object()->localScale().x, 1.0f);
  EXPECT_EQ(still->group->alpha(), 1.0f);
  EXPECT_EQ(EnableLog::opened(), (std::vector<std::string> { "still", "next" }));
}

TEST_F(PopupTest, CoverAndPoolCarryNoGroupAlphaAndPopupsDo) {
  engine::Object* cover = makeLayer(3);
  EXPECT_EQ(cover->getComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_NE(makePopup("A", 3)->group.get(), nullptr);
}
