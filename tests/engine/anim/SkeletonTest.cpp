/*
 * Plays skeleton animations frame by frame and checks the events, completions and times they give.
 * The fixture writes what its skeleton reports into a log stamped with the frame number, so one
 * comparison covers what happened, when, and in what order. Further tests cover queues, time
 * scales, handlers, bones, mirroring, slots and copies. The last part drives eight skeletons with
 * seeded random traffic twice, with quiet steps deferred and without, and requires the same log
 * from both runs.
 */
#include <fstream>
#include <sstream>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"

using namespace engine;
using namespace animtest;

namespace {

using Log = std::vector<std::string>;

// Frames of 0.125 s land exactly on the fixture's times.
constexpr float kDt = 0.125f;

// Gives null when the fixture is missing or cannot be decoded, so users assert on it before going
// on.
std::shared_ptr<const SkeletonData> soldier() {
  std::ifstream in(std::string(CLIENT_TESTING_DIR) + "/fixtures/skeletons/soldier.skel.json");
  std::ostringstream s;
  s << in.rdbuf();
  return SkeletonData::decode("soldier", s.str()).data;
}

class SkeletonTest : public AnimTest {
protected:
  void SetUp() override {
    // The base setup runs before any object is made. The assertion on the data then ends the setup
    // early, leaving unit null.
    AnimTest::SetUp();
    data = soldier();
    ASSERT_TRUE(data);
    unit = Object::create("unit")->addComponent<SkeletonAnimation>();
    unit->setSkeletonData(data);
    unit->initialize();
    listen(unit->state());
  }

  // Writes "<frame> <event>@<track>" and "<frame> complete <animation>@<track>".
  void listen(AnimationState& s) {
    s.onEvent += [this](const TrackEntry& e, const std::string& name) {
      log.push_back(std::to_string(Time::frameCount()) + " " + name + "@" +
                    std::to_string(e.trackIndex()));
    };
    s.onComplete += [this](const TrackEntry& e) {
      log.push_back(std::to_string(Time::frameCount()) + " complete " + e.animationName() + "@" +
                    std::to_string(e.trackIndex()));
    };
  }

  // Asks the component at each use instead of keeping a reference, so tests that call initialize()
  // again still reach the state in use.
  AnimationState& state() { return unit->state(); }

  std::shared_ptr<const SkeletonData> data;
  SkeletonAnimation* unit { nullptr };
  Log log;
};

TEST_F(SkeletonTest, ALoopingEntryCompletesAtTheEndOfEveryLoopWithItsEventsOncePerLoop) {
  state().setAnimation(0, "attack", true);
  step(kDt, 8);
  // "attack" lasts 0.5 seconds, four frames. An event on the last instant comes before the
  // completion of its loop.
  EXPECT_EQ(log, (Log { "2 hit@0", "4 end@0", "4 complete attack@0", "6 hit@0", "8 end@0",
                        "8 complete attack@0" }));
  EXPECT_EQ(state().current(0)->completions(), 2);
  // Eight frames are exactly two loops, and the end of a loop reads as time 0 of the next, not as
  // 0.5.
  EXPECT_DOUBLE_EQ(state().current(0)->animationTime(), 0);
}

TEST_F(SkeletonTest, AnEventAtTimeZeroFiresAsEachLoopBegins) {
  state().setAnimation(0, "basic_in", true);
  step(kDt, 6);
  // The second loop begins in the very frame the first one ends.
  EXPECT_EQ(log, (Log { "1 start@0", "4 complete basic_in@0", "4 start@0" }));
}

TEST_F(SkeletonTest, AOneShotEntryCompletesOnceAndHoldsItsLastPose) {
  auto e = state().setAnimation(0, "die", false);
  step(kDt, 12);
  // "die" lasts 0.75 seconds, six frames. The other six frames add no second completion and leave
  // the entry current at its last pose.
  EXPECT_EQ(log, (Log { "6 complete die@0" }));
  EXPECT_TRUE(e->isComplete());
  EXPECT_DOUBLE_EQ(e->animationTime(), 0.75);
  EXPECT_EQ(state().current(0), e);
}

// A loop turned into a one-shot in its second loop plays that loop's
// remaining events at the next step, never completes again, and holds; turned
// back, it completes the loop it stands past and loops on.
TEST_F(SkeletonTest, ALoopFlagChangedMidwayKeepsItsEventsAndCompletions) {
  auto e = state().setAnimation(0, "attack", true);
  step(kDt, 5);
  // The track stands at 0.625, which is 0.125 into the second loop. As a one-shot its time is held
  // at the animation's end, so the next step passes both "hit" and "end" in frame 6.
  e->setLoop(false);
  step(kDt, 3);
  // The track time has gone on to 1.0 meanwhile. Frame 9 completes the second loop without
  // repeating its "end", and frame 10 reaches 1.25, the "hit" of the third.
  e->setLoop(true);
  step(kDt, 2);
  EXPECT_EQ(log, (Log { "2 hit@0", "4 end@0", "4 complete attack@0", "6 hit@0", "6 end@0",
                        "9 complete attack@0", "10 hit@0" }));
}

TEST_F(SkeletonTest, AStepSpanningSeveralLoopsFiresEachLoop) {
  state().setAnimation(0, "attack", true);
  // 1.25 seconds are two and a half loops of 0.5, all within frame 1. The events must come loop by
  // loop, not grouped by name.
  step(1.25f);
  EXPECT_EQ(log, (Log { "1 hit@0", "1 end@0", "1 complete attack@0", "1 hit@0", "1 end@0",
                        "1 complete attack@0", "1 hit@0" }));
}

TEST_F(SkeletonTest, TimeScalesOfTheEntryTheStateAndTheComponentMultiply) {
  auto e = state().setAnimation(0, "idle", true);
  e->setTimeScale(2);
  step(kDt, 4);
  // At double speed four frames of 0.125 make 1.0, the full length of "idle".
  EXPECT_EQ(log, (Log { "4 complete idle@0" }));

  state().setTimeScale(0.5f);
  step(kDt, 4);
  // The entry's 2 and the state's 0.5 cancel out, so four frames add 0.5 to the 1.0 already
  // played. After that a zero on the component, and then on the global scale, is enough to stop
  // it.
  EXPECT_DOUBLE_EQ(e->trackTime(), 1.5);
  unit->setTimeScale(0);
  step(kDt, 4);
  EXPECT_DOUBLE_EQ(e->trackTime(), 1.5);
  unit->setTimeScale(1);
  setTimeScale(0);
  step(kDt, 2);
  EXPECT_DOUBLE_EQ(e->trackTime(), 1.5);
}

TEST_F(SkeletonTest, TracksRunSideBySideAndClearingStopsThem) {
  state().setAnimation(1, "idle", true);
  state().setAnimation(2, "attack", false);
  step(kDt, 4);
  EXPECT_EQ(log, (Log { "2 hit@2", "4 end@2", "4 complete attack@2" }));

  state().clearTrack(2);
  EXPECT_EQ(state().current(2), nullptr);
  ASSERT_TRUE(state().current(1));
  state().clearTracks();
  EXPECT_EQ(state().current(1), nullptr);
  // The log is emptied so that the 16 frames after clearing, longer than either animation, have to
  // leave it empty.
  log.clear();
  step(kDt, 16);
  EXPECT_TRUE(log.empty());
}

TEST_F(SkeletonTest, TracksPastTheFirstFewKeepPlayingAsMoreAreAdded) {
  auto attack = state().setAnimation(5, "attack", true);
  step(kDt, 2);
  // A track far out: the ones before it are moved to make room.
  state().setAnimation(40, "idle", true);
  step(kDt, 2);
  EXPECT_EQ(log, (Log { "2 hit@5", "4 end@5", "4 complete attack@5" }));
  EXPECT_DOUBLE_EQ(attack->trackTime(), 0.5);
  // The count is the highest track used plus one, with the unused tracks between included.
  EXPECT_EQ(state().trackCount(), 41);
  state().clearTracks();
  // The held entry can still be read after its track is cleared, with the time and completions it
  // had.
  EXPECT_DOUBLE_EQ(attack->trackTime(), 0.5);
  EXPECT_EQ(attack->completions(), 1);
}

TEST_F(SkeletonTest, AHeldEntryReadsItsOwnTimeWhilePlayingAndAfterItsTrackLetsItGo) {
  auto idle = state().setAnimation(0, "idle", true);
  step(kDt, 2);
  auto die = state().addAnimation(0, "die", false);
  // Set while queued: it holds once the entry plays.
  die->setTimeScale(2);
  // Six more frames bring "idle" to the end of its loop at 1.0, where "die" takes over with
  // nothing played yet.
  step(kDt, 6);
  ASSERT_EQ(state().current(0), die);
  EXPECT_DOUBLE_EQ(idle->trackTime(), 1);
  EXPECT_EQ(idle->completions(), 1);
  // Off its track, the old entry moves nothing, itself included.
  idle->setTimeScale(4);
  step(kDt, 2);
  EXPECT_DOUBLE_EQ(idle->trackTime(), 1);
  // Two frames at the scale set while queued: 2 * 0.125 * 2.
  EXPECT_DOUBLE_EQ(die->trackTime(), 0.5);

  state().clearTrack(0);
  step(kDt);
  EXPECT_DOUBLE_EQ(die->trackTime(), 0.5);

  // Its state gone, the entry keeps what it had.
  AnimationState::Entry kept;
  {
    AnimationState s(data);
    kept = s.setAnimation(0, "attack", true);
    // This state belongs to no component, so an engine step does not move it and advance() has to
    // be called by hand.
    step(kDt);
    s.advance(kDt);
    kept->setTimeScale(2);
    s.advance(kDt);
  }
  // One advance at normal speed and one at double: 0.125 + 0.25. The entry is read after its state
  // has been destroyed at the brace above.
  EXPECT_DOUBLE_EQ(kept->trackTime(), 0.375);
  EXPECT_FLOAT_EQ(kept->timeScale(), 2);
  EXPECT_DOUBLE_EQ(kept->animationTime(), 0.375);
}

TEST_F(SkeletonTest, AQueuedEntryFollowsTheEndOfTheCurrentPlayOrLoop) {
  state().setAnimation(0, "attack", false);
  auto idle = state().addAnimation(0, "idle", true);
  step(kDt, 4);
  // The one-shot ends exactly on frame 4, so the queued entry becomes current in that frame at
  // time 0.
  EXPECT_EQ(state().current(0), idle);
  EXPECT_DOUBLE_EQ(idle->trackTime(), 0);
  step(kDt, 2);
  EXPECT_DOUBLE_EQ(idle->trackTime(), 0.25);

  // Queued behind a loop already under way: at the end of the loop it is in.
  auto die = state().addAnimation(0, "die", false);
  // "idle" stands at 0.25 of its 1.0 second loop, so six more frames are needed. After five it is
  // still current, and the sixth is frame 12.
  step(kDt, 5);
  EXPECT_EQ(state().current(0), idle);
  step(kDt);
  EXPECT_EQ(state().current(0), die);
  EXPECT_EQ(log.back(), "12 complete idle@0");

  // A positive delay counts from the previous entry's start.
  auto attack = state().addAnimation(0, "attack", false, 0.25f);
  // The 0.25 is counted from the start of "die", so "attack" replaces it after two frames and long
  // before its end at 0.75.
  step(kDt * 2);
  EXPECT_EQ(state().current(0), attack);
  EXPECT_DOUBLE_EQ(attack->trackTime(), 0);
}

TEST_F(SkeletonTest, ACompletionHandlerThatSetsTheNextAnimationTakesEffectAtOnce) {
  // The handler changes the very track that is being advanced when it is called. The new entry
  // must be current as soon as the step returns, start at 0, and gain one frame's time in the
  // next.
  state().onComplete += [this](const TrackEntry& e) {
    if (e.animationName() == "attack") state().setAnimation(0, "idle", true);
  };
  state().setAnimation(0, "attack", false);
  step(kDt, 4);
  auto idle = state().current(0);
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->animationName(), "idle");
  EXPECT_DOUBLE_EQ(idle->trackTime(), 0);
  step(kDt);
  EXPECT_DOUBLE_EQ(idle->trackTime(), kDt);
}

TEST_F(SkeletonTest, UnsubscribedHandlersHearNothing) {
  struct Listener : Component {
    int heard { 0 };
    void onComplete(const TrackEntry&) { ++heard; }
  };
  auto* l = Object::create("listener")->addComponent<Listener>();
  const auto d = Delegate<void(const TrackEntry&)>::bind(l, &Listener::onComplete);
  state().onComplete += d;
  state().setAnimation(0, "attack", true);
  step(kDt, 4);
  EXPECT_EQ(l->heard, 1);
  // A delegate bound anew to the same object and method equals the first one, so nobody has to
  // keep the original to unsubscribe. A second completion in frame 8 would have made the count 2.
  state().onComplete -= Delegate<void(const TrackEntry&)>::bind(l, &Listener::onComplete);
  step(kDt, 4);
  EXPECT_EQ(l->heard, 1);
}

TEST_F(SkeletonTest, UnknownAnimationsAndTracksAreRefused) {
  Console::clear();
  // A refusal gives a null entry, so the result has to be checked before a call is chained onto
  // it.
  EXPECT_EQ(state().setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state().addAnimation(-1, "idle", true), nullptr);
  EXPECT_TRUE(Console::contains("no animation 'fly'"));
  EXPECT_TRUE(state().hasAnimation("die"));
  EXPECT_FALSE(unit->hasAnimation("stern"));
}

TEST_F(SkeletonTest, InitializeStartsTheStartingAnimationAndRestartsIt) {
  unit->setStartingAnimation("idle");
  unit->setStartingLoop(true);
  unit->initialize();
  // The handlers are attached again after this initialize(), as the fixture did after its own.
  listen(state());
  step(kDt, 3);
  ASSERT_TRUE(state().current(0));
  EXPECT_EQ(state().current(0)->animationName(), "idle");
  EXPECT_DOUBLE_EQ(state().current(0)->trackTime(), 0.375);
  unit->setSlotColor("body", Color::black());

  // Initializing again starts the animation from 0 and brings the slot colours back to their
  // defaults, so colours set by the game have to be set once more afterwards.
  unit->initialize();
  EXPECT_DOUBLE_EQ(state().current(0)->trackTime(), 0);
  EXPECT_EQ(unit->findSlot("body")->color, Color::white());

  unit->clearSkeletonData();
  unit->initialize();
  EXPECT_FALSE(unit->isValid());
  // Without data the state can still be asked, and it simply has nothing playing.
  EXPECT_EQ(state().current(0), nullptr);
  EXPECT_TRUE(unit->slots().empty());
}

TEST_F(SkeletonTest, AWakingComponentWithDataInitialisesItself) {
  Object* o = Object::create("graphic");
  // The component has to be added while hidden. It would otherwise wake before its data and
  // starting animation are set.
  o->setActive(false);
  auto* g = o->addComponent<SkeletonGraphic>();
  g->setSkeletonData(data);
  g->setStartingAnimation("attack");
  EXPECT_FALSE(g->isValid());
  o->setActive(true);
  ASSERT_TRUE(g->state().current(0));
  // The starting loop was not set, and it is off by default.
  EXPECT_FALSE(g->state().current(0)->loop());
}

TEST_F(SkeletonTest, AnInactiveSkeletonDoesNotAdvance) {
  auto e = state().setAnimation(0, "idle", true);
  unit->object()->setActive(false);
  step(kDt, 4);
  EXPECT_DOUBLE_EQ(e->trackTime(), 0);
  unit->object()->setActive(true);
  unit->setEnabled(false);
  step(kDt, 4);
  EXPECT_DOUBLE_EQ(e->trackTime(), 0);
  unit->setEnabled(true);
  // Time spent hidden or disabled is not made up: after eight idle frames, one step adds one
  // frame.
  step(kDt);
  EXPECT_DOUBLE_EQ(e->trackTime(), kDt);
}

TEST_F(SkeletonTest, BonesAndBoundsFollowTheTransformAndMirroring) {
  Object* o = unit->object();
  o->setPosition({ 5, 2, 0 });
  o->setLocalScale({ -0.5f, 0.5f, 1 });
  EXPECT_EQ(unit->bonePosition("effect_pos"), (Vec3 { 10, 30, 0 }));
  const auto world = unit->boneWorldPosition("effect_pos");
  ASSERT_TRUE(world);
  // The bone is scaled first and then moved: 10 * -0.5 + 5 = 0 and 30 * 0.5 + 2 = 17. The half
  // extents below stay positive although the x scale is negative.
  EXPECT_TRUE(nearlyEqual(*world, { 0, 17, 0 }));
  EXPECT_EQ(unit->boneWorldPosition("tail"), std::nullopt);
  EXPECT_EQ(unit->worldHalfExtents(), (Vec3 { 20, 30, 0 }));
}

TEST_F(SkeletonTest, TheXMirrorTurnsTheSkeletonAndItsBonesButNotTheObject) {
  Object* o = unit->object();
  o->setPosition({ 5, 2, 0 });
  o->setLocalScale({ 0.5f, 0.5f, 1 });
  Object* bar = Object::create("bar", o);
  bar->setLocalPosition({ 4, 0, 0 });
  unit->setMirrorX(true);

  // The mirror leaves the bone's own position as the file gives it and takes effect on the way to
  // world space.
  EXPECT_EQ(unit->bonePosition("effect_pos"), (Vec3 { 10, 30, 0 }));
  const auto world = unit->boneWorldPosition("effect_pos");
  ASSERT_TRUE(world);
  EXPECT_TRUE(nearlyEqual(*world, { 0, 17, 0 }));
  EXPECT_EQ(unit->worldHalfExtents(), (Vec3 { 20, 30, 0 }));
  EXPECT_EQ(o->localScale(), (Vec3 { 0.5f, 0.5f, 1 }));
  // The child keeps its side: 4 * 0.5 + 5 = 7. A negative scale on the object would have put it at
  // 3.
  EXPECT_TRUE(nearlyEqual(bar->position(), { 7, 2, 0 }));

  auto* copy = Object::instantiate(*o)->getComponent<SkeletonAnimation>();
  EXPECT_TRUE(copy->mirrorX());
  unit->setMirrorX(false);
  // With the mirror off, x is 10 * 0.5 + 5 = 10.
  EXPECT_TRUE(nearlyEqual(*unit->boneWorldPosition("effect_pos"), { 10, 17, 0 }));
}

TEST_F(SkeletonTest, SlotColoursTintAndAlphaAreTheGamesToSet) {
  ASSERT_EQ(unit->slots().size(), 3u);
  EXPECT_TRUE(unit->setSlotColor("weapon", { 1, 0, 0, 1 }));
  EXPECT_FALSE(unit->setSlotColor("cape", { 1, 0, 0, 1 }));
  // Changes the alpha alone, so the weapon stays red and the untouched body stays white.
  unit->setAllSlotAlpha(0.25f);
  EXPECT_EQ(unit->findSlot("weapon")->color, (Color { 1, 0, 0, 0.25f }));
  EXPECT_EQ(unit->findSlot("body")->color, (Color { 1, 1, 1, 0.25f }));

  unit->setColor({ 0.5f, 1, 1, 1 });
  Tween::fadeTo(unit->object(), 0, { .duration = 1, .ease = Ease::Linear });
  step(0.5f);
  // Halfway through a linear fade from 1 to 0, alpha is 0.5. The fade leaves the other channels as
  // the game set them.
  EXPECT_EQ(unit->color(), (Color { 0.5f, 1, 1, 0.5f }));
}

TEST_F(SkeletonTest, ACopyTakesTheSettingsAndStartsAfresh) {
  unit->setStartingAnimation("idle");
  unit->setStartingLoop(true);
  unit->initialize();
  step(kDt, 3);
  Object* copy = Object::instantiate(*unit->object());
  auto* c = copy->getComponent<SkeletonAnimation>();
  ASSERT_TRUE(c);
  // The copy shares the skeleton data but has an entry of its own, which begins at 0 while the
  // original stands at 0.375.
  EXPECT_EQ(c->skeletonData(), data);
  ASSERT_TRUE(c->state().current(0));
  EXPECT_DOUBLE_EQ(c->state().current(0)->trackTime(), 0);
  EXPECT_NE(c->state().current(0), state().current(0));
}

}  // namespace

namespace {

// A battle's worth of skeleton traffic, the same in every run: tracks
// looping with and without events, one-shots held for hundreds of frames,
// queued entries, every kind of time scale, frames of uneven length, and
// reads and changes of the skeletons made from updates, late updates and
// the skeletons' own handlers (of skeletons stepped before and after the
// reader). Everything read goes into the log, times to the last bit.
class RigTraffic : public Traffic {
public:
  std::vector<SkeletonAnimation*> rigs;

  // Hexadecimal floats print the value exactly, so equal text means equal times. Tracks 0 to 2 are
  // the ones change() and the starting mix use.
  void read(const char* where, int rig) {
    std::ostringstream s;
    s << frame() << " " << where << " " << rig << std::hexfloat;
    for (int t = 0; t < 3; ++t)
      if (auto e = rigs[rig]->state().current(t))
        s << " " << t << ":" << e->trackTime() << "/" << e->animationTime() << "/"
          << e->completions();
    log->push_back(s.str());
  }

  // Makes one random change to a skeleton. The random numbers come from one sequence shared with
  // act() and the handlers, so a single event that came early, late or not at all would shift the
  // later choices and show up in the log. Adding or dropping a draw changes the whole run.
  void change(int rig) {
    SkeletonAnimation* r = rigs[rig];
    static const char* const kNames[] = { "idle", "attack", "basic_in", "die" };
    const char* name = kNames[next() % 4];
    const int track = static_cast<int>(next() % 3);
    switch (next() % 9) {
      case 0:
        r->state().setAnimation(track, name, next() % 2 == 0);
        break;
      case 1:
        // The delay runs from about -0.1 to 0.3, so negative, zero and positive delays all occur.
        r->state().addAnimation(track, name, next() % 2 == 0,
                                static_cast<float>(next() % 5) * 0.1f - 0.1f);
        break;
      case 2:
        r->state().clearTrack(track);
        break;
      case 3:
        // Gives scales from 0 to 1.8 in steps of 0.45, zero being an entry that stays current but
        // stands still.
        if (auto e = r->state().current(track)) e->setTimeScale((next() % 5) * 0.45f);
        break;
      case 4:
        if (auto e = r->state().current(track)) e->setLoop(!e->loop());
        break;
      case 5:
        r->setTimeScale((next() % 4) * 0.6f);
        break;
      case 6:
        r->state().setTimeScale((next() % 3) * 0.75f);
        break;
      case 7:
        r->object()->setActive(!r->object()->activeSelf());
        break;
      default:
        r->setEnabled(!r->enabled());
        break;
    }
    log->push_back(frame() + " changed " + std::to_string(rig));
  }

  void update() override { act("update"); }
  void lateUpdate() override {
    act("late");
    // Counts, for each frame, the skeletons whose steps are being put off at that moment. This is
    // the evidence that deferring really took place.
    for (auto* r : rigs) putOffSeen += r->stepsPutOff() ? 1 : 0;
  }
  void act(const char* where) {
    // Divides by the number of skeletons, so the list must be filled before the first frame runs.
    if (next() % 3 == 0) read(where, static_cast<int>(next() % rigs.size()));
    if (next() % 11 == 0) change(static_cast<int>(next() % rigs.size()));
  }
};

// Runs the traffic for `frames` frames and gives its log; `putOff` counts
// the skeleton-frames passed over.
Log runTraffic(const std::shared_ptr<const SkeletonData>& data, int frames, int& putOff) {
  // A fresh engine lets both runs begin from the same state.
  Engine::reset();
  Log log;
  auto* traffic = Object::create("traffic")->addComponent<RigTraffic>();
  // The log is a local of this function, so no frame may be stepped between its return and the
  // next engine reset.
  traffic->log = &log;
  traffic->seed = 12345;
  traffic->firstFrame = Time::frameCount();
  for (int i = 0; i < 8; ++i) {
    auto* rig = Object::create("rig" + std::to_string(i))->addComponent<SkeletonAnimation>();
    rig->setSkeletonData(data);
    rig->initialize();
    traffic->rigs.push_back(rig);
  }
  // Handlers are attached once all eight skeletons exist, since they reach others by index modulo
  // 8.
  for (int i = 0; i < 8; ++i) {
    auto& st = traffic->rigs[i]->state();
    st.onEvent += [traffic, i](const TrackEntry& e, const std::string& name) {
      traffic->log->push_back(traffic->frame() + " " + std::to_string(i) + " " + name + "@" +
                              std::to_string(e.trackIndex()));
      // Handlers read and change skeletons on either side of their own.
      traffic->read("event", (i + 3) % 8);
      // The random number is drawn for "hit" alone, because the test on the name comes first.
      if (name == "hit" && traffic->next() % 4 == 0) traffic->change((i + 5) % 8);
    };
    st.onComplete += [traffic, i](const TrackEntry& e) {
      traffic->log->push_back(traffic->frame() + " " + std::to_string(i) + " complete " +
                              e.animationName() + "@" + std::to_string(e.trackIndex()));
      if (traffic->next() % 5 == 0) traffic->change((i + 1) % 8);
    };
  }
  // The starting mix: loops with and without events, a one-shot that is
  // held, queued entries, entry and skeleton time scales.
  auto& rigs = traffic->rigs;
  rigs[0]->state().setAnimation(1, "idle", true);
  rigs[1]->state().setAnimation(1, "idle", true);
  rigs[1]->state().setAnimation(2, "attack", true)->setTimeScale(0.37f);
  rigs[2]->state().setAnimation(2, "die", false);
  rigs[3]->state().setAnimation(0, "basic_in", true);
  rigs[4]->state().setAnimation(1, "attack", false);
  // With a delay of 0 the loop follows when the one-shot before it ends.
  rigs[4]->state().addAnimation(1, "idle", true, 0);
  rigs[5]->setTimeScale(0.5f);
  rigs[5]->state().setAnimation(1, "attack", true);
  rigs[6]->state().setAnimation(0, "idle", true)->setTimeScale(2.5f);
  rigs[7]->state().setAnimation(2, "die", false);
  rigs[7]->setTimeScale(0);
  std::uint32_t s = 777;
  for (int f = 0; f < frames; ++f) {
    // A few long quiet spells: the held one-shots outlast the list's record.
    if (f == 300) Engine::get().setTimeScale(0);
    // Time stands still for frames 300 to 319, runs at 1.7 up to frame 699, and is normal from 700
    // on.
    if (f == 320) Engine::get().setTimeScale(1.7f);
    if (f == 700) Engine::get().setTimeScale(1);
    Engine::get().step(unevenFrame(s));
  }
  // Reads all skeletons once more, so steps still put off at the end have to show up in the times
  // too.
  for (int i = 0; i < 8; ++i) traffic->read("end", i);
  putOff = traffic->putOffSeen;
  return log;
}

}  // namespace

// Skeletons passed over while their steps would only move time show every
// reader what stepping every frame would have shown, bit for bit.
TEST(SkeletonPutOffTest, PassingQuietSkeletonsOverChangesNothingAnyoneReads) {
  auto data = soldier();
  ASSERT_TRUE(data);
  int putOffOn = 0;
  int putOffOff = 0;
  // The switch is shared by all skeletons and outlives an engine reset, so it is set before each
  // run and left on afterwards.
  SkeletonComponent::setDeferQuietSteps(false);
  const Log everyFrame = runTraffic(data, 1500, putOffOff);
  SkeletonComponent::setDeferQuietSteps(true);
  const Log passedOver = runTraffic(data, 1500, putOffOn);
  Engine::reset();
  // Shows that the first run really stepped every frame and is a true reference for the second.
  EXPECT_EQ(putOffOff, 0);
  // Many skeleton-frames are passed over, changes and all.
  EXPECT_GT(putOffOn, 1500);
  // Compared after the counts above: equal logs would prove nothing if few of the 8 * 1500 = 12000
  // skeleton-frames had been put off.
  expectSameLog(everyFrame, passedOver);
}
