/*
 * Exercises a local HTTP server through a real client, so each check covers what crosses the
 * socket as well as what the server keeps. A test sets up answers, rules, cookies or faults,
 * fetches an address, then inspects the response or the recorded requests. Across the tests an
 * answer is chosen in order: injected faults, rules, answers set in code, fallback rules and last
 * the fixture files. Two tests go below the client, one reading socket options and one writing raw
 * bytes. The server must be started before an address is built from it.
 */
#include "testing/StandInServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"

using engine::CurlTransport;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpRequestSpec;
using testkit::Pairs;
using testkit::StandInAnswer;
using testkit::StandInFault;
using testkit::StandInRequest;
using testkit::StandInServer;
namespace fs = std::filesystem;

namespace {

// The server's expected bytes are read from this same folder, so changing a picture or bundle here
// needs no change in the tests.
const fs::path kFixtures = fs::path(CLIENT_TESTING_DIR) / "fixtures";

// GoogleTest builds a new fixture object for each test, so recorded requests, rules and pending
// faults start afresh. Counts such as the 7 requests in the fault test rely on that.
class StandInServerTest : public ::testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
  // that did not start.
  void SetUp() override { ASSERT_TRUE(server.start()); }

  // Turns the asynchronous send into a blocking call by polling until the request is done. Done
  // does not mean successful: a dropped connection or a 500 also comes back this way, so callers
  // check the outcome themselves. A poll that runs out fails the test but still returns the
  // request.
  std::shared_ptr<HttpRequest> fetch(std::string url, HttpMethod method = HttpMethod::Get,
                                     std::string body = {}) {
    HttpRequestSpec requestSpec;
    requestSpec.url = std::move(url);
    requestSpec.method = method;
    requestSpec.body = std::move(body);
    auto request = client.send(std::move(requestSpec));
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request;
  }

  // Declared before the client, so it is destroyed after it: members go in reverse order.
  StandInServer server;
  CurlTransport client;
};

TEST_F(StandInServerTest, AnswersActionsFromFixturesWithTheServerAddressFilledIn) {
  auto request = fetch(server.gameUrl() + "auth/Login?seq=0&");

  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_NE(request->text().find("<link>" + server.baseUrl() + "/store</link>"), std::string::npos);
  // Any placeholder left unfilled in the fixture would still show its opening characters here.
  EXPECT_EQ(request->text().find("${"), std::string::npos);
  EXPECT_EQ(request->header("Content-Type"), "text/xml; charset=utf-8");
}

TEST_F(StandInServerTest, RecordsSeqParametersAndCookiesDecodedInOrder) {
  HttpRequestSpec requestSpec;
  // Covers the awkward forms in one query: %EA%B0%80 is the UTF-8 of one Hangul syllable, the plus
  // stands for a space, "empty=" has a blank value and "bare" has no equals sign. The last two are
  // both expected as an empty string.
  requestSpec.url = server.gameUrl() + "auth/doMake?seq=7&name=%EA%B0%80+b&flag=True&empty=&bare";
  requestSpec.headers = { { "COOKIE", "JSESSIONID=s1; lang=ko; flag" } };
  auto made = client.send(requestSpec);
  ASSERT_TRUE(client.pollUntil([&] { return made->isDone(); }));
  // The answers to this and the next fetch are ignored; only what the server recorded matters. The
  // body is form data, whose fields must turn up among the parameters just like those of a query.
  fetch(server.gameUrl() + "iap/doIap?seq=8&", HttpMethod::Post, "receipt=a%2Bb&sig=%3D");
  fetch(server.gameUrl() + "model/List?seq=x1&");

  const auto seen = server.requests();
  // Fatal, because the lines below index the first three entries.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].action, "auth/doMake");
  // The target keeps its escapes as sent, while the parameters below are decoded.
  EXPECT_EQ(seen[0].target, "/game/auth/doMake?seq=7&name=%EA%B0%80+b&flag=True&empty=&bare");
  EXPECT_EQ(seen[0].seq, 7);
  const Pairs params {
    { "seq", "7" }, { "name", "가 b" }, { "flag", "True" }, { "empty", "" }, { "bare", "" },
  };
  EXPECT_EQ(seen[0].params, params);
  const Pairs cookies { { "JSESSIONID", "s1" }, { "lang", "ko" }, { "flag", "" } };
  EXPECT_EQ(seen[0].cookies, cookies);

  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].seq, 8);
  EXPECT_EQ(seen[1].param("receipt"), "a+b");
  EXPECT_EQ(seen[1].param("sig"), "=");
  // The raw body stays next to its decoded form: a%2Bb here, "a+b" as a parameter.
  EXPECT_EQ(seen[1].body, "receipt=a%2Bb&sig=%3D");

  // "x1" is not a number, so seq is absent rather than zero, and the request is recorded all the
  // same.
  EXPECT_FALSE(seen[2].seq.has_value());
  EXPECT_EQ(server.requestsTo("model/List").size(), 1u);
}

TEST_F(StandInServerTest, ServesTextsPicturesAndBundlesByPath) {
  // Maps a URL prefix to a folder. The request for /bundles/common is then answered with the bytes
  // of common.bundle, so the extension is not part of the address.
  server.mount("/bundles", kFixtures / "bundles");
  struct Case {
    std::string path;
    int status;
    std::string contentType;
    std::string body;  // empty: only the status and type are checked
  };
  const auto fileText = [](const fs::path& file) { return engine::files::readText(file).value(); };
  // The rows include a doubled leading slash, which still finds the picture, and an encoded parent
  // step: %2E%2E decodes to "..", and such a path must give 404 instead of leaving the images
  // folder.
  const std::vector<Case> cases {
    { "/game/dl/Top?locale=ko&atype=0&platform=android_ko&ab_version=live", 200,
      "text/plain; charset=utf-8", server.baseUrl() + "/bundles\nignored second line\n" },
    { "/game/login/Login?server_mode=live&locale=KO&tmpFlag=1", 200, "text/plain; charset=utf-8",
      "1" + server.gameUrl() +
          "_1_0_스탠드인_スタンドイン\r\n2maintenanceNotice_2_1_점검_メンテナンス\r\n" },
    { "//images/KO/banner.png", 200, "image/png",
      fileText(kFixtures / "server/images/KO/banner.png") },
    { "/bundles/common", 200, "application/octet-stream",
      fileText(kFixtures / "bundles/common.bundle") },
    { "/images/KO/missing.png", 404, "", "" },
    { "/images/%2E%2E/game/auth/Login", 404, "", "" },
  };
  for (const auto& c : cases) {
    auto request = fetch(server.baseUrl() + c.path);
    SCOPED_TRACE(c.path);
    EXPECT_EQ(request->statusCode(), c.status);
    // Rows that expect 404 carry no type or body to compare.
    if (c.status != 200) continue;
    EXPECT_EQ(request->header("Content-Type"), c.contentType);
    EXPECT_EQ(request->text(), c.body);
  }
}

// A rule declines by returning nullopt. For key=stage the first rule declines, the "*" rule
// declines for want of catch=1, and the fixed answer is used; with catch=1 the "*" rule wins over
// that fixed answer. auth/Login has neither a rule of its own nor a set answer, so its fixture is
// served.
TEST_F(StandInServerTest, RulesGoFirstAndFallThroughWhenTheyDecline) {
  server.setRule("model/Detail", [](const StandInRequest& seen) -> std::optional<StandInAnswer> {
    if (seen.param("key") != "card") return std::nullopt;
    return StandInAnswer::xml("<cardModel_list/>");
  });
  server.setAnswer("model/Detail", StandInAnswer::xml("<fixed/>"));
  server.setRule("*", [](const StandInRequest& seen) -> std::optional<StandInAnswer> {
    if (seen.param("catch") != "1") return std::nullopt;
    return StandInAnswer::text("caught");
  });

  EXPECT_EQ(fetch(server.gameUrl() + "model/Detail?key=card")->text(), "<cardModel_list/>");
  EXPECT_EQ(fetch(server.gameUrl() + "model/Detail?key=stage")->text(), "<fixed/>");
  EXPECT_EQ(fetch(server.gameUrl() + "model/Detail?key=stage&catch=1")->text(), "caught");
  EXPECT_NE(fetch(server.gameUrl() + "auth/Login")->text().find("<client>"), std::string::npos);
}

// Puts a fallback rule between answers set in code and the fixture. Clearing the set answer
// uncovers the rule again, so setting an answer must not discard it.
TEST_F(StandInServerTest, FallbackRulesStandBehindAnswersSetInCode) {
  server.setFallbackRule("auth/Login",
                         [](const StandInRequest& seen) -> std::optional<StandInAnswer> {
                           if (seen.param("who") != "me") return std::nullopt;
                           return StandInAnswer::text("fallback");
                         });
  EXPECT_EQ(fetch(server.gameUrl() + "auth/Login?who=me")->text(), "fallback");
  EXPECT_NE(fetch(server.gameUrl() + "auth/Login")->text().find("<client>"), std::string::npos)
      << "declined: the fixture";
  server.setAnswer("auth/Login", StandInAnswer::text("set"));
  EXPECT_EQ(fetch(server.gameUrl() + "auth/Login?who=me")->text(), "set");
  server.clearAnswer("auth/Login");
  EXPECT_EQ(fetch(server.gameUrl() + "auth/Login?who=me")->text(), "fallback");
}

TEST_F(StandInServerTest, CookiesGoOnlyWithTheirAction) {
  // Cookies are keyed by the full path with /game, unlike rules and answers, which take the bare
  // action.
  server.setCookies("/game/auth/Login", { "JSESSIONID=s1; Path=/", "lang=ko" });

  // Both cookies come back as one value joined by a comma.
  EXPECT_EQ(fetch(server.gameUrl() + "auth/Login?seq=0&")->header("SET-COOKIE"),
            "JSESSIONID=s1; Path=/,lang=ko");
  EXPECT_FALSE(fetch(server.gameUrl() + "model/List?seq=0&")->header("SET-COOKIE").has_value());
}

TEST_F(StandInServerTest, FaultsLastForTheirCountAndTheNextRequestsGoFirst) {
  // Two drops are queued. The 503 injected after the first goes ahead of the second without using
  // it up, so the four fetches give drop, 503, drop, success.
  server.injectFault("auth/Login", StandInFault::drop(), 2);
  EXPECT_FALSE(fetch(server.gameUrl() + "auth/Login")->hasHeaders());
  server.injectFaultForNext(1, StandInFault::httpError(503));
  EXPECT_EQ(fetch(server.gameUrl() + "auth/Login")->statusCode(), 503);
  EXPECT_FALSE(fetch(server.gameUrl() + "auth/Login")->hasHeaders());
  EXPECT_TRUE(fetch(server.gameUrl() + "auth/Login")->ok());

  // This kind of fault counts requests whatever their path: the picture takes the first 500 and
  // the action the second. With the four fetches above and the one after, seven requests are made.
  server.injectFaultForNext(2, StandInFault::httpError(500));
  EXPECT_EQ(fetch(server.baseUrl() + "/images/KO/banner.png")->statusCode(), 500);
  EXPECT_EQ(fetch(server.gameUrl() + "model/List")->statusCode(), 500);
  EXPECT_TRUE(fetch(server.gameUrl() + "model/List")->ok());
  // Every request is recorded, the dropped ones too.
  EXPECT_EQ(server.requestCount(), 7u);
}

TEST_F(StandInServerTest, MalformedXmlIsNotWellFormed) {
  server.injectFault("auth/Login", StandInFault::malformedXml());
  auto request = fetch(server.gameUrl() + "auth/Login");

  // The fault spoils only the content: the HTTP exchange succeeds, and the damage shows up first
  // in the parser.
  ASSERT_TRUE(request->ok());
  pugi::xml_document document;
  EXPECT_FALSE(document.load_string(request->text().c_str()));
}

// An answer goes out in two sends (head, body); under Nagle's rule the body
// would wait some 40 ms for the client's delayed acknowledgement of the
// head. Both ends of a kept connection send at once.
TEST_F(StandInServerTest, BothEndsOfAKeptConnectionSendSmallWritesAtOnce) {
  server.setAnswer("auth/Login", StandInAnswer::xml("<root/>"));
  ASSERT_TRUE(fetch(server.gameUrl() + "auth/Login")->ok());
  int ends = 0;
  // Client and server live in this one process, so its descriptor table holds both ends of the
  // connection. The /proc listing ties this test to Linux.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_in local {}, peer {};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    // Skips descriptors that are not IPv4 sockets, and the listening socket too, since it has no
    // peer.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        local.sin_family != AF_INET ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
      continue;
    // The server's end has the port as its local one, the client's end as its peer's; anything
    // else belongs to another connection.
    if (ntohs(local.sin_port) != server.port() && ntohs(peer.sin_port) != server.port()) continue;
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0) << (ntohs(local.sin_port) == server.port() ? "server" : "client")
                          << " end";
    ++ends;
  }
  EXPECT_EQ(ends, 2) << "the kept connection, seen from both ends";
}

// What a client may put on one connection: two requests in one write get
// two answers in order (HEAD without its body), and a head that is not HTTP
// gets a 400 and the connection closed.
TEST_F(StandInServerTest, AnswersRequestsSentTogetherInOrderAndRefusesAMalformedOne) {
  server.setAnswer("auth/Login", StandInAnswer::xml("<login/>"));
  server.setAnswer("model/List", StandInAnswer::xml("<list/>"));
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in target {};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  target.sin_port = htons(static_cast<std::uint16_t>(server.port()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
  // ASSERT_EQ returns from the enclosing function, so the lambda has to return void, and a failure
  // leaves the lambda but not the test. MSG_NOSIGNAL turns a write to a closed peer into an error
  // instead of a signal that would end the process.
  auto sendText = [&](const std::string& text) {
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()));
  };
  // Reads until the peer closes or `until` has arrived.
  auto receive = [&](const std::string& until) {
    std::string got;
    char chunk[4096];
    // Searches all the text gathered so far, so a marker split between two reads is still found.
    while (got.find(until) == std::string::npos) {
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, std::size_t(n));
    }
    return got;
  };

  // The HEAD request starts right after the five body bytes "seq=3", so the server can separate
  // the two only by Content-Length.
  sendText(
      "POST /game/auth/Login HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 5\r\n\r\nseq=3"
      "HEAD /game/model/List HTTP/1.1\r\nHost: x\r\n\r\n");
  // "<list/>" is 7 bytes and "<login/>" is 8, so this marker can match only the second head. It
  // also expects Content-Length to be the last header.
  const std::string answers = receive("Content-Length: 7\r\n\r\n");
  ASSERT_EQ(answers.find("HTTP/1.1 200 OK\r\n"), 0u) << answers;
  const auto second = answers.find("HTTP/1.1 200 OK\r\n", 1);
  ASSERT_NE(second, std::string::npos) << answers;
  EXPECT_NE(answers.substr(0, second).find("\r\n\r\n<login/>"), std::string::npos) << answers;
  EXPECT_EQ(answers.find("<list/>"), std::string::npos) << "a HEAD answer has no body";
  ASSERT_TRUE(server.waitForRequests(2));
  // The address has no query, so this 3 was read from the form body.
  EXPECT_EQ(server.requests()[0].seq, 3);
  EXPECT_EQ(server.requests()[1].method, "HEAD");

  sendText("NOT HTTP\r\n\r\n");
  const std::string refusal = receive("\r\n\r\nbad request");
  EXPECT_EQ(refusal.find("HTTP/1.1 400 Bad Request\r\n"), 0u) << refusal;
  char byte = 0;
  // A return of 0 means the peer closed in order; a connection left open would block here.
  EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << "the connection is closed";
  ::close(fd);
  EXPECT_EQ(server.requestCount(), 2u) << "a malformed request is not recorded";
}

TEST_F(StandInServerTest, RequestsAreRecordedOnArrivalAndStopWakesDelayedAnswers) {
  // Far longer than any test may run: only stop() can end these answers.
  server.injectFault("auth/Login", StandInFault::slow(std::chrono::hours(1)));
  server.injectFault("model/List", StandInFault::stall(std::chrono::hours(1)));
  // Filled by the game thread and read here only after join(), which orders the two accesses. The
  // shared pointers outlive the thread's own transport.
  std::vector<std::shared_ptr<HttpRequest>> requests;
  std::thread game([&] {
    CurlTransport transport;
    for (const char* action : { "auth/Login", "model/List", "auth/Login" }) {
      HttpRequestSpec requestSpec;
      requestSpec.url = server.gameUrl() + action;
      requests.push_back(transport.send(requestSpec));
    }
    transport.pollUntil([&] { return transport.pending() == 0; }, 100000);
  });

  // All three requests count although none has been answered, so recording cannot wait for the
  // answer.
  EXPECT_TRUE(server.waitForRequests(3));
  // No fourth request is coming, so this checks that the wait gives up and reports false.
  EXPECT_FALSE(server.waitForRequests(4, std::chrono::milliseconds(50)));
  // Must come before join(): the game thread polls until nothing is pending, which the delayed
  // answers would hold up.
  server.stop();
  game.join();

  EXPECT_FALSE(server.running());
  for (const auto& request : requests) EXPECT_TRUE(request->isDone());
}

}  // namespace
