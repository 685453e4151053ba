/*
 * Drives coroutine routines through simulated frames and checks when they run, wait, stop and
 * fail. A test starts routines on a component, advances the engine with step(), then looks at
 * counters the routines raise through pointers, at the notes collected by take(), or at the
 * handle's running(). A started routine runs at once up to its first wait, so a counter can read 1
 * before a frame has passed; many expected numbers rest on that. Counters and vectors are locals
 * of the test and must outlive the routines that use them.
 */
#include <cmath>
#include <stdexcept>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/SlabPool.h"

using namespace engine;
using namespace coretest;

namespace {

class RoutineTest : public CoreTest {
protected:
  // A bare host: routines need a component on an active object.
  Component* host(const char* name = "host") {
    return Object::create(name)->addComponent<Component>();
  }
};

// Records the time before it waits, so the first entry is the moment of the start.
Routine beats(double period, std::vector<double>* at) {
  while (true) {
    at->push_back(Engine::get().time());
    co_await wait::seconds(period);
  }
}

Routine countFrames(int* n) {
  while (true) {
    ++*n;
    co_await wait::nextFrame();
  }
}

// Takes the label by value: the coroutine keeps its own copy, whereas a reference to the caller's
// temporary would dangle after the first wait.
Routine tagged(std::string label, int times) {
  for (int i = 0; i < times; ++i) {
    note(label);
    co_await wait::nextFrame();
  }
}

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStart) {
  int n = 0;
  RoutineHandle r = host()->startRoutine(countFrames(&n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(r.running());
  step(0.1f, 3);
  EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, FramesAreSlabPoolSlotsReusedByTheNextRoutine) {
  if (!detail::SlabPool::pooled()) GTEST_SKIP() << "the sanitizer build uses the heap";
  Component* h = host();
  int n = 0;
  const std::ptrdiff_t idle = detail::SlabPool::bytesInUse();
  RoutineHandle first = h->startRoutine(countFrames(&n));
  const std::ptrdiff_t running = detail::SlabPool::bytesInUse();
  EXPECT_GT(running, idle) << "the suspended frame holds a slot";
  first.stop();
  EXPECT_EQ(detail::SlabPool::bytesInUse(), idle) << "a stopped routine gives its slot back";
  step(0.1f, 1);
  const std::size_t reserved = detail::SlabPool::bytesReserved();
  // Each stop frees the slot before the next start, so a hundred routines must not make the pool
  // reserve more memory.
  for (int i = 0; i < 100; ++i) h->startRoutine(countFrames(&n)).stop();
  EXPECT_EQ(detail::SlabPool::bytesReserved(), reserved) << "one slot served them all";
}

TEST_F(RoutineTest, TimedWaitsLoseTheLeftoverAndDrift) {
  std::vector<double> at;
  host()->startRoutine(beats(1.0, &at));
  step(0.3f, 12);
  ASSERT_EQ(at.size(), 4u);
  // A wait ends on the first frame at or past its time, and the next one counts from that frame.
  // With frames of 0.3, one second takes four frames: 1.2, then 2.4, then 3.6. Counting from the
  // ideal beat would give 1.2, 2.1, 3.0 instead.
  const double expected[] = { 0.0, 1.2, 2.4, 3.6 };
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i], expected[i], 1e-5) << "beat " << i;
}

TEST_F(RoutineTest, WaitOfWholeSecondsNotSlippedByRounding) {
  std::vector<double> at;
  host()->startRoutine(beats(1.0, &at));
  // 0.1 has no exact binary form, so ten steps need not add up to exactly 1; the second beat must
  // still come on the tenth frame, not the eleventh.
  step(0.1f, 10);
  ASSERT_EQ(at.size(), 2u) << "ten steps of 0.1 make a second";
}

TEST_F(RoutineTest, TimedWaitsWakeOnTimeInStartOrderAfterTheSlotsCloseUp) {
  // Forty routines beat every 1 to 4 frames of 0.1 s; every other one is
  // stopped, which empties half the slots, so the list closes up and the
  // routines left move to other slots with their waits.
  Component* h = host();
  // Sized up front because the routines keep pointers to the elements; growing the vector later
  // could move them.
  std::vector<std::vector<std::int64_t>> beatsAt(40);
  std::vector<RoutineHandle> handles;
  // The lambda captures nothing: what the coroutine needs comes as parameters, which are copied
  // into its frame and so do not depend on the lambda object's lifetime.
  auto beat = [](int frames, std::vector<std::int64_t>* at) -> Routine {
    while (true) {
      at->push_back(Time::frameCount());
      co_await wait::seconds(0.1 * frames);
    }
  };
  for (int i = 0; i < 40; ++i) handles.push_back(h->startRoutine(beat(1 + i % 4, &beatsAt[i])));
  step(0.1f, 1);
  for (int i = 1; i < 40; i += 2) handles[static_cast<std::size_t>(i)].stop();
  step(0.1f, 12);
  for (int i = 0; i < 40; i += 2) {
    const int period = 1 + i % 4;
    std::vector<std::int64_t> expected;
    // 1 + 12 steps end at frame 13. The routines left have even numbers, hence periods of 1 or 3;
    // period 3 gives 0, 3, 6, 9, 12.
    for (int f = 0; f <= 13; f += period) expected.push_back(f);
    EXPECT_EQ(beatsAt[static_cast<std::size_t>(i)], expected) << "routine " << i;
  }
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly) {
  Component* h = host();
  int scaled = 0, unscaled = 0, real = 0;
  auto wake = [](double t, int* n, int kind) -> Routine {
    co_await (kind == 0   ? wait::seconds(t)
              : kind == 1 ? wait::unscaledSeconds(t)
                          : wait::realSeconds(t));
    ++*n;
  };
  h->startRoutine(wake(0.5, &scaled, 0));
  h->startRoutine(wake(0.5, &unscaled, 1));
  h->startRoutine(wake(0.5, &real, 2));
  // Set after the starts, so waits already under way are affected. Ten frames of 0.1 outlast the
  // 0.5 s of the two waits that ignore the scale.
  eng().setTimeScale(0);
  step(0.1f, 10);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(real, 1);
  EXPECT_DOUBLE_EQ(eng().time(), 0.0);
  EXPECT_NEAR(eng().unscaledTime(), 1.0, 1e-6);
  eng().setTimeScale(2);
  step(0.1f, 3);
  EXPECT_EQ(scaled, 1) << "0.6 s of scaled time after three frames at double speed";
}

TEST_F(RoutineTest, TimeScaleSetDuringAFrameAppliesFromTheNext) {
  auto* r = Object::create("o")->addComponent<Recorder>("r");
  std::vector<float> deltas;
  r->onUpdate = [&](Recorder&) {
    deltas.push_back(Time::deltaTime());
    // The frame that makes this call has its delta already, so the first entry is 0.1 and the
    // second is 0.
    Time::setTimeScale(0);
  };
  step(0.1f, 2);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_FLOAT_EQ(deltas[0], 0.1f);
  EXPECT_FLOAT_EQ(deltas[1], 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(RoutineTest, StopsWhenObjectDeactivatedButNotWhenComponentDisabled) {
  Object* o = Object::create("o");
  Component* h = o->addComponent<Component>();
  int n = 0;
  RoutineHandle r = h->startRoutine(countFrames(&n));
  h->setEnabled(false);
  step();
  EXPECT_EQ(n, 2) << "a disabled component's routines go on";
  o->setActive(false);
  EXPECT_FALSE(r.running());
  // Switching the object on again does not revive the routine: n keeps the 2 it got from the start
  // and one frame.
  o->setActive(true);
  step(0.1f, 3);
  EXPECT_EQ(n, 2) << "a stopped routine never resumes";

  RoutineHandle second = h->startRoutine(countFrames(&n));
  destroy(o);
  step();
  EXPECT_FALSE(second.running());
}

TEST_F(RoutineTest, StopByHandleNameAndAll) {
  Component* h = host();
  int a = 0, b = 0, c = 0, d = 0;
  RoutineHandle ra = h->startRoutine(countFrames(&a));
  h->startRoutine("fade", countFrames(&b));
  // Two routines may share a name: both run, and stopping by that name ends both.
  h->startRoutine("fade", countFrames(&c));
  h->startRoutine("other", countFrames(&d));
  EXPECT_TRUE(h->isRoutineRunning("fade"));
  ra.stop();
  h->stopRoutine("fade");
  EXPECT_FALSE(h->isRoutineRunning("fade"));
  step();
  EXPECT_EQ((std::vector<int> { a, b, c, d }), (std::vector<int> { 1, 1, 1, 2 }));
  h->stopAllRoutines();
  step();
  EXPECT_EQ(d, 2);
  ra.stop();  // already stopped: harmless
}

TEST_F(RoutineTest, SeveralResumeInStartOrder) {
  Component* h = host();
  h->startRoutine(tagged("a", 3));
  h->startRoutine(tagged("b", 3));
  Object::create("other")->addComponent<Component>()->startRoutine(tagged("c", 3));
  // Drops the notes made during the starts, leaving only the order of resumption.
  take();
  step();
  EXPECT_EQ(take(), (Events { "a", "b", "c" }));
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
  Object* o = Object::create("o");
  Component* h = o->addComponent<Component>();
  o->setActive(false);
  int n = 0;
  RoutineHandle r = h->startRoutine(countFrames(&n));
  EXPECT_FALSE(r.running());
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(Console::contains("not active"));
}

TEST_F(RoutineTest, ConditionOperationAndRoutineWaits) {
  Component* h = host();
  bool flag = true;
  auto op = std::make_shared<ManualOperation>();
  auto untilFlag = [](bool* f) -> Routine {
    co_await wait::until([f] { return *f; });
    note("until");
  };
  auto onOp = [](std::shared_ptr<ManualOperation> o) -> Routine {
    co_await o;
    note("op");
  };
  auto outer = [](Component* self, Routine (*make)(int)) -> Routine {
    // Waiting on a handle lasts until that routine ends. make(2) waits two frames, so the first
    // step below yields no note and the second finishes inner and outer together.
    co_await self->startRoutine(make(2));
    note("outer");
  };
  h->startRoutine(untilFlag(&flag));
  EXPECT_EQ(take(), (Events { "until" })) << "a condition already true does not wait";

  flag = false;
  h->startRoutine(untilFlag(&flag));
  h->startRoutine(onOp(op));
  h->startRoutine(outer(
      h, +[](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await wait::nextFrame();
        note("inner");
      }));
  step();
  EXPECT_TRUE(take().empty());
  flag = true;
  op->complete();
  step();
  EXPECT_EQ(take(), (Events { "until", "op", "inner", "outer" }))
      << "the outer routine goes on in the frame its inner one ends";
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  auto* r = Object::create("o")->addComponent<Recorder>("r");
  eng().setFixedDeltaTime(0.02f);
  auto fixed = [](int* n) -> Routine {
    while (true) {
      // Waits before counting, unlike countFrames, so the start itself adds nothing.
      co_await wait::fixedStep();
      ++*n;
    }
  };
  int steps = 0;
  r->startRoutine(fixed(&steps));
  r->onStart = [](Recorder& self) {
    // Started in the first frame's start phase, so its wait is met after lateUpdate of that same
    // frame. The lambda is a temporary, which the coroutine can outlive because nothing is
    // captured.
    self.startRoutine([]() -> Routine {
      co_await wait::endOfFrame();
      note("end");
    }());
  };
  step(0.05f);
  EXPECT_EQ(take(),
            (Events { "r.awake", "r.onEnable", "r.start", "r.update", "r.lateUpdate", "end" }));
  // 0.05 holds two steps of 0.02 and carries 0.01 over to the next frame.
  EXPECT_EQ(steps, 2);
  step(0.05f);
  EXPECT_EQ(steps, 5) << "0.10 s holds five steps of 0.02";

  // Waiters stopped while they wait leave the others' waits as they were,
  // and a later waiter of either kind is still resumed.
  auto frameEnds = [](int* n) -> Routine {
    while (true) {
      co_await wait::endOfFrame();
      ++*n;
    }
  };
  int ends = 0;
  int stoppedEnds = 0;
  int stoppedSteps = 0;
  // a waits ahead of the end-of-frame routine that goes on, b behind the fixed-step one. Both get
  // one turn before they are stopped; the others get three frames in all, which makes ends 3 and
  // steps 5 + 3 = 8.
  RoutineHandle a = r->startRoutine(frameEnds(&stoppedEnds));
  RoutineHandle b = r->startRoutine(fixed(&stoppedSteps));
  r->startRoutine(frameEnds(&ends));
  step(0.02f);
  a.stop();
  b.stop();
  step(0.02f, 2);
  EXPECT_EQ(stoppedEnds, 1);
  EXPECT_EQ(stoppedSteps, 1);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(steps, 8);
  // With no routine left waiting, one frame passes without a change; the two started afterwards
  // add one each, giving 4 and 9.
  r->stopAllRoutines();
  step(0.02f);
  RoutineHandle late = r->startRoutine(frameEnds(&ends));
  r->startRoutine(fixed(&steps));
  step(0.02f);
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(steps, 9);
  EXPECT_TRUE(late.running());
}

TEST_F(RoutineTest, FailureEndsTheRoutineAndIsReported) {
  std::string reported;
  eng().onUnhandledException = [&](const std::string& m) { reported = m; };
  Component* h = host();
  auto failing = []() -> Routine {
    co_await wait::nextFrame();
    throw std::runtime_error("routine broke");
  };
  int n = 0;
  RoutineHandle bad = h->startRoutine("bad", failing());
  h->startRoutine(countFrames(&n));
  step(0.1f, 2);
  EXPECT_FALSE(bad.running());
  EXPECT_NE(reported.find("routine broke"), std::string::npos);
  EXPECT_NE(reported.find("bad"), std::string::npos);
  // One for the start and one for each of two frames: the failure did not disturb the other
  // routine.
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, RoutineThatSwitchesItsObjectOffStopsAtOnce) {
  Object* o = Object::create("o");
  Component* h = o->addComponent<Component>();
  auto selfStop = [](Object* obj) -> Routine {
    co_await wait::nextFrame();
    // The routine is running while its object goes off, so its body continues to the next wait and
    // ends there.
    obj->setActive(false);
    note("after switch-off");
    co_await wait::nextFrame();
    note("never");
  };
  RoutineHandle r = h->startRoutine(selfStop(o));
  step(0.1f, 3);
  EXPECT_EQ(take(), (Events { "after switch-off" }));
  EXPECT_FALSE(r.running());
}

TEST_F(RoutineTest, SwitchingItsObjectOffStopsEveryRoutineOfItsObjectAndNoOther) {
  // One routine of a component switches the object off while a second of
  // the same component and one of another object wait.
  Object* o = Object::create("o");
  Component* h = o->addComponent<Component>();
  Object* other = Object::create("other");
  Component* k = other->addComponent<Component>();
  auto selfStop = [](Object* obj) -> Routine {
    co_await wait::nextFrame();
    obj->setActive(false);
    co_await wait::nextFrame();
    note("never");
  };
  int n = 0;
  int m = 0;
  RoutineHandle stopper = h->startRoutine(selfStop(o));
  RoutineHandle sibling = h->startRoutine(countFrames(&n));
  RoutineHandle elsewhere = k->startRoutine(countFrames(&m));
  step(0.1f, 3);
  EXPECT_FALSE(stopper.running());
  EXPECT_FALSE(sibling.running());
  EXPECT_TRUE(elsewhere.running());
  EXPECT_EQ(n, 1) << "stopped before its turn in the frame of the switch-off";
  EXPECT_EQ(m, 4);
  EXPECT_TRUE(take().empty());

  // A routine started inside another's body switching the outer one's
  // object off stops the outer one, not itself.
  Object* outer = Object::create("outer");
  Component* oh = outer->addComponent<Component>();
  Component* ih = other->addComponent<Component>();
  RoutineHandle inner;
  auto switchOff = [](Object* obj) -> Routine {
    obj->setActive(false);
    note("inner on");
    co_await wait::nextFrame();
    note("inner next");
  };
  // Captures by reference, so this lambda and the locals it uses must live until the last step.
  auto starter = [&]() -> Routine {
    co_await wait::nextFrame();
    // switchOff runs to its first wait inside this call and switches off the object whose routine
    // is making the call. The caller's body still goes on to its own next wait, hence the order
    // "inner on", "outer after".
    inner = ih->startRoutine(switchOff(outer));
    note("outer after");
    co_await wait::nextFrame();
    note("never");
  };
  RoutineHandle started = oh->startRoutine(starter());
  step(0.1f, 3);
  EXPECT_FALSE(started.running());
  EXPECT_EQ(take(), (Events { "inner on", "outer after", "inner next" }));
}

TEST_F(RoutineTest, CallLaterRunsOnceAndCanBeCancelled) {
  Component* h = host();
  int calls = 0;
  h->callLater("later", 0.3, [&] { ++calls; });
  h->callLater("cancelled", 0.3, [&] { calls += 100; });
  h->stopRoutine("cancelled");
  // Two frames reach 0.2 s, short of 0.3; five more reach 0.7, enough for a second call if it
  // repeated. The cancelled one would add 100.
  step(0.1f, 2);
  EXPECT_EQ(calls, 0);
  step(0.1f, 5);
  EXPECT_EQ(calls, 1);
}

}  // namespace
