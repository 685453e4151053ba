#include "engine/io/CurlTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/StandInServer.h"

using namespace engine;
using testkit::StandInAnswer;
using testkit::StandInFault;
using testkit::StandInServer;

namespace {

HttpRequestSpec get(std::string url) {
  HttpRequestSpec requestSpec;
  requestSpec.url = std::move(url);
  return requestSpec;
}

class CurlTransportTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp skips the test body, so no test runs against a server that is not
  // there.
  void SetUp() override { ASSERT_TRUE(server.start()); }

  std::shared_ptr<HttpRequest> fetch(HttpRequestSpec requestSpec) {
    return fetchWith(transport, requestSpec);
  }

  // Takes the transport as an argument, so tests that need other options can use their own in
  // place of the fixture's.
  static std::shared_ptr<HttpRequest> fetchWith(CurlTransport& through,
                                                HttpRequestSpec requestSpec) {
    auto request = through.send(std::move(requestSpec));
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(through.pollUntil([&] { return request->isDone(); }));
    return request;
  }

  // Declared before the transport and so destroyed after it: the client side closes its
  // connections while the server still exists.
  StandInServer server;
  CurlTransport transport;
};

TEST_F(CurlTransportTest, GetReportsStatusLineUpperCaseHeadersAndBody) {
  auto request = fetch(get(server.gameUrl() + "auth/Login?seq=0&uid1=5"));

  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_TRUE(request->hasHeaders());
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_EQ(request->headers().at("STATUS"), "HTTP/1.1 200 OK");
  EXPECT_TRUE(request->headers().contains("CONTENT-TYPE"));
  // Lookup ignores case both ways.
  EXPECT_EQ(request->header("content-length"), std::to_string(request->text().size()));
  EXPECT_EQ(request->header("Status"), "HTTP/1.1 200 OK");
  EXPECT_NE(request->text().find("<client>"), std::string::npos);
  // A finished request stands at full progress.
  EXPECT_FLOAT_EQ(request->progress(), 1.0f);

  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].seq, 0);
  EXPECT_EQ(server.requests()[0].param("uid1"), "5");
}

TEST_F(CurlTransportTest, PostSendsBodyExactlyWithContentTypeAndHeaders) {
  struct Case {
    std::string body;
    std::string contentType;
  };
  // The second body holds a zero byte, and its length of 10 is given explicitly. Code that treated
  // the body as a C string would send only the 6 bytes before it.
  const std::vector<Case> cases {
    { "receipt=a%2Bb&sig=x", "application/x-www-form-urlencoded" },
    { std::string("{\"a\":\"\0b\"}", 10), "application/json" },
  };
  for (const auto& c : cases) {
    // Forgets the case before, so the count of 1 and index 0 refer to this request.
    server.clearRequests();
    HttpRequestSpec requestSpec = get(server.gameUrl() + "iap/doIap?seq=4&");
    requestSpec.method = HttpMethod::Post;
    requestSpec.body = c.body;
    requestSpec.contentType = c.contentType;
    requestSpec.headers = { { "COOKIE", "JSESSIONID=s1" } };
    auto request = fetch(requestSpec);

    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(server.requestCount(), 1u) << c.contentType;
    const auto seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.header("Content-Type"), c.contentType);
    EXPECT_EQ(seen.cookie("JSESSIONID"), "s1");
    // libcurl can add "Expect: 100-continue" to a POST by itself and then wait for the server's
    // consent. That header must not reach the server.
    EXPECT_FALSE(seen.header("Expect").has_value());
  }
  EXPECT_EQ(server.requests()[0].seq, 4);
}

// A finished transfer's handle serves the next request: nothing of a POST
// (its method, body, headers) reaches the GET and the HEAD after it.
TEST_F(CurlTransportTest, RequestsAfterAPostCarryNothingOfIt) {
  HttpRequestSpec post = get(server.gameUrl() + "iap/doIap?seq=1&");
  post.method = HttpMethod::Post;
  post.body = "receipt=r";
  post.headers = { { "COOKIE", "JSESSIONID=s1" } };
  HttpRequestSpec head = get(server.gameUrl() + "auth/Login");
  head.method = HttpMethod::Head;
  // The order matters, and so does finishing each request before the next is sent: the handle of
  // the POST must be free for the GET and then for the HEAD.
  for (const HttpRequestSpec& request : { post, get(server.gameUrl() + "auth/Login"), head })
    ASSERT_TRUE(fetch(request)->hasHeaders());

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "POST");
  for (std::size_t i : { 1u, 2u }) {
    EXPECT_EQ(seen[i].method, i == 1 ? "GET" : "HEAD");
    EXPECT_TRUE(seen[i].body.empty());
    EXPECT_FALSE(seen[i].header("Content-Type").has_value());
    EXPECT_FALSE(seen[i].header("Cookie").has_value());
  }
  // The setting that leaves out the body for a HEAD must not stay on the handle either.
  EXPECT_FALSE(fetch(get(server.gameUrl() + "auth/Login"))->text().empty())
      << "a GET after a HEAD gets its body";
}

TEST_F(CurlTransportTest, ServerCookiesArriveMergedAndRequestCookiesReachServer) {
  server.setCookies("auth/Login", { "A=1; Path=/", "B=2" });
  HttpRequestSpec requestSpec = get(server.gameUrl() + "auth/Login?seq=1&");
  requestSpec.headers = { { "COOKIE", "A=0; C=3" } };
  auto request = fetch(requestSpec);

  // Two header lines of the same name are joined by a comma without a space, because the header
  // map holds one value for each name.
  EXPECT_EQ(request->header("Set-Cookie"), "A=1; Path=/,B=2");
  // The server must see the caller's pairs just as given and in their order, with nothing added.
  const testkit::Pairs expected { { "A", "0" }, { "C", "3" } };
  EXPECT_EQ(server.requests().at(0).cookies, expected);
}

TEST_F(CurlTransportTest, EachServerFaultGivesItsOutcome) {
  // The fields after the fault are the expected outcome: whether headers are kept, the status and
  // its line, whether there is an error text, and whether the server's cookie arrives.
  struct Case {
    const char* name;
    StandInFault fault;
    bool headers;
    int status;
    std::string statusLine;
    bool error;
    bool cookies;
  };
  // An error and headers are independent. A dropped connection has only the error. A truncated
  // answer has status 200 and its headers, yet still fails. Malformed XML is no error here, since
  // the transport does not look into the body. The bare answer has a status line but no cookie.
  const std::vector<Case> cases {
    { "drop", StandInFault::drop(), false, 0, "", true, false },
    { "500", StandInFault::httpError(500), true, 500, "HTTP/1.1 500 Internal Server Error", true,
      true },
    { "503", StandInFault::httpError(503), true, 503, "HTTP/1.1 503 Service Unavailable", true,
      true },
    { "bare", StandInFault::bareAnswer(500), true, 500, "HTTP/1.1 500 Internal Server Error", true,
      false },
    { "truncated", StandInFault::truncated(), true, 200, "HTTP/1.1 200 OK", true, true },
    { "malformed", StandInFault::malformedXml(), true, 200, "HTTP/1.1 200 OK", false, true },
  };
  server.setCookies("auth/Login", { "S=1" });
  for (const auto& c : cases) {
    // Removes the fault of the case before, so that only this one is in force.
    server.clearFaults();
    server.injectFault("auth/Login", c.fault);
    auto request = fetch(get(server.gameUrl() + "auth/Login?seq=2&"));

    SCOPED_TRACE(c.name);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->hasHeaders(), c.headers);
    EXPECT_EQ(request->statusCode(), c.status);
    // A missing status line is compared as empty text, which is what the dropped connection
    // expects.
    EXPECT_EQ(request->header("STATUS").value_or(""), c.statusLine);
    EXPECT_EQ(!request->error().empty(), c.error) << request->error();
    EXPECT_EQ(request->header("SET-COOKIE").has_value(), c.cookies);
    if (!c.headers) {
      EXPECT_TRUE(request->headers().empty());
    }
  }
}

TEST_F(CurlTransportTest, HttpErrorTextIsTheStatusLine) {
  server.injectFault("auth/Login", StandInFault::httpError(503));
  auto request = fetch(get(server.gameUrl() + "auth/Login"));
  EXPECT_EQ(request->error(), "HTTP/1.1 503 Service Unavailable");
}

TEST_F(CurlTransportTest, BareAnswerKeepsOnlyStatusAndReadsBodyToClose) {
  server.injectFault("auth/Login", StandInFault::bareAnswer(200));
  auto request = fetch(get(server.gameUrl() + "auth/Login"));

  ASSERT_TRUE(request->ok()) << request->error();
  // The one entry is STATUS. With no Content-Length, the end of the connection is what marks the
  // end of the body.
  EXPECT_EQ(request->headers().size(), 1u);
  EXPECT_NE(request->text().find("</result>"), std::string::npos);
}

TEST_F(CurlTransportTest, TimeOutEndsAsTransportErrorWithoutHeaders) {
  struct Case {
    const char* name;
    StandInFault fault;
  };
  const std::vector<Case> cases {
    { "before the headers", StandInFault::slow(std::chrono::seconds(10)) },
    { "after the headers", StandInFault::stall(std::chrono::seconds(10)) },
  };
  // 300 ms against faults that last 10 seconds, so it is the client's limit that ends the request.
  CurlTransport impatient({ .totalTimeout = std::chrono::milliseconds(300) });
  for (const auto& c : cases) {
    server.clearFaults();
    server.injectFault("auth/Login", c.fault);
    auto request = fetchWith(impatient, get(server.gameUrl() + "auth/Login"));

    SCOPED_TRACE(c.name);
    ASSERT_TRUE(request->isDone());
    // Holds for the second case too: headers that had already arrived are dropped, so the caller
    // sees a time-out in one form whenever it strikes.
    EXPECT_FALSE(request->hasHeaders());
    EXPECT_TRUE(request->headers().empty());
    EXPECT_TRUE(request->text().empty());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  }
}

TEST_F(CurlTransportTest, StalledTransferEndsWithoutHeadersAndMovingOneIsNotCut) {
  // Limits the time without any byte moving, not the length of the whole transfer. The two parts
  // of this test show the difference.
  CurlTransport watchful({ .stallTimeout = std::chrono::milliseconds(400) });
  EXPECT_EQ(CurlTransport().options().stallTimeout, std::chrono::seconds(60));
  EXPECT_EQ(CurlTransport().options().connectTimeout, std::chrono::seconds(15));

  server.injectFault("auth/Login", StandInFault::stall(std::chrono::seconds(20)), 1);
  const auto started = std::chrono::steady_clock::now();
  auto stalled = fetchWith(watchful, get(server.gameUrl() + "auth/Login"));
  EXPECT_FALSE(stalled->hasHeaders());
  EXPECT_TRUE(stalled->text().empty());
  EXPECT_NE(stalled->error().find("no byte moved"), std::string::npos) << stalled->error();
  // The server would hold the transfer for 20 seconds; ending in under 10 shows that the client
  // gave up by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

  // 40 bytes, one each 50 ms: far longer than the stall limit in all, never idle that long.
  server.setAnswer("/slow", StandInAnswer::text(std::string(40, 'x')));
  server.injectFault("/slow", StandInFault::trickle(std::chrono::milliseconds(50)), 1);
  auto moving = watchful.send(get(server.baseUrl() + "/slow"));
  // 40 bytes at 50 ms make about 2 seconds, five times the limit of 400 ms, yet each pause is only
  // an eighth of it.
  ASSERT_TRUE(watchful.pollUntil([&] { return moving->isDone(); }, 2000));
  EXPECT_TRUE(moving->ok()) << moving->error();
  EXPECT_EQ(moving->text(), std::string(40, 'x'));
}

TEST_F(CurlTransportTest, AnswerLargerThanTheCapIsRefusedWithoutItsBody) {
  // The limit itself is still allowed: 1000 bytes pass and 1001 are refused.
  CurlTransport capped({ .maxAnswerBytes = 1000 });
  server.setAnswer("/big", StandInAnswer::text(std::string(1001, 'x')));
  server.setAnswer("/fits", StandInAnswer::text(std::string(1000, 'x')));
  server.setAnswer("/bare", StandInAnswer::text(std::string(5000, 'x')));
  // A bare answer states no length, so the cap must also work by counting the bytes that arrive.
  server.injectFault("/bare", StandInFault::bareAnswer(200));
  // 64 shifted left by 20 is 67108864 bytes, or 64 MiB.
  EXPECT_EQ(CurlTransport().options().maxAnswerBytes, std::size_t(64) << 20);

  for (const char* path : { "/big", "/bare" }) {
    SCOPED_TRACE(path);
    auto refused = fetchWith(capped, get(server.baseUrl() + path));
    EXPECT_FALSE(refused->ok());
    // Unlike a time-out, a refused answer keeps its headers and loses only the body.
    EXPECT_TRUE(refused->hasHeaders());
    EXPECT_TRUE(refused->text().empty());
    EXPECT_NE(refused->error().find("larger than 1000"), std::string::npos) << refused->error();
  }
  auto fits = fetchWith(capped, get(server.baseUrl() + "/fits"));
  EXPECT_TRUE(fits->ok()) << fits->error();
  EXPECT_EQ(fits->text().size(), 1000u);
}

TEST_F(CurlTransportTest, RefusedConnectionHasNoHeaders) {
  // The address is read while the server runs. After the stop its port no longer has a listener,
  // so the connection is refused.
  const std::string url = server.gameUrl() + "auth/Login";
  server.stop();
  auto request = fetch(get(url));

  EXPECT_FALSE(request->hasHeaders());
  EXPECT_FALSE(request->error().empty());
}

TEST_F(CurlTransportTest, HeadReportsContentLengthWithoutBody) {
  HttpRequestSpec requestSpec = get(server.baseUrl() + "/images/KO/banner.png");
  requestSpec.method = HttpMethod::Head;
  auto request = fetch(requestSpec);

  ASSERT_TRUE(request->ok()) << request->error();
  // The length describes the body a GET would bring. That none of those 70 bytes arrive must not
  // count as a truncated answer.
  EXPECT_EQ(request->header("Content-Length"), "70");
  EXPECT_TRUE(request->text().empty());
  EXPECT_EQ(server.requests().at(0).method, "HEAD");
}

TEST_F(CurlTransportTest, ManyRequestsRunAtOnceAndEachGetsItsOwnAnswer) {
  // The answer repeats the path asked for, so a mix-up between transfers that run together would
  // show in the text.
  server.setRule("*", [](const testkit::StandInRequest& seen) {
    return StandInAnswer::text("answer for " + seen.path);
  });
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 24; ++i)
    requests.push_back(transport.send(get(server.baseUrl() + "/n/" + std::to_string(i))));
  // Sending only starts a request. Nothing has been polled yet, so all 24 are still pending.
  EXPECT_EQ(transport.pending(), 24u);

  ASSERT_TRUE(transport.pollUntil([&] { return transport.pending() == 0; }));
  for (int i = 0; i < 24; ++i) {
    ASSERT_TRUE(requests[i]->ok()) << requests[i]->error();
    EXPECT_EQ(requests[i]->text(), "answer for /n/" + std::to_string(i));
  }
}

TEST_F(CurlTransportTest, RedirectIsFollowedOnlyWhenAskedAndOnlyTheLastAnswerCounts) {
  StandInAnswer moved = StandInAnswer::text("moved", 302);
  // The Location has no host and must be resolved against the first address. The cookie belongs to
  // the redirect alone and serves to show whose headers are reported.
  moved.headers = { { "Location", "/game/auth/Login" }, { "Set-Cookie", "FIRST=1" } };
  server.setAnswer("/old", moved);

  // Not followed, a redirect is an HTTP error: its body is not the answer.
  auto kept = fetch(get(server.baseUrl() + "/old"));
  EXPECT_FALSE(kept->ok());
  EXPECT_TRUE(kept->hasHeaders());
  EXPECT_EQ(kept->error(), "HTTP/1.1 302 Found");
  EXPECT_EQ(kept->statusCode(), 302);
  EXPECT_EQ(kept->header("STATUS"), "HTTP/1.1 302 Found");
  EXPECT_EQ(kept->header("Location"), "/game/auth/Login");

  CurlTransport following({ .followRedirects = true });
  auto followed = fetchWith(following, get(server.baseUrl() + "/old"));
  EXPECT_TRUE(followed->ok());
  EXPECT_EQ(followed->header("STATUS"), "HTTP/1.1 200 OK");
  EXPECT_FALSE(followed->header("Location").has_value());
  // Headers of the redirect must not mix with those of the final answer, so neither its Location
  // nor its cookie may remain.
  EXPECT_FALSE(followed->header("Set-Cookie").has_value());
  EXPECT_NE(followed->text().find("<client>"), std::string::npos);
}

TEST_F(CurlTransportTest, RequestsItCannotSendFailAtOnceWithoutHeaders) {
  struct Case {
    const char* name;
    HttpRequestSpec requestSpec;
  };
  HttpRequestSpec injected = get(server.gameUrl() + "auth/Login");
  // The CR LF would end the header line and start a second header inside the request, so the whole
  // request is refused.
  injected.headers = { { "COOKIE", "a=1\r\nX-Evil: 1" } };
  // libcurl itself can handle other schemes and guesses one where it is missing. The transport has
  // to refuse these addresses before that.
  const std::vector<Case> cases {
    { "ftp", get("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x") },
    { "file", get("file:///etc/hostname") },
    { "no scheme", get("127.0.0.1/x") },
    { "line break in a header", injected },
  };
  for (const auto& c : cases) {
    // Sent without polling: the request must come back already finished, and the server must not
    // have seen any of them.
    auto request = transport.send(c.requestSpec);
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->hasHeaders());
    EXPECT_FALSE(request->error().empty());
  }
  EXPECT_EQ(transport.pending(), 0u);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CurlTransportTest, ProgressFollowsTheContentLength) {
  // The stall holds the answer at half: 500 of 1000 bytes give a progress of 0.5, while the
  // request stays open.
  server.setAnswer("/big", StandInAnswer::text(std::string(1000, 'x')));
  server.injectFault("/big", StandInFault::stall(std::chrono::seconds(10)));
  auto request = transport.send(get(server.baseUrl() + "/big"));

  ASSERT_TRUE(transport.pollUntil([&] { return request->progress() >= 0.5f; }));
  EXPECT_FALSE(request->isDone());
  EXPECT_FLOAT_EQ(request->progress(), 0.5f);
}

TEST_F(CurlTransportTest, ClosingTheTransportEndsRunningRequestsWithoutHeaders) {
  server.injectFault("auth/Login", StandInFault::slow(std::chrono::seconds(10)));
  auto closing = std::make_unique<CurlTransport>();
  auto request = closing->send(get(server.gameUrl() + "auth/Login"));
  // Waits until the server has the request, so the transport is closed in the middle of a transfer
  // and not before it began.
  ASSERT_TRUE(closing->pollUntil([&] { return server.requestCount() > 0; }));
  // The request outlives its transport through the shared pointer. Destroying the transport must
  // finish it with an error, or a caller waiting for isDone would wait forever.
  closing.reset();

  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->hasHeaders());
  EXPECT_FALSE(request->error().empty());
}

}  // namespace
