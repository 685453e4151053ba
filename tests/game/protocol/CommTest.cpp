/*
 * Drives the request queue of Comm against a fake transport that records what is sent and plays
 * scripted answers. The tests queue requests, run frames with settle() or stepUntil(), and then
 * compare the addresses sent, the callbacks run and the popups opened. Numbered requests go out
 * one at a time, and the head leaves the queue only after its callback has returned;
 * out-of-sequence and web image requests run beside it. Counter, cookies and queue are static in
 * Comm, so tests that loop over cases call freshRoad() before each one. Callbacks capture locals
 * by reference, so the frames must run before the test function ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ProtocolTestSupport.h"
#include "engine/io/Files.h"

using prototest::ProtocolTest;
using prototest::TestCard;
using testkit::FakeAnswer;

namespace {

// Decodes to one card and has no server_error_code, so a request answered with it ends with status
// 3.
const std::string kOkAnswer = "<r><card><card_id>7</card_id></card></r>";

}  // namespace

TEST_F(ProtocolTest, SecondRequestOfAFrameIsSentOnlyAfterTheFirstCallbackReturned) {
  fake->answer("/game/card/a", FakeAnswer::ok(kOkAnswer));
  fake->answer("/game/card/b", FakeAnswer::ok(kOkAnswer));
  std::vector<std::string> order;
  std::size_t sentDuringFirstCallback = 0;
  Comm::request("card/a", "x=1", [&](Response& res) {
    order.push_back("a" + std::to_string(res.status));
    sentDuringFirstCallback = fake->requests().size();
  });
  Comm::request("card/b", std::nullopt,
                [&](Response& res) { order.push_back("b" + std::to_string(res.status)); });
  // The first request is sent from within request() itself, before a frame has run; the second
  // stays queued.
  EXPECT_EQ(fake->requests().size(), 1u) << "one numbered request on the wire";
  settle();

  EXPECT_EQ(order, (std::vector<std::string> { "a3", "b3" }));
  // Still 1 inside the first callback: the answer has come, but the head has not left the queue
  // yet.
  EXPECT_EQ(sentDuringFirstCallback, 1u);
  // Without parameters the address still ends in the separator, as in seq=2&.
  EXPECT_EQ(urls(), (std::vector<std::string> { "http://game.test/game/card/a?seq=1&x=1",
                                                "http://game.test/game/card/b?seq=2&" }));
}

TEST_F(ProtocolTest, RequestIssuedInACallbackQueuesBehindAndTakesTheNextNumber) {
  fake->answer("/game/card/a", FakeAnswer::ok(kOkAnswer));
  fake->answer("/game/card/b", FakeAnswer::ok(kOkAnswer));
  int done = 0;
  // The inner request is made while card/a is still the head, so it must neither overtake nor be
  // lost when the head is removed. It takes number 2 after the 1 of card/a.
  Comm::request("card/a", "", [&](Response&) {
    Comm::request("card/b", "", [&](Response&) { ++done; });
    EXPECT_EQ(fake->requests().size(), 1u) << "b waits for a to leave the queue";
  });
  settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(urls().back(), "http://game.test/game/card/b?seq=2&");
}

TEST_F(ProtocolTest, LoginResetAndOutOfSequenceRequests) {
  // Holding the login keeps the numbered queue blocked until releaseAll(), so an answer to
  // model/List can only have come past the queue.
  fake->answer("/game/auth/Login", FakeAnswer::ok(kOkAnswer).held());
  fake->answer("/game/model/List", FakeAnswer::ok(kOkAnswer).setCookie("M=1; Path=/"));
  fake->answer("/game/auth/UserData", FakeAnswer::ok(kOkAnswer));

  Comm::req_seq = 0;
  Comm::request("auth/Login", "uid1=a", [](Response&) {});
  int listAnswers = 0;
  Comm::request(
      "model/List", std::nullopt,
      [&](Response& res) {
        EXPECT_EQ(res.status, 3);
        ++listAnswers;
      },
      1, true);
  // Queued behind the held login, yet its number is given out at once: login took 0 and this takes
  // 1, so req_seq is already 2 below while nothing has been released.
  Comm::request("auth/UserData", std::nullopt, [](Response&) {});
  stepUntil([&] { return listAnswers == 1; });
  EXPECT_EQ(listAnswers, 1) << "runs beside the held numbered request";
  EXPECT_EQ(Comm::cookieDict(), nullptr) << "cookies of an out-of-sequence answer are not kept";
  EXPECT_EQ(Comm::req_seq, 2) << "the out-of-sequence request leaves the counter alone";

  fake->releaseAll();
  settle();
  // model/List was made when the counter stood at 1 and still carries seq=0, so an out-of-sequence
  // request does not show the counter's value.
  EXPECT_EQ(urls(), (std::vector<std::string> { "http://game.test/game/auth/Login?seq=0&uid1=a",
                                                "http://game.test/game/model/List?seq=0&",
                                                "http://game.test/game/auth/UserData?seq=1&" }));
}

// Every failure road of one request, each from a fresh run: what the player
// sees, whether the caller hears of it and whether the queue goes on.
TEST_F(ProtocolTest, FailureRoads) {
  struct Case {
    const char* name;
    FakeAnswer answer;
    // 1 makes a foreground request, whose failures are shown to the player; 0 makes a background
    // one.
    int ignoreAfterProc;
    std::vector<std::string> popups;  // "kind|title|text"
    int callbacks;
    // Compared only when a callback is expected, so the 0 in the other rows has no meaning.
    int callbackStatus;
    // False only for the lost foreground connection, where the queue waits for the retry popup.
    bool nextSent;
  };
  // The rows are filled by position. A foreground failure opens one popup and runs no callback. In
  // the background a lost connection is silent, a 500 reaches the callback with status 2, and a
  // non-zero server_error_code opens the popup all the same.
  const std::vector<Case> cases {
    { "foreground, no headers", FakeAnswer::noHeaders(), 1, { "retry||" }, 0, 0, false },
    { "foreground, 503",
      FakeAnswer::status(503),
      1,
      { "Base|infoPopupTitle|WarningCheckout" },
      0,
      0,
      true },
    { "foreground, 500",
      FakeAnswer::status(500),
      1,
      { "Base|알림(500)|serverRequestError" },
      0,
      0,
      true },
    { "foreground, headers without STATUS",
      FakeAnswer::missingStatus(500),
      1,
      { "Base|알림(0)|serverRequestError" },
      0,
      0,
      true },
    { "foreground, server_error_code 3",
      FakeAnswer::ok("<r><server_error_code>3</server_error_code><card/></r>"),
      1,
      { "Base|SERROR 3|serverRequestError" },
      0,
      0,
      true },
    { "background, server_error_code 3",
      FakeAnswer::ok("<r><server_error_code>3</server_error_code></r>"),
      0,
      { "Base|SERROR 3|serverRequestError" },
      0,
      0,
      true },
    { "background, no headers", FakeAnswer::noHeaders(), 0, {}, 0, 0, true },
    { "background, 500", FakeAnswer::status(500), 0, {}, 1, 2, true },
    { "foreground, server_error_code 0 is no failure",
      FakeAnswer::ok("<r><server_error_code>0</server_error_code></r>"),
      1,
      {},
      1,
      3,
      true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRoad();
    // This entry supplies the title word of the HTTP errors, to which the code is added in
    // brackets: 500 gives 알림(500), and an answer without STATUS gives 알림(0) although the fake was
    // built with 500.
    L::dict = L::Dict { { "ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER", "알림" } };
    fake->answer("/game/card/fail", c.answer);
    fake->answer("/game/card/next", FakeAnswer::ok(kOkAnswer));
    int callbacks = 0;
    int status = -1;
    int httpCode = -1;
    Comm::request(
        "card/fail", "",
        [&](Response& res) {
          ++callbacks;
          status = res.status;
          httpCode = res.http_error_code;
        },
        c.ignoreAfterProc);
    Comm::request("card/next", "", [](Response&) {});
    settle();

    std::vector<std::string> seen;
    for (const auto& p : popups) seen.push_back(p.kind + "|" + p.title + "|" + p.text);
    EXPECT_EQ(seen, c.popups);
    EXPECT_EQ(callbacks, c.callbacks);
    // Even for the background 500 the callback sees an http_error_code of 0; it learns of the
    // failure from status 2.
    if (c.callbacks) {
      EXPECT_EQ(status, c.callbackStatus);
      EXPECT_EQ(httpCode, 0);
    }
    EXPECT_EQ(fake->requestsTo("/game/card/next").size(), c.nextSent ? 1u : 0u);
    EXPECT_EQ(Comm::temp_call_uri, "");

    // While that popup is open, a second foreground failure opens nothing.
    if (!c.popups.empty()) {
      const std::size_t before = popups.size();
      fake->answer("/game/card/again", FakeAnswer::noHeaders());
      // Sent out of sequence on purpose. After a lost connection the queue stands still, so a
      // numbered request would never go out and would prove nothing about popups.
      Comm::request(
          "card/again", "", [](Response&) {}, 1, true);
      settle();
      EXPECT_EQ(popups.size(), before);
      // A title-return popup must bring an onConfirm. The retry popup may come without one, as it
      // is answered through requestRetry().
      ASSERT_TRUE(popups.front().onConfirm || popups.front().kind == "retry");
      if (popups.front().onConfirm) {
        popups.front().onConfirm();
        EXPECT_EQ(titleReturns, 1) << "the title-return popup leads to the title";
      }
    }
  }
}

TEST_F(ProtocolTest, RetrySendsTheIdenticalAddressThenTheQueueFollows) {
  // The enqueued answer is used once and before the standing one, so the first try loses its
  // connection and the second succeeds.
  fake->enqueue("/game/card/a", FakeAnswer::noHeaders());
  fake->answer("/game/card/a", FakeAnswer::ok(kOkAnswer));
  fake->answer("/game/card/b", FakeAnswer::ok(kOkAnswer));
  std::vector<std::string> order;
  // Raises the overlay first; without this the check for 0 below would hold even if nobody took it
  // down.
  ProtocolHooks::get().addLoading();
  Comm::request("card/a", "id=5",
                [&](Response& res) { order.push_back("a" + std::to_string(res.status)); });
  Comm::request("card/b", "", [&](Response&) { order.push_back("b"); });
  settle();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(overlay, 0) << "the overlay comes down under the retry popup";
  EXPECT_EQ(fake->requests().size(), 1u) << "b waits behind the failed head";
  EXPECT_TRUE(Comm::isReturnProc);
  EXPECT_EQ(popups[0].res->status, 2);

  // Takes the part of the popup: isReturnProc is what holds the queue, so it is cleared before the
  // failed request is sent again. card/a then keeps number 1, and card/b follows only after its
  // callback.
  Comm::isReturnProc = false;
  Comm::requestRetry(popups[0].res, true);
  settle();
  EXPECT_EQ(order, (std::vector<std::string> { "a3", "b" }));
  EXPECT_EQ(urls(), (std::vector<std::string> { "http://game.test/game/card/a?seq=1&id=5",
                                                "http://game.test/game/card/a?seq=1&id=5",
                                                "http://game.test/game/card/b?seq=2&" }));
}

TEST_F(ProtocolTest, WithoutARetryPopupALostConnectionTakesTheTitleRoad) {
  // The hook may be unset. A lost connection then acts like a title return: the queue is emptied,
  // the reset and title hooks run once each, and card/b is never sent.
  ProtocolHooks::get().showRetryPopup = nullptr;
  fake->answer("/game/card/a", FakeAnswer::noHeaders());
  fake->answer("/game/card/b", FakeAnswer::ok(kOkAnswer));
  Comm::request("card/a", "", [](Response&) {});
  Comm::request("card/b", "", [](Response&) {});
  settle();
  EXPECT_FALSE(Comm::isReturnProc) << "the queue must not wait for a popup that never shows";
  EXPECT_TRUE(Comm::httpExcuters.empty());
  EXPECT_EQ(titleReturns, 1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(fake->requests().size(), 1u) << "the queue behind it went with it";
}

TEST_F(ProtocolTest, ReturnTitleEmptiesTheQueueAndLaterRequestsAreSent) {
  fake->answer("/game/card/a", FakeAnswer::noHeaders());
  fake->answer("/game/card/c", FakeAnswer::ok(kOkAnswer));
  int behind = 0;
  Comm::request("card/a", "", [](Response&) {});
  Comm::request("card/b", "", [&](Response&) { ++behind; });
  settle();
  ASSERT_EQ(popups.size(), 1u);
  // The overlay is counted, so two calls make it 2. returnTitle() has to clear the whole count;
  // taking off one would leave it showing.
  ProtocolHooks::get().addLoading();
  ProtocolHooks::get().addLoading();

  Comm::returnTitle();
  // If the flag stayed set after the return, card/c below would wait for a popup that is gone.
  EXPECT_FALSE(Comm::isReturnProc);
  EXPECT_TRUE(Comm::httpExcuters.empty());
  EXPECT_EQ(overlay, 0);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(titleReturns, 1);

  int after = 0;
  // A request made after the return must go out on its own, with nothing left in front of it from
  // the old queue.
  Comm::request("card/c", "", [&](Response&) { ++after; });
  settle();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(behind, 0) << "the request queued behind the failure is dropped";
  EXPECT_TRUE(fake->requestsTo("/game/card/b").empty());
}

// The four answers are taken in order: the enqueued ones first, then the standing one. As the
// requests go out one by one, each carries the cookies gathered from the answers before it.
TEST_F(ProtocolTest, CookiesAreCapturedSentAndKeptPerHost) {
  fake->enqueue("/game/a", FakeAnswer::ok(kOkAnswer).setCookie("A=1; Path=/"));
  fake->enqueue("/game/a", FakeAnswer::status(500).setCookie("B=2; HttpOnly"));
  fake->enqueue("/game/a", FakeAnswer::ok(kOkAnswer).setCookie(
                               "A=3; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Max-Age=60"));
  fake->answer("/game/a", FakeAnswer::ok(kOkAnswer));
  // Sent in the background, so the 500 in second place opens no popup.
  for (int i = 0; i < 4; ++i)
    Comm::request(
        "a", "", [](Response&) {}, 0);
  settle();
  ASSERT_EQ(fake->requests().size(), 4u);
  EXPECT_EQ(headerOf(0, "COOKIE"), "<none>");
  EXPECT_EQ(headerOf(1, "COOKIE"), "A=1");
  EXPECT_EQ(headerOf(2, "COOKIE"), "A=1; B=2") << "a failed answer's cookies count too";
  // The new value replaces A where it stands instead of being added at the end, so the header
  // reads A=3; B=2. Path, HttpOnly, Expires and Max-Age are attributes and are not sent back.
  EXPECT_EQ(headerOf(3, "COOKIE"), "A=3; B=2") << "A keeps its place";

  // Another server gets none of these, and they are there again on return.
  Comm::initUrl("http://other.test:8080/game/");
  // The queue is empty, so this request is sent at once to the other server; switching the base
  // back before settle() does not touch it. The one after it belongs to the first host again and
  // finds that host's cookies.
  Comm::request("a", "", [](Response&) {});
  Comm::initUrl(kBase);
  Comm::request("a", "", [](Response&) {});
  settle();
  ASSERT_EQ(fake->requests().size(), 6u);
  EXPECT_EQ(headerOf(4, "COOKIE"), "<none>");
  EXPECT_EQ(headerOf(5, "COOKIE"), "A=3; B=2");
}

TEST_F(ProtocolTest, LoggedAddressesMaskTokensAndPostBodiesAreNotLogged) {
  fake->answer("/game/auth/Login", FakeAnswer::ok(kOkAnswer));
  fake->answer("/game/iap/doIap", FakeAnswer::ok(kOkAnswer));
  std::string inFlight;
  Comm::request("auth/Login",
                "uid1=u&google_id_token=SECRET1&apple_id_token=SECRET2&auth_code=SECRET3&x=1",
                [](Response&) {});
  Comm::installStartupHooks();
  // Read before settle(), while the login is still on the wire; the hook gives the address in its
  // masked form. uid1 is masked along with the tokens, while x stays readable.
  inFlight = StartupHooks::get().requestInFlightUri();
  // Passing a body is what turns the request into a POST.
  Comm::request(
      "iap/doIap", std::nullopt, [](Response&) {}, 1, false, std::string("receipt=RECEIPTBODY"));
  settle();

  EXPECT_EQ(inFlight,
            "http://game.test/game/auth/Login?seq=1&uid1=****&google_id_token=****"
            "&apple_id_token=****&auth_code=****&x=1");
  ASSERT_EQ(fake->requests().size(), 2u);
  EXPECT_NE(fake->requests()[0].url.find("SECRET1"), std::string::npos) << "sent unmasked";
  EXPECT_EQ(fake->requests()[1].method, engine::HttpMethod::Post);
  EXPECT_EQ(fake->requests()[1].body, "receipt=RECEIPTBODY");
  // Guards the loop below: with no lines in the log its checks would pass without testing
  // anything.
  bool sawRequestLine = false;
  for (const std::string& line : logLines) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("RECEIPTBODY"), std::string::npos) << line;
    sawRequestLine = sawRequestLine || line.starts_with("[Comm #1 request] ");
  }
  EXPECT_TRUE(sawRequestLine);
}

// An answer that cannot be read is not a lost connection: no retry, the callback runs with status
// 4, an error code and no data, and chkErrorMsg() reports it as an error. The second body is
// well-formed XML but has a message type that is not a number, and it must end the same way.
TEST_F(ProtocolTest, UnreadableAnswersReachTheErrorCheckAndTheQueueGoesOn) {
  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases {
    { "not well-formed", "<r><card><card_id>1</card_id></r" },
    { "message type not a number", "<r><message type=\"x\">oops</message></r>" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRoad();
    fake->answer("/game/card/bad", FakeAnswer::ok(c.body));
    fake->answer("/game/card/next", FakeAnswer::ok(kOkAnswer));
    std::vector<int> seen;
    bool errorChecked = false;
    Comm::request("card/bad", "", [&](Response& res) {
      seen.push_back(res.status);
      EXPECT_EQ(res.error_code, Response::kUnreadableAnswer);
      EXPECT_FALSE(res.data.has_value());
      errorChecked = GameData::chkErrorMsg(res, std::nullopt, false);
    });
    Comm::request("card/next", "", [&](Response& res) { seen.push_back(res.status); });
    settle();
    EXPECT_EQ(seen, (std::vector<int> { 4, 3 }));
    EXPECT_TRUE(errorChecked);
    bool logged = false;
    for (const std::string& line : logLines)
      logged = logged || line.find("error") != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

// Unlike the test above, one bad field does not spoil the answer: the request counts as answered,
// card_id stays 0 and the name after it is still read.
TEST_F(ProtocolTest, FieldThatDoesNotParseKeepsItsInitialValueAndTheAnswerIsKept) {
  fake->answer("/game/card/odd",
               FakeAnswer::ok("<r><card><card_id>seven</card_id><name>Kim</name></card></r>"));
  std::shared_ptr<TestCard> card;
  int status = -1;
  Comm::request("card/odd", "", [&](Response& res) {
    status = res.status;
    if (res.data) card = res.data->get<TestCard>("card");
  });
  settle();
  EXPECT_EQ(status, Response::kAnswered);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->card_id, 0);
  EXPECT_EQ(card->name, "Kim");
  bool logged = false;
  // Both parts must be in the same line, so that the log tells which text failed in which field.
  for (const std::string& line : logLines)
    logged = logged || (line.find("card.card_id") != std::string::npos &&
                        line.find("seven") != std::string::npos);
  EXPECT_TRUE(logged) << "record, field and text are logged";
}

TEST_F(ProtocolTest, UnreadableAnswerMessageIsTheBuiltInTextOfThePlayersLanguage) {
  // Only one key has a translation and others come back unchanged, so the message must have been
  // looked up under invalidServerAnswer.
  StartupHooks::get().constLocale = [](std::string_view key) {
    return key == "invalidServerAnswer" ? std::string("읽을 수 없음") : std::string(key);
  };
  fake->answer("/game/card/bad", FakeAnswer::ok("<r><card>"));
  std::string message;
  Comm::request("card/bad", "", [&](Response& res) { message = res.message; });
  settle();
  EXPECT_EQ(message, "읽을 수 없음");
}

TEST_F(ProtocolTest, RequestQueuedBeforeInitIsDroppedAndDoesNotHoldTheQueue) {
  // Undoes the init() done by the fixture and sets the address again, so that only init() is
  // lacking when the first request is made.
  Comm::reset();
  Comm::initUrl(kBase);
  fake->answer("/game/a", FakeAnswer::ok(kOkAnswer));
  int early = 0;
  Comm::request("a", "", [&](Response&) { ++early; });
  // Checked right after the call: an entry left in the queue would stay its head and block the
  // later request.
  EXPECT_TRUE(Comm::httpExcuters.empty());
  Comm::init(*host);
  int later = 0;
  Comm::request("a", "", [&](Response&) { ++later; });
  settle();
  EXPECT_EQ(early, 0);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(fake->requests().size(), 1u);
}

TEST_F(ProtocolTest, AnswersOfRequestsFromBeforeTheTitleReturnAreDropped) {
  fake->answer("/game/old", FakeAnswer::ok(kOkAnswer).held());
  fake->answer("/game/new", FakeAnswer::ok(kOkAnswer));
  fake->answer("/game/next", FakeAnswer::ok(kOkAnswer));
  std::vector<std::string> seen;
  Comm::request("old", "", [&](Response&) { seen.push_back("old"); });
  Comm::request("old", "", [&](Response&) { seen.push_back("old behind"); });
  // Puts the first old request on the wire; the second stays queued, as the count of 1 confirms.
  step(2);
  ASSERT_EQ(fake->requests().size(), 1u);
  // Holds on to the old head as an open retry popup would, so that there is something to retry
  // after returnTitle() has emptied the queue.
  std::shared_ptr<Response> stale = Comm::httpExcuters.front();

  Comm::returnTitle();
  Comm::request("new", "", [&](Response&) {
    seen.push_back("new");
    Comm::request("next", "", [&](Response&) { seen.push_back("next"); });
  });
  // The old answer arrives while the new chain is running. It must neither run its callback nor
  // remove the new chain's head, or "next" would be lost or come at the wrong time.
  fake->releaseAll();
  settle();
  EXPECT_EQ(seen, (std::vector<std::string> { "new", "next" }));
  // A retry popup of the old chain cannot send its request again.
  Comm::requestRetry(stale, true);
  settle();
  EXPECT_EQ(fake->requestsTo("/game/old").size(), 1u);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(Comm::httpExcuters.empty());
}

TEST_F(ProtocolTest, ThrowingCallbackDoesNotStallTheQueue) {
  fake->answer("/game/a", FakeAnswer::ok(kOkAnswer));
  int second = 0;
  // The head has to leave the queue even when its callback throws, and the exception must not get
  // out through settle().
  Comm::request("a", "", [](Response&) { throw std::runtime_error("handler bug"); });
  Comm::request("a", "", [&](Response&) { ++second; });
  settle();
  EXPECT_EQ(second, 1);
}

TEST_F(ProtocolTest, WebImagesGoOutsideTheQueueWithCookies) {
  const auto png = engine::files::readBytes(std::string(CLIENT_TESTING_DIR) +
                                            "/fixtures/server/images/KO/banner.png");
  ASSERT_TRUE(png.has_value());
  fake->enqueue("/game/a", FakeAnswer::ok(kOkAnswer).setCookie("S=9"));
  // The first request stores cookie S=9; the second then gets this held answer and blocks the
  // queue, so both images can only arrive past it.
  fake->answer("/game/a", FakeAnswer::ok(kOkAnswer).held());
  Comm::request("a", "", [](Response&) {});
  settle();
  Comm::request("a", "", [](Response&) {});  // held on the wire

  fake->answer("//images/KO/banner.png",
               FakeAnswer::ok(std::string(png->begin(), png->end()), "image/png").setCookie("T=1"));
  fake->answer("//images/KO/none.png", FakeAnswer::status(404));
  std::vector<std::string> results;
  // Builds key:status:object:width, with "-" for a missing image. The object and key given to
  // requestWeb() must come back unchanged, also for a failure.
  auto record = [&](Response& res, const std::any& obj, const std::string& key) {
    auto image = res.data ? res.data->image() : nullptr;
    results.push_back(key + ":" + std::to_string(res.status) + ":" +
                      std::to_string(std::any_cast<int>(obj)) + ":" +
                      (image ? std::to_string(image->width()) : "-"));
  };
  Comm::requestWeb("/images/KO/banner.png", record, 11, "k1");
  Comm::requestWeb("/images/KO/none.png", record, 12, "k2");
  // The held request stays open to the end, so the test waits for its own condition and not for an
  // empty queue.
  stepUntil([&] { return results.size() == 2; });

  ASSERT_EQ(results.size(), 2u);
  // The first eight characters cover key, status 3 and object 11. The width itself is left open; a
  // last character other than "-" shows that an image was decoded.
  EXPECT_EQ(results[0].substr(0, 8), "k1:3:11:");
  EXPECT_NE(results[0].back(), '-');
  // The 404 still reaches the callback, with status 2 and no image.
  EXPECT_EQ(results[1], "k2:2:12:-");
  const auto web = fake->requestsTo("//images/KO/banner.png");
  ASSERT_EQ(web.size(), 1u);
  // The address is the server's root, a slash and the given path, without /game and without a seq.
  // As the path starts with a slash itself, two stand in a row, and the fake's keys above are
  // written the same way.
  EXPECT_EQ(web[0].url, "http://game.test//images/KO/banner.png");
  ASSERT_EQ(web[0].headers.size(), 1u);
  EXPECT_EQ(web[0].headers[0].second, "S=9");
  EXPECT_EQ(*Comm::cookieString(), "S=9") << "a web image's cookies are not kept";
}
