/*
 * Builds one list with five, then three, then six slots to check that slots are kept and reused: a
 * smaller count deactivates the surplus, a larger one wakes it before adding more.
 */
#include "shell/SlotScroll.h"

#include <gtest/gtest.h>

#include "ViewTestSupport.h"

using viewtest::ViewTest;

class SlotScrollTest : public ViewTest {};

TEST_F(SlotScrollTest, ASmallerCountHidesTheRestAndMakesNothing) {
  engine::Object* o = engine::Object::create("scroll", canvas);
  auto* scroll = o->addComponent<SlotScroll>();
  scroll->slotObj = engine::Object::create("slot", o);
  scroll->slotContainer = engine::Object::create("container", o);

  scroll->Build(5);
  ASSERT_EQ(scroll->GetAllSlotObjs().size(), 5u);
  const std::vector<engine::ObjectHandle> firstFive = scroll->GetAllSlotObjs();

  scroll->Build(3);
  ASSERT_EQ(scroll->GetAllSlotObjs().size(), 5u);
  EXPECT_EQ(scroll->slotContainer->children().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(scroll->GetAllSlotObjs()[i].get(), firstFive[i].get());
    EXPECT_EQ(scroll->GetAllSlotObjs()[i]->activeSelf(), i < 3) << i;
  }
  // Five slots already exist, so one is added, and index 4, hidden by Build(3), must show again.
  scroll->Build(6);
  EXPECT_EQ(scroll->GetAllSlotObjs().size(), 6u);
  EXPECT_TRUE(scroll->GetAllSlotObjs()[4]->activeSelf());
}
