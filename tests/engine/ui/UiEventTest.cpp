#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

struct TabBar : Component {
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
    ComponentRegistry::add<TabBar>("TabBar");
    UiActions::add<TabBar>("selectTab", &TabBar::selectTab);
    UiActions::add<TabBar>("openPage", &TabBar::openPage);
    UiActions::add<TabBar>("refresh", &TabBar::refresh);
    bar = Object::create("tabs");
    bar->addComponent<TabBar>();
  }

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
  event.addPersistentCall({ panel, "", "setActive", false });
  event.invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string> { "tab 2", "page player1", "refresh", "code" }));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiEventTest, UnreachableCallsAreLoggedAndSkipped) {
  struct Case {
    PersistentCall bad;
    const char* why;
  };
  Object* plain = Object::create("plain");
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
  event.removeListener(first);
  event.invoke(7);
  EXPECT_EQ(g_calls, (std::vector<std::string> { "refresh", "last 7" }));

  g_calls.clear();
  event.invoke(8);
  EXPECT_EQ(g_calls, (std::vector<std::string> { "new 8" }));

  g_calls.clear();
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
  button->onClick.addPersistentCall({ cell, "TabBar", "selectTab", 1 });
  ASSERT_TRUE(button->click());

  Object* copy = Object::instantiate(*cell, bar);
  copy->getComponent<TabBar>()->tag = "copy ";
  auto* copied = copy->getComponent<Button>();
  EXPECT_EQ(copied->clickCount(), 0) << "clicks are not copied";
  ASSERT_TRUE(copied->click());
  EXPECT_EQ(g_calls, (std::vector<std::string> { "template tab 1", "copy tab 1" }));
}

}  // namespace
}  // namespace engine
