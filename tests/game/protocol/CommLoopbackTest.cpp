// The request queue against the stand-in server over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ProtocolTestSupport.h"
#include "engine/io/CurlTransport.h"
#include "testing/StandInServer.h"

using prototest::TestCard;
using testkit::StandInAnswer;
using testkit::StandInFault;

namespace {

// Keeps the popups and stepping of ProtocolTest but swaps its fake transport for a real
// CurlTransport that talks to a StandInServer.
class CommLoopbackTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ASSERT_TRUE(server.start());
    // The fake is taken out of the engine's pollers and curl put in, so the frames that step()
    // runs drive the real sockets. The base address is set last, when the server is running.
    engine::Engine::get().removePoller(fake.get());
    Web::setTransport(&curl);
    engine::Engine::get().addPoller(&curl);
    Comm::initUrl(server.gameUrl());
  }
  void TearDown() override {
    // curl is a member of this fixture, so the engine and Web must let go of its address before it
    // is destroyed.
    engine::Engine::get().removePoller(&curl);
    Web::setTransport(nullptr);
    server.stop();
    ProtocolTest::TearDown();
  }
  // Frames with a short wait for the sockets between them.
  bool pump(const std::function<bool()>& done, int maxFrames = 500) {
    // done() is tested before each frame and once more after the last, so a condition met by the
    // final frame still counts. 500 frames with a 10 ms wait each give up after about five
    // seconds.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      curl.waitForActivity(std::chrono::milliseconds(10));
      step();
    }
    return done();
  }

  testkit::StandInServer server;
  engine::CurlTransport curl;
};

}  // namespace

TEST_F(CommLoopbackTest, NumbersCookiesAndDecodedRecords) {
  server.setCookies("auth/Login",
                    { "SID=s1; Path=/", "lang=ko; Expires=Wed, 21 Oct 2026 07:28:00 GMT" });
  server.setCookies("model/List", { "LIST=1; Path=/" });
  std::vector<std::string> seen;
  // With the counter at 0 the login goes out as seq=0 and the next numbered request as seq=1. The
  // list request, marked out of sequence by its last argument, also carries 0 but uses up no
  // number.
  Comm::req_seq = 0;
  Comm::request(
      "model/List", std::nullopt,
      [&](Response& res) { seen.push_back("list" + std::to_string(res.status)); }, 1, true);
  Comm::request("auth/Login", "uid1=a",
                [&](Response& res) { seen.push_back("login" + std::to_string(res.status)); });
  Comm::request("card/doFavCard", "id=1001", [&](Response& res) {
    // A failed ASSERT leaves only this lambda. seen then stays short of three entries and pump()
    // below runs out, so the test still fails.
    ASSERT_EQ(res.status, 3);
    auto card = res.data->get<TestCard>("card");
    ASSERT_TRUE(card);
    seen.push_back(card->name + std::to_string(card->card_id));
  });
  ASSERT_TRUE(pump([&] { return seen.size() == 3; }));

  const auto login = server.requestsTo("auth/Login");
  const auto fav = server.requestsTo("card/doFavCard");
  const auto list = server.requestsTo("model/List");
  ASSERT_EQ(login.size(), 1u);
  ASSERT_EQ(fav.size(), 1u);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].seq, 0);
  EXPECT_EQ(login[0].seq, 0);
  EXPECT_EQ(fav[0].seq, 1);
  EXPECT_EQ(fav[0].target, "/game/card/doFavCard?seq=1&id=1001");
  // The login's Expires date has a comma in it, so cutting the header at commas would leave a
  // stray date piece. Only the name=value pairs may come back, joined in the order they were set.
  EXPECT_EQ(fav[0].header("COOKIE"), "SID=s1; lang=ko") << "no LIST, no Expires, no date piece";
  // The unnumbered list request goes out beside the queue: its answer may
  // come at any place; the numbered two keep their order.
  const auto at = [&](const std::string& what) {
    // An entry that is not in seen yields seen.size(), here 3, so "less than 3" below means that
    // the list answer did arrive.
    return std::find(seen.begin(), seen.end(), what) - seen.begin();
  };
  EXPECT_LT(at("login3"), at("기사1001"));
  EXPECT_LT(at("list3"), 3);
}

TEST_F(CommLoopbackTest, LostConnectionRetriesTheIdenticalAddress) {
  // The fault is used up by the first request, so the retry gets the normal answer.
  server.injectFault("card/doFavCard", StandInFault::drop(), 1);
  int answers = 0;
  Comm::request("card/doFavCard", "id=7", [&](Response& res) {
    EXPECT_EQ(res.status, 3);
    ++answers;
  });
  ASSERT_TRUE(pump([&] { return !popups.empty(); }));
  ASSERT_EQ(popups[0].kind, "retry");
  // The test does what the popup's retry button would. isReturnProc holds the queue while the
  // popup is open, so it is cleared before the request is sent again.
  Comm::isReturnProc = false;
  Comm::requestRetry(popups[0].res, true);
  ASSERT_TRUE(pump([&] { return answers == 1; }));
  const auto sent = server.requestsTo("card/doFavCard");
  ASSERT_EQ(sent.size(), 2u);
  // The retry keeps seq=1 and takes no new number.
  EXPECT_EQ(sent[0].target, sent[1].target);
  EXPECT_EQ(sent[1].target, "/game/card/doFavCard?seq=1&id=7");
}

// card/a fails in the foreground and opens a popup. card/b fails in the background, as its last
// argument is 0, and opens none. That card/c is answered shows that neither failure holds the
// queue.
TEST_F(CommLoopbackTest, HttpErrorsOverTheWire) {
  server.injectFault("card/a", StandInFault::httpError(503), 1);
  server.injectFault("card/b", StandInFault::bareAnswer(500), 1);
  server.setAnswer("card/c", StandInAnswer::xml("<r><card><card_id>1</card_id></card></r>"));
  int c = 0;
  Comm::request("card/a", "",
                [](Response&) { ADD_FAILURE() << "no callback for a foreground error"; });
  Comm::request(
      "card/b", "", [](Response&) {}, 0);
  Comm::request("card/c", "", [&](Response&) { ++c; });
  ASSERT_TRUE(pump([&] { return c == 1; }));
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].title, "infoPopupTitle");
  EXPECT_EQ(popups[0].text, "WarningCheckout");
}

TEST_F(CommLoopbackTest, StalledLoginOpensTheRetryPopupAfterTheStallLimit) {
  // The same transport with a short stall limit in place of the 60 s one.
  engine::CurlTransport watchful({ .stallTimeout = std::chrono::milliseconds(300) });
  engine::Engine::get().removePoller(&curl);
  // Only the polled transport makes progress, so watchful replaces curl both as poller and as the
  // transport Web sends through.
  engine::Engine::get().addPoller(&watchful);
  Web::setTransport(&watchful);
  // Headers and half the body, then silence far longer than the limit.
  server.injectFault("auth/Login", StandInFault::stall(std::chrono::seconds(30)), 1);
  int answered = 0;
  Comm::request("auth/Login", "uid1=a", [&](Response&) { ++answered; });
  bool shown = false;
  // 400 frames of 10 ms make about four seconds: well past the 300 ms limit and far short of the
  // 30 s stall, so the popup can only come from the limit.
  for (int i = 0; i < 400 && !shown; ++i) {
    watchful.waitForActivity(std::chrono::milliseconds(10));
    step();
    shown = !popups.empty();
  }
  ASSERT_TRUE(shown);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, "retry");
  EXPECT_EQ(answered, 0);

  // The retry sends the same request, which the server now answers.
  Comm::isReturnProc = false;
  Comm::requestRetry(popups[0].res, true);
  for (int i = 0; i < 400 && answered == 0; ++i) {
    watchful.waitForActivity(std::chrono::milliseconds(10));
    step();
  }
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(server.requestsTo("auth/Login").size(), 2u);
  // watchful is a local object, so its address is withdrawn before the function ends. curl goes
  // back in because TearDown() expects it there.
  engine::Engine::get().removePoller(&watchful);
  engine::Engine::get().addPoller(&curl);
  Web::setTransport(&curl);
}

TEST_F(CommLoopbackTest, CrawlingLoginOpensTheRetryPopupAfterTheWholeRequestLimit) {
  // The same transport with a short whole-request limit in place of the
  // ten minutes.
  engine::CurlTransport watchful({ .totalTimeout = std::chrono::milliseconds(500) });
  engine::Engine::get().removePoller(&curl);
  engine::Engine::get().addPoller(&watchful);
  Web::setTransport(&watchful);
  // A byte every 20 ms: never a stall, far longer than the limit in all.
  server.injectFault("auth/Login", StandInFault::trickle(std::chrono::milliseconds(20)), 1);
  int answered = 0;
  Comm::request("auth/Login", "uid1=a", [&](Response&) { ++answered; });
  bool shown = false;
  // At a byte every 20 ms some 25 bytes have come by the 500 ms limit. Data keeps flowing, so only
  // the limit on the whole request can end it.
  for (int i = 0; i < 400 && !shown; ++i) {
    watchful.waitForActivity(std::chrono::milliseconds(10));
    step();
    shown = !popups.empty();
  }
  ASSERT_TRUE(shown);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, "retry");
  EXPECT_EQ(answered, 0);

  // The retry sends the same request, which the server now answers.
  Comm::isReturnProc = false;
  Comm::requestRetry(popups[0].res, true);
  for (int i = 0; i < 400 && answered == 0; ++i) {
    watchful.waitForActivity(std::chrono::milliseconds(10));
    step();
  }
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(server.requestsTo("auth/Login").size(), 2u);
  // As above, the local transport is withdrawn before it is destroyed and curl takes its place
  // again.
  engine::Engine::get().removePoller(&watchful);
  engine::Engine::get().addPoller(&curl);
  Web::setTransport(&curl);
}

TEST_F(CommLoopbackTest, LoginHeldOverATitleReturnChangesNothingOfTheNewChain) {
  server.injectFault("auth/Login", StandInFault::slow(std::chrono::milliseconds(400)), 1);
  std::vector<std::string> seen;
  Comm::request("auth/Login", "uid1=old", [&](Response&) { seen.push_back("old login"); });
  // The old login must have reached the server before the title return; otherwise there would be
  // no late answer to drop.
  ASSERT_TRUE(pump([&] { return server.requestsTo("auth/Login").size() == 1; }));
  Comm::returnTitle();
  Comm::request("auth/Login", "uid1=new", [&](Response&) { seen.push_back("new login"); });
  Comm::request("card/doFavCard", "id=1001", [&](Response&) { seen.push_back("fav"); });
  ASSERT_TRUE(pump([&] { return seen.size() == 2; }));
  // The held answer comes back and is dropped.
  ASSERT_TRUE(pump([&] { return curl.pending() == 0; }));
  step(5);
  EXPECT_EQ(seen, (std::vector<std::string> { "new login", "fav" }));
}
