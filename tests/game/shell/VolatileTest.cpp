/*
 * Calls three toasts in one frame and samples the text after each step, recording when it changes,
 * to check their order and spacing. The toast must be activated once with its text bound before
 * the first call; it then hides itself until shown.
 */
#include "shell/Volatile.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

using VolatileTest = ViewTest;

TEST_F(VolatileTest, ToastsCalledInOneFramePlayInOrderAboutTwoSecondsApart) {
  engine::Object* o = engine::Object::create("toast", canvas);
  o->setActive(false);
  auto* toast = o->addComponent<Volatile>();
  toast->volatileMsg = engine::Object::create("txt_msg", o)->addComponent<engine::Text>();
  o->setActive(true);
  ASSERT_FALSE(o->activeSelf());

  for (const char* msg : { "a", "b", "c" }) GameView::showVolatile(msg);
  struct Shown {
    std::string text;
    double at;
  };
  // The first text is set within the call itself, so it is recorded at time 0 before any frame
  // runs.
  std::vector<Shown> shown { { toast->volatileMsg->text(), 0 } };
  for (int frame = 1; frame <= 80 && toast->isPlay; ++frame) {
    step();
    // A new toast is noticed by its text alone, so neighbouring messages must differ.
    if (toast->volatileMsg->text() != shown.back().text)
      shown.push_back({ toast->volatileMsg->text(), frame * 0.1 });
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "a");
  EXPECT_EQ(shown[1].text, "b");
  EXPECT_EQ(shown[2].text, "c");
  EXPECT_NEAR(shown[1].at - shown[0].at, 2.0, 0.25);
  EXPECT_NEAR(shown[2].at - shown[1].at, 2.0, 0.25);
  EXPECT_FALSE(toast->isPlay);
  EXPECT_FALSE(o->activeSelf());
  // Shown again at its own scale, not the shrunk one.
  GameView::showVolatile("d");
  EXPECT_EQ(o->localScale().x, 0.2f);
}
