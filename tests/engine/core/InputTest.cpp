/*
 * Drives Input by injecting key, pointer, touch and application events and checking what its
 * queries report afterwards. Injected events are queued, and beginFrame() moves them into the
 * state the queries read, so the tests alternate between injecting, calling beginFrame() and
 * asserting. When several changes to one key, pointer or finger are queued together, later ones
 * may be left for following frames. The tests use local Input objects; what they share is the
 * Console's line list and the instance behind Input::current().
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"

using namespace engine;

namespace {

// What one key read in one frame: went down, held, went up.
struct Edges {
  bool down;
  bool held;
  bool up;
  bool operator==(const Edges&) const = default;
};

Edges keyEdges(const Input& in, Key k) {
  return { in.keyWentDown(k), in.keyHeld(k), in.keyWentUp(k) };
}

Edges pointerEdges(const Input& in) {
  return { in.pointerWentDown(), in.pointerHeld(), in.pointerWentUp() };
}

// Gives failure messages a compact form: the frame of a press, { true, true, false }, prints as
// "DH-", and the frame of a release as "--U".
std::string show(const Edges& e) {
  return std::string(e.down ? "D" : "-") + (e.held ? "H" : "-") + (e.up ? "U" : "-");
}

}  // namespace

TEST(InputTest, KeyEdgesLastOneFrameAndInjectionWaitsForBeginFrame) {
  Input in;
  in.press(Key::A);
  EXPECT_FALSE(in.keyHeld(Key::A));  // queued, not yet seen

  const std::vector<Edges> expected = {
    { true, true, false },   // frame of the press
    { false, true, false },  // still held
    { false, false, true },  // frame of the release
    { false, false, false },
  };
  for (std::size_t f = 0; f < expected.size(); ++f) {
    // Queued just before the third beginFrame(), so the release edge is due in frame 2.
    if (f == 2) in.release(Key::A);
    in.beginFrame();
    EXPECT_EQ(keyEdges(in, Key::A), expected[f])
        << "frame " << f << ": " << show(keyEdges(in, Key::A));
    EXPECT_FALSE(in.keyHeld(Key::B));
  }
}

// Each key changes at most once a frame; later events wait their turn.
TEST(InputTest, ChangesQueuedBetweenFramesAreSpreadOverFrames) {
  struct Case {
    const char* name;
    std::vector<bool> presses;  // true = press, false = release, in order
    // Expected reading after each beginFrame(). The number of entries also sets how many frames
    // the case runs.
    std::vector<Edges> frames;
  };
  // "tap and press" needs three frames for its three events, and a fourth to show that the down
  // edge ends while the key stays held. In "repeated press" the second press finds the key already
  // down, so it adds no second edge.
  const Case cases[] = {
    { "tap",
      { true, false },
      { { true, true, false }, { false, false, true }, { false, false, false } } },
    { "tap and press",
      { true, false, true },
      { { true, true, false },
        { false, false, true },
        { true, true, false },
        { false, true, false } } },
    { "repeated press", { true, true }, { { true, true, false }, { false, true, false } } },
    { "release of an idle key", { false }, { { false, false, false } } },
  };
  for (const auto& c : cases) {
    Input in;
    // The whole sequence is queued before the first beginFrame(), so any spreading over frames is
    // done by Input.
    for (bool p : c.presses) p ? in.press(Key::Space) : in.release(Key::Space);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      in.beginFrame();
      EXPECT_EQ(keyEdges(in, Key::Space), c.frames[f])
          << c.name << ", frame " << f << ": " << show(keyEdges(in, Key::Space));
    }
  }
}

TEST(InputTest, DifferentKeysChangeInTheSameFrame) {
  Input in;
  in.press(Key::Return);
  in.press(Key::KeypadEnter);
  in.press(Key::Escape);
  in.release(Key::Escape);
  in.beginFrame();
  EXPECT_TRUE(in.keyWentDown(Key::Return));
  EXPECT_TRUE(in.keyWentDown(Key::KeypadEnter));
  EXPECT_TRUE(in.keyWentDown(Key::Escape));
  // A waiting key holds back only its own later events.
  in.press(Key::Digit9);
  in.beginFrame();
  EXPECT_TRUE(in.keyWentUp(Key::Escape));
  EXPECT_TRUE(in.keyWentDown(Key::Digit9));
  // Return was never released, so it stays held although its down edge lasted one frame.
  EXPECT_TRUE(in.keyHeld(Key::Return));
  EXPECT_FALSE(in.keyWentDown(Key::Return));
}

TEST(InputTest, PointerEdgesPositionAndFire1) {
  Input in;
  in.pointerDown(10, 20);
  in.beginFrame();
  EXPECT_EQ(pointerEdges(in), (Edges { true, true, false }));
  EXPECT_EQ(in.pointerPosition(), (Vec2 { 10, 20 }));
  EXPECT_TRUE(in.buttonWentDown("Fire1"));
  EXPECT_TRUE(in.buttonHeld("Fire1"));

  // Both moves land in one frame. The delta runs from the previous frame's position to the last
  // move: 30 - 10 = 20 and 25 - 20 = 5.
  in.pointerMove(15, 18);
  in.pointerMove(30, 25);
  in.beginFrame();
  EXPECT_EQ(pointerEdges(in), (Edges { false, true, false }));
  EXPECT_EQ(in.pointerDelta(), (Vec2 { 20, 5 }));
  EXPECT_FALSE(in.buttonWentDown("Fire1"));

  // Without coordinates the release keeps the last position, hence a zero delta.
  in.pointerUp();
  in.beginFrame();
  EXPECT_EQ(pointerEdges(in), (Edges { false, false, true }));
  EXPECT_TRUE(in.buttonWentUp("Fire1"));
  EXPECT_EQ(in.pointerPosition(), (Vec2 { 30, 25 }));
  EXPECT_EQ(in.pointerDelta(), (Vec2 { 0, 0 }));
}

// A drag injected in one go: the press in one frame at its own position,
// the move and the release in the next.
TEST(InputTest, PressAndDragBetweenFramesSpanTwoFrames) {
  Input in;
  in.pointerDown(5, 5);
  in.pointerMove(8, 9);
  in.pointerUp(8, 9);
  in.press(Key::W);

  in.beginFrame();
  EXPECT_EQ(pointerEdges(in), (Edges { true, true, false }));
  EXPECT_EQ(in.pointerPosition(), (Vec2 { 5, 5 }));
  EXPECT_TRUE(in.keyWentDown(Key::W));  // keys do not wait for the pointer

  in.beginFrame();
  EXPECT_EQ(pointerEdges(in), (Edges { false, false, true }));
  EXPECT_EQ(in.pointerPosition(), (Vec2 { 8, 9 }));
}

TEST(InputTest, UnknownButtonReadsFalseAndWarnsOnce) {
  // Console lines outlive a single Input, so earlier ones are cleared before counting.
  Console::clear();
  Input in;
  // With the pointer held, an unknown name that fell back to the pointer would read true and fail
  // the test.
  in.pointerDown(1, 1);
  in.beginFrame();
  EXPECT_FALSE(in.buttonHeld("Jump"));
  EXPECT_FALSE(in.buttonWentDown("Jump"));
  int warnings = 0;
  for (const auto& line : Console::lines()) {
    // Matching just the quoted name leaves the rest of the message free to change.
    if (line.text.find("\"Jump\"") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);
}

TEST(InputTest, TouchesReportPhasesAndMovementSincePreviousFrame) {
  Input in;
  in.touchBegin(1, 100, 100);
  in.touchBegin(2, 200, 100);
  in.beginFrame();
  // A fatal assertion, because the lines below index touches 0 and 1.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(1).id, 2);

  // The moves combine into one delta against the previous frame: 220 - 200 = 20 and 95 - 100 = -5.
  in.touchMove(2, 210, 90);
  in.touchMove(2, 220, 95);
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).delta, (Vec2 { 0, 0 }));
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(1).position, (Vec2 { 220, 95 }));
  EXPECT_EQ(in.touch(1).delta, (Vec2 { 20, -5 }));

  in.touchEnd(1);
  in.touchMove(7, 0, 0);  // never began: dropped
  in.beginFrame();
  // An ended touch is still listed for the frame in which it reports Ended.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).delta, (Vec2 { 0, 0 }));

  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  // Finger 2 has moved from index 1 to index 0. Indexes shift when a touch leaves, so a finger
  // must be followed by its id.
  EXPECT_EQ(in.touch(0).id, 2);
}

TEST(InputTest, SwipeOfOneFingerSpansFramesWithoutHoldingBackOthers) {
  Input in;
  in.touchBegin(1, 10, 10);
  in.touchMove(1, 40, 10);
  in.touchEnd(1);
  // Queued behind finger 1's waiting move and end, yet it begins in the first frame because the
  // waiting is per finger.
  in.touchBegin(2, 50, 50);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, (Vec2 { 10, 10 }));
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  in.beginFrame();
  // Move and end share this frame: the phase is Ended, while the delta still carries the move, 40
  // - 10 = 30.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).delta, (Vec2 { 30, 0 }));
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(InputTest, TouchesBeyondCapacityAreDropped) {
  Input in;
  for (int id = 0; id < Input::kMaxTouches + 3; ++id) in.touchBegin(id, 0, 0);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), Input::kMaxTouches);
  // Ids start at 0 and the earliest touches keep their places, so the last one held is kMaxTouches
  // - 1 and the three after it are lost.
  EXPECT_EQ(in.touches().back().id, Input::kMaxTouches - 1);
}

TEST(InputTest, FocusAndPauseEventsAreDeliveredInOrderForOneFrame) {
  Input in;
  EXPECT_TRUE(in.hasFocus());
  // Focus and pause each change and change back. Unlike key changes, all four events arrive in a
  // single frame, and the final state equals the initial one.
  in.setFocus(false);
  in.setPaused(true);
  in.setPaused(false);
  in.setFocus(true);
  EXPECT_TRUE(in.appEvents().empty());
  in.beginFrame();
  const std::vector<AppEvent> got(in.appEvents().begin(), in.appEvents().end());
  EXPECT_EQ(got, (std::vector<AppEvent> { AppEvent::FocusLost, AppEvent::Paused, AppEvent::Resumed,
                                          AppEvent::FocusGained }));
  EXPECT_TRUE(in.hasFocus());
  EXPECT_FALSE(in.isPaused());
  in.beginFrame();
  EXPECT_TRUE(in.appEvents().empty());
}

TEST(InputTest, CurrentIsReplaceableAndResetForgetsEverything) {
  Input& builtIn = Input::current();
  Input mine;
  Input::setCurrent(&mine);
  EXPECT_EQ(&Input::current(), &mine);
  // Input::current() refers to the local object itself, so the built-in one must be restored
  // before mine goes out of scope.
  Input::setCurrent(nullptr);
  EXPECT_EQ(&Input::current(), &builtIn);

  Input in;
  in.press(Key::G);
  in.pointerDown(3, 4);
  in.beginFrame();
  // The release and the pause are still queued when reset() runs, so the test covers pending
  // events as well as state already applied. The held key vanishes without an up edge.
  in.release(Key::G);
  in.setPaused(true);
  in.reset();
  in.beginFrame();
  EXPECT_FALSE(in.keyHeld(Key::G));
  EXPECT_FALSE(in.keyWentUp(Key::G));
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.isPaused());
  EXPECT_TRUE(in.appEvents().empty());
}

TEST(InputTest, KeyNamesRoundTrip) {
  // Walks every value below Key::Count, so a key added without a name, or with one that does not
  // map back, fails here.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const auto key = static_cast<Key>(i);
    ASSERT_FALSE(toString(key).empty()) << i;
    EXPECT_EQ(keyFromName(toString(key)), key) << toString(key);
  }
  EXPECT_EQ(toString(Key::KeypadEnter), "KeypadEnter");
  EXPECT_EQ(keyFromName("Digit7"), Key::Digit7);
  EXPECT_FALSE(keyFromName("Hyper").has_value());
}
