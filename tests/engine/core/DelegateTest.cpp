/*
 * Checks delegates and the lists that call them: when two delegates are equal, what becomes of a
 * callback whose component is gone, and what a list does when it is changed while it runs.
 * Callbacks write to the shared event list through note(), and take() hands back the order in
 * which they ran. Equality matters beyond comparison, since CallbackList::remove() finds its entry
 * by it.
 */
#include "CoreTestSupport.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"

using namespace engine;
using namespace coretest;

namespace {

class DelegateTest : public CoreTest {};

class Listener : public Component {
public:
  explicit Listener(std::string name = "l") : name(std::move(name)) {}
  void tick() { note(name + ".tick"); }
  void tock() { note(name + ".tock"); }
  void value(int v) { note(name + "." + std::to_string(v)); }
  std::string name;
};

// Not tracked: an ordinary object, as a countdown timer is.
struct Timer {
  int ticks { 0 };
  void onTick() { ++ticks; }
};

void freeTick() {
  note("free");
}

using Action = Delegate<void()>;

TEST_F(DelegateTest, IdentityIsTargetAndMethod) {
  auto* a = Object::create("a")->addComponent<Listener>("a");
  auto* b = Object::create("b")->addComponent<Listener>("b");
  Timer t;
  EXPECT_EQ(Action::bind(a, &Listener::tick), Action::bind(a, &Listener::tick));
  EXPECT_NE(Action::bind(a, &Listener::tick), Action::bind(b, &Listener::tick));
  EXPECT_NE(Action::bind(a, &Listener::tick), Action::bind(a, &Listener::tock));
  EXPECT_EQ(Action::bind(&t, &Timer::onTick), Action::bind(&t, &Timer::onTick));
  EXPECT_EQ(Action::bind(&freeTick), Action::bind(&freeTick));

  // A lambda without a key equals its copy but not another lambda, even one that does the same.
  // Given a key such as &token, the key decides and the bodies may differ.
  Action lambda([] {});
  Action copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, Action([] {}));
  int token = 0;
  EXPECT_EQ(Action(&token, [] { note("x"); }), Action(&token, [] { note("y"); }));
  EXPECT_NE(Action(&token, [] {}), Action::bind(a, &Listener::tick));
}

TEST_F(DelegateTest, CallbackToADestroyedComponentIsSkipped) {
  Object* o = Object::create("o");
  auto* l = o->addComponent<Listener>("l");
  CallbackList<> list;
  const Action bound = Action::bind(l, &Listener::tick);
  list += bound;
  // Tied to l although the lambda does not use it, so it stops being called once l is gone. The
  // plain lambda below names no owner.
  list += Action::owned(l, &list, [] { note("owned"); });
  list += Action([] { note("plain"); });
  destroy(o);
  list.invoke();
  EXPECT_EQ(take(), (Events { "l.tick", "owned", "plain" })) << "alive until the frame ends";
  // The object is really destroyed at the end of this frame; both entries tied to l then fall
  // silent, and the plain one stays.
  step();
  list.invoke();
  EXPECT_EQ(take(), (Events { "plain" }));
  EXPECT_FALSE(bound.callable());
  bound();  // calling it is harmless
}

TEST_F(DelegateTest, ListOrderDuplicatesAndRemoval) {
  auto* a = Object::create("a")->addComponent<Listener>("a");
  auto* b = Object::create("b")->addComponent<Listener>("b");
  CallbackList<int> list;
  const auto av = Delegate<void(int)>::bind(a, &Listener::value);
  const auto bv = Delegate<void(int)>::bind(b, &Listener::value);
  list += av;
  list += bv;
  list += av;
  list.invoke(1);
  EXPECT_EQ(take(), (Events { "a.1", "b.1", "a.1" }));

  list += bv;
  EXPECT_TRUE(list.remove(av));  // the later "a", which sat before the last "b"
  list.invoke(2);
  EXPECT_EQ(take(), (Events { "a.2", "b.2", "b.2" }));
  EXPECT_TRUE(list.remove(av));
  EXPECT_FALSE(list.remove(av)) << "removing an absent entry does nothing";
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(DelegateTest, ChangesDuringDeliveryCountFromTheNext) {
  CallbackList<> list;
  Action late([] { note("late"); });
  Action self;
  // The key &self goes along into the list's copy, so remove(self) finds that copy from inside the
  // callback.
  self = Action(&self, [&] {
    note("self");
    list.remove(self);
    list.add(late);
  });
  Action after([] { note("after"); });
  list += self;
  list += after;
  list.invoke();
  EXPECT_EQ(take(), (Events { "self", "after" })) << "removed or added while running: not yet";
  list.invoke();
  EXPECT_EQ(take(), (Events { "after", "late" }));
}

TEST_F(DelegateTest, OneShotClearsBeforeItCalls) {
  OneShot<int> slot;
  int calls = 0;
  // fire(1) runs refill(1), which fills the slot with a call of refill(2); that one leads to
  // refill(3), which leaves it empty. v is captured by value because it ends with the call, and
  // the refilled callbacks ignore the argument of fire(0). Clearing the slot after the call would
  // wipe out the refill.
  std::function<void(int)> refill = [&](int v) {
    ++calls;
    if (v < 3) slot.set(Delegate<void(int)>([&, v](int) { refill(v + 1); }));
  };
  slot.set(Delegate<void(int)>(refill));
  EXPECT_TRUE(slot.fire(1));
  EXPECT_TRUE(slot.isSet()) << "the callback filled the slot again";
  EXPECT_TRUE(slot.fire(0));
  EXPECT_TRUE(slot.fire(0));
  EXPECT_FALSE(slot.isSet());
  EXPECT_FALSE(slot.fire(0));
  EXPECT_EQ(calls, 3);
}

}  // namespace
