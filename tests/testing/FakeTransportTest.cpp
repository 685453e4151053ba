#include "testing/FakeTransport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::HttpMethod;
using engine::HttpRequestSpec;
using testkit::FakeAnswer;
using testkit::FakeTransport;

namespace {

HttpRequestSpec get(std::string url) {
  HttpRequestSpec requestSpec;
  requestSpec.url = std::move(url);
  return requestSpec;
}

const std::string kBase = "http://game.test/game/";

TEST(FakeTransportTest, CompletesOnTheNextPollAndRecordsTheRequest) {
  FakeTransport transport;
  // Registered by path alone, yet it must match a URL that carries a host and a query.
  transport.answer("/game/auth/Login", FakeAnswer::ok("<result/>"));
  HttpRequestSpec requestSpec = get(kBase + "auth/Login?seq=0&");
  requestSpec.headers = { { "COOKIE", "a=1" } };
  auto request = transport.send(requestSpec);

  // Sending never completes a request by itself, so code under test sees an unfinished request
  // first, as it would on a network.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(transport.pending(), 1u);
  transport.poll();
  ASSERT_TRUE(request->ok());
  EXPECT_EQ(request->text(), "<result/>");
  EXPECT_EQ(transport.pending(), 0u);
  ASSERT_EQ(transport.requests().size(), 1u);
  EXPECT_EQ(transport.requests()[0].headers, requestSpec.headers);
  EXPECT_EQ(transport.requestsTo("/game/auth/Login").size(), 1u);
}

// Queued answers are used up one per request: three sends of the same URL get "first", "second"
// and then the lasting entry for that full URL. doSell fits both prefixes and takes the longer
// one, although the shorter was registered first.
TEST(FakeTransportTest, LookupPrefersQueuedThenExactThenLongestPrefix) {
  FakeTransport transport;
  transport.answerPrefix("/game/", FakeAnswer::ok("any game"));
  transport.answerPrefix("/game/card/", FakeAnswer::ok("any card"));
  transport.answer(kBase + "card/doLevelup?seq=3&", FakeAnswer::ok("that url"));
  transport.enqueue("/game/card/doLevelup", FakeAnswer::ok("first"));
  transport.enqueue("/game/card/doLevelup", FakeAnswer::ok("second"));

  const std::vector<std::pair<std::string, std::string>> expected {
    { kBase + "card/doLevelup?seq=3&", "first" },    { kBase + "card/doLevelup?seq=3&", "second" },
    { kBase + "card/doLevelup?seq=3&", "that url" }, { kBase + "card/doSell?seq=4&", "any card" },
    { kBase + "auth/Login?seq=0&", "any game" },
  };
  for (const auto& [url, body] : expected) {
    auto request = transport.send(get(url));
    transport.poll();
    EXPECT_EQ(request->text(), body) << url;
  }
  // Outside every registered prefix, so it still completes, but as a 404 whose error text is the
  // status line.
  auto unknown = transport.send(get("http://game.test/elsewhere"));
  transport.poll();
  EXPECT_EQ(unknown->statusCode(), 404);
  EXPECT_EQ(unknown->error(), "HTTP/1.1 404 Not Found");
}

TEST(FakeTransportTest, CompletesAfterTheGivenPollsOrWhenReleased) {
  FakeTransport transport;
  transport.answer("/slow", FakeAnswer::ok("s").afterPolls(3));
  transport.answer("/held", FakeAnswer::ok("h").held());
  auto slow = transport.send(get("http://h/slow"));
  auto held = transport.send(get("http://h/held"));

  // With afterPolls(3) two polls leave the request open and the third ends it. The held one has
  // sat through 13 polls by the time it is released, and its text is read only after one more.
  transport.poll();
  transport.poll();
  EXPECT_FALSE(slow->isDone());
  transport.poll();
  EXPECT_TRUE(slow->isDone());
  for (int i = 0; i < 10; ++i) transport.poll();
  EXPECT_FALSE(held->isDone());
  transport.release(held);
  transport.poll();
  EXPECT_EQ(held->text(), "h");
}

TEST(FakeTransportTest, CompleteAllEndsEveryPendingRequestWithTheGivenAnswer) {
  FakeTransport transport;
  transport.answer("/held", FakeAnswer::ok("h").held());
  auto first = transport.send(get("http://h/held"));
  auto second = transport.send(get("http://h/other"));
  // No poll follows: completeAll ends the requests at once. It overrides the held script of the
  // first and serves the second, which has no script at all.
  transport.completeAll(FakeAnswer::noHeaders());

  EXPECT_TRUE(first->isDone() && second->isDone());
  EXPECT_FALSE(first->hasHeaders());
  EXPECT_EQ(transport.pending(), 0u);
}

// Each row gives an answer and the fields it must produce. The truncated one has 4 bytes of body
// with 10 still to come, so CONTENT-LENGTH is 14 and there is an error despite status 200. Without
// a status line the code 500 survives, and the error falls back to "HTTP error 500".
TEST(FakeTransportTest, FaultAnswersTakeTheRealTransportsShape) {
  struct Case {
    const char* name;
    FakeAnswer answer;
    bool headers;
    int status;
    std::string statusLine;
    std::string error;
    std::string contentLength;
  };
  const std::vector<Case> cases {
    { "no headers", FakeAnswer::noHeaders("Couldn't connect to server"), false, 0, "",
      "Couldn't connect to server", "" },
    { "503", FakeAnswer::status(503), true, 503, "HTTP/1.1 503 Service Unavailable",
      "HTTP/1.1 503 Service Unavailable", "0" },
    { "500", FakeAnswer::status(500, "oops"), true, 500, "HTTP/1.1 500 Internal Server Error",
      "HTTP/1.1 500 Internal Server Error", "4" },
    { "truncated", FakeAnswer::truncated("<res", 10), true, 200, "HTTP/1.1 200 OK",
      "transfer closed with 10 bytes remaining to read", "14" },
    { "missing status", FakeAnswer::missingStatus(500), true, 500, "", "HTTP error 500", "0" },
  };
  for (const auto& c : cases) {
    const auto result = testkit::resultOf(c.answer, HttpMethod::Get);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(result.headersReceived, c.headers);
    EXPECT_EQ(result.statusCode, c.status);
    // Looked up with contains first because at() throws on a missing key; an absent header is
    // compared as an empty string.
    EXPECT_EQ(result.headers.contains("STATUS") ? result.headers.at("STATUS") : "", c.statusLine);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.headers.contains("CONTENT-LENGTH") ? result.headers.at("CONTENT-LENGTH") : "",
              c.contentLength);
  }
}

// Two cookies share one SET-COOKIE value, joined by a comma, so the second call must not replace
// the first. A HEAD result loses its body but keeps the length of 5 that "12345" would have had.
TEST(FakeTransportTest, HeadersAreMergedAndHeadDropsTheBody) {
  FakeAnswer answer = FakeAnswer::ok("12345").setCookie("A=1; Path=/").setCookie("B=2");
  const auto got = testkit::resultOf(answer, HttpMethod::Get);
  EXPECT_EQ(got.headers.at("SET-COOKIE"), "A=1; Path=/,B=2");
  EXPECT_EQ(got.body, "12345");

  const auto head = testkit::resultOf(answer, HttpMethod::Head);
  EXPECT_TRUE(head.body.empty());
  EXPECT_EQ(head.headers.at("CONTENT-LENGTH"), "5");
}

TEST(FakeTransportTest, OnSendAnswersFromTheRequestBeforeTheScript) {
  FakeTransport transport;
  transport.answer("/echo", FakeAnswer::ok("scripted"));
  // Returning nullopt passes the request on to the scripted answers, so the GET still gets
  // "scripted" while the POST to the same URL is answered from its own body.
  transport.onSend = [](const HttpRequestSpec& requestSpec) -> std::optional<FakeAnswer> {
    if (requestSpec.method != HttpMethod::Post) return std::nullopt;
    return FakeAnswer::ok("posted " + requestSpec.body);
  };
  HttpRequestSpec post = get("http://h/echo");
  post.method = HttpMethod::Post;
  post.body = "x=1";
  auto posted = transport.send(post);
  auto got = transport.send(get("http://h/echo"));
  transport.poll();

  EXPECT_EQ(posted->text(), "posted x=1");
  EXPECT_EQ(got->text(), "scripted");
}

// A URL without a path yields "/", even when a query follows the host directly. Input that is
// already a path only loses its query, and a double slash after the host is kept, not collapsed.
TEST(FakeTransportTest, UrlPathDropsSchemeHostAndQuery) {
  const std::vector<std::pair<std::string, std::string>> cases {
    { "http://h:1/game/a?x=1", "/game/a" },
    { "https://h", "/" },
    { "http://h?x", "/" },
    { "/game/b?seq=1", "/game/b" },
    { "http://h//images/KO/a.png", "//images/KO/a.png" },
  };
  for (const auto& [url, path] : cases) EXPECT_EQ(testkit::urlPath(url), path) << url;
}

}  // namespace
