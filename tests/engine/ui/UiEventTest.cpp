/*
 * Checks how events deliver to two kinds of listener: calls bound by name, as a scene file holds
 * them, and functions added in code. A small component writes each call into a shared log, and the
 * tests compare that log after invoking an event or clicking a button. They cover order,
 * arguments, bad bindings, changes during delivery and copying. The last test builds one
 * description in two ways and requires the same listeners from both.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Global, because listeners without captures and components in different objects all write here.
// It outlives each test, so the fixture empties it during set-up.
std::vector<std::string> g_calls;

struct TabBar : Component {
  // A prefix that tells instances apart in the log. Only selectTab writes it, so tests that
  // compare copies have to use that method.
  std::string tag;
  void selectTab(int tab) { g_calls.push_back(tag + "tab " + std::to_string(tab)); }
  void openPage(const std::string& page) { g_calls.push_back("page " + page); }
  void refresh() { g_calls.push_back("refresh"); }
};

class UiEventTest : public uitest::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_calls.clear();
    // Bound calls find the component and its methods by these names. Each method takes a different
    // argument, an int, a string or none, so the argument's type can be checked against it.
    ComponentRegistry::add<TabBar>("TabBar");
    UiActions::add<TabBar>("selectTab", &TabBar::selectTab);
    UiActions::add<TabBar>("openPage", &TabBar::openPage);
    UiActions::add<TabBar>("refresh", &TabBar::refresh);
    bar = Object::create("tabs");
    bar->addComponent<TabBar>();
  }

  // Builds a call to the fixture's own tab bar. With the argument left out, the call carries none,
  // which is the form that refresh needs.
  PersistentCall call(std::string method, PersistentCall::Argument arg = {}) {
    return { bar, "TabBar", std::move(method), std::move(arg) };
  }

  Object* bar { nullptr };
};

TEST_F(UiEventTest, SceneBoundCallsRunFirstWithTheirArguments) {
  UiEvent<> event;
  event.addListener([] { g_calls.push_back("code"); });
  event.addPersistentCall(call("selectTab", 2));
  event.addPersistentCall(call("openPage", std::string("player1")));
  event.addPersistentCall(call("refresh"));
  Object* panel = Object::create("panel");
  // An empty component name addresses the object itself, so setActive switches the panel and
  // writes nothing to the log. That is why the panel's state is checked separately.
  event.addPersistentCall({ panel, "", "setActive", false });
  event.invoke();
  // The function was added first but comes last: bound calls run before code listeners whatever
  // the order of adding, and keep their own order among themselves.
  EXPECT_EQ(g_calls, (std::vector<std::string> { "tab 2", "page player1", "refresh", "code" }));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiEventTest, UnreachableCallsAreLoggedAndSkipped) {
  struct Case {
    PersistentCall bad;
    const char* why;
  };
  Object* plain = Object::create("plain");
  // Each entry breaks one link in the chain from target to component type, component, method and
  // argument. The string "2" is refused for an int and not converted.
  const Case cases[] = {
    { { plain, "TabBar", "selectTab", 1 }, "has no such component" },
    { { bar, "TabBar", "closeAll", {} }, "not registered" },
    { { bar, "TabBar", "selectTab", std::string("2") }, "wrong argument type" },
    { { bar, "Nothing", "selectTab", 1 }, "no such component type" },
    { { {}, "TabBar", "selectTab", 1 }, "target object is gone" },
  };
  for (const auto& c : cases) {
    g_calls.clear();
    Console::clear();
    UiEvent<> event;
    event.addPersistentCall(c.bad);
    // A good call follows the bad one in the same event, so its entry in the log shows that
    // delivery went on after the failure.
    event.addPersistentCall(call("refresh"));
    event.invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string> { "refresh" })) << c.why;
    EXPECT_TRUE(Console::contains(c.why)) << c.why;
  }
}

TEST_F(UiEventTest, ListenersCanBeRemovedOrReplacedEvenWhileRunning) {
  UiEvent<int> event;
  event.addPersistentCall(call("refresh"));
  auto first = event.addListener([](int v) { g_calls.push_back("first " + std::to_string(v)); });
  event.addListener([&](int) {
    // Replacing the whole event from inside a listener: this delivery
    // carries on with the listeners it started with.
    event = UiEvent<int> {};
    event.addListener([](int v) { g_calls.push_back("new " + std::to_string(v)); });
  });
  event.addListener([](int v) { g_calls.push_back("last " + std::to_string(v)); });
  // The first listener is removed by the handle that adding it returned. This leaves the bound
  // call, the replacing listener and the last one for the delivery of 7.
  event.removeListener(first);
  event.invoke(7);
  EXPECT_EQ(g_calls, (std::vector<std::string> { "refresh", "last 7" }));

  g_calls.clear();
  event.invoke(8);
  // Only the listener added after the replacement is left. The bound refresh went with the old
  // event, since the assignment replaced bound calls as well as code listeners.
  EXPECT_EQ(g_calls, (std::vector<std::string> { "new 8" }));

  g_calls.clear();
  // The bound call is added again because the replacement dropped it. Clearing the code listeners
  // must then leave it in place.
  event.addPersistentCall(call("refresh"));
  event.removeAllListeners();
  event.invoke(9);
  EXPECT_EQ(g_calls, (std::vector<std::string> { "refresh" })) << "scene-bound calls stay";
}

TEST_F(UiEventTest, ACopiedCellCallsIntoItsOwnCopy) {
  Object* cell = Object::create("cell");
  auto* owner = cell->addComponent<TabBar>();
  owner->tag = "template ";
  auto* button = cell->addComponent<Button>();
  // The cell is the target of its own button. Copying has to turn this reference to the copy, or a
  // click there would call back into the template.
  button->onClick.addPersistentCall({ cell, "TabBar", "selectTab", 1 });
  ASSERT_TRUE(button->click());

  // The parent has a tab bar too, with an empty tag. The log can therefore tell three targets
  // apart: "template tab 1", "copy tab 1" and plain "tab 1".
  Object* copy = Object::instantiate(*cell, bar);
  copy->getComponent<TabBar>()->tag = "copy ";
  auto* copied = copy->getComponent<Button>();
  EXPECT_EQ(copied->clickCount(), 0) << "clicks are not copied";
  ASSERT_TRUE(copied->click());
  EXPECT_EQ(g_calls, (std::vector<std::string> { "template tab 1", "copy tab 1" }));
}

TEST_F(UiEventTest, EitherFormOfADescriptionReadsTheSameListeners) {
  // The child's listeners are all of the usual shapes; the panel's hold every
  // shape the reader refuses as well. The compiled form must keep, drop and
  // report the same ones.
  const auto description = nlohmann::json::parse(R"({
    "name": "panel",
    "components": [ { "type": "TabBar" }, { "type": "Button", "fields": { "onClick": [
      { "target": "panel", "component": "TabBar", "method": "selectTab", "int": 2 },
      { "component": "TabBar", "method": "openPage", "text": "p1" },
      { "target": null, "component": "TabBar", "method": "refresh" },
      { "target": "panel", "component": "TabBar", "method": "selectTab", "int": 3.0 },
      { "target": "panel", "component": "TabBar", "method": "selectTab", "int": 1, "text": "x" },
      { "target": "panel/nowhere", "component": "TabBar", "method": "refresh" },
      { "target": "panel", "component": 5, "method": "refresh" },
      { "target": "panel", "method": "" },
      7,
      { "target": "panel/child", "method": "setActive", "bool": true }
    ] } } ] ,
    "children": [ { "name": "child", "components": [ { "type": "Button", "fields": { "onClick": [
      { "target": "panel", "component": "TabBar", "method": "selectTab", "int": 5 },
      { "target": "panel", "component": "TabBar", "method": "openPage", "text": "p2" },
      { "method": "setActive", "bool": false },
      { "target": "panel", "component": "TabBar", "method": "refresh" }
    ] } } ] } ]
  })");
  const auto compiled = SceneData::compile(description);
  ASSERT_TRUE(compiled);
  struct Outcome {
    std::vector<std::string> childCalls;
    std::vector<std::string> calls;
    std::vector<std::string> warnings;
    // These defaults are the opposite of what the test expects. If the build fails and run returns
    // early, the result cannot pass for a good one.
    bool childActive { true };
    bool childActiveAgain { false };
  };
  const auto run = [&](bool fromCompiled) {
    Outcome out;
    Console::clear();
    g_calls.clear();
    Object* root =
        fromCompiled ? SceneLoader::buildTreeData(*compiled) : SceneLoader::buildTree(description);
    EXPECT_NE(root, nullptr);
    if (!root) return out;
    // Collected before any event is invoked, so these are the messages from building the tree,
    // without any that a call might add.
    for (const auto& line : Console::lines()) out.warnings.push_back(line.text);
    Object* child = root->findChild("child");
    // The child's event goes first, as its setActive has no target and switches the child itself
    // off. The panel's last listener switches it on again, so the two states read here show that
    // both calls worked.
    child->getComponent<Button>()->onClick.invoke();
    out.childCalls = g_calls;
    out.childActive = child->activeSelf();
    // Emptied between the two events, so the child's calls do not show up among the panel's.
    g_calls.clear();
    root->getComponent<Button>()->onClick.invoke();
    out.calls = g_calls;
    out.childActiveAgain = child->activeSelf();
    // The tree was built in no scene: it goes as it came.
    detail::World::dropDetached(*root);
    return out;
  };
  const Outcome parsed = run(false);
  const Outcome quick = run(true);
  EXPECT_EQ(parsed.childCalls, (std::vector<std::string> { "tab 5", "page p2", "refresh" }));
  EXPECT_FALSE(parsed.childActive);
  // Four of the panel's ten entries write to the log. A target that is absent or null means the
  // button's own object, and 3.0 is accepted as the int 3. The final setActive runs as well but
  // shows only in the child's state.
  EXPECT_EQ(parsed.calls, (std::vector<std::string> { "tab 2", "page p1", "refresh", "tab 3" }));
  EXPECT_TRUE(parsed.childActiveAgain);
  EXPECT_EQ(quick.childCalls, parsed.childCalls);
  EXPECT_EQ(quick.childActive, parsed.childActive);
  EXPECT_EQ(quick.calls, parsed.calls);
  EXPECT_EQ(quick.childActiveAgain, parsed.childActiveAgain);
  // Both forms must also give the same messages in the same order, not just the same listeners.
  EXPECT_EQ(quick.warnings, parsed.warnings);
  // Of the refused shapes, only the entry with two arguments is reported during the build; the
  // others are dropped without a message there. The number in the message counts from 0, so
  // listener 4 is the fifth entry.
  ASSERT_EQ(parsed.warnings.size(), 1u);
  EXPECT_NE(parsed.warnings[0].find("listener 4: more than one argument"), std::string::npos)
      << parsed.warnings[0];
}

}  // namespace
}  // namespace engine
