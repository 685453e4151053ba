#pragma once
// Web requests as the game sees them: a request is sent through a transport,
// completes later (the transport is polled once a frame on the main thread)
// and can be awaited from a routine as an AsyncOperation.
//
// Two transports share this interface: the libcurl one (CurlTransport.h) for
// real HTTP and an in-process fake (testing/) for fast unit tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class HttpMethod { Get, Post, Head };

struct HttpRequestSpec {
  HttpMethod method { HttpMethod::Get };
  std::string url;
  // Request headers in the order given, e.g. { "COOKIE", "a=1; b=2" }.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // POST only, sent as given (UTF-8)
  std::string contentType { "application/x-www-form-urlencoded" };
};

// What came back. `headersReceived` false means no answer at all (no
// connection, a reset, a time-out): the caller's retry road. Headers present
// with an error status is an HTTP error: a different road.
struct HttpResult {
  bool headersReceived { false };
  int statusCode { 0 };
  // Answer headers with upper-case names; several values of one name are
  // joined with ",". "STATUS" holds the status line, e.g. "HTTP/1.1 503 Service Unavailable".
  std::map<std::string, std::string> headers;
  std::string body;
  // Empty on success; set for a transport failure and for an HTTP error status (>= 400).
  std::string error;
};

class HttpRequest : public AsyncOperation {
public:
  explicit HttpRequest(HttpRequestSpec requestSpec) : m_spec(std::move(requestSpec)) {}

  const HttpRequestSpec& requestSpec() const { return m_spec; }
  bool isDone() const override { return m_done; }
  float progress() const override { return m_done ? 1.0f : m_progress; }

  bool hasHeaders() const { return m_result.headersReceived; }
  int statusCode() const { return m_result.statusCode; }
  const std::string& error() const { return m_result.error; }
  bool ok() const { return m_done && m_result.error.empty(); }
  const std::string& text() const { return m_result.body; }
  std::span<const std::uint8_t> bytes() const {
    return { reinterpret_cast<const std::uint8_t*>(m_result.body.data()), m_result.body.size() };
  }
  const std::map<std::string, std::string>& headers() const { return m_result.headers; }
  // Case-insensitive lookup ("Content-Length" finds "CONTENT-LENGTH").
  std::optional<std::string> header(std::string_view name) const;
  const HttpResult& result() const { return m_result; }

  // Producer side: the transport reports progress and completes once.
  void setProgress(float p) { m_progress = p < 0 ? 0 : (p > 1 ? 1 : p); }
  void complete(HttpResult result);

private:
  HttpRequestSpec m_spec;
  HttpResult m_result;
  float m_progress { 0 };
  bool m_done { false };
};

class HttpTransport : public Poller {
public:
  // Starts the request; never blocks. The request completes in a later poll
  // (or, for a transport that cannot start it, at once with an error).
  virtual std::shared_ptr<HttpRequest> send(HttpRequestSpec requestSpec) = 0;
  // Drives outstanding requests; called once a frame on the main thread.
  void poll() override = 0;
  // Requests started and not yet complete.
  virtual std::size_t pending() const = 0;
};

// Upper-cases ASCII letters of a header name.
std::string upperHeaderName(std::string_view name);

}  // namespace engine
