/*
 * Runs whole frames through Engine::step() and checks what a frame does and in which order: posted
 * work, systems by phase, component hooks, routines and destruction. These write names to the
 * shared event list, which take() hands over for comparison as a whole. The dt is passed in by
 * hand, so no test waits on real time. The fixture keeps the ids of added systems and takes them
 * out again at the end.
 */
#include <stdexcept>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

using namespace engine;
using namespace coretest;

namespace {

class FrameLoopTest : public CoreTest {
protected:
  void TearDown() override {
    // Taken out before the base class resets the engine, so the ids go back to the engine that
    // gave them.
    for (SystemId id : systems) eng().removeSystem(id);
    CoreTest::TearDown();
  }
  void system(Phase phase, const std::string& name, int order = 0) {
    // The name is captured by value, since the callback outlives this call. Within a phase a lower
    // order runs first.
    systems.push_back(eng().addSystem(
        phase, name, [name] { note(name); }, order));
  }
  std::vector<SystemId> systems;
};

class Phased : public Recorder {
public:
  using Recorder::Recorder;
  void fixedUpdate() override { note(label + ".fixedUpdate"); }
};

TEST_F(FrameLoopTest, OneFrameRunsThePhasesInOrder) {
  // The systems are added in a mixed order, so the expected list has to come from the phases and,
  // for poll-first, from its order of -1.
  system(Phase::EndOfFrame, "endOfFrame");
  system(Phase::Layout, "layout");
  system(Phase::Animation, "animation");
  system(Phase::Interface, "interface");
  system(Phase::FixedStep, "fixed");
  system(Phase::Input, "input");
  system(Phase::Poll, "poll");
  system(Phase::Poll, "poll-first", -1);
  // Equal to the dt below, which gives one fixed step per frame.
  eng().setFixedDeltaTime(0.1f);
  auto* c = Object::create("c")->addComponent<Phased>("c");
  // The lambda captures nothing: the closure dies at the end of this statement while the routine
  // runs on, so a capture would dangle.
  c->startRoutine([]() -> Routine {
    while (true) {
      co_await wait::nextFrame();
      note("routine");
      co_await wait::endOfFrame();
      note("routine.end");
    }
  }());
  auto* doomed = Object::create("d")->addComponent<Recorder>("d");
  // d has already started when c's first update destroys it. It gets no update or lateUpdate, and
  // its last hooks run at the very end of the frame.
  c->onUpdate = [doomed](Recorder&) { destroy(doomed->object()); };
  eng().post([] { note("posted"); });
  take();
  step(0.1f);
  // No fixedUpdate yet: a component steps only after its start.
  EXPECT_EQ(take(),
            (Events { "posted", "poll-first", "poll", "input", "fixed", "interface", "c.start",
                      "d.start", "c.update", "routine", "animation", "c.lateUpdate", "layout",
                      "routine.end", "endOfFrame", "d.onDisable", "d.onDestroy" }));
  // d is gone after the first frame, so the pointer captured here must not be used again.
  c->onUpdate = nullptr;
  step(0.1f);
  EXPECT_EQ(take(), (Events { "poll-first", "poll", "input", "c.fixedUpdate", "fixed", "interface",
                              "c.update", "routine", "animation", "c.lateUpdate", "layout",
                              "routine.end", "endOfFrame" }));
}

TEST_F(FrameLoopTest, ClocksAndFrameCount) {
  EXPECT_EQ(eng().frameCount(), 0);
  step(0.5f, 2);
  EXPECT_EQ(eng().frameCount(), 2);
  EXPECT_DOUBLE_EQ(eng().time(), 1.0);
  EXPECT_DOUBLE_EQ(eng().realTime(), 1.0);
  // Moves the real clock alone: after the next 0.5 s it reads 41.5 while time() is at 1.5.
  eng().setRealTime(41.0);
  step(0.5f);
  EXPECT_DOUBLE_EQ(eng().realTime(), 41.5);
  step(-1.0f);
  step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_DOUBLE_EQ(eng().time(), 1.5) << "a bad dt counts as 0";
  eng().setTimeScale(-3);
  EXPECT_FLOAT_EQ(eng().timeScale(), 0);
}

TEST_F(FrameLoopTest, FixedStepsPerFrameFollowScaledTimeWithACap) {
  auto* c = Object::create("c")->addComponent<Phased>("c");
  int steps = 0;
  systems.push_back(eng().addSystem(Phase::FixedStep, "count", [&] { ++steps; }));
  (void)c;
  eng().setFixedDeltaTime(0.02f);
  step(0.01f);
  EXPECT_EQ(steps, 0);
  step(0.01f);
  EXPECT_EQ(steps, 1);
  eng().setMaxFixedStepsPerFrame(3);
  // One second holds about 50 fixed steps of 0.02 s; three run, taking the count from 1 to 4.
  step(1.0f);
  EXPECT_EQ(steps, 4) << "steps beyond the cap are dropped";
  step(0.02f);
  EXPECT_EQ(steps, 5) << "and do not come back later";
  eng().setTimeScale(0);
  step(0.02f);
  step(0.02f);
  EXPECT_EQ(steps, 5) << "no fixed steps while paused";
}

TEST_F(FrameLoopTest, PostedWorkFromAnotherThreadRunsAtTheNextFrame) {
  std::atomic<bool> posted { false };
  int ran = 0;
  std::thread worker([&] {
    eng().post([&] { ++ran; });
    posted = true;
  });
  worker.join();
  ASSERT_TRUE(posted);
  EXPECT_EQ(ran, 0);
  step();
  EXPECT_EQ(ran, 1);
  step();
  EXPECT_EQ(ran, 1);
}

class FocusListener : public Component {
public:
  void onApplicationFocus(bool focused) override { note(focused ? "gained" : "lost"); }
  void onApplicationPause(bool paused) override { note(paused ? "paused" : "resumed"); }
};

TEST_F(FrameLoopTest, ApplicationEventsReachComponentsAndTheEngine) {
  Object::create("root")->addComponent<FocusListener>();
  Object* hidden = Object::create("hidden");
  hidden->addComponent<FocusListener>();
  // An inactive object hears nothing, which is why the list below holds a single lost.
  hidden->setActive(false);
  eng().onApplicationPause = [](bool paused) { note(paused ? "engine.paused" : "engine.resumed"); };
  step();
  Input::current().setFocus(false);
  Input::current().setPaused(true);
  step();
  Input::current().setPaused(false);
  Input::current().setFocus(true);
  step();
  EXPECT_EQ(take(),
            (Events { "lost", "paused", "engine.paused", "resumed", "engine.resumed", "gained" }));
}

TEST_F(FrameLoopTest, FailingSystemIsReportedAndOthersRun) {
  std::string reported;
  eng().onUnhandledException = [&](const std::string& m) { reported = m; };
  systems.push_back(
      eng().addSystem(Phase::Layout, "bad layout", [] { throw std::runtime_error("nope"); }));
  system(Phase::Layout, "after");
  step();
  EXPECT_EQ(take(), (Events { "after" }));
  EXPECT_NE(reported.find("bad layout"), std::string::npos);
  EXPECT_NE(reported.find("nope"), std::string::npos);
}

TEST_F(FrameLoopTest, SystemsAddedOrRemovedWhileRunningWaitForTheNextFrame) {
  SystemId second = 0;
  int frame = 0;
  systems.push_back(eng().addSystem(Phase::Animation, "first", [&] {
    note("first");
    // The new system is added during the phase it belongs to and runs from frame 2 on. In frame 3
    // it is removed before its turn comes. Its id stays out of the fixture's list, because the
    // test removes it itself.
    if (++frame == 1) second = eng().addSystem(Phase::Animation, "second", [] { note("second"); });
    if (frame == 3) eng().removeSystem(second);
  }));
  step();
  EXPECT_EQ(take(), (Events { "first" }));
  step();
  EXPECT_EQ(take(), (Events { "first", "second" }));
  step();
  EXPECT_EQ(take(), (Events { "first" })) << "removed while its phase runs: skipped at once";
  EXPECT_FALSE(eng().removeSystem(second));
}

}  // namespace
