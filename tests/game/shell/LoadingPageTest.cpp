/*
 * Exercises the loading cover through GameView's static calls, first by adding and removing it
 * directly, then through a page load that holds it until the textures are reported complete.
 */
#include "shell/LoadingPage.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

using LoadingPageTest = ViewTest;

TEST_F(LoadingPageTest, SecondAddOnlyRecoloursAndOneRemoveHides) {
  engine::Object* o = engine::Object::create("pageLoading", canvas);
  auto* cover = o->addComponent<engine::RawImage>();
  auto* overlay = o->addComponent<LoadingPage>();
  // Attaching the component to an active object hides that object.
  EXPECT_FALSE(o->activeSelf());

  GameView::addPageLoading(true);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(cover->color().a, 1.0f);
  GameView::addPageLoading(false);
  EXPECT_EQ(cover->color().a, 0.0f);

  int listened = 0;
  GameView::loadingCallBack.add(engine::Delegate<void()>([&] { ++listened; }));
  // Adds are not counted: one removal hides the cover after two adds and notifies the listener
  // once.
  GameView::removePageLoading();
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(listened, 1);
  EXPECT_EQ(GameView::loadingPageObj.get(), overlay);
}

TEST_F(LoadingPageTest, PageLoadShowsTheBlackCoverUntilThePageReportsItsPictures) {
  engine::Object* o = engine::Object::create("pageLoading", canvas);
  auto* cover = o->addComponent<engine::RawImage>();
  o->addComponent<LoadingPage>();
  engine::Object* page = engine::Object::create("main", canvas);
  // Kept inactive until its key is set, so the page is not activated without one.
  page->setActive(false);
  page->addComponent<Page>()->key = "main";
  page->setActive(true);

  GameView::loadPage("main", true);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(cover->color().a, 1.0f);
  // Frames alone do not lift the cover; it goes only after loadComplete.
  step(5);
  EXPECT_TRUE(o->activeSelf());
  TextureLoader::loadComplete();
  ASSERT_TRUE(stepUntil([&] { return !o->activeSelf(); }));
}
