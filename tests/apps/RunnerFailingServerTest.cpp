// The runner against servers that keep failing: a closed port, a host that
// does not resolve and a server answering 404 to everything. Each run retries
// the failing request three times, 1, 2 and 4 s apart, and ends with one line
// naming the server, the request and the error, and its own exit code.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

// A loopback port nothing listens on, for as long as it lives: it is held
// bound but not listening, so a connection is refused and no server of a
// test running beside this one can be given the port meanwhile.
class ClosedPort {
public:
  ClosedPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      m_port = ntohs(address.sin_port);
  }
  ~ClosedPort() {
    if (m_socket >= 0) ::close(m_socket);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  // 0 when no port could be held.
  int port() const { return m_port; }

private:
  int m_socket;
  int m_port { 0 };
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(RunnerFailingServerTest, EachFailingServerEndsWithinItsTriesWithTheNamedError) {
  testkit::StandInServer notFound;
  notFound.injectFaultForNext(testkit::StandInServer::kAlways,
                              testkit::StandInFault::httpError(404));
  ASSERT_TRUE(notFound.start());
  const ClosedPort closedPort;
  ASSERT_NE(closedPort.port(), 0);
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort.port());
  struct Case {
    std::string server;
    std::string says;
    ClientRun run;
    double seconds { 0 };
  };
  std::vector<Case> cases {
    { closed, "client: the server " + closed + " failed: GET /game/dl/Top refused after 4 tries" },
    { "http://no-such-host.invalid",
      "client: the server http://no-such-host.invalid failed: GET /game/dl/Top not resolved "
      "after 4 tries" },
    { notFound.baseUrl(), "client: the server " + notFound.baseUrl() +
                              " failed: GET /game/dl/Top HTTP 404 after 4 tries" },
  };
  // The three wait their retries side by side.
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < cases.size(); ++i)
    runs.emplace_back([&c = cases[i], i] {
      const fs::path data =
          fs::path(::testing::TempDir()) /
          ("runner-failing-" + std::to_string(i) + "-" + std::to_string(getpid()));
      fs::remove_all(data);
      const auto started = std::chrono::steady_clock::now();
      // The unresolved host is plain http to another machine: meant here.
      c.run = runClientWith("--quiet --data '" + data.string() + "' --allow-plain-http --server " +
                            c.server);
      c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      fs::remove_all(data);
    });
  for (std::thread& t : runs) t.join();
  for (const Case& c : cases) {
    EXPECT_EQ(c.run.exitCode, 5) << c.server << "\n" << c.run.errors << c.run.output;
    EXPECT_EQ(c.run.errors, c.says + "\n") << c.server;
    // Four tries, no storm: the waits between them come to 7 s. Quiet, the
    // summary alone is on stdout.
    EXPECT_TRUE(has(c.run.output, "[summary] requests: 4 sent, 3 retries\n")) << c.server << "\n"
                                                                              << c.run.output;
    EXPECT_TRUE(has(c.run.output, ", exit 5\n")) << c.run.output;
    // Home never came: no errand ran, the attendance's popup included.
    EXPECT_TRUE(has(c.run.output, "[summary] errand attendance: not done (not reached)\n"))
        << c.run.output;
    EXPECT_TRUE(has(c.run.output, "[summary] errand infinite: not done (not reached)\n"))
        << c.run.output;
    EXPECT_FALSE(has(c.run.output, ": nothing to do")) << c.run.output;
    EXPECT_EQ(c.run.output.find("[http]"), std::string::npos) << c.run.output;
    EXPECT_GE(c.seconds, 7.0) << c.server;
  }
  EXPECT_EQ(notFound.requestCount(), 4u);
}

}  // namespace
