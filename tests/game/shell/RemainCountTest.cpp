/*
 * Checks that a count badge shows its background and number for a positive count and hides both
 * for zero or a negative one.
 */
#include "shell/RemainCount.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

TEST(RemainCountTest, ShowsPositiveCountsAndHidesTheRest) {
  engine::Engine::reset();
  engine::Object* badge = engine::Object::create("badge");
  auto* count = badge->addComponent<RemainCount>();
  count->imgBg = engine::Object::create("bg", badge)->addComponent<engine::Image>();
  count->textRemain = engine::Object::create("text", badge)->addComponent<engine::Text>();

  count->onBuild(7);
  EXPECT_TRUE(count->imgBg->object()->activeSelf());
  EXPECT_TRUE(count->textRemain->object()->activeSelf());
  EXPECT_EQ(count->textRemain->text(), "7");

  for (int n : { 0, -3 }) {
    // Shows the badge again before each case, so the hidden state must come from the call with n
    // and cannot be left over from the case before.
    count->onBuild(7);
    count->onBuild(n);
    EXPECT_FALSE(count->imgBg->object()->activeSelf()) << n;
    EXPECT_FALSE(count->textRemain->object()->activeSelf()) << n;
  }
  engine::Engine::reset();
}

}  // namespace
