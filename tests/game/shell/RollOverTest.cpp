/*
 * Checks that the first RollOver becomes the shared instance and finds its frame objects by name,
 * that hovering leaves no frame behind, and that a frame handed out is released again. The frames
 * and the list of managed ones are static, so they are reset before the base fixture tears down
 * the objects.
 */
#include "shell/RollOver.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

class RollOverTest : public ViewTest {
protected:
  void TearDown() override {
    RollOver::reset();
    ViewTest::TearDown();
  }
};

TEST_F(RollOverTest, FirstInstanceFindsTheFramesAndHoversHoldNothing) {
  engine::Object* frames = engine::Object::create("rollover", canvas);
  engine::Object* circle = engine::Object::create("circle", frames);
  // No object named quad is made, so the handle for it must stay empty while the other two are
  // found.
  engine::Object::create("shortcut", frames);

  auto* first = engine::Object::create("r1", canvas)->addComponent<RollOver>();
  auto* second = engine::Object::create("r2", canvas)->addComponent<RollOver>();
  EXPECT_EQ(RollOver::instance.get(), first);
  EXPECT_NE(RollOver::instance.get(), second);
  EXPECT_EQ(RollOver::circle.get(), circle);
  EXPECT_TRUE(RollOver::shortcutObj.alive());
  EXPECT_FALSE(RollOver::quad.alive());

  EXPECT_EQ(RollOver::SetEnter(circle, 1, {}, {}), nullptr);
  EXPECT_EQ(RollOver::SetEnterKey(circle, "Q", {}), nullptr);

  engine::Object* target = engine::Object::create("target", canvas);
  auto* button = target->addComponent<engine::Button>();
  // Inactive while overButton is assigned, so the component finds its button when it is activated.
  target->setActive(false);
  auto* hover = target->addComponent<RollOverObjKey>();
  hover->overButton = button;
  target->setActive(true);
  button->onPointerEnter.invoke();
  EXPECT_FALSE(hover->overKey.alive());
  button->onPointerExit.invoke();

  // A frame handed out is released and destroyed by its exit.
  engine::Object* frame = engine::Object::create("frame", canvas);
  // Enters the frame by hand, because SetEnter returned nothing that could be released.
  RollOver::managedObj.emplace_back(frame);
  RollOver::SetExit(frame);
  EXPECT_TRUE(RollOver::managedObj.empty());
  EXPECT_TRUE(frame->isDestroying());
}
