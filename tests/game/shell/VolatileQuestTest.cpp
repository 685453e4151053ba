/*
 * Queues two quest toasts in one frame and follows the slide by position, checking that the second
 * waits for the first to leave. Fields are bound while the object is inactive, and activating it
 * comes before the first showVolatileQuest call.
 */
#include "shell/VolatileQuest.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

using VolatileQuestTest = ViewTest;

TEST_F(VolatileQuestTest, SecondToastStartsAfterTheFirstSlidOut) {
  engine::Object* o = engine::Object::create("questToast", canvas);
  o->setActive(false);
  o->setSize(300, 80);
  auto* toast = o->addComponent<VolatileQuest>();
  toast->volatileMsg = engine::Object::create("txt_msg", o)->addComponent<engine::Text>();
  toast->txt_title = engine::Object::create("txt_title", o)->addComponent<engine::Text>();
  toast->img_icon = engine::Object::create("img_icon", o)->addComponent<engine::RawImage>();
  toast->positionY = 120;
  o->setActive(true);

  GameView::showVolatileQuest("T1", "M1", 1);
  GameView::showVolatileQuest("T2", "M2", 2);
  EXPECT_EQ(toast->txt_title->text(), "T1");
  // Half the 1280 width plus the toast's own 300 gives -940, its starting place. The peak checked
  // below is -640, so it slides in by exactly its width.
  EXPECT_FLOAT_EQ(o->localPosition().x, -(1280 * 0.5f + 300));
  EXPECT_FLOAT_EQ(o->localPosition().y, 120);

  double secondAt = -1;
  float rightmost = o->localPosition().x;
  for (int frame = 1; frame <= 80; ++frame) {
    step();
    // The peak is tracked for the first toast alone, up to the frame in which the second title
    // appears.
    if (secondAt < 0) rightmost = std::max(rightmost, o->localPosition().x);
    if (secondAt < 0 && toast->txt_title->text() == "T2") secondAt = frame * 0.1;
  }
  EXPECT_NEAR(secondAt, 3.0, 0.25);
  EXPECT_NEAR(rightmost, -(1280 * 0.5f), 1.0f);
  EXPECT_EQ(toast->volatileMsg->text(), "M2");
  EXPECT_FALSE(toast->isPlay);
}
