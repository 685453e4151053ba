#pragma once
// The engine's own HTTP/1.1 client, CurlTransport's road for "http://"
// addresses whose host is an IP address (the stand-in server, a server on
// the local network): libcurl's work per request costs more than the whole
// exchange with a near server. Names and "https://" stay with libcurl.
//
// Non-blocking sockets moved on by the transport's poll(); a request is
// written as soon as it is sent. Connections are kept per address and reused;
// a kept one the server closed meanwhile is noticed before use, and a
// request that finds it closed all the same is sent once more on a new one.
// Answers are framed by Content-Length, chunked, or the connection's end.
// Outcomes, limits and error texts are the transport's (CurlTransport.h).

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "engine/io/Http.h"

namespace engine {

// An address the plain client can serve, taken apart.
struct PlainHttpAddress {
  // As in the address ("127.0.0.1", "[::1]"); with the port where one was
  // given and is not 80, as the Host header wants it.
  std::string hostPort;
  std::string host;  // without brackets, for messages
  int port { 80 };
  std::string target;  // path and query, "/" when empty
  bool ipv6 { false };

  // Only "http://" with an IPv4 or bracketed IPv6 host, an optional decimal
  // port and no user part, in printable ASCII; none for anything else.
  static std::optional<PlainHttpAddress> parse(std::string_view url);
};

// A followed redirect to an address the plain client does not serve: the
// transport goes on with it through libcurl.
struct PlainHttpHandoff {
  std::shared_ptr<HttpRequest> request;
  std::string url;
  HttpMethod method { HttpMethod::Get };
  bool withBody { false };
  long redirectsLeft { 0 };
};

// Whether a request header of that name (any case) is among `headers`.
bool hasRequestHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                      std::string_view name);

class PlainHttpClient {
public:
  explicit PlainHttpClient(const CurlTransportOptions& options);
  // Requests still running end as transport failures without headers.
  ~PlainHttpClient();

  PlainHttpClient(const PlainHttpClient&) = delete;
  PlainHttpClient& operator=(const PlainHttpClient&) = delete;

  // The request's headers have been checked; the address is parsed.
  void start(std::shared_ptr<HttpRequest> request, PlainHttpAddress address);
  // Moves every request on and completes those done; redirects that leave
  // this client are appended to `handoffs`.
  void poll(std::vector<PlainHttpHandoff>& handoffs);
  std::size_t pending() const { return m_jobs.size(); }

  // The sockets of running requests as a wait wants them, and `atMost`
  // shortened to the nearest limit (zero when a request is ready to end).
  void waitSet(std::vector<pollfd>& fds, std::chrono::milliseconds& atMost) const;

private:
  struct Job;
  struct Idle {
    int fd { -1 };
    std::string key;
    std::chrono::steady_clock::time_point since;
  };

  void begin(Job& job);
  void connect(Job& job);
  void advance(Job& job);
  bool writeRequest(Job& job);
  bool readAnswer(Job& job);
  bool takeBytes(Job& job, std::string_view bytes);
  bool takeHead(Job& job, std::string_view& bytes);
  bool takeBody(Job& job, std::string_view bytes);
  bool takeChunked(Job& job, std::string_view bytes);
  void endOfStream(Job& job);
  void lost(Job& job, const std::string& error);
  void fail(Job& job, std::string error, bool keepHeaders);
  void answered(Job& job);
  bool redirect(Job& job, std::vector<PlainHttpHandoff>& handoffs);
  void checkLimits(Job& job, std::chrono::steady_clock::time_point now);
  void closeSocket(Job& job);
  int takeIdle(const std::string& key);
  void keepIdle(Job& job);

  CurlTransportOptions m_options;
  std::vector<std::unique_ptr<Job>> m_jobs;
  std::vector<Idle> m_idle;
  // Kept connections at most; the oldest goes first.
  static constexpr std::size_t kIdleConnections = 8;
  std::vector<char> m_readBuffer;
};

}  // namespace engine
