/*
 * Checks a two-digit display built from two digit groups, where in_one takes the tens and in_two
 * the units. A one-digit number leaves the tens blank and moves the whole display 10 to the left
 * of its first position. The fixture rebuilds the display for each test, and shown reads one group
 * back as a string of lit digits.
 */
#include "shell/ImgTwo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "shell/ImgNum.h"

namespace {

class ImgTwoTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    auto* o = engine::Object::create("two");
    // Kept inactive until the position and both groups exist, so nothing in ImgTwo that runs on
    // activation sees a half-built object.
    o->setActive(false);
    o->setPosition({ 50, 20, 0 });
    for (const char* group : { "in_one", "in_two" }) {
      auto* g = engine::Object::create(group, o);
      for (int d = 0; d <= 9; ++d)
        engine::Object::create(std::to_string(d), g)->addComponent<engine::Image>();
      g->addComponent<ImgNum>();
    }
    two = o->addComponent<ImgTwo>();
    o->setActive(true);
  }
  void TearDown() override { engine::Engine::reset(); }

  std::string shown(const char* group) const {
    std::string out;
    auto* g = two->object()->find(group);
    for (auto* image : g->getComponentsInChildren<engine::Image>(true))
      if (image->enabled()) out += image->object()->name();
    return out;
  }

  ImgTwo* two { nullptr };
};

TEST_F(ImgTwoTest, OneDigitShiftsLeftAndUsesTheUnitsOnly) {
  two->viewNum(7);
  EXPECT_EQ(shown("in_one"), "");
  EXPECT_EQ(shown("in_two"), "7");
  EXPECT_FLOAT_EQ(two->object()->position().x, 40);
  EXPECT_FLOAT_EQ(two->object()->position().y, 20);

  two->viewNum(42);
  EXPECT_EQ(shown("in_one"), "4");
  EXPECT_EQ(shown("in_two"), "2");
  EXPECT_FLOAT_EQ(two->object()->position().x, 50) << "back at the first position";

  two->viewNum(5);
  EXPECT_FLOAT_EQ(two->object()->position().x, 40) << "the base stays the first position";
}

}  // namespace
