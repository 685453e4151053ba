#pragma once
// An in-process HttpTransport for fast unit tests: answers are scripted by
// address, every request is recorded, and completion happens in poll() as
// with the real transport - on the next poll by default, after a number of
// polls, or only when the test releases it.
//
// Results take exactly the form the libcurl transport gives (upper-case
// header names, merged values, "STATUS" holding the status line,
// "CONTENT-LENGTH" of the body, error text for failures and statuses >= 400),
// so code tested against the fake meets the same shapes over real HTTP.
//
// A key that scripts an answer matches a request when it equals the full URL,
// or the URL's path (without scheme, host and query); a prefix key matches the
// start of either. Lookup order: the onSend hook, one-shot answers queued for
// the key (oldest first), standing answers of exact keys, then the longest
// matching prefix; anything else gets 404 Not Found.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

namespace testkit {

struct FakeAnswer {
  enum class Kind {
    Answer,         // headers and body as scripted
    NoHeaders,      // no answer at all: refused, reset, timed out
    Truncated,      // headers promise more than the body that arrives
    MissingStatus,  // headers present but no "STATUS" (only scripted; real HTTP cannot do this)
  };

  static FakeAnswer ok(std::string body, std::string contentType = "text/xml; charset=utf-8");
  static FakeAnswer status(int code, std::string body = {});
  static FakeAnswer noHeaders(std::string error = "Couldn't connect to server");
  // The body is delivered whole, but Content-Length promises `missing` more.
  static FakeAnswer truncated(std::string body, std::size_t missing = 100);
  static FakeAnswer missingStatus(int code = 500);

  // Adds a header; several of one name are merged as a real answer's are.
  FakeAnswer& header(std::string name, std::string value);
  FakeAnswer& setCookie(std::string value) { return header("Set-Cookie", std::move(value)); }
  // Completes on the n-th poll after sending (1: the next poll).
  FakeAnswer& afterPolls(int polls);
  // Completes only once the test releases it.
  FakeAnswer& held();

  Kind kind { Kind::Answer };
  int statusCode { 200 };
  std::string statusLine;  // empty: "HTTP/1.1 <code> <reason>"
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string error;  // the transport's text for NoHeaders and Truncated
  std::size_t missingBytes { 0 };
  int polls { 1 };
  bool hold { false };
};

// What the fake made of an answer, as HttpResult, for a request of `method`.
engine::HttpResult resultOf(const FakeAnswer& answer, engine::HttpMethod method);

class FakeTransport : public engine::HttpTransport {
public:
  // A standing answer for every matching request until replaced.
  void answer(std::string key, FakeAnswer answer);
  void answerPrefix(std::string prefix, FakeAnswer answer);
  // A one-shot answer, used before the standing one; several queue up.
  void enqueue(std::string key, FakeAnswer answer);
  void clearAnswers();

  // Asked first for every request; an answer returned wins over the script.
  std::function<std::optional<FakeAnswer>(const engine::HttpRequestSpec&)> onSend;

  std::shared_ptr<engine::HttpRequest> send(engine::HttpRequestSpec requestSpec) override;
  void poll() override;
  std::size_t pending() const override { return m_inFlight.size(); }

  // Held requests complete at the next poll once released.
  void release(const std::shared_ptr<engine::HttpRequest>& request);
  void releaseAll();
  // Completes every pending request now with the given answer, whatever was scripted.
  void completeAll(const FakeAnswer& answer);

  // Every request sent, oldest first.
  const std::vector<engine::HttpRequestSpec>& requests() const { return m_requests; }
  std::vector<engine::HttpRequestSpec> requestsTo(std::string_view key) const;
  void clearRequests() { m_requests.clear(); }

private:
  struct InFlight {
    std::shared_ptr<engine::HttpRequest> request;
    FakeAnswer answer;
    int pollsLeft { 1 };
    bool held { false };
  };

  FakeAnswer answerFor(const engine::HttpRequestSpec& requestSpec);

  std::map<std::string, FakeAnswer> m_exact;
  std::map<std::string, FakeAnswer> m_prefix;
  std::map<std::string, std::vector<FakeAnswer>> m_queued;
  std::vector<InFlight> m_inFlight;
  std::vector<engine::HttpRequestSpec> m_requests;
};

// The path of a URL: "http://h:1/game/a?x=1" gives "/game/a".
std::string urlPath(std::string_view url);

// The reason phrase the stand-ins send with a status code ("Service
// Unavailable" for 503); empty for a code they do not know.
std::string_view reasonPhrase(int statusCode);

}  // namespace testkit
