/*
 * Checks the shared loading overlay through GameView's static calls. A new overlay registers
 * itself as GameView::loadingObj, and addLoading and removeLoading then show and hide it by a
 * count of open requests.
 */
#include "shell/Loading.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

using LoadingTest = ViewTest;

namespace {

Loading* makeLoading(engine::Object* parent) {
  engine::Object* o = engine::Object::create("loading", parent);
  return o->addComponent<Loading>();
}

}  // namespace

TEST_F(LoadingTest, StaysUntilEveryRequestReleasedAndNeverCountsBelowZero) {
  Loading* loading = makeLoading(canvas);
  ASSERT_EQ(GameView::loadingObj.get(), loading);
  EXPECT_FALSE(loading->object()->activeSelf());

  GameView::addLoading();
  GameView::addLoading();
  GameView::removeLoading();
  EXPECT_TRUE(loading->object()->activeSelf());
  GameView::removeLoading();
  EXPECT_FALSE(loading->object()->activeSelf());

  // One release too many leaves the count at 0 instead of -1, so the single request that follows
  // is enough to show the overlay again.
  GameView::removeLoading();
  EXPECT_EQ(loading->count, 0);
  GameView::addLoading();
  EXPECT_TRUE(loading->object()->activeSelf());
}

TEST_F(LoadingTest, FirstRegisteredWinsUntilDestroyed) {
  Loading* first = makeLoading(canvas);
  Loading* second = makeLoading(canvas);
  EXPECT_EQ(GameView::loadingObj.get(), first);
  EXPECT_FALSE(second->object()->activeSelf());

  // The second overlay is still alive but does not inherit the registration; the next one created
  // takes it.
  engine::destroy(first->object());
  step();
  Loading* third = makeLoading(canvas);
  EXPECT_EQ(GameView::loadingObj.get(), third);
}

TEST_F(LoadingTest, ForwardingWithoutOverlayDoesNothing) {
  GameView::addLoading();
  GameView::removeLoading();
  GameView::showVolatile("lost");
  GameView::addPageLoading(true);
  EXPECT_EQ(GameView::loadingObj.get(), nullptr);
}
