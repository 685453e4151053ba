/*
 * Sends messages by name to the components of an object and checks who is called, with what
 * argument, and how many calls are reported. Methods are registered per component type, and a send
 * then looks for components that answer the name. The counters keep the result as a number, the
 * receivers as a list of strings.
 */
#include "AnimTestSupport.h"

using namespace engine;
using namespace animtest;

namespace {

class MessagesTest : public AnimTest {};

class Counter : public Component {
public:
  int value { 0 };
  virtual void bump() { value += 1; }
  void add(int n) { value += n; }
  // False gives -1 and not 0, so a call with false can be told from no call at all.
  void enable(bool on) { value = on ? 1 : -1; }
};

class BigCounter : public Counter {
public:
  void bump() override { value += 100; }
  // Adds a different amount from both bump() versions, so the total shows which method ran and
  // whether more than one did.
  void bigBump() { value += 1000; }
};

TEST_F(MessagesTest, ArgumentsConvertToTheParameterOrSkipTheComponent) {
  Messages::add<Counter>("add", &Counter::add);
  Messages::add<Counter>("enable", &Counter::enable);
  Object* o = Object::create("o");
  auto* c = o->addComponent<Counter>();
  auto* r = o->addComponent<Receiver>();

  // The float is cut to the int parameter, so 2.9 adds 2. Below, 3 widens to a floating value and
  // 0 becomes false.
  EXPECT_EQ(Messages::send(*o, "add", 2.9f), 1);
  EXPECT_EQ(c->value, 2);
  EXPECT_EQ(Messages::send(*o, "showLevelUp", 3), 1);
  EXPECT_EQ(r->heard.back(), "showLevelUp:3.000000");
  EXPECT_EQ(Messages::send(*o, "enable", 0), 1);
  EXPECT_EQ(c->value, -1);
  // A method without a parameter ignores what it is given.
  EXPECT_EQ(Messages::send(*o, "ping", std::string("x")), 1);

  Console::clear();
  // A number is not turned into a string. The component is skipped, the count stays 0 and the
  // console says why.
  EXPECT_EQ(Messages::send(*o, "say", 5), 0);
  EXPECT_TRUE(Console::contains("does not fit"));
  EXPECT_EQ(Messages::send(*o, "missing"), 0);
  EXPECT_TRUE(Console::contains("no receiver"));
}

TEST_F(MessagesTest, EveryComponentThatAnswersIsCalledAndDisabledOnesToo) {
  Object* o = Object::create("o");
  auto* a = o->addComponent<Receiver>();
  auto* b = o->addComponent<Receiver>();
  b->setEnabled(false);
  EXPECT_EQ(Messages::send(*o, "say", std::string("hi")), 2);
  EXPECT_EQ(a->heard, (std::vector<std::string> { "say:hi" }));
  EXPECT_EQ(b->heard, a->heard);
  EXPECT_TRUE(Messages::answers(*o, "say"));
  EXPECT_FALSE(Messages::answers(*o, "add"));
}

TEST_F(MessagesTest, ASubclassIsReachedOnceThroughItsOwnOrItsBasesRegistration) {
  Messages::add<Counter>("bump", &Counter::bump);
  Messages::add<BigCounter>("bump", &BigCounter::bigBump);
  Object* o = Object::create("o");
  auto* big = o->addComponent<BigCounter>();
  auto* plain = o->addComponent<Counter>();
  EXPECT_EQ(Messages::send(*o, "bump"), 2);
  // The subclass's own registration wins over its base's. Running bump() as well would have left
  // 1100 here.
  EXPECT_EQ(big->value, 1000);
  EXPECT_EQ(plain->value, 1);

  Messages::add<Counter>("add", &Counter::add);
  // BigCounter has no "add" of its own, so the one registered for Counter serves it: 1000 + 5.
  EXPECT_TRUE(Messages::call(*big, "add", 5));
  EXPECT_EQ(big->value, 1005);
}

}  // namespace
