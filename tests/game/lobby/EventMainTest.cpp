// The event list: the answers' change mark in order, the rebuild of the
// typed lists and bonus timers, the feature switches and end tests, and
// what an error, an unreadable answer or a bad number leaves.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "lobby/EventMain.h"
#include "protocol/Comm.h"
#include "protocol/Setting.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// The start is always 100 before kNow, so whether a row has ended depends on the end argument
// alone. The strings go into the XML unescaped and must not contain markup characters.
std::string row(int id, const std::string& type, const std::string& v1, const std::string& v2,
                std::int64_t end, const std::string& banner1 = "",
                const std::string& banner2 = "") {
  return "<event><id>" + std::to_string(id) + "</id><type>" + type + "</type><value1>" + v1 +
         "</value1><value2>" + v2 + "</value2><banner1>" + banner1 + "</banner1><banner2>" +
         banner2 + "</banner2><start_at>" + std::to_string(kNow - 100) + "</start_at><end_at>" +
         std::to_string(end) + "</end_at></event>";
}

// Takes the same decoding route as a server row, so the fields are filled as in a real answer.
// Every event gets id 1, which means that list comparisons have to rely on the pointers and not on
// the id.
std::shared_ptr<GameEvent> event(const std::string& type, const std::string& v1,
                                 const std::string& v2, std::int64_t end,
                                 const std::string& banner1 = "", const std::string& banner2 = "") {
  return playertest::decode<GameEvent>(answer(row(1, type, v1, v2, end, banner1, banner2)));
}

// Plays a server whose answers carry a change mark that a test can move between requests, and
// connects EventMain to the protocol layer so that the mark is noticed.
class EventMainTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // This hook brings EventMain into the handling of ordinary answers. Without it a ping would
    // never lead to a list request.
    ProtocolHooks::get().chkEvent = &EventMain::chkEvent;
    Setting::provider = "aos";
    // The event actions answer with the mark of the moment, as the server does.
    fake->onSend = [this](const engine::HttpRequestSpec& ask) -> std::optional<FakeAnswer> {
      // An unset token leaves the attribute out altogether, which is not the same as an empty one.
      // With "t1" the root element reads result event="t1".
      const std::string mark = token ? " event=\"" + *token + "\"" : "";
      const std::string open = "<?xml version=\"1.0\" encoding=\"utf-8\"?><result" + mark + ">";
      // The default list answer carries the same mark as the ping that caused it. A different mark
      // here would itself count as a change. A listAnswer replaces the whole body, mark included.
      if (ask.url.find("event/EventList") != std::string::npos)
        return FakeAnswer::ok(listAnswer ? *listAnswer
                                         : open + "<event_list>" + row(7, "none", "", "", kNow) +
                                               "</event_list></result>");
      if (ask.url.find("event/EventConnCheck") != std::string::npos)
        return FakeAnswer::ok(open + "</result>");
      if (ask.url.find("test/ping") != std::string::npos)
        return FakeAnswer::ok(open + "</result>");
      // Leaves other addresses to the answers a test registers, such as the quest list below.
      return std::nullopt;
    };
  }
  void TearDown() override {
    // The provider and the quest data are static and would otherwise carry over into the next
    // test.
    Setting::provider = "";
    Quest2Data::reset();
    QuestLogic2::reset();
    LobbyTest::TearDown();
  }
  // The response handler is empty on purpose: what matters is the mark on the answer, which is
  // examined before any caller asks for it.
  void ping() {
    Comm::request("test/ping", std::string(), [](Response&) {});
    settle();
  }

  std::optional<std::string> token;
  std::optional<std::string> listAnswer;
};

// The rows form one sequence, each judged against the mark left by the one before, so they cannot
// be reordered. The second row sends the same "t1" as the first and still refreshes, which shows
// that a mark seen without a player is not remembered.
TEST_F(EventMainTest, TheAnswersMarkRefreshesTheListWhenItChanges) {
  PlayerData::reset();
  struct Case {
    const char* what;
    bool playerLoaded;
    std::optional<std::string> token;
    int refreshes;
  };
  const Case cases[] = {
    { "no player record yet", false, "t1", 0 },
    { "the first answer after the player loads", true, "t1", 1 },
    { "the same token again", true, "t1", 0 },
    { "a token, then no attribute", true, std::nullopt, 1 },
    { "no attribute again", true, std::nullopt, 0 },
    { "a new token", true, "t2", 1 },
  };
  for (const Case& c : cases) {
    // Runs once, at the second row; after that the player stays loaded for the rest of the
    // sequence.
    if (c.playerLoaded && !PlayerData::get()) PlayerData::set(player(10), true);
    token = c.token;
    // The request counts run on through the whole test, so each row compares the difference from
    // before its ping.
    const int before = requestsTo("event/EventList");
    const int checksBefore = requestsTo("event/EventConnCheck");
    ping();
    EXPECT_EQ(requestsTo("event/EventList") - before, c.refreshes) << c.what;
    // A refresh is a pair of requests, the list and the connection check, and both must go out
    // equally often.
    EXPECT_EQ(requestsTo("event/EventConnCheck") - checksBefore, c.refreshes) << c.what;
  }
  EXPECT_EQ(EventMain::eventHash, std::optional<std::string>("t2"));
  EXPECT_EQ(EventMain::getEventList().size(), 1u);
}

// In all three cases the seeded list must survive, including the answer that is valid but has no
// event_list: that is not read as an empty list.
TEST_F(EventMainTest, AnErrorOrAnUnreadableListLeavesTheListsAndShowsNothing) {
  EventMain::setEventList({ event("check", "fun", "aos", kNow + 100) });
  int notices = 0;
  // Added after the seeding, because setEventList itself notifies once and would spoil the
  // expected 0.
  EventMain::eventUpdater.add([&] { ++notices; });
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
    { "server error", answer("<message type=\"3\">ID_COMMON_CONST_MSG_REQUEST_ERROR</message>") },
    { "not XML", "this is not an answer" },
    { "no list", answer("") },
  };
  for (const Case& c : cases) {
    listAnswer = c.body;
    EventMain::reqEventList();
    settle();
    EXPECT_TRUE(EventMain::isEventActive("fun")) << c.what;
    EXPECT_EQ(EventMain::getEventList().size(), 1u) << c.what;
  }
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(popupsOpened().empty());
}

// A quest event arriving after the first quest load, with no event quest
// stored, reloads the quests once.
TEST_F(EventMainTest, AQuestEventWithoutEventQuestsReloadsTheQuests) {
  fake->answer("/game/quest2/Quest2List", FakeAnswer::ok(answer("")));
  listAnswer =
      answer("<event_list>" + row(3, "quest_event", "9", "1", kNow + 100) + "</event_list>");
  EventMain::reqEventList();
  settle();
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 0) << "the quests were never loaded";
  // Set by hand in place of a real first load. It is the one thing that differs between the two
  // passes, so the request counted below is due to it.
  Quest2Data::firstQuestChk = true;
  EventMain::reqEventList();
  settle();
  // The quest answer is empty, so there is still no event quest after the reload. A count of 1
  // shows that the reload does not repeat itself.
  EXPECT_EQ(requestsTo("quest2/Quest2List"), 1);
}

// Both "x9" and "soon" leave their fields at 0, and the failure shows up in the log rather than by
// dropping the row.
TEST_F(EventMainTest, AnUnparsableNumberKeepsItsInitialValueAndTheRowIsFiled) {
  listAnswer = answer(
      "<event_list><event><id>x9</id><type>check</type><value1>fun</value1>"
      "<value2>aos</value2><end_at>soon</end_at></event></event_list>");
  EventMain::reqEventList();
  settle();
  ASSERT_EQ(EventMain::getEventList().size(), 1u);
  EXPECT_EQ(EventMain::getEventList()[0]->id, 0);
  EXPECT_EQ(EventMain::getEventList()[0]->end_at, 0);
  // An end_at of 0 lies far in the past, yet the switch is on, because a "fun" row is not tested
  // against its end.
  EXPECT_TRUE(EventMain::isEventActive("fun"));
  EXPECT_FALSE(logLines.empty());
}

// One row can land in several lists: exp1 is a bonus, a banner and a tab at once. Each timer gets
// the end minus kNow, so a silver row ending at kNow + 300 gives 300.
TEST_F(EventMainTest, RebuildSortsRowsIntoTheirListsAndTheLaterBonusRowSetsTheTimer) {
  auto exp1 = event("dungeon_exp", "1", "", kNow + 500, "exp.png");
  // Ends sooner than exp1 but stands after it in the list. A timer that took the longest remaining
  // time would show 500 instead of 200.
  auto exp2 = event("dungeon_exp", "0.5", "", kNow + 200);
  auto pastExp = event("dungeon_exp", "1", "", kNow - 10);
  auto rewardBanner = event("reward", "", "", kNow + 100, "pack.png");
  auto pageBanner = event("notice", "", "", kNow + 100, "page.png", "shop");
  auto quest = event("quest_event", "9", "1", kNow + 100);
  auto silver = event("dungeon_silver", "1", "", kNow + 300);
  auto fun = event("check", "fun", "aos", kNow + 40);
  int notices = 0;
  EventMain::eventUpdater.add([&] { ++notices; });

  EventMain::setEventList({ exp1, exp2, rewardBanner, pageBanner, quest, silver, fun });
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(EventMain::eventList.size(), 7u);
  EXPECT_EQ(EventMain::dungeonExpList, (EventMain::List { exp1, exp2 }));
  EXPECT_EQ(EventMain::dungeonExpRemainTimer.count, 200) << "the later row decides";
  EXPECT_EQ(EventMain::dungeonSilverRemainTimer.count, 300);
  EXPECT_EQ(EventMain::funeventRemainTimer.count, 40);
  // What brings a row in here is its banner1 image, whatever its type, and the order of the input
  // is kept.
  EXPECT_EQ(EventMain::bannerEventList, (EventMain::List { exp1, rewardBanner, pageBanner }));
  // A "reward" row with a banner is no tab, nor one with a tap target.
  EXPECT_EQ(EventMain::validList, (EventMain::List { exp1, exp2, quest, silver, fun }));
  EXPECT_EQ(EventMain::questList, (EventMain::List { quest }));

  // An ended bonus is still listed; its timer is stopped.
  EventMain::dungeonExpRemainTimer.tickOff();
  // With the timer already off, is_tick stays false only if an end 10 before kNow does not set it
  // going again.
  EventMain::setEventList({ pastExp });
  EXPECT_EQ(EventMain::dungeonExpList.size(), 1u);
  EXPECT_FALSE(EventMain::dungeonExpRemainTimer.is_tick);
  // The three banner rows of the first list are gone, so a rebuild replaces the typed lists and
  // does not append to them.
  EXPECT_TRUE(EventMain::bannerEventList.empty());
}

// The fun switches ask whether a matching row exists, whatever its end. The shop and stage tests
// ask whether no matching row is still running, so an empty list gives false for the first kind
// and true for the second.
TEST_F(EventMainTest, SwitchesAndEndTests) {
  // The largest 64-bit value, on which any addition would overflow. The row must simply count as
  // still running.
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* what;
    EventMain::List rows;
    bool funAos, funIos, shopAosEnded, shopIosEnded, stageEnded;
  };
  // For a shop, one running row is enough: an end at kNow + 100 outweighs another at kNow - 100.
  // Shop rows count per platform, but the event stage counts for either, so an ios stage row
  // clears stageEnded under the aos provider too.
  const Case cases[] = {
    { "no list", {}, false, false, true, true, true },
    { "a fun row past its end is on",
      { event("check", "fun", "aos", kNow - 100) },
      true,
      false,
      true,
      true,
      true },
    { "one running and one ended shop row",
      { event("check", "shop", "aos", kNow + 100), event("check", "shop", "aos", kNow - 100) },
      false,
      false,
      false,
      true,
      true },
    { "only ios shop rows",
      { event("check", "shop", "ios", kNow + 100) },
      false,
      false,
      true,
      false,
      true },
    { "a hostile end reads as far away",
      { event("check", "shop", "aos", kFar) },
      false,
      false,
      false,
      true,
      true },
    { "an event stage of either platform",
      { event("check", "eventStage", "ios", kNow + 100), event("check", "fun", "ios", kNow) },
      false,
      true,
      true,
      true,
      false },
    { "a fun row of another type is no switch",
      { event("notice", "fun", "aos", kNow + 100) },
      false,
      false,
      true,
      true,
      true },
  };
  for (const Case& c : cases) {
    // Replaces the rows of the previous case, so the cases do not depend on their order.
    EventMain::setEventList(c.rows);
    EXPECT_EQ(EventMain::isEventActive("fun"), c.funAos) << c.what;
    EXPECT_EQ(EventMain::isiOSEventActive("fun"), c.funIos) << c.what;
    EXPECT_EQ(EventMain::isEndShopEvent("aos"), c.shopAosEnded) << c.what;
    EXPECT_EQ(EventMain::isEndShopEvent("ios"), c.shopIosEnded) << c.what;
    EXPECT_EQ(EventMain::isEndEventStage(), c.stageEnded) << c.what;
  }
  // The platform word follows the provider.
  EventMain::setEventList({ event("check", "fun2", "ios", kNow) });
  // The same ios row is asked about twice, and only the provider changes in between, so the two
  // answers differ through that alone.
  EXPECT_FALSE(EventMain::isActiveHere("fun2"));
  Setting::provider = "ios";
  EXPECT_TRUE(EventMain::isActiveHere("fun2"));
}

}  // namespace
