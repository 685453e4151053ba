#include "engine/platform/NativeAlert.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(LocalNativeAlert, PressAnswersTheOldestOpenAlertOnceAndFailsWhenNoneIsOpen) {
  CompletionQueue queue;
  LocalNativeAlert alert(queue);
  std::vector<int> pressed;
  alert.show("error", "Could not resolve: UnavailableMissing", "OK", [&] { pressed.push_back(1); });
  alert.show("UnhandledException", "boom", "OK", [&] {
    pressed.push_back(2);
    alert.show("again", "from the handler", "OK");  // showing from a handler is safe
  });
  ASSERT_EQ(alert.shown().size(), 2u);
  EXPECT_EQ(alert.shown()[0].message, "Could not resolve: UnavailableMissing");
  EXPECT_EQ(alert.shown()[0].button, "OK");

  EXPECT_TRUE(alert.press());
  EXPECT_TRUE(alert.press());
  EXPECT_EQ(pressed, (std::vector<int> { 1, 2 }));
  EXPECT_EQ(alert.openCount(), 1u);
  EXPECT_TRUE(alert.press());  // the one without a callback
  EXPECT_FALSE(alert.press());
  EXPECT_EQ(pressed.size(), 2u);
}

TEST(LocalNativeAlert, AutoPressAnswersOnTheNextPoll) {
  CompletionQueue queue;
  LocalNativeAlert alert(queue, true);
  int pressed = 0;
  alert.show("t", "m", "OK", [&] { ++pressed; });
  EXPECT_EQ(pressed, 0);
  queue.poll();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(alert.openCount(), 0u);
}
