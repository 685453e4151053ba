#pragma once
// How the scripted player retries a failing server: one road (a request's
// method and address without its query) is retried at most three times,
// 1, 2 and 4 seconds apart, and a fourth failure of it ends the run with
// one line naming the server, the request and the error. A road that
// answers again starts its count afresh.
//
// The transport reports every finished request; the player asks before it
// answers a failure's popup (the retry popup, or the message that restarts
// the title). The seconds are those of `now`: wall time against a server
// by address, the frames' game time in the sample world.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class HttpRequest;
}

class RetryPolicy {
public:
  static constexpr int kMaxRetries = 3;

  explicit RetryPolicy(std::function<double()> now);

  // Each finished request.
  void finished(const engine::HttpRequest& request);
  // True when the failure's popup may be answered now (or the popup answers
  // no failure); false while the wait before the retry runs, and for good
  // once the road has used up its retries.
  bool mayAnswer();
  bool gaveUp() const { return m_gaveUp; }
  // Seconds left of the wait before the next retry; 0 when none runs.
  double waitLeft() const;
  // Retries answered so far.
  int retries() const { return m_retries; }
  // "the server ADDRESS failed: METHOD PATH ERROR after N tries".
  std::string gaveUpLine() const;

  // The error's short name: "refused", "not resolved", "time-out",
  // "HTTP 404"; else the transport's own words.
  static std::string errorName(const engine::HttpRequest& request);

private:
  struct Failure {
    std::string road;
    std::string address;
    std::string request;
    std::string error;
    bool answered { false };
  };

  std::function<double()> m_now;
  std::optional<Failure> m_failure;
  std::map<std::string, int> m_tries;
  std::optional<double> m_waitFrom;
  double m_wait { 0 };
  int m_retries { 0 };
  bool m_gaveUp { false };
};
