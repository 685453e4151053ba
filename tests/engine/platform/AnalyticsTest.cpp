#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalAnalytics, RecordsEveryCallAndLogsNamesButNoValues) {
  Console::clear();
  LocalAnalytics a;
  a.setUserId("USER-4242");
  a.setUserProperty("level", "LV-17");
  a.setUserProperty("level", "LV-18");
  a.logEvent("DefenceResult",
             { { "SectionId", std::int64_t(3) }, { "Instant", std::string("True") } });
  a.logEvent("level_up");

  EXPECT_EQ(a.userId(), "USER-4242");
  EXPECT_EQ(a.userProperty("level"), "LV-18");
  EXPECT_EQ(a.propertyCalls().size(), 2u);
  EXPECT_FALSE(a.userProperty("vip").has_value());
  ASSERT_EQ(a.events().size(), 2u);
  const auto& e = a.events()[0];
  EXPECT_EQ(e.name, "DefenceResult");
  ASSERT_EQ(e.parameters.size(), 2u);
  EXPECT_EQ(std::get<std::int64_t>(e.parameters[0].value), 3);
  EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "True");

  EXPECT_TRUE(Console::contains("DefenceResult (SectionId, Instant)"));
  EXPECT_TRUE(Console::contains("level"));
  EXPECT_FALSE(Console::contains("USER-4242"));
  EXPECT_FALSE(Console::contains("LV-1"));
}

TEST(LocalAnalytics, RefusesWhatTheServiceWouldDrop) {
  struct Case {
    const char* name;
    std::function<void(LocalAnalytics&)> call;
  };
  Case cases[] = {
    { "empty event name", [](auto& a) { a.logEvent(""); } },
    { "event name starting with a digit", [](auto& a) { a.logEvent("1st_win"); } },
    { "blank in event name", [](auto& a) { a.logEvent("stage win"); } },
    { "event name of 41", [](auto& a) { a.logEvent(std::string(41, 'e')); } },
    { "bad parameter name",
      [](auto& a) {
        a.logEvent("win", { { "stage-idx", std::int64_t(1) } });
      } },
    { "property name of 25", [](auto& a) { a.setUserProperty(std::string(25, 'p'), "1"); } },
    { "property value of 37", [](auto& a) { a.setUserProperty("level", std::string(37, '9')); } },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAnalytics a;
    c.call(a);
    EXPECT_EQ(a.refused(), 1);
    EXPECT_TRUE(a.events().empty());
    EXPECT_TRUE(a.propertyCalls().empty());
  }
  LocalAnalytics edge;
  edge.logEvent(std::string(40, 'e'));
  edge.setUserProperty(std::string(24, 'p'), std::string(36, '9'));
  EXPECT_EQ(edge.refused(), 0);
}

TEST(LocalAnalytics, KeepsNothingWhileCollectionIsDisabled) {
  LocalAnalytics a;
  a.setCollectionEnabled(false);
  a.setUserId("1");
  a.setUserProperty("level", "3");
  a.logEvent("win");
  EXPECT_TRUE(a.userId().empty());
  EXPECT_TRUE(a.propertyCalls().empty());
  EXPECT_TRUE(a.events().empty());
  a.setCollectionEnabled(true);
  a.logEvent("win");
  EXPECT_EQ(a.events().size(), 1u);
}
