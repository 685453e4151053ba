#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"

using namespace engine;
using namespace animtest;

namespace {

constexpr const char* kController = R"({
  "defaultState": "idle",
  "parameters": { "arrowPlay": "trigger", "level": "bool", "count": "int" },
  "states": [
    { "name": "start", "duration": 0 },
    { "name": "idle", "duration": 1.0, "loop": true },
    { "name": "shoot", "duration": 0.5,
      "events": [ { "time": 0.25, "function": "showLevelUp", "arg": 2 },
                  { "time": 0.5, "function": "ping" } ] },
    { "name": "end", "duration": 0 },
    { "name": "up", "duration": 1.0, "speed": 2 }
  ],
  "transitions": [
    { "from": "idle", "to": "shoot", "conditions": [ { "parameter": "arrowPlay" } ] },
    { "from": "shoot", "to": "end", "exitTime": 1.0 },
    { "from": "any", "to": "up", "conditions": [ { "parameter": "level", "equals": true } ] },
    { "from": "up", "to": "idle", "conditions": [ { "parameter": "count", "greater": 3 } ] }
  ]
})";

class AnimatorTest : public AnimTest {
protected:
  void SetUp() override {
    AnimTest::SetUp();
    auto r = AnimatorController::decode("arrow", kController);
    ASSERT_TRUE(r.controller) << r.error;
    ASSERT_TRUE(r.warnings.empty()) << r.warnings.front();
    controller = r.controller;
    object = Object::create("arrow");
    receiver = object->addComponent<Receiver>();
    animator = object->addComponent<Animator>();
    animator->setController(controller);
  }

  std::shared_ptr<const AnimatorController> controller;
  Object* object { nullptr };
  Receiver* receiver { nullptr };
  Animator* animator { nullptr };
};

using Heard = std::vector<std::string>;

TEST_F(AnimatorTest, ATriggerLeadsOnAndExitTimeEndsTheState) {
  EXPECT_EQ(animator->currentStateName(), "idle");
  step(0.25f, 2);
  EXPECT_EQ(animator->currentStateName(), "idle");
  animator->setTrigger("arrowPlay");
  step(0.25f);
  EXPECT_EQ(animator->currentStateName(), "shoot");
  // The trigger is used up by the transition.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  step(0.25f);
  EXPECT_EQ(receiver->heard, (Heard { "showLevelUp:2.000000" }));
  step(0.25f);
  EXPECT_EQ(receiver->heard, (Heard { "showLevelUp:2.000000", "ping" }));
  EXPECT_TRUE(animator->isInState("end"));
  step(0.25f, 4);
  EXPECT_TRUE(animator->isInState("end"));
}

TEST_F(AnimatorTest, BoolAndNumberConditionsAndTransitionsFromAnyState) {
  animator->setBool("level", true);
  step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "up");
  // "up" does not lead to itself while the bool stays set.
  step(0.1f, 3);
  EXPECT_EQ(animator->currentStateName(), "up");
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-5f);
  animator->setBool("level", false);
  animator->setInteger("count", 3);
  step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "up");
  animator->setInteger("count", 4);
  step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_EQ(animator->getInteger("count"), 4);
}

TEST_F(AnimatorTest, PlayEntersAStateAtAShareOfItsLengthAndSpeedScalesTime) {
  animator->play("shoot", 0.5f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  animator->setSpeed(0.5f);
  step(0.25f);
  // Events before the starting point stay behind it.
  EXPECT_TRUE(receiver->heard.empty());
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
  step(0.25f);
  EXPECT_EQ(receiver->heard, (Heard { "ping" }));
  EXPECT_EQ(animator->currentStateName(), "end");

  Console::clear();
  animator->play("fly");
  EXPECT_EQ(animator->currentStateName(), "end");
  EXPECT_TRUE(Console::contains("no state 'fly'"));
}

TEST_F(AnimatorTest, BeingEnabledAgainRestartsTheDefaultStateAndCountsTheRestart) {
  animator->play("end");
  animator->setBool("level", true);
  object->setActive(false);
  object->setActive(true);
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_FALSE(animator->getBool("level"));
  EXPECT_EQ(animator->restartCount(), 1);
  animator->setEnabled(false);
  step(0.1f, 3);
  animator->setEnabled(true);
  EXPECT_EQ(animator->restartCount(), 2);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
  animator->play("up");
  animator->setEnabled(false);
  step(0.25f, 4);
  EXPECT_EQ(animator->currentStateName(), "up");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST(AnimatorControllerTest, BadEntriesAreSkippedWithAWarning) {
  struct Case {
    const char* text;
    bool readable;
    std::size_t states;
    std::size_t transitions;
    std::size_t warnings;
  };
  const Case cases[] = {
    { "nope", false, 0, 0, 0 },
    { "[]", false, 0, 0, 0 },
    { "{}", true, 0, 0, 1 },
    { R"({"states": [{"name": "a"}, {"name": "a"}, {"duration": 1}, {"name": "b", "duration": -2}]})",
      true, 1, 0, 3 },
    { R"({"parameters": {"t": "trigger", "x": "colour"},
          "states": [{"name": "a", "duration": 1, "events": [{"time": 3, "function": "f"}]}, {"name": "b"}],
          "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "t"}]},
                          {"from": "a", "to": "c"}, {"from": "a", "to": "b", "conditions": [{"parameter": "x"}]},
                          {"from": "any", "to": "b", "exitTime": -1}]})",
      true, 2, 1, 5 },
    { R"({"states": [{"name": "a"}], "defaultState": "zz"})", true, 1, 0, 1 },
  };
  for (const auto& c : cases) {
    auto r = AnimatorController::decode("case", c.text);
    EXPECT_EQ(r.controller != nullptr, c.readable) << c.text;
    if (!r.controller) continue;
    EXPECT_EQ(r.controller->states().size(), c.states) << c.text;
    EXPECT_EQ(r.controller->transitions().size(), c.transitions) << c.text;
    EXPECT_EQ(r.warnings.size(), c.warnings) << c.text;
  }
}

// Drops its animator's controller when the looping state's event reaches it.
class Dropper : public Component {
public:
  Animator* animator { nullptr };
  int heard { 0 };
  void tick() {
    ++heard;
    animator->setController(nullptr);
  }
};

TEST_F(AnimatorTest, AHandlerThatDropsTheControllerEndsAStepCrossingSeveralLoops) {
  Messages::add<Dropper>("tick", &Dropper::tick);
  auto r = AnimatorController::decode("loop", R"({
    "defaultState": "spin",
    "states": [ { "name": "spin", "duration": 1.0, "loop": true,
                  "events": [ { "time": 0.5, "function": "tick" } ] } ]
  })");
  ASSERT_TRUE(r.controller) << r.error;
  Object* o = Object::create("spinner");
  auto* dropper = o->addComponent<Dropper>();
  dropper->animator = o->addComponent<Animator>();
  dropper->animator->setController(r.controller);
  step(0.1f);
  // One frame of 3.5 s crosses three loops: the first loop's event drops the
  // controller, and the step ends there.
  step(3.5f);
  EXPECT_EQ(dropper->heard, 1);
  EXPECT_TRUE(dropper->animator->currentStateName().empty());
  step(0.5f, 2);
  EXPECT_EQ(dropper->heard, 1);
}

// Writes its object's name to one list each time the beat reaches it.
class Marker : public Component {
public:
  static inline std::vector<std::string>* heard = nullptr;
  void mark() { heard->push_back(object()->name()); }
};

TEST_F(AnimatorTest, AnimatorsStepInTheOrderTheyJoinedWhileOthersLeaveAndComeBack) {
  Messages::add<Marker>("mark", &Marker::mark);
  auto r = AnimatorController::decode("beat", R"({
    "defaultState": "beat",
    "states": [ { "name": "beat", "duration": 0.1, "loop": true,
                  "events": [ { "time": 0.05, "function": "mark" } ] } ]
  })");
  ASSERT_TRUE(r.controller) << r.error;
  std::vector<std::string> heard;
  Marker::heard = &heard;
  std::vector<Object*> objects;
  for (int i = 0; i < 8; ++i) {
    Object* o = Object::create(std::to_string(i));
    o->addComponent<Marker>();
    o->addComponent<Animator>()->setController(r.controller);
    objects.push_back(o);
  }
  const auto beat = [&] {
    heard.clear();
    step(0.1f);
    return heard;
  };
  beat();
  EXPECT_EQ(beat(), (Heard { "0", "1", "2", "3", "4", "5", "6", "7" }));
  // Two leave from the middle, one of them comes back behind the rest, and
  // one more leaves ahead of both once the list has closed up.
  objects[5]->setActive(false);
  objects[2]->setActive(false);
  EXPECT_EQ(beat(), (Heard { "0", "1", "3", "4", "6", "7" }));
  objects[2]->setActive(true);
  beat();
  EXPECT_EQ(beat(), (Heard { "0", "1", "3", "4", "6", "7", "2" }));
  objects[1]->setActive(false);
  objects[6]->setActive(false);
  EXPECT_EQ(beat(), (Heard { "0", "3", "4", "7", "2" }));
  objects[6]->setActive(true);
  objects[1]->setActive(true);
  beat();
  EXPECT_EQ(beat(), (Heard { "0", "3", "4", "7", "2", "6", "1" }));
  Marker::heard = nullptr;
}

TEST_F(AnimatorTest, AStateNoTransitionLeavesCountsItsTimeAndOpensWhenOneIsAdded) {
  auto c = std::make_shared<AnimatorController>("built");
  const int a = c->addState({ .name = "a", .duration = 0.2f });
  const int b = c->addState({ .name = "b", .duration = 0.5f });
  const int go = c->addParameter("go", AnimatorParameterType::Trigger);
  c->addTransition({ .from = a, .to = b, .exitTime = 1.0f });
  EXPECT_FALSE(c->isClosed(a));
  EXPECT_TRUE(c->isClosed(b));
  animator->setController(c);
  step(0.1f, 3);
  ASSERT_EQ(animator->currentStateName(), "b");
  step(0.1f, 3);
  // Settled in b since the third step: four steps of 0.1 s of its 0.5 s.
  EXPECT_NEAR(animator->normalizedTime(), 0.8f, 1e-5f);
  // A transition from any state added later reaches the settled animator.
  c->addTransition({ .from = -1, .to = a, .conditions = { { .parameter = go } } });
  EXPECT_FALSE(c->isClosed(b));
  EXPECT_FALSE(c->isClosed(a));
  animator->setTrigger("go");
  step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "a");
}

// A state is left no sooner than its earliest exit time, whichever of its
// transitions is taken then; a transition added later, from the state or
// from any state, moves that time for the animators already in it.
TEST_F(AnimatorTest, NoTransitionIsTakenBeforeTheEarliestExitTimeOfItsState) {
  auto c = std::make_shared<AnimatorController>("built");
  const int a = c->addState({ .name = "a", .duration = 1.0f });
  const int b = c->addState({ .name = "b", .duration = 1.0f });
  const int d = c->addState({ .name = "d", .duration = 1.0f });
  const int go = c->addParameter("go", AnimatorParameterType::Trigger);
  c->addTransition({ .from = a, .to = b, .exitTime = 0.8f });
  c->addTransition({ .from = a, .to = d, .exitTime = 0.5f, .conditions = { { .parameter = go } } });
  EXPECT_FLOAT_EQ(c->earliestExit(a), 0.5f);
  EXPECT_EQ(c->earliestExit(b), std::numeric_limits<float>::infinity());
  animator->setController(c);
  animator->setTrigger("go");
  step(0.1f, 4);
  EXPECT_EQ(animator->currentStateName(), "a") << "the trigger waits for the exit time";
  step(0.1f, 2);
  EXPECT_EQ(animator->currentStateName(), "d");

  // From the start again, without the trigger: the plain exit at 0.8.
  animator->play("a");
  step(0.1f, 7);
  EXPECT_EQ(animator->currentStateName(), "a");
  step(0.1f, 2);
  EXPECT_EQ(animator->currentStateName(), "b");

  // A transition from any state without an exit time opens every other
  // state at once.
  c->addTransition({ .from = -1, .to = a, .conditions = { { .parameter = go } } });
  EXPECT_FLOAT_EQ(c->earliestExit(b), 0);
  EXPECT_FLOAT_EQ(c->earliestExit(a), 0.5f) << "it does not leave a itself";
  animator->setTrigger("go");
  step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "a");
}

// The time a state's exit time means splits the times bit for bit where the
// normalized time (time over duration, to a float) does, for durations and
// exit times that round awkwardly; a state without one says so.
TEST(AnimatorControllerTest, TheTimeAnExitTimeMeansSplitsTimesAsTheNormalizedTimeDoes) {
  const auto normalized = [](double t, float duration) {
    return static_cast<float>(t / static_cast<double>(duration));
  };
  const float durations[] = { 1.0f, 0.5f, 0.2f, 1.0f / 3, 0.7f, 3e-7f, 12345.678f, 1e30f };
  const float exits[] = { 1.0f, 0.8f, 0.1f, 0.33333334f, 0.999999f, 1.5f, 1e-30f, 2.5e-45f };
  for (float duration : durations) {
    for (float exit : exits) {
      AnimatorController c("built");
      const int a = c.addState({ .name = "a", .duration = duration });
      const int b = c.addState({ .name = "b", .duration = 1.0f });
      c.addTransition({ .from = a, .to = b, .exitTime = exit });
      const double from = c.exitFrom(a);
      ASSERT_FALSE(std::isnan(from)) << duration << " " << exit;
      // Every time within a few thousand steps of either side, and some
      // far away, falls on the side the normalized time puts it.
      std::vector<double> times = { 0, from * 0.5, from * 2, -from };
      double up = from;
      double down = from;
      for (int i = 0; i < 3000; ++i) {
        times.push_back(up);
        times.push_back(down);
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
      }
      for (double t : times)
        ASSERT_EQ(t < from, normalized(t, duration) < exit)
            << "duration " << duration << " exit " << exit << " time " << t;
      EXPECT_TRUE(std::isinf(c.exitFrom(b))) << "no transition leaves b";
    }
  }
  // No duration, or a transition without an exit time: none is known.
  AnimatorController c("built");
  const int still = c.addState({ .name = "still", .duration = 0 });
  const int open = c.addState({ .name = "open", .duration = 1.0f });
  c.addTransition({ .from = still, .to = open, .exitTime = 0.5f });
  c.addTransition({ .from = open, .to = still });
  EXPECT_TRUE(std::isnan(c.exitFrom(still)));
  EXPECT_TRUE(std::isnan(c.exitFrom(open)));
}

// A played-out animator rests in its closed last state: it keeps its place
// among the others, its time goes on with the clock at its speed, and it
// stands still while disabled.
TEST_F(AnimatorTest, APlayedOutAnimatorKeepsItsPlaceAndItsTimeWhileItRests) {
  Messages::add<Marker>("mark", &Marker::mark);
  auto r = AnimatorController::decode("once", R"({
    "defaultState": "play",
    "states": [ { "name": "play", "duration": 0.2,
                  "events": [ { "time": 0.1, "function": "mark" } ] },
                { "name": "end", "duration": 1.0 } ],
    "transitions": [ { "from": "play", "to": "end", "exitTime": 1.0 } ]
  })");
  ASSERT_TRUE(r.controller) << r.error;
  std::vector<std::string> heard;
  Marker::heard = &heard;
  std::vector<Animator*> animators;
  for (int i = 0; i < 4; ++i) {
    Object* o = Object::create(std::to_string(i));
    o->addComponent<Marker>();
    animators.push_back(o->addComponent<Animator>());
    animators.back()->setController(r.controller);
  }
  // The event in the first step, "end" from the second, counted from the third.
  step(0.1f, 4);
  EXPECT_EQ(heard, (Heard { "0", "1", "2", "3" }));
  for (Animator* a : animators) EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-5f);

  // Played again in the opposite order, they still step in the order they joined.
  heard.clear();
  animators[3]->play("play");
  animators[0]->play("play");
  step(0.1f);
  EXPECT_EQ(heard, (Heard { "0", "3" }));

  // Resting, 1 goes on with the clock, at the new speed once it is set; 2
  // stands still while its object is hidden.
  animators[2]->object()->setActive(false);
  step(0.1f, 2);
  EXPECT_NEAR(animators[1]->normalizedTime(), 0.5f, 1e-5f);
  animators[1]->setSpeed(2);
  step(0.1f, 2);
  EXPECT_NEAR(animators[1]->normalizedTime(), 0.9f, 1e-5f);
  EXPECT_NEAR(animators[2]->normalizedTime(), 0.3f, 1e-5f);
  EXPECT_EQ(animators[1]->currentStateName(), "end");

  // Its controller taken away while it rests, it neither counts nor steps.
  animators[1]->setController(nullptr);
  animators[1]->setSpeed(1);
  step(0.1f);
  animators[1]->object()->setActive(false);
  EXPECT_EQ(animators[1]->normalizedTime(), 0);
  EXPECT_TRUE(animators[1]->currentStateName().empty());
  Marker::heard = nullptr;
}


// A battle's worth of animator traffic, the same in every run: effects
// playing their clips and shown again and again, a looping state with
// events and conditions, speeds of every kind, frames of uneven length, a
// transition added while they run, and reads and changes made from
// updates, late updates and message handlers. Everything read goes into
// the log, times to the last bit.
class AnimatorTraffic : public Traffic {
public:
  std::vector<Animator*> animators;

  static AnimatorTraffic* current;

  void read(const char* where, int which) {
    std::ostringstream s;
    s << frame() << " " << where << " " << which << " "
      << animators[which]->currentStateName() << " " << std::hexfloat
      << animators[which]->normalizedTime();
    log->push_back(s.str());
  }

  void change(int which) {
    Animator* a = animators[which];
    switch (next() % 7) {
      case 0:
        a->play(next() % 2 ? "play" : "shoot", static_cast<float>(next() % 4) * 0.2f);
        break;
      case 1:
        a->setTrigger("arrowPlay");
        break;
      case 2:
        a->setBool("level", next() % 2 == 0);
        break;
      case 3:
        a->setSpeed(static_cast<float>(next() % 4) * 0.7f);
        break;
      case 4:
        a->setInteger("count", static_cast<int>(next() % 6));
        break;
      default:
        // Effects are shown again and again.
        a->object()->setActive(!a->object()->activeSelf());
        break;
    }
    log->push_back(frame() + " changed " + std::to_string(which));
  }

  void update() override { act("update"); }
  void lateUpdate() override {
    act("late");
    // The states each frame (a read that makes nothing up).
    std::string states = frame();
    for (Animator* a : animators) {
      putOffSeen += a->stepsPutOff() ? 1 : 0;
      states += " " + a->currentStateName();
    }
    log->push_back(states);
  }
  void act(const char* where) {
    if (next() % 3 == 0) read(where, static_cast<int>(next() % animators.size()));
    if (next() % 13 == 0) change(static_cast<int>(next() % animators.size()));
    // Effects played again, arrows shooting (their events reach the ears).
    if (next() % 4 == 0) {
      const int which = static_cast<int>(next() % animators.size());
      animators[which]->play(which % 3 == 2 ? "shoot" : "play",
                             static_cast<float>(next() % 3) * 0.15f);
    }
  }
};
AnimatorTraffic* AnimatorTraffic::current = nullptr;

// Hears the events and reads and changes the animators on either side.
class TrafficEar : public Component {
public:
  int index { 0 };
  void heard(const char* what) {
    AnimatorTraffic* t = AnimatorTraffic::current;
    t->log->push_back(t->frame() + " " + std::to_string(index) + " heard " + what);
    // One stepped before it and one after it in this run.
    const int n = static_cast<int>(t->animators.size());
    t->read("message", (index + 1) % n);
    t->read("message", (index + n - 1) % n);
    if (t->next() % 3 == 0) t->change((index + 5) % static_cast<int>(t->animators.size()));
  }
  void ping() { heard("ping"); }
  void showLevelUp(float) { heard("showLevelUp"); }
};

std::vector<std::string> runAnimatorTraffic(int frames, int& putOff) {
  Engine::reset();
  Messages::add<TrafficEar>("ping", &TrafficEar::ping);
  Messages::add<TrafficEar>("showLevelUp", &TrafficEar::showLevelUp);
  std::vector<std::string> log;
  auto effect = AnimatorController::decode("effect", R"({
    "states": [ { "name": "play", "duration": 0.5 }, { "name": "end", "duration": 0 },
                { "name": "shoot", "duration": 0.75, "speed": 1.3 } ],
    "transitions": [ { "from": "play", "to": "end", "exitTime": 1.0 },
                     { "from": "shoot", "to": "play", "exitTime": 0.6 } ]
  })");
  auto arrow = AnimatorController::decode("arrow", kController);
  auto* traffic = Object::create("traffic")->addComponent<AnimatorTraffic>();
  AnimatorTraffic::current = traffic;
  traffic->log = &log;
  traffic->seed = 4242;
  traffic->firstFrame = Time::frameCount();
  for (int i = 0; i < 10; ++i) {
    Object* o = Object::create("fx" + std::to_string(i));
    o->addComponent<TrafficEar>()->index = i;
    Animator* a = o->addComponent<Animator>();
    a->setController(i % 3 == 2 ? arrow.controller : effect.controller);
    if (i % 4 == 1) a->setSpeed(0.55f);
    traffic->animators.push_back(a);
  }
  std::uint32_t s = 99;
  for (int f = 0; f < frames; ++f) {
    if (f == 200) Engine::get().setTimeScale(0);
    if (f == 215) Engine::get().setTimeScale(2.2f);
    if (f == 500) Engine::get().setTimeScale(1);
    // A transition added while they run: the effects' clip ends sooner.
    if (f == 640)
      effect.controller->addTransition({ .from = 0, .to = 2, .exitTime = 0.45f });
    Engine::get().step(unevenFrame(s));
  }
  for (int i = 0; i < 10; ++i) traffic->read("end", i);
  putOff = traffic->putOffSeen;
  AnimatorTraffic::current = nullptr;
  return log;
}

// Animators passed over while their steps only count time show every
// reader what stepping every frame would have shown, bit for bit.
TEST(AnimatorPutOffTest, PassingQuietAnimatorsOverChangesNothingAnyoneReads) {
  int putOffOn = 0;
  int putOffOff = 0;
  Animator::setDeferQuietSteps(false);
  const auto everyFrame = runAnimatorTraffic(1200, putOffOff);
  Animator::setDeferQuietSteps(true);
  const auto passedOver = runAnimatorTraffic(1200, putOffOn);
  Engine::reset();
  EXPECT_EQ(putOffOff, 0);
  EXPECT_GT(putOffOn, 600);
  expectSameLog(everyFrame, passedOver);
}

}  // namespace
