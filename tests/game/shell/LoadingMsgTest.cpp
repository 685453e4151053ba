/*
 * Steps a loading label frame by frame through one cycle of its dots, then checks that hiding and
 * showing it again starts the count afresh.
 */
#include "shell/LoadingMsg.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

using LoadingMsgTest = ViewTest;

TEST_F(LoadingMsgTest, DotsCycleEveryHundredFrames) {
  engine::Object* o = engine::Object::create("msg", canvas);
  o->setActive(false);
  auto* label = o->addComponent<engine::Text>();
  auto* msg = o->addComponent<LoadingMsg>();
  o->setActive(true);

  // Frame 1 is the showing itself.
  std::vector<std::string> shown { label->text() };
  for (int frame = 2; frame <= 100; ++frame) {
    step();
    shown.push_back(label->text());
  }
  // Index i holds frame i + 1: the first dot is there by frame 25, and frame 100 is back to none.
  EXPECT_EQ(shown[0], "LOADING");
  EXPECT_EQ(shown[24], "LOADING.");
  EXPECT_EQ(shown[49], "LOADING..");
  EXPECT_EQ(shown[74], "LOADING...");
  EXPECT_EQ(shown[98], "LOADING...");
  EXPECT_EQ(shown[99], "LOADING");

  o->setActive(false);
  EXPECT_FALSE(msg->isActive);
  o->setActive(true);
  EXPECT_EQ(msg->count, 1);
}
