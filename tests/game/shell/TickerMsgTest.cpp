/*
 * Checks the ticker message below the band: how a change is detected, which language's text is
 * picked, and what a poll does with each kind of answer. The message, the pending callback and the
 * locale are static state, so a test sets what it needs before calling in.
 */
#include "shell/TickerMsg.h"

#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using testkit::FakeAnswer;

class TickerMsgTest : public playertest::PlayerRoadTest {
protected:
  void TearDown() override {
    // The tests switch the static locale, and a value left behind would change which text later
    // tests read.
    Setting::locale = "KO";
    PlayerRoadTest::TearDown();
  }
};

// Everything but the id, the two texts and the end time is fixed, so two messages differ just
// where a case says so.
std::shared_ptr<TickerMsg> msg(int id, std::string ko, std::string jp, std::int64_t endAt = 100) {
  auto m = std::make_shared<TickerMsg>();
  m->id = id;
  m->detail_ko = std::move(ko);
  m->detail_jp = std::move(jp);
  m->detail_en = "en";
  m->repeat_time = 30;
  m->start_at = 10;
  m->end_at = endAt;
  m->has_data = 1;
  return m;
}

TEST_F(TickerMsgTest, ChangeDetectionLooksAtWhatTheBandShows) {
  Setting::locale = "KO";
  struct Case {
    const char* what;
    std::shared_ptr<TickerMsg> before, now;
    bool changed;
  } cases[] = {
    { "both absent", nullptr, nullptr, false },
    { "message appears", nullptr, msg(1, "a", "b"), true },
    { "message goes", msg(1, "a", "b"), nullptr, true },
    { "same message", msg(1, "a", "b"), msg(1, "a", "b"), false },
    { "only the unused language differs", msg(1, "a", "b"), msg(1, "a", "B"), false },
    { "the shown text differs", msg(1, "a", "b"), msg(1, "A", "b"), true },
    { "new id", msg(1, "a", "b"), msg(2, "a", "b"), true },
    { "same id, new end", msg(1, "a", "b"), msg(1, "a", "b", 200), true },
  };
  for (const Case& c : cases) {
    // The new message goes into the static slot and the old one is passed in, the order in which
    // isChanged compares them.
    TickerMsgData::tickerMsg = c.now;
    EXPECT_EQ(TickerMsgData::isChanged(c.before), c.changed) << c.what;
  }
  Setting::locale = "JP";
  TickerMsgData::tickerMsg = msg(1, "a", "B");
  // The same difference, "b" against "B", went unnoticed under KO; it counts now because JP is the
  // text on show.
  EXPECT_TRUE(TickerMsgData::isChanged(msg(1, "a", "b")));
  EXPECT_EQ(TickerMsgData::tickerMsg->getDetail(), "B");
  Setting::locale = "EN";
  EXPECT_EQ(TickerMsgData::tickerMsg->getDetail(), "en");
  Setting::locale = "CN";
  // For CN the Korean text comes back, the fallback this check pins down.
  EXPECT_EQ(TickerMsgData::tickerMsg->getDetail(), "a");
}

TEST_F(TickerMsgTest, PollWithoutAPlayerSendsNothingAndEndsPolling) {
  int runs = 0;
  TickerMsgLogic::doGetTickerMsg([&] { ++runs; });
  settle();
  EXPECT_TRUE(urls().empty());
  // The callback stays unrun when no request goes out, so a caller that re-arms its timer there
  // stops polling.
  EXPECT_EQ(runs, 0);
}

TEST_F(TickerMsgTest, AnswerSetsOrClearsTheMessageAndRunsTheCallbackOnce) {
  PlayerData::set(player(3), true);
  fake->enqueue("/game/tickerMsg/doGetTickerMsg",
                FakeAnswer::ok(playertest::fixture("tickerMsg/doGetTickerMsg.xml")));
  int runs = 0;
  TickerMsgLogic::doGetTickerMsg([&] { ++runs; });
  settle();
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls()[0], std::string(kBase) + "tickerMsg/doGetTickerMsg?seq=1&");
  ASSERT_TRUE(TickerMsgData::getTickerMsg());
  EXPECT_EQ(TickerMsgData::getTickerMsg()->id, 7);
  EXPECT_EQ(TickerMsgData::getTickerMsg()->repeat_time, 300);
  EXPECT_EQ(runs, 1);
  // The stored callback is emptied once it has run, so a later answer cannot run it again.
  EXPECT_FALSE(TickerMsgLogic::callback_name);

  for (const char* body : { "<ticker_msg><id>8</id><has_data>0</has_data></ticker_msg>", "" }) {
    // Starts from a message already set, so that clearing it can be seen. Both has_data 0 and a
    // missing element must clear it, and both still run the callback, which takes the count from 1
    // to 3.
    TickerMsgData::tickerMsg = msg(1, "a", "b");
    fake->enqueue("/game/tickerMsg/doGetTickerMsg", FakeAnswer::ok(playertest::answer(body)));
    TickerMsgLogic::doGetTickerMsg([&] { ++runs; });
    settle();
    EXPECT_FALSE(TickerMsgData::getTickerMsg()) << body;
  }
  EXPECT_EQ(runs, 3);
}

TEST_F(TickerMsgTest, ServerErrorKeepsTheCallbackFromRunning) {
  PlayerData::set(player(3), true);
  fake->answer("/game/tickerMsg/doGetTickerMsg",
               FakeAnswer::ok(playertest::answer("<message type=\"2\">busy</message>")));
  int runs = 0;
  TickerMsgLogic::doGetTickerMsg([&] { ++runs; });
  settle();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(popups.size(), 1u);
}

}  // namespace
