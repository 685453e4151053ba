/*
 * Pins down tween behaviour frame by frame: a test makes objects, starts tweens on them, advances
 * time with step and reads positions, colours, counts or callbacks in between. A step moves the
 * running tweens in creation order, so order matters both when two of them write one value and
 * when a completion wakes another target. Tweens of inactive targets wait, yet still count and can
 * still be stopped. Stopping a tween or destroying its target ends it without completion. Most
 * tests use linear easing, so the expected values follow from elapsed time over duration.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Tween.h"

using namespace engine;
using namespace animtest;

namespace {

class TweenTest : public AnimTest {};

// With linear easing the progress equals elapsed time over duration: 0.25 s of a 1 s tween is a
// quarter of the way. Fields not named here keep the defaults of TweenOptions, and tests change
// them on the returned copy.
TweenOptions linear(float duration) {
  return { .duration = duration, .ease = Ease::Linear };
}

// Walks one unit along x per frame, as a unit's update does.
class Walker : public Component {
public:
  void update() override {
    // Adds to the position it finds instead of writing one it has stored, so whatever a tween
    // added in the same frame is kept.
    object()->setLocalPosition(object()->localPosition() + Vec3 { 1, 0, 0 });
  }
};

// A component outside the animation module, reached through a registered accessor.
class Glow : public Component {
public:
  // Alpha is the whole state, so the accessor registered for this type has to make up the other
  // channels on reading and drop them on writing.
  float alpha { 1 };
};

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroWhileUnscaledOnesGoOn) {
  Object* scaled = Object::create("scaled");
  Object* unscaled = Object::create("unscaled");
  Tween::moveTo(scaled, { 10, 0, 0 }, linear(1));
  auto o = linear(1);
  o.time = TimeMode::Unscaled;
  Tween::moveTo(unscaled, { 10, 0, 0 }, o);

  step(0.25f, 2);
  EXPECT_FLOAT_EQ(scaled->position().x, 5);
  EXPECT_FLOAT_EQ(unscaled->position().x, 5);
  // At scale zero the scaled tween stays at 5 through two frames, while the unscaled one uses the
  // same 0.5 s to get from 5 to 10.
  setTimeScale(0);
  step(0.25f, 2);
  EXPECT_FLOAT_EQ(scaled->position().x, 5);
  EXPECT_FLOAT_EQ(unscaled->position().x, 10);
  // Doubling the scale turns a 0.25 s frame into 0.5 s of scaled time, just the half that was
  // left.
  setTimeScale(2);
  step(0.25f);
  EXPECT_FLOAT_EQ(scaled->position().x, 10);
}

TEST_F(TweenTest, CompletionFiresOnceWhenTheAimIsReached) {
  Object* o = Object::create("o");
  int completed = 0;
  auto options = linear(1);
  // The counter is captured by reference, so the tween must not complete after this test body has
  // returned.
  options.onComplete = [&] { ++completed; };
  TweenHandle h = Tween::moveTo(o, { 4, 8, 0 }, options);

  step(0.25f, 3);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(h.running());
  step(0.25f);
  EXPECT_EQ(completed, 1);
  // An exact comparison: the last frame has to land on the aim itself, not merely close to it.
  EXPECT_EQ(o->position(), (Vec3 { 4, 8, 0 }));
  EXPECT_FALSE(h.running());
  // Frames beyond the end must neither repeat the callback nor find the tween still listed.
  step(0.25f, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::count(o), 0);
}

TEST_F(TweenTest, DurationZeroJumpsAtOnceAndCompletesInTheNextFrame) {
  Object* o = Object::create("o");
  int completed = 0;
  Tween::moveTo(o, { 3, 0, 0 }, { .duration = 0, .onComplete = [&] { ++completed; } });
  // Checked before any step: the call itself moves the object, but the completion is held back for
  // the next frame, so a caller is not called back from inside moveTo.
  EXPECT_EQ(o->position().x, 3);
  EXPECT_EQ(completed, 0);
  step();
  EXPECT_EQ(completed, 1);
  step(0.1f, 3);
  EXPECT_EQ(completed, 1);

  // With a delay, the jump waits for it.
  auto* tint = o->addComponent<Tint>();
  Tween::fadeTo(o, 0, { .duration = 0, .delay = 0.5f });
  step(0.25f);
  EXPECT_EQ(tint->color.a, 1);
  step(0.25f);
  EXPECT_EQ(tint->color.a, 0);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayHasPassed) {
  Object* o = Object::create("o");
  auto options = linear(1);
  options.delay = 0.5f;
  Tween::moveTo(o, { 10, 0, 0 }, options);
  step(0.25f);
  // Moves the object while the delay still runs. The tween must start from this 2, not from the 0
  // that held at the call.
  o->setPosition({ 2, 0, 0 });
  step(0.25f);
  EXPECT_FLOAT_EQ(o->position().x, 2);
  step(0.5f);
  // Half the duration after the delay: 2 + (10 - 2) * 0.5 = 6. A start read at the call would give
  // 5.
  EXPECT_FLOAT_EQ(o->position().x, 6);
}

TEST_F(TweenTest, StopAllEndsTheObjectsTweensWhereTheyAreWithoutCompletion) {
  Object* o = Object::create("o");
  Object* other = Object::create("other");
  int completed = 0;
  auto options = linear(1);
  options.onComplete = [&] { ++completed; };
  Tween::moveTo(o, { 10, 0, 0 }, options);
  Tween::scaleTo(o, { 3, 3, 3 }, options);
  Tween::moveTo(other, { 10, 0, 0 }, options);
  step(0.5f);

  // The return value is the number of tweens stopped, here the move and the scale; the tween of
  // the other object is not among them.
  EXPECT_EQ(Tween::stopAll(o), 2);
  EXPECT_EQ(Tween::count(o), 0);
  step(0.5f, 2);
  EXPECT_FLOAT_EQ(o->position().x, 5);
  // Frozen halfway between the scales 1 and 3. The single completion counted below comes from the
  // other object, which ran to its end.
  EXPECT_FLOAT_EQ(o->localScale().x, 2);
  EXPECT_FLOAT_EQ(other->position().x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StopAllAndCountFindEveryObjectsOwnTweensAmongHundreds) {
  // Objects with 0, 1 or 2 tweens each, many sharing the runner's address
  // buckets; tweens that ended and left the list no longer count.
  std::vector<Object*> objects;
  for (int i = 0; i < 600; ++i) {
    Object* o = Object::create("o" + std::to_string(i));
    // Gives object i a total of i % 3 tweens, so an object with none is also looked up among the
    // others. At 1 s long they outlast the few short steps below.
    for (int k = 0; k < i % 3; ++k) Tween::moveBy(o, { 1, 0, 0 }, linear(1));
    objects.push_back(o);
  }
  Object* quick = Object::create("quick");
  Tween::scaleTo(quick, { 2, 2, 2 }, linear(0.1f));
  step(0.1f, 2);
  EXPECT_EQ(Tween::count(quick), 0) << "completed and dropped";
  Tween::scaleTo(quick, { 3, 3, 3 }, linear(1));
  EXPECT_EQ(Tween::count(quick), 1) << "a new tween of the object counts again";
  for (int i = 0; i < 600; ++i) ASSERT_EQ(Tween::count(objects[i]), i % 3) << i;
  // Stops the even objects only, which leaves gaps between tweens that must survive. ASSERT ends
  // the test at the first mismatch instead of reporting hundreds.
  for (int i = 0; i < 600; i += 2) ASSERT_EQ(Tween::stopAll(objects[i]), i % 3) << i;
  step(0.1f);
  // Odd objects keep their tweens and even ones have none: object 5 still has 2, object 4 has lost
  // its 1.
  for (int i = 0; i < 600; ++i) ASSERT_EQ(Tween::count(objects[i]), i % 2 ? i % 3 : 0) << i;
  EXPECT_EQ(Tween::stopAll(quick), 1);
}

TEST_F(TweenTest, StopAllBelowStopsTheWholeTreeWhereverItsTweenedObjectsCameFrom) {
  // root > a > a1, root > b; c tweened elsewhere, then moved under b; d
  // moved under a1 before its tween is made; e outside keeps its tween.
  Object* root = Object::create("root");
  Object* a = Object::create("a", root);
  Object* a1 = Object::create("a1", a);
  Object* b = Object::create("b", root);
  Object* c = Object::create("c");
  Object* d = Object::create("d");
  Object* e = Object::create("e");
  Tween::moveBy(a1, { 1, 0, 0 }, linear(1));
  Tween::scaleTo(root, { 2, 2, 2 }, linear(1));
  Tween::moveBy(c, { 1, 0, 0 }, linear(1));
  Tween::moveBy(e, { 1, 0, 0 }, linear(1));
  c->setParent(b, true);
  d->setParent(a1, false);
  Tween::moveBy(d, { 1, 0, 0 }, linear(1));
  // The four are those of a1, root, c and d: the root's own tween counts too, and the tree is
  // taken as it stands at the stop, not as it was when the tweens were made.
  EXPECT_EQ(Tween::stopAllBelow(root), 4);
  for (Object* o : { root, a, a1, b, c, d }) EXPECT_EQ(Tween::count(o), 0) << o->name();
  EXPECT_EQ(Tween::count(e), 1) << "e's tween runs on";
  EXPECT_EQ(Tween::stopAllBelow(root), 0) << "nothing left to stop";

  // A branch stopped once is looked through again after a new tween below.
  Tween::moveBy(a1, { 1, 0, 0 }, linear(1));
  EXPECT_EQ(Tween::stopAllBelow(a), 1);
  // Here d hangs two levels below a, whose branch has just been stopped. The new tween must be
  // found from root all the same.
  Tween::moveBy(d, { 1, 0, 0 }, linear(1));
  EXPECT_EQ(Tween::stopAllBelow(root), 1);
  EXPECT_EQ(Tween::stopAllBelow(nullptr), 0);
  step(1.0f / 60);
  EXPECT_FLOAT_EQ(a1->localPosition().x, 0) << "a stopped tween does not move its target";
}
TEST_F(TweenTest, MoveByAddsToOtherMotionOfTheObject) {
  Object* unit = Object::create("unit");
  unit->addComponent<Walker>();
  Tween::moveBy(unit, { -2, 0, 0 }, linear(1));
  step(0.25f, 4);
  // Four frames of walking, and the whole knock-back.
  EXPECT_FLOAT_EQ(unit->position().x, 4 - 2);
  // With the tween over, the walker goes on alone from where both left the object.
  step(0.25f);
  EXPECT_FLOAT_EQ(unit->position().x, 5 - 2);
}

TEST_F(TweenTest, FromKindsStartAtTheGivenValueAtOnceAndReturn) {
  Object* o = Object::create("o");
  o->setPosition({ 1, 1, 0 });
  o->setLocalScale({ 2, 2, 2 });
  Tween::moveFrom(o, { -9, 1, 0 }, linear(1));
  Tween::scaleFrom(o, { 0, 0, 0 }, linear(1));
  // No step has run yet: the from value is applied by the call, so the object is not drawn at its
  // old place for a frame. The old value becomes the aim.
  EXPECT_EQ(o->position(), (Vec3 { -9, 1, 0 }));
  EXPECT_EQ(o->localScale(), (Vec3 { 0, 0, 0 }));
  step(0.5f);
  // Halfway from -9 back to 1 is -4, and halfway from scale 0 back to 2 is 1.
  EXPECT_FLOAT_EQ(o->position().x, -4);
  EXPECT_FLOAT_EQ(o->localScale().y, 1);
  step(0.5f);
  EXPECT_EQ(o->position(), (Vec3 { 1, 1, 0 }));
  EXPECT_EQ(o->localScale(), (Vec3 { 2, 2, 2 }));
}

TEST_F(TweenTest, LocalSpaceMovesAgainstTheParent) {
  Object* parent = Object::create("parent");
  parent->setPosition({ 100, 0, 0 });
  Object* child = Object::create("child", parent);
  auto options = linear(1);
  options.space = Space::Local;
  Tween::moveTo(child, { 10, 0, 0 }, options);
  step(1);
  EXPECT_FLOAT_EQ(child->localPosition().x, 10);
  // The aim is measured from the parent, so the world position is 100 + 10. A world space aim of
  // 10 would have left the child at local -90.
  EXPECT_FLOAT_EQ(child->position().x, 110);
}

TEST_F(TweenTest, RotateByTurnsAboutTheObjectsOwnAxis) {
  Object* o = Object::create("o");
  Tween::rotateBy(o, { 0, 0, 270 }, linear(2));
  step(0.5f, 2);
  // Half of the full 270 degrees. Taking the short way round to the same end pose would turn by
  // -90 and stand at 315 here.
  EXPECT_NEAR(o->localEulerAngles().z, 135, 1e-3);
  step(0.5f, 2);
  EXPECT_NEAR(o->localEulerAngles().z, 270, 1e-3);
}

TEST_F(TweenTest, ShakeStaysWithinItsAmountAndEndsWhereItBegan) {
  Object* camera = Object::create("camera");
  camera->setPosition({ 1, 2, -10 });
  Tween::shakePosition(camera, { 0.3f, 0.3f, 0 }, { .duration = 0.3f });
  bool moved = false;
  // Five frames of 0.05 s stay within the 0.3 s duration, so the samples are taken while the shake
  // runs.
  for (int i = 0; i < 5; ++i) {
    step(0.05f);
    const Vec3 p = camera->position();
    EXPECT_LE(std::abs(p.x - 1), 0.3f + 1e-5f);
    EXPECT_LE(std::abs(p.y - 2), 0.3f + 1e-5f);
    // An amount of zero keeps that axis still.
    EXPECT_FLOAT_EQ(p.z, -10);
    moved = moved || p.x != 1;
  }
  // The bounds above would also hold for a camera that stood still, so some motion is required as
  // well.
  EXPECT_TRUE(moved);
  // One frame more than the duration needs, so rounding in the summed times cannot leave the tween
  // unfinished.
  step(0.05f, 2);
  EXPECT_TRUE(nearlyEqual(camera->position(), { 1, 2, -10 }));
  EXPECT_EQ(Tween::count(camera), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutCompletion) {
  Object* o = Object::create("o");
  int completed = 0;
  Tween::moveTo(o, { 1, 0, 0 }, { .duration = 0.5f, .onComplete = [&] { ++completed; } });
  step();
  destroy(o);
  step(0.5f, 3);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tween::count(), 0);
}

TEST_F(TweenTest, AnInactiveTargetsTweensWaitUntilItIsActiveAgain) {
  Object* o = Object::create("o");
  Tween::moveTo(o, { 10, 0, 0 }, linear(1));
  step(0.25f);
  o->setActive(false);
  // A full second passes while inactive, enough to finish the tween if its time ran on. It resumes
  // from 2.5 instead.
  step(0.25f, 4);
  EXPECT_FLOAT_EQ(o->position().x, 2.5f);
  o->setActive(true);
  step(0.25f);
  EXPECT_FLOAT_EQ(o->position().x, 5);
}

// Tweens of an inactive target wait off the step list; they come back in
// their creation order, so the later of two writers to one value still
// lands last, and a target switched on by a completion in the step moves in
// it when its tween comes after that completion's, else in the next step.
TEST_F(TweenTest, WaitingTweensComeBackInTheirOrderAndStep) {
  struct Case {
    const char* name;
    bool hiddenFirst;  // The hidden target's tween was made first.
    float afterWake;   // The shared value after the step that wakes it.
  };
  for (const Case& c :
       { Case { "older waiting tween", true, 4 }, Case { "newer waiting tween", false, 1 } }) {
    SCOPED_TRACE(c.name);
    Engine::reset();
    Object* hidden = Object::create("hidden");
    Object* shown = Object::create("shown");
    hidden->setActive(false);
    // Both tweens write this one variable, so its value tells which of them wrote last in a step.
    float shared = 0;
    auto hiddenTween = [&] {
      Tween::value(
          hidden, 0, 1, [&](float v) { shared = v; }, linear(0));
    };
    auto shownTween = [&] {
      Tween::value(shown, 0, 4, [&](float v) { shared = v; },
                   { .duration = 0.1f, .ease = Ease::Linear, .onComplete = [&] {
                      hidden->setActive(true);
                    } });
    };
    if (c.hiddenFirst) {
      hiddenTween();
      shownTween();
    } else {
      shownTween();
      hiddenTween();
    }
    step(0.05f);
    EXPECT_EQ(Tween::count(hidden), 1);
    // The shown tween ends here, writes 4 and wakes the hidden target. A newer hidden tween still
    // gets its turn in this step and overwrites the 4 with 1; an older one has had its turn
    // passed, so the 4 stays for one step.
    step(0.05f);
    EXPECT_FLOAT_EQ(shared, c.afterWake);
    EXPECT_EQ(Tween::count(hidden), c.hiddenFirst ? 1 : 0);
    step(0.05f);
    EXPECT_FLOAT_EQ(shared, 1);
    EXPECT_EQ(Tween::count(), 0);
  }
}

TEST_F(TweenTest, WaitingTweensEndWithTheirTargetOrAStop) {
  Object* a = Object::create("a");
  Object* b = Object::create("b");
  Object* c = Object::create("c");
  int completed = 0;
  auto options = linear(1);
  options.onComplete = [&] { ++completed; };
  TweenHandle onA = Tween::moveTo(a, { 1, 0, 0 }, options);
  Tween::moveTo(b, { 1, 0, 0 }, options);
  Tween::moveTo(b, { 2, 0, 0 }, options);
  Tween::moveTo(c, { 1, 0, 0 }, options);
  // Switched off before the first step, so nothing has moved yet and position 0 at the end proves
  // that the tweens did not run.
  for (Object* o : { a, b, c }) o->setActive(false);
  step(0.1f, 2);
  // Waiting tweens count like running ones: one of a, two of b and one of c.
  EXPECT_EQ(Tween::count(), 4);
  onA.stop();
  EXPECT_FALSE(onA.running());
  EXPECT_EQ(Tween::stopAll(b), 2);
  destroy(c);
  step(0.1f);
  EXPECT_EQ(Tween::count(), 0);
  // Waking the targets must not bring back stopped tweens, and the 1.5 s that follow would be
  // enough to complete them.
  for (Object* o : { a, b }) o->setActive(true);
  step(0.5f, 3);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(a->position().x, 0);
}

// A stop looks at the waiting list only when a waiting tween may match, so
// what that list holds must be known through every way in and out of it:
// waiting, waking, a stop while waiting, and the target's next sleep.
TEST_F(TweenTest, AStopFindsTheWaitingTweensAfterEveryTurnOfWaitingAndWaking) {
  Object* o = Object::create("o");
  Object* other = Object::create("other");
  // Stays waiting through the whole test, so the stops on o must pick out their own tweens beside
  // a foreign one. The duration of 100 s keeps tweens from ending by themselves.
  Tween::moveBy(other, { 1, 0, 0 }, linear(100));
  other->setActive(false);
  auto sleep = [&] {
    o->setActive(false);
    // The frame after the switch lets the runner act on the new state before the next stop is
    // made.
    step(0.01f);
  };
  auto wake = [&] {
    o->setActive(true);
    step(0.01f);
  };

  Tween::moveBy(o, { 1, 0, 0 }, linear(100));
  sleep();
  wake();
  sleep();
  EXPECT_EQ(Tween::stopAll(o), 1) << "waiting again after a wake";
  step(0.01f);

  // The target is still inactive from the last sleep, so these two begin their life waiting.
  Tween::moveBy(o, { 1, 0, 0 }, linear(100));
  Tween::moveBy(o, { 2, 0, 0 }, linear(100));
  wake();
  sleep();
  EXPECT_EQ(Tween::stopAll(o), 2) << "made while it slept, then woken and asleep again";
  step(0.01f);
  EXPECT_EQ(Tween::stopAll(o), 0) << "stopped ones left the waiting list";

  Tween::moveBy(o, { 1, 0, 0 }, linear(100));
  step(0.01f);
  EXPECT_EQ(Tween::stopAll(o), 1) << "a waiting list emptied by a stop takes the next one";
  EXPECT_EQ(Tween::stopAll(other), 1) << "another target's waiting tween was never touched";
}

TEST_F(TweenTest, CompletionMessageReachesTheNamedMethodWithItsArgument) {
  Object* popup = Object::create("popup");
  auto* receiver = popup->addComponent<Receiver>();
  Object* bar = Object::create("bar", popup);
  float fill = 0;
  Tween::valueTo(
      bar, [&] { return fill; }, [&](float v) { fill = v; }, 1,
      { .duration = 1,
        .ease = Ease::Linear,
        .completeMessage = "showLevelUp",
        .completeTarget = popup,
        .completeArg = 0.4f });
  step(0.5f);
  EXPECT_FLOAT_EQ(fill, 0.5f);
  EXPECT_TRUE(receiver->heard.empty());
  step(0.5f);
  EXPECT_FLOAT_EQ(fill, 1);
  // The message goes to popup although the tween belongs to bar, and the float argument arrives as
  // text with six decimals.
  EXPECT_EQ(receiver->heard, (std::vector<std::string> { "showLevelUp:0.400000" }));

  // Without a target the message goes to the tween's own object.
  Tween::moveBy(popup, { 1, 0, 0 }, { .duration = 0, .completeMessage = "ping" });
  step();
  EXPECT_EQ(receiver->heard.back(), "ping");
}

TEST_F(TweenTest, ACompletionMessageToADestroyedObjectIsDropped) {
  Object* popup = Object::create("popup");
  popup->addComponent<Receiver>();
  Object* bar = Object::create("bar");
  Tween::moveBy(bar, { 1, 0, 0 },
                { .duration = 0.5f, .completeMessage = "ping", .completeTarget = popup });
  // Only the receiver of the message goes away; bar lives on, so its tween still completes and
  // must drop the message without a console complaint.
  destroy(popup);
  step(0.5f, 2);
  EXPECT_FALSE(Console::contains("no receiver"));
  EXPECT_EQ(Tween::count(bar), 0);
}

TEST_F(TweenTest, FadesReachColourableComponentsOfTheObjectAndItsChildren) {
  // Reading supplies white for the missing channels and writing keeps the alpha alone, which is
  // enough for a fade.
  ColorAccess::add<Glow>([](const Glow& g) { return Color::white().withAlpha(g.alpha); },
                         [](Glow& g, Color c) { g.alpha = c.a; });
  Object* root = Object::create("root");
  auto* own = root->addComponent<Tint>();
  own->color = { 1, 0, 0, 1 };
  Object* child = Object::create("child", root);
  auto* glow = child->addComponent<Glow>();
  Object* hidden = Object::create("hidden", root);
  hidden->setActive(false);
  auto* hiddenTint = hidden->addComponent<Tint>();

  Tween::fadeTo(root, 0, linear(1));
  step(0.5f);
  EXPECT_EQ(own->color, (Color { 1, 0, 0, 0.5f }));
  EXPECT_FLOAT_EQ(glow->alpha, 0.5f);
  // An inactive child is faded along with the rest: what counts is that the tweened root is
  // active.
  EXPECT_FLOAT_EQ(hiddenTint->color.a, 0.5f);

  auto own0 = linear(1);
  own0.includeChildren = false;
  Tween::colorTo(root, { 0, 0, 1, 1 }, own0);
  step(0.5f);
  // The older fade runs first in this step and brings alpha to 0. The colour tween then reads its
  // start as { 1, 0, 0, 0 } and goes halfway to { 0, 0, 1, 1 }, hence alpha 0.5. A start read at
  // the call would give 0.75.
  EXPECT_EQ(own->color, (Color { 0.5f, 0, 0.5f, 0.5f }));
  // The child has just the fade's result; had the colour tween reached it too, its alpha would be
  // above 0.
  EXPECT_FLOAT_EQ(glow->alpha, 0);
}

TEST_F(TweenTest, FadeFromSetsTheStartAlphaAtOnce) {
  Object* o = Object::create("o");
  auto* tint = o->addComponent<Tint>();
  tint->color = { 0.2f, 0.4f, 0.6f, 0.8f };
  Tween::fadeFrom(o, 0, linear(1));
  // Only alpha is replaced; the other channels keep their values, and the former alpha of 0.8
  // becomes the aim.
  EXPECT_EQ(tint->color, (Color { 0.2f, 0.4f, 0.6f, 0 }));
  step(1);
  EXPECT_EQ(tint->color, (Color { 0.2f, 0.4f, 0.6f, 0.8f }));
}

TEST_F(TweenTest, RealTimeTweensFollowTheRealClock) {
  Object* o = Object::create("o");
  auto options = linear(10);
  options.time = TimeMode::Real;
  Tween::moveTo(o, { 10, 0, 0 }, options);
  setTimeScale(0);
  step(1);
  EXPECT_FLOAT_EQ(o->position().x, 1);
  // Pushes the real clock 4 s ahead between frames. Together with the 1 s of the next step the
  // tween gains 5 s, from 1 to 6, although the time scale is zero.
  Engine::get().setRealTime(Time::realTime() + 4);
  step(1);
  EXPECT_FLOAT_EQ(o->position().x, 6);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTween) {
  Object* o = Object::create("o");
  std::function<void()> next = [&] { Tween::moveTo(o, { 0, 5, 0 }, linear(0.5f)); };
  auto first = linear(0.5f);
  first.onComplete = next;
  Tween::moveTo(o, { 5, 0, 0 }, first);
  step(0.5f);
  EXPECT_EQ(o->position(), (Vec3 { 5, 0, 0 }));
  // The chained tween starts with the next frame.
  step(0.25f);
  // Half of the chained 0.5 s has passed, counted from this frame: x is halfway from 5 to 0 and y
  // halfway from 0 to 5. The start is thus the point where the first tween ended.
  EXPECT_FLOAT_EQ(o->position().x, 2.5f);
  EXPECT_FLOAT_EQ(o->position().y, 2.5f);
}

}  // namespace
