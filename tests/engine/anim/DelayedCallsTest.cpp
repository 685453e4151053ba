/*
 * Exercises calls that are tied to a component, kept under a name and run after a delay. The tests
 * schedule calls on one lazily made receiver, step the clock, and compare what was heard, in
 * order, with what should have been due. Calls are made either by method name alone or with a
 * function to run instead.
 */
#include "AnimTestSupport.h"
#include "engine/anim/DelayedCalls.h"

using namespace engine;
using namespace animtest;

namespace {

class DelayedCallsTest : public AnimTest {
protected:
  // Makes the receiver on first use and hands back the same one afterwards, so a test must clear
  // m_receiver once it destroys the object.
  Receiver* receiver() {
    if (!m_receiver) m_receiver = Object::create("popup")->addComponent<Receiver>();
    return m_receiver;
  }
  Receiver* m_receiver { nullptr };
};

using Heard = std::vector<std::string>;

TEST_F(DelayedCallsTest, AMethodByNameRunsAfterItsDelayOfScaledTime) {
  DelayedCalls::invoke(*receiver(), "ping", 1.0);
  step(0.25f, 2);
  setTimeScale(0);
  // Half a second has been counted so far. This paused second would make the call due if it were
  // not scaled to nothing.
  step(0.25f, 4);
  EXPECT_TRUE(receiver()->heard.empty());
  EXPECT_TRUE(DelayedCalls::isPending(*receiver(), "ping"));
  setTimeScale(1);
  step(0.25f);
  EXPECT_TRUE(receiver()->heard.empty());
  step(0.25f);
  EXPECT_EQ(receiver()->heard, (Heard { "ping" }));
  EXPECT_FALSE(DelayedCalls::isPending(*receiver()));
  step(0.25f, 4);
  EXPECT_EQ(receiver()->heard.size(), 1u);
}

TEST_F(DelayedCallsTest, DueCallsRunInTheOrderTheyWereMadeAndZeroWaitsAFrame) {
  Heard order;
  DelayedCalls::invoke(*receiver(), "b", 0.5, [&] { order.push_back("b"); });
  DelayedCalls::invoke(*receiver(), "a", 0.2, [&] { order.push_back("a"); });
  DelayedCalls::invoke(*receiver(), "now", 0, [&] { order.push_back("now"); });
  EXPECT_TRUE(order.empty());
  step(0.1f);
  EXPECT_EQ(order, (Heard { "now" }));
  // The clock goes from 0.1 to 0.6, so both calls fall due in one step. "b" runs first because it
  // was made first, though "a" was due earlier.
  step(0.5f);
  EXPECT_EQ(order, (Heard { "now", "b", "a" }));
}

TEST_F(DelayedCallsTest, CancelDropsCallsByNameOrAll) {
  Receiver* r = receiver();
  DelayedCalls::invoke(*r, "ping", 0.5);
  DelayedCalls::invoke(*r, "ping", 0.7);
  DelayedCalls::invoke(*r, "say", 0.5, [r] { r->say("kept"); });
  EXPECT_EQ(DelayedCalls::cancel(*r, "ping"), 2);
  EXPECT_EQ(DelayedCalls::cancel(*r, "ping"), 0);
  step(1);
  EXPECT_EQ(r->heard, (Heard { "say:kept" }));

  DelayedCalls::invoke(*r, "ping", 0.5);
  DelayedCalls::invoke(*r, "other", 0.5, [r] { r->ping(); });
  EXPECT_EQ(DelayedCalls::cancelAll(*r), 2);
  step(1);
  EXPECT_EQ(r->heard.size(), 1u);
}

TEST_F(DelayedCallsTest, CallsRunWhileTheObjectIsInactiveAndDieWithTheComponent) {
  Receiver* r = receiver();
  DelayedCalls::invoke(*r, "ping", 0.5);
  r->object()->setActive(false);
  step(0.5f);
  EXPECT_EQ(r->heard, (Heard { "ping" }));

  int calls = 0;
  DelayedCalls::invoke(*r, "count", 0.5, [&] { ++calls; });
  destroy(r->object());
  m_receiver = nullptr;
  step(0.5f, 2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(DelayedCalls::pendingCount(), 0);
}

TEST_F(DelayedCallsTest, ACallCanScheduleTheNextStepOfAChain) {
  Receiver* r = receiver();
  DelayedCalls::invoke(*r, "first", 0.5, [r] {
    r->say("first");
    // The new delay counts from this moment, so "ping" runs at 1.0 and not in the step that is
    // running now.
    DelayedCalls::invoke(*r, "ping", 0.5);
  });
  step(0.5f);
  EXPECT_EQ(r->heard, (Heard { "say:first" }));
  step(0.5f);
  EXPECT_EQ(r->heard, (Heard { "say:first", "ping" }));
}

}  // namespace
