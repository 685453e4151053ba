/*
 * Checks what FirebaseAnalytics sends to the analytics service and what it merely builds. The
 * battle calls leave the service untouched, while a level-up sets a user property. The parameter
 * lists for battles come from separate functions that return them, so those are compared directly.
 */
#include "shell/FirebaseAnalytics.h"

#include "engine/core/Engine.h"
#include "tests/game/shell/ShellServicesTestSupport.h"

namespace {

using P = FirebaseAnalytics::Parameters;

class FirebaseAnalyticsTest : public ::testing::Test {
protected:
  void SetUp() override { servicestest::installPlatform(); }
  void TearDown() override { servicestest::dropPlatform(); }
};

TEST_F(FirebaseAnalyticsTest, OnlyTheLevelReachesTheService) {
  FirebaseAnalytics::defenceStart(3, 2);
  FirebaseAnalytics::defenceWin(3, 2, true);
  FirebaseAnalytics::defenceLose(3, 2);
  FirebaseAnalytics::towerStart(1, 4);
  FirebaseAnalytics::towerWin(1, 4);
  FirebaseAnalytics::towerLose(1, 5);
  FirebaseAnalytics::warStart();
  FirebaseAnalytics::infiniteStart(9);
  FirebaseAnalytics::infiniteWin(9);
  FirebaseAnalytics::infiniteLose(9);
  // The local service records its calls, which lets the test prove that nothing was sent.
  engine::LocalAnalytics& service = servicestest::analytics();
  EXPECT_TRUE(service.events().empty());
  EXPECT_TRUE(service.propertyCalls().empty());

  FirebaseAnalytics::playerLevelup(10);
  ASSERT_EQ(service.propertyCalls().size(), 1u);
  // The level arrives as text, "10" and not the number 10.
  EXPECT_EQ(service.userProperty("level"), "10");
  EXPECT_TRUE(service.events().empty());
  EXPECT_EQ(service.refused(), 0);
}

// The builders only return lists, so this test does without the fixture and its platform.
TEST(FirebaseAnalyticsParams, BattleEventsCarryTheirParametersInOrder) {
  struct Case {
    P built, expected;
  };
  // The lists are compared in order. The last argument becomes the name of a parameter with the
  // value 1, so "Lose" ends the tower list as Lose = 1.
  const Case cases[] {
    { FirebaseAnalytics::defenceParams(3, 2, "Start"),
      { { "DefenceType", "defence" }, { "SectionId", 3 }, { "StageIdx", 2 }, { "Start", 1 } } },
    { FirebaseAnalytics::defenceWinParams(3, 2, true),
      { { "DefenceType", "defence" },
        { "SectionId", 3 },
        { "StageIdx", 2 },
        { "Win", 1 },
        { "Instant", "True" } } },
    { FirebaseAnalytics::towerParams(1, 5, "Lose"),
      { { "DefenceType", "tower" }, { "Enhance", 1 }, { "Seq", 5 }, { "Lose", 1 } } },
    { FirebaseAnalytics::warParams(), { { "DefenceType", "war" }, { "Start", 1 } } },
    { FirebaseAnalytics::infiniteParams(9, "Win"),
      { { "DefenceType", "infinite" }, { "Seq", 9 }, { "Win", 1 } } },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].built, cases[i].expected) << "case " << i;
  // Instant is the text "True" or "False", not a number, and comes last, after Win.
  EXPECT_EQ(FirebaseAnalytics::defenceWinParams(3, 2, false).back(),
            (FirebaseAnalytics::Parameter { "Instant", "False" }));
}

}  // namespace
