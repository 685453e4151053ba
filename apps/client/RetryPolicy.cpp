/*
 * Keeps a retry count per road and the latest failure, and turns them into a yes or no for the
 * player. finished() records or clears; mayAnswer() starts the wait at the first question after a
 * failure, not when the failure arrived. A yes to an unanswered failure spends one retry, so it
 * should be asked only when the popup will be answered.
 */
#include "RetryPolicy.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "TraceTransport.h"
#include "engine/io/Http.h"

namespace {

bool mentions(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// "http://host:port" and "/path" of an address, the query left off.
std::pair<std::string, std::string> splitAddress(const std::string& url) {
  const std::string plain = url.substr(0, url.find_first_of("?#"));
  const auto scheme = plain.find("://");
  const auto path = plain.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (path == std::string::npos) return { plain, "/" };
  return { plain.substr(0, path), plain.substr(path) };
}

}  // namespace

RetryPolicy::RetryPolicy(std::function<double()> now) : m_now(std::move(now)) {}

std::string RetryPolicy::errorName(const engine::HttpRequest& request) {
  if (request.hasHeaders()) return "HTTP " + std::to_string(request.statusCode());
  const std::string& error = request.error();
  if (mentions(error, "resolve")) return "not resolved";
  if (mentions(error, "connect to") || mentions(error, "refused")) return "refused";
  if (mentions(error, "timed out") || mentions(error, "Timeout") ||
      mentions(error, "no byte moved"))
    return "time-out";
  return error;
}

void RetryPolicy::finished(const engine::HttpRequest& request) {
  const auto [address, path] = splitAddress(request.requestSpec().url);
  const std::string road =
      std::string(TraceTransport::methodName(request.requestSpec().method)) + " " + address + path;
  if (request.ok()) {
    m_tries.erase(road);
    // A success on another road leaves the failure pending.
    if (m_failure && m_failure->road == road) m_failure.reset();
    return;
  }
  m_failure =
      Failure { road, address,
                std::string(TraceTransport::methodName(request.requestSpec().method)) + " " + path,
                errorName(request) };
  m_waitFrom.reset();
}

bool RetryPolicy::mayAnswer() {
  if (m_gaveUp) return false;
  if (!m_failure || m_failure->answered) return true;
  int& tries = m_tries[m_failure->road];
  if (tries >= kMaxRetries) {
    m_gaveUp = true;
    return false;
  }
  if (!m_waitFrom) {
    m_waitFrom = m_now();
    // Tries 0, 1 and 2 shift to 1, 2 and 4 seconds; the limit above keeps the shift small.
    m_wait = static_cast<double>(1 << tries);
  }
  if (m_now() - *m_waitFrom < m_wait) return false;
  ++tries;
  ++m_retries;
  m_failure->answered = true;
  m_waitFrom.reset();
  return true;
}

double RetryPolicy::waitLeft() const {
  if (!m_waitFrom || m_gaveUp) return 0;
  return std::max(0.0, m_wait - (m_now() - *m_waitFrom));
}

std::string RetryPolicy::gaveUpLine() const {
  if (!m_failure) return "the server failed";
  return "the server " + m_failure->address + " failed: " + m_failure->request + " " +
         m_failure->error + " after " + std::to_string(kMaxRetries + 1) + " tries";
}
