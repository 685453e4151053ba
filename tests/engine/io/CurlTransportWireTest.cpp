// The transport against a server scripted byte by byte: framings split
// anywhere, kept connections the server closes, answers cut short or
// malformed, caps, redirects and time limits, all over libcurl on loopback.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "testing/StandInServer.h"

using namespace engine;

namespace {

// One accepted connection of a scripted server, read and written by hand.
class Connection {
public:
  explicit Connection(int fd) : m_fd(fd) {}

  // One request whole (its head and as many body bytes as it announces);
  // empty when the client closed first.
  std::string readRequest() {
    std::size_t whole = std::string::npos;
    while (whole == std::string::npos || m_buffer.size() < whole) {
      if (whole == std::string::npos) {
        if (const auto head = m_buffer.find("\r\n\r\n"); head != std::string::npos) {
          const auto at = m_buffer.find("Content-Length: ");
          whole = head + 4 +
                  (at == std::string::npos || at > head ? 0 : std::stoul(m_buffer.substr(at + 16)));
          continue;
        }
      }
      char chunk[65536];
      const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
      if (n <= 0) return {};
      m_buffer.append(chunk, std::size_t(n));
    }
    std::string request = m_buffer.substr(0, whole);
    m_buffer.erase(0, whole);
    return request;
  }

  // False once the client has gone.
  bool write(std::string_view bytes) {
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  // Each byte in a write of its own, so the client meets every split.
  void trickle(std::string_view bytes) {
    for (char c : bytes) {
      write(std::string_view(&c, 1));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

private:
  int m_fd;
  std::string m_buffer;
};

// A server on 127.0.0.1 that plays the i-th script on the i-th connection it
// accepts, then closes that connection.
class ScriptedServer {
public:
  using Script = std::function<void(Connection&)>;

  explicit ScriptedServer(std::vector<Script> scripts) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 8);
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, scripts = std::move(scripts)] {
      for (const Script& script : scripts) {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0) return;
        ++m_accepted;
        // A client that never comes does not hang the test.
        timeval limit { 5, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        Connection connection(fd);
        script(connection);
        ::close(fd);
      }
    });
  }
  ~ScriptedServer() {
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int port() const { return m_port; }
  int accepted() const { return m_accepted.load(); }

private:
  int m_listener { -1 };
  int m_port { 0 };
  std::atomic<int> m_accepted { 0 };
  std::thread m_thread;
};

HttpRequestSpec get(std::string url) {
  HttpRequestSpec wanted;
  wanted.url = std::move(url);
  return wanted;
}

std::shared_ptr<HttpRequest> fetch(CurlTransport& transport, HttpRequestSpec wanted) {
  auto request = transport.send(std::move(wanted));
  EXPECT_TRUE(transport.pollUntil([&] { return request->isDone(); }, 2000));
  return request;
}

const std::string kOkHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";

std::string answer(std::string_view body) {
  return kOkHead + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body);
}

// Answers in every framing, split at every byte, and a kept connection
// serving the next request.
TEST(CurlTransportWireTest, AnswersSplitAnywhereInEveryFramingArriveWholeOnAKeptConnection) {
  const std::string chunked =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
      "5;note=x\r\nhello\r\n1\r\n,\r\n6\r\n world\r\n0\r\nTrailer: 1\r\n\r\n";
  const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n" + answer("after continue");
  ScriptedServer server({ [&](Connection& c) {
                           c.readRequest();
                           c.trickle(answer("split everywhere"));
                           c.readRequest();
                           c.trickle(chunked);
                           c.readRequest();
                           c.write(interim);
                         },
                          [](Connection& c) {
                            // Read to the connection's end: an HTTP/1.0 answer.
                            c.readRequest();
                            c.write("HTTP/1.0 200 OK\r\n\r\nuntil the end");
                          },
                          [](Connection& c) {
                            c.readRequest();
                            c.write(answer("a new connection"));
                          } });
  CurlTransport transport;
  const std::vector<std::pair<std::string, std::string>> expected {
    { "/a", "split everywhere" }, { "/b", "hello, world" },     { "/c", "after continue" },
    { "/d", "until the end" },    { "/e", "a new connection" },
  };
  for (const auto& [path, body] : expected) {
    SCOPED_TRACE(path);
    auto request = fetch(transport, get(server.url(path)));
    ASSERT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->text(), body);
    EXPECT_EQ(request->statusCode(), 200);
  }
  EXPECT_EQ(server.accepted(), 3);
}

// Answers cut short or malformed: each ends with the transport's outcome
// and libcurl's own text. Only a status line naming another version over
// an HTTP/1.1 framing is read as an answer; an answer cut on a new
// connection is not asked again.
TEST(CurlTransportWireTest, AnAnswerCutShortOrMalformedGivesTheTransportsOutcome) {
  struct Case {
    const char* name;
    std::string sent;
    bool headers;
    std::string body;
    std::string error;
  };
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::vector<Case> cases {
    { "closed before any byte", "", false, "", "Empty reply from server" },
    { "closed inside the headers", "HTTP/1.1 200 OK\r\nContent-Le", false, "",
      "the answer carried no headers" },
    { "closed inside a sized body", kOkHead + "Content-Length: 10\r\n\r\nfour", true, "four",
      "transfer closed with 6 bytes remaining to read" },
    { "closed inside a chunked body", chunked + "4\r\nfour", true, "four",
      "transfer closed with outstanding read data remaining" },
    { "a bad chunk size", chunked + "zz\r\n", true, "",
      "Illegal or missing hexadecimal sequence in chunked-encoding" },
    { "not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, "", "Received HTTP/0.9 when not allowed" },
    // The last length counts.
    { "two lengths that disagree", kOkHead + "Content-Length: 4\r\nContent-Length: 9\r\n\r\nfour",
      true, "four", "transfer closed with 5 bytes remaining to read" },
    { "an HTTP/2 status line", "HTTP/2 200\r\nContent-Length: 4\r\n\r\nfour", true, "four", "" },
    { "a status code that is not a number", "HTTP/1.1 2x0 OK\r\nContent-Length: 4\r\n\r\nfour",
      false, "", "Unsupported response code in HTTP response" },
    { "a length that is not a number", kOkHead + "Content-Length: four\r\n\r\nfour", false, "",
      "Invalid Content-Length: value" },
    { "a negative length", kOkHead + "Content-Length: -4\r\n\r\nfour", false, "",
      "Invalid Content-Length: value" },
    { "a header line without a colon", kOkHead + "Oops\r\nContent-Length: 4\r\n\r\nfour", false, "",
      "Header without colon" },
    { "a giant header", kOkHead + "X-Big: " + std::string(200 << 10, 'x') + "\r\n\r\n", false, "",
      "Out of memory" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server({ [&](Connection& connection) {
      connection.readRequest();
      connection.write(c.sent);
    } });
    CurlTransport transport;
    auto request = fetch(transport, get(server.url("/x")));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->hasHeaders(), c.headers);
    EXPECT_EQ(request->statusCode(), c.headers ? 200 : 0);
    EXPECT_EQ(request->text(), c.body);
    EXPECT_EQ(request->error(), c.error);
    if (!c.headers) {
      EXPECT_TRUE(request->headers().empty());
    }
    EXPECT_EQ(server.accepted(), 1) << "an answer cut on a new connection is not asked again";
  }
}

// A kept connection the server closed while it was idle is not used; one
// it closes as the next request arrives gets that request once more on a
// new connection.
TEST(CurlTransportWireTest, AKeptConnectionTheServerClosedIsReplacedAndTheRequestSentAgain) {
  std::vector<std::string> seen;
  ScriptedServer server({ [&](Connection& c) {
                           seen.push_back(c.readRequest());
                           c.write(answer("one"));
                         },
                          [&](Connection& c) {
                            seen.push_back(c.readRequest());
                            c.write(answer("two"));
                            // Read the next request, then close without a word.
                            seen.push_back(c.readRequest());
                          },
                          [&](Connection& c) {
                            seen.push_back(c.readRequest());
                            c.write(answer("three"));
                          } });
  CurlTransport transport;
  ASSERT_EQ(fetch(transport, get(server.url("/1")))->text(), "one");
  // The server has closed the first connection by now.
  while (server.accepted() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(fetch(transport, get(server.url("/2")))->text(), "two");

  HttpRequestSpec post = get(server.url("/3"));
  post.method = HttpMethod::Post;
  post.body = "n=3";
  auto third = fetch(transport, post);
  ASSERT_TRUE(third->ok()) << third->error();
  EXPECT_EQ(third->text(), "three");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2], seen[3]);
  EXPECT_EQ(server.accepted(), 3);
}

// A body larger than the socket takes at once goes out over several polls,
// with the server reading slowly.
TEST(CurlTransportWireTest, ALargeRequestBodyIsWrittenWholeOverManyPolls) {
  std::string body(8 << 20, 'x');
  for (std::size_t i = 0; i < body.size(); i += 4093) body[i] = char('a' + i % 26);
  std::string received;
  ScriptedServer server({ [&](Connection& c) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    received = c.readRequest();
    c.write(answer("got it"));
  } });
  CurlTransport transport;
  HttpRequestSpec post = get(server.url("/upload"));
  post.method = HttpMethod::Post;
  post.body = body;
  post.contentType = "application/octet-stream";
  auto request = fetch(transport, post);

  ASSERT_TRUE(request->ok()) << request->error();
  ASSERT_GT(received.size(), body.size());
  EXPECT_EQ(received.substr(received.size() - body.size()), body);
  EXPECT_NE(received.find("Content-Length: " + std::to_string(body.size()) + "\r\n"),
            std::string::npos);
}

TEST(CurlTransportWireTest, AChunkedOrUnsizedAnswerOverTheCapIsRefusedWithItsHeaders) {
  const std::string big(3000, 'y');
  const std::vector<std::string> answers {
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nbb8\r\n" + big + "\r\n0\r\n\r\n",
    "HTTP/1.1 200 OK\r\n\r\n" + big,
  };
  for (const std::string& sent : answers) {
    ScriptedServer server({ [&](Connection& c) {
      c.readRequest();
      c.write(sent);
    } });
    CurlTransport capped({ .maxAnswerBytes = 1000 });
    auto request = fetch(capped, get(server.url("/big")));
    EXPECT_TRUE(request->hasHeaders());
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(request->error(), "the answer is larger than 1000 bytes");
  }
}

// Without a cap, a promised length is not taken on trust: room for it is
// made as its bytes come.
TEST(CurlTransportWireTest, AnUncappedTransportTakesAHugePromisedLengthCalmly) {
  ScriptedServer server({ [](Connection& c) {
    c.readRequest();
    c.write(kOkHead + "Content-Length: 1000000000000000\r\n\r\nsome");
  } });
  CurlTransport uncapped({ .maxAnswerBytes = 0 });
  auto request = fetch(uncapped, get(server.url("/huge")));
  EXPECT_TRUE(request->hasHeaders());
  EXPECT_EQ(request->text(), "some");
  EXPECT_EQ(request->error(), "transfer closed with 999999999999996 bytes remaining to read");
}

// Followed redirects change a POST to a GET as browsers do, and the
// request's cookies stay behind on the way to another host.
TEST(CurlTransportWireTest, FollowedRedirectsChangeMethodAsBrowsersDoAndLeaveCookiesBehind) {
  testkit::StandInServer stand;
  ASSERT_TRUE(stand.start());
  stand.setAnswer("/final", testkit::StandInAnswer::text("the end"));
  std::vector<std::string> seen;
  const std::string elsewhere = "http://localhost:" + std::to_string(stand.port()) + "/final";
  ScriptedServer server({ [&](Connection& c) {
    seen.push_back(c.readRequest());
    c.write("HTTP/1.1 303 See Other\r\nLocation: next\r\nContent-Length: 3\r\n\r\nabc");
    seen.push_back(c.readRequest());
    c.write("HTTP/1.1 302 Found\r\nLocation: " + elsewhere + "\r\nContent-Length: 0\r\n\r\n");
  } });
  CurlTransport following({ .followRedirects = true });
  HttpRequestSpec post = get(server.url("/dir/start"));
  post.method = HttpMethod::Post;
  post.body = "a=1";
  post.headers = { { "Cookie", "S=1" } };
  auto request = fetch(following, post);

  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), "the end");
  EXPECT_FALSE(request->header("Location").has_value());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].starts_with("POST /dir/start HTTP/1.1\r\n"));
  EXPECT_TRUE(seen[1].starts_with("GET /dir/next HTTP/1.1\r\n")) << seen[1];
  EXPECT_EQ(seen[1].find("Content-Length"), std::string::npos);
  ASSERT_EQ(stand.requestCount(), 1u);
  EXPECT_EQ(stand.requests()[0].method, "GET");
  EXPECT_FALSE(stand.requests()[0].header("Cookie").has_value());
}

TEST(CurlTransportWireTest, TooManyRedirectsEndWithTheLastAnswersHeaders) {
  ScriptedServer server({ [](Connection& c) {
    for (int i = 0; i < 3; ++i) {
      c.readRequest();
      c.write("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
    }
  } });
  CurlTransport following({ .followRedirects = true, .maxRedirects = 2 });
  auto request = fetch(following, get(server.url("/start")));
  EXPECT_TRUE(request->hasHeaders());
  EXPECT_EQ(request->statusCode(), 302);
  EXPECT_EQ(request->error(), "Maximum (2) redirects followed");
}

TEST(CurlTransportWireTest, AHostNameIsServedAsAnAddressIs) {
  testkit::StandInServer stand;
  ASSERT_TRUE(stand.start());
  stand.setAnswer("/named", testkit::StandInAnswer::text("by name"));
  CurlTransport transport;
  auto request =
      fetch(transport, get("http://localhost:" + std::to_string(stand.port()) + "/named"));
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), "by name");
}

TEST(CurlTransportWireTest, AServerThatReadsAndNeverAnswersEndsAtTheTotalLimit) {
  ScriptedServer server({ [](Connection& c) {
    c.readRequest();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  } });
  CurlTransport impatient({ .totalTimeout = std::chrono::milliseconds(200) });
  const auto started = std::chrono::steady_clock::now();
  auto request = fetch(impatient, get(server.url("/slow")));
  EXPECT_FALSE(request->hasHeaders());
  EXPECT_NE(request->error().find("Operation timed out after"), std::string::npos)
      << request->error();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(550));
}

// A server that sends its answer a byte at a time, never idle long enough
// to count as stalled, is cut by the whole-request limit and by the
// low-speed limit: either way a time-out, without headers, the retry road.
TEST(CurlTransportWireTest, AnAnswerThatCrawlsEndsAtTheTotalOrTheLowSpeedLimit) {
  struct Case {
    const char* name;
    CurlTransportOptions options;
    const char* says;
  };
  const std::vector<Case> cases {
    { "the total limit", { .totalTimeout = std::chrono::milliseconds(500) }, "timed out after" },
    { "the low-speed limit",
      { .lowSpeedBytesPerSecond = 1000, .lowSpeedTime = std::chrono::seconds(1) },
      "Operation too slow" },
  };
  EXPECT_EQ(CurlTransportOptions {}.totalTimeout, std::chrono::minutes(10));
  EXPECT_EQ(CurlTransportOptions {}.lowSpeedTime, std::chrono::seconds(60));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server({ [](Connection& connection) {
      connection.readRequest();
      const std::string sent = answer(std::string(400, 'x'));
      for (char byte : sent) {
        if (!connection.write(std::string_view(&byte, 1))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    } });
    CurlTransport crawling(c.options);
    const auto started = std::chrono::steady_clock::now();
    auto request = fetch(crawling, get(server.url("/crawl")));
    EXPECT_FALSE(request->hasHeaders());
    EXPECT_TRUE(request->headers().empty());
    EXPECT_TRUE(request->text().empty());
    EXPECT_NE(request->error().find(c.says), std::string::npos) << request->error();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
  }
}

}  // namespace
