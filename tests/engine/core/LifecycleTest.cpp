/*
 * Checks which component hooks run, in what order and in which frame, as objects are activated,
 * reparented and destroyed. Recorder components and note() add entries to an event log, and take()
 * returns the entries since the previous call. A test therefore acts, optionally runs frames with
 * step(), and compares the log; a bare take() discards setup events. Activation hooks run inside
 * the call that causes them, whereas start, the updates and destruction wait for step().
 */
#include <algorithm>
#include <stdexcept>

#include "CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

class LifecycleTest : public CoreTest {};

// A type that asks to run before everything else.
class First : public Recorder {
public:
  // Puts the type ahead of plain Recorder components even when it is created after them.
  static constexpr int kExecutionOrder = -100;
  using Recorder::Recorder;
};

TEST_F(LifecycleTest, EnableReachesActiveDescendantsParentsFirst) {
  Object* p = Object::create("p");
  p->setActive(false);
  Object* c = Object::create("c", p);
  Object* g = Object::create("g", c);
  Object* d = Object::create("d", p);
  g->setActive(false);
  // The tree is p with children c and d, and g below c. Labels match object names, so the log
  // shows the order of the walk.
  for (auto [o, label] : { std::pair { p, "p" }, { c, "c" }, { g, "g" }, { d, "d" } })
    o->addComponent<Recorder>(label);
  EXPECT_TRUE(take().empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());

  p->setActive(true);
  EXPECT_EQ(take(),
            (Events { "p.awake", "p.onEnable", "c.awake", "c.onEnable", "d.awake", "d.onEnable" }));
  EXPECT_FALSE(g->activeInHierarchy());

  p->setActive(false);
  EXPECT_EQ(take(), (Events { "p.onDisable", "c.onDisable", "d.onDisable" }));

  // Raising g's own flag under an inactive p runs nothing. It takes effect when p returns, and g,
  // waking for the first time, comes between c and d because the walk finishes c's subtree first.
  g->setActive(true);
  EXPECT_TRUE(take().empty());
  p->setActive(true);
  EXPECT_EQ(take(), (Events { "p.onEnable", "c.onEnable", "g.awake", "g.onEnable", "d.onEnable" }));
}

// Hooks overridden by a base class only, and a type with none.
class Toggled : public Component {
public:
  explicit Toggled(std::string label = "t") : label(std::move(label)) {}
  void onEnable() override { note(label + ".onEnable"); }
  void onDisable() override {
    note(label + ".onDisable");
    // Called from inside the hook, so a test can inspect the tree in the middle of a deactivation.
    // An empty callback is skipped.
    if (onDisabled) onDisabled();
  }
  std::string label;
  std::function<void()> onDisabled;
};
class ToggledHeir : public Toggled {
public:
  using Toggled::Toggled;
};
class Plain : public Component {};

TEST_F(LifecycleTest, DeactivatingALargeTreeTellsEveryComponentAfterEveryFlagIsDown) {
  // Deeper and wider than the walk reads ahead, with quiet objects between.
  Object* root = Object::create("root");
  std::vector<Object*> all { root };
  Events expected;
  for (int i = 0; i < 30; ++i) {
    // Every third branch hangs under the object added last, the others under the root. For
    // example, b3 sits below the second leaf of b2, which adds depth.
    Object* branch = Object::create("b" + std::to_string(i), i % 3 ? root : all.back());
    all.push_back(branch);
    branch->addComponent<Plain>();
    if (i % 2) {
      branch->addComponent<ToggledHeir>("h" + std::to_string(i));
      expected.push_back("h" + std::to_string(i) + ".onDisable");
    }
    for (int j = 0; j < 2; ++j) all.push_back(Object::create("leaf", branch));
    all.back()->addComponent<Plain>();
  }
  Object* last = all.back();
  auto* first = root->addComponent<Toggled>("root");
  bool sawAllDown = false;
  // The root's hook runs first, and by then every object in the tree must already read as
  // inactive, not just the root.
  first->onDisabled = [&] {
    sawAllDown = true;
    for (Object* o : all) sawAllDown = sawAllDown && !o->activeInHierarchy();
  };
  // Odd values of i from 1 to 29 give 15 heirs, and the root's own component makes 16. Plain logs
  // nothing.
  EXPECT_EQ(take().size(), 16u) << "every onEnable, once: the heirs' and the root's";

  root->setActive(false);
  Events got = take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "root.onDisable");
  EXPECT_TRUE(sawAllDown);
  EXPECT_FALSE(last->activeInHierarchy());
  got.erase(got.begin());
  // Only the root's place at the front is checked. Sorting both lists leaves the order among the
  // heirs open while still catching a missing or doubled call.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);

  root->setActive(true);
  EXPECT_EQ(take().size(), 16u);
  for (Object* o : all) EXPECT_TRUE(o->activeInHierarchy());
  for (Object* o : all)
    for (const auto& c : o->components()) EXPECT_TRUE(c->isActiveAndEnabled());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAndNextFrameForLateActivations) {
  Object* late = Object::create("late");
  late->setActive(false);
  late->addComponent<Recorder>("b");
  auto* a = Object::create("a")->addComponent<Recorder>("a");
  EXPECT_EQ(take(), (Events { "a.awake", "a.onEnable" }));

  // Activates the other object in mid-frame. b wakes and is enabled inside a's update, but its
  // start and both its updates wait for the next frame. There b.start precedes all updates, and a
  // updates before b although b was added first.
  a->onUpdate = [late](Recorder&) { late->setActive(true); };
  step();
  EXPECT_EQ(take(), (Events { "a.start", "a.update", "b.awake", "b.onEnable", "a.lateUpdate" }));
  a->onUpdate = nullptr;
  step();
  EXPECT_EQ(take(), (Events { "b.start", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate" }));
}

TEST_F(LifecycleTest, StartWaitsWhileComponentDisabled) {
  auto* r = Object::create("o")->addComponent<Recorder>("r");
  // Disabled after onEnable but before any frame has run, so start is still owed and must survive
  // the two idle frames below.
  r->setEnabled(false);
  take();
  step(0.1f, 2);
  EXPECT_TRUE(take().empty());
  r->setEnabled(true);
  EXPECT_EQ(take(), (Events { "r.onEnable" }));
  step();
  EXPECT_EQ(take(), (Events { "r.start", "r.update", "r.lateUpdate" }));
  r->setEnabled(false);
  r->setEnabled(true);
  step();
  EXPECT_EQ(take(), (Events { "r.onDisable", "r.onEnable", "r.update", "r.lateUpdate" }))
      << "start never runs twice";
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectDefersLaterComponents) {
  Object* o = Object::create("o");
  // On an active object addComponent() would run awake at once, before the callback could be
  // assigned. Adding the component while inactive delays awake until setActive(true).
  o->setActive(false);
  o->addComponent<Recorder>("x")->onAwake = [](Recorder& r) { r.object()->setActive(false); };
  o->addComponent<Recorder>("y");
  o->setActive(true);
  EXPECT_EQ(take(), (Events { "x.awake" }));
  EXPECT_FALSE(o->activeInHierarchy());
  // x has already woken, so it gets only the onEnable it missed, whereas y goes through both hooks
  // now.
  o->setActive(true);
  EXPECT_EQ(take(), (Events { "x.onEnable", "y.awake", "y.onEnable" }));
}

TEST_F(LifecycleTest, ComponentAddedInsideAwakeRunsItsHooksOnce) {
  Object* o = Object::create("o");
  o->setActive(false);
  o->addComponent<Recorder>("p")->onAwake = [](Recorder& r) {
    // q is added to an object that is already active, so its awake and onEnable run nested inside
    // p's awake, ahead of p.onEnable. The activation still in progress must not run them again.
    r.object()->addComponent<Recorder>("q");
  };
  o->setActive(true);
  EXPECT_EQ(take(), (Events { "p.awake", "q.awake", "q.onEnable", "p.onEnable" }));
  step();
  EXPECT_EQ(take(), (Events { "p.start", "q.start", "p.update", "q.update", "p.lateUpdate",
                              "q.lateUpdate" }));
}

TEST_F(LifecycleTest, ComponentFlagOnInactiveObjectRunsNothing) {
  Object* o = Object::create("o");
  auto* r = o->addComponent<Recorder>("r");
  o->setActive(false);
  take();
  r->setEnabled(false);
  r->setEnabled(true);
  // Leaves the component disabled, which is the state that counts when the object becomes active
  // again.
  r->setEnabled(false);
  EXPECT_TRUE(take().empty());
  o->setActive(true);
  EXPECT_TRUE(take().empty()) << "a disabled component gets no onEnable";
  EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
  auto* a = Object::create("a")->addComponent<Recorder>("a");
  auto* b = Object::create("b")->addComponent<Recorder>("b");
  Object::create("root")->addComponent<First>("root");
  (void)a;
  (void)b;
  // The first frame also logs the start hooks; it is discarded so that the comparison sees a plain
  // frame.
  step();
  take();
  step();
  EXPECT_EQ(take(), (Events { "root.update", "a.update", "b.update", "root.lateUpdate",
                              "a.lateUpdate", "b.lateUpdate" }));
}

TEST_F(LifecycleTest, HookFailureEndsOnlyThatHook) {
  std::vector<std::string> reported;
  eng().onUnhandledException = [&](const std::string& m) { reported.push_back(m); };
  // The callback stays in place and throws in both frames, which is why two reports are expected.
  // The throw cuts short bad's update alone: good.update and bad.lateUpdate still run.
  Object::create("bad")->addComponent<Recorder>("bad")->onUpdate = [](Recorder&) {
    note("bad.before");
    throw std::runtime_error("boom");
  };
  Object::create("good")->addComponent<Recorder>("good");
  step();
  take();
  step();
  EXPECT_EQ(take(), (Events { "bad.update", "bad.before", "good.update", "bad.lateUpdate",
                              "good.lateUpdate" }));
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("boom"), std::string::npos);
  // The report names the object by its path as well as giving the exception text.
  EXPECT_NE(reported[1].find("/bad"), std::string::npos);
  bool exceptionLine = false;
  for (const auto& l : Console::lines())
    exceptionLine |= l.level == LogLevel::Exception && l.text.find("boom") != std::string::npos;
  EXPECT_TRUE(exceptionLine);
}

TEST_F(LifecycleTest, ReparentingFollowsTheNewParentsActivity) {
  Object* on = Object::create("on");
  Object* off = Object::create("off");
  off->setActive(false);
  Object* pool = Object::create("pool");
  Object* child = Object::create("child", on);
  child->addComponent<Recorder>("c");
  take();

  child->setParent(pool);
  EXPECT_TRUE(take().empty()) << "active to active runs no hooks";
  child->setParent(off);
  EXPECT_EQ(take(), (Events { "c.onDisable" }));
  child->setParent(on, false);
  EXPECT_EQ(take(), (Events { "c.onEnable" }));
  // The child leaves on for the top level of the same scene. It was active and stays active, so no
  // hooks run.
  child->detachToRoot();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->scene(), on->scene());
}

TEST_F(LifecycleTest, ComponentDestroyedDuringAnotherUpdate) {
  Object* victimObject = Object::create("victim");
  auto* victim = victimObject->addComponent<Recorder>("v");
  Handle<Recorder> handle(victim);
  auto* killer = Object::create("killer")->addComponent<First>("k");
  step();
  take();

  // The killer's execution order makes it run before the victim. From then on the victim gets no
  // update or lateUpdate, and its onDisable and onDestroy come after the frame's last lateUpdate.
  killer->onUpdate = [victim](Recorder&) { destroy(victim); };
  step();
  EXPECT_EQ(take(), (Events { "k.update", "k.lateUpdate", "v.onDisable", "v.onDestroy" }));
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(victimObject->getComponent<Recorder>(), nullptr);
  // The callback holds the raw victim pointer, which is dangling by now, so it must be removed
  // before the next frame.
  killer->onUpdate = nullptr;
  step();
  EXPECT_EQ(take(), (Events { "k.update", "k.lateUpdate" }));
}

TEST_F(LifecycleTest, DestroyedObjectTreeRunsDisableThenDestroyAndLeavesParent) {
  Object* parent = Object::create("parent");
  Object* o = Object::create("o", parent);
  Object* kid = Object::create("kid", o);
  o->addComponent<Recorder>("o");
  kid->addComponent<Recorder>("kid");
  ObjectHandle ho(o), hk(kid);
  take();

  // Marks the whole subtree at once but keeps it alive until the frame ends. After step() the
  // pointers o and kid are dangling and only the handles may be used. Both onDisable calls come
  // before the first onDestroy.
  destroy(o);
  EXPECT_TRUE(ho.alive()) << "carried out at the end of the frame";
  EXPECT_TRUE(o->isDestroying());
  EXPECT_TRUE(kid->isDestroying());
  step();
  EXPECT_EQ(take(), (Events { "o.onDisable", "kid.onDisable", "o.onDestroy", "kid.onDestroy" }));
  EXPECT_FALSE(ho.alive());
  EXPECT_FALSE(hk.alive());
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyAndDestroyChildren) {
  Object* o = Object::create("o");
  ObjectHandle h(o);
  destroy(o, 1.0);
  // Three frames reach 0.75, short of the 1.0 delay, and the fourth reaches it. 0.25 is exact in
  // binary, so the sum has no rounding error.
  step(0.25f, 3);
  EXPECT_TRUE(h.alive());
  step(0.25f);
  EXPECT_FALSE(h.alive());

  Object* list = Object::create("list");
  for (int i = 0; i < 3; ++i) Object::create("item", list);
  list->destroyChildren();
  step();
  EXPECT_EQ(list->childCount(), 0u);
}

TEST_F(LifecycleTest, ObjectThatNeverWokeGetsNoDestroyHook) {
  Object* o = Object::create("o");
  // Inactive before the component is added, so awake never runs, and destruction then skips
  // onDisable and onDestroy too.
  o->setActive(false);
  o->addComponent<Recorder>("r");
  destroy(o);
  step();
  EXPECT_TRUE(take().empty());
}

}  // namespace
