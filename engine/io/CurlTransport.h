#pragma once
// Real HTTP for the game: every request, plain or TLS, by address or by
// name, goes through libcurl's multi interface, on connections kept per
// host between requests.
//
// Nothing blocks and no thread is started: send() starts a request, and
// poll() - once a frame on the main thread - moves every request on and
// completes those that finished. Any number of requests run at once.
//
// Outcomes, as the game's failure roads need them:
// - no answer headers (refused, reset before the headers, any time-out):
//   headersReceived false, no headers, no body, error = libcurl's message;
// - an answer with status >= 400: headers and body kept, error = the status line;
// - an answer cut short after its headers (fewer bytes than Content-Length):
//   headers and the partial body kept, error = libcurl's message.
// A time-out always ends as "no answer headers", also when the headers had
// already arrived, so a stalled or crawling answer takes the retry road. A
// stall is a transfer that moved no byte either way for `stallTimeout`; a
// crawl one slower than `lowSpeedBytesPerSecond` over `lowSpeedTime`; and no
// request runs longer than `totalTimeout` in all. An answer of status 300 to 399 is an HTTP error
// (its body is not the answer asked for), and an answer larger than
// `maxAnswerBytes` is refused with its headers kept and no body.
//
// Only http and https are spoken; redirects are not followed unless asked;
// proxies from the environment are not used, so a loopback address stays on
// the machine.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Http.h"

namespace engine {

struct CurlTransportOptions {
  // The stall limit of options made without one (60 s): the host's build
  // settings may change it before the transport is made, so that a run
  // against a server that stalls need not wait a minute of wall time.
  static std::chrono::milliseconds defaultStallTimeout();
  static void setDefaultStallTimeout(std::chrono::milliseconds limit);

  // Zero sets no limit of that kind.
  std::chrono::milliseconds connectTimeout { std::chrono::seconds(15) };
  std::chrono::milliseconds stallTimeout { defaultStallTimeout() };
  // Sized for the largest answer taken (`maxAnswerBytes`) on a slow link.
  std::chrono::milliseconds totalTimeout { std::chrono::minutes(10) };
  long lowSpeedBytesPerSecond { 100 };
  std::chrono::seconds lowSpeedTime { 60 };
  std::size_t maxAnswerBytes { std::size_t(64) << 20 };
  bool followRedirects { false };
  long maxRedirects { 10 };
};

class CurlTransport : public HttpTransport {
public:
  explicit CurlTransport(CurlTransportOptions options = {});
  // Requests still running end as transport failures without headers.
  ~CurlTransport() override;

  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  std::shared_ptr<HttpRequest> send(HttpRequestSpec requestSpec) override;
  void poll() override;
  std::size_t pending() const override;

  // For tools and tests that have no frame loop; a frame never calls these.
  // Sleeps until a socket of a running request is ready or the time has passed.
  void waitForActivity(std::chrono::milliseconds atMost);
  // Polls until `done` holds, at most `maxPolls` times, waiting at most
  // `perPoll` for activity after each poll. False when the budget ran out.
  bool pollUntil(const std::function<bool()>& done, int maxPolls = 1000,
                 std::chrono::milliseconds perPoll = std::chrono::milliseconds(20));

  const CurlTransportOptions& options() const { return m_options; }

private:
  struct Transfer;

  static std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* transfer);
  static std::size_t onBodyBytes(char* data, std::size_t size, std::size_t count, void* transfer);
  static int onProgress(void* transfer, std::int64_t dlTotal, std::int64_t dlNow,
                        std::int64_t ulTotal, std::int64_t ulNow);
  void endStalled();
  std::unique_ptr<Transfer> prepare(std::shared_ptr<HttpRequest> request, std::string& error);
  void finish(Transfer& transfer, int curlCode);

  CurlTransportOptions m_options;
  void* m_multi { nullptr };
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  // Handles of finished transfers, reset and given to the next requests:
  // making one anew costs a request more than its reuse.
  static constexpr std::size_t kIdleHandles = 8;
  std::vector<void*> m_idleHandles;
};

}  // namespace engine
