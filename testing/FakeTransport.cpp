/*
 * Plays the network for tests from scripted answers. send() logs the request, picks its answer at
 * once and puts both in flight; poll() counts each entry down and completes it with the HttpResult
 * that resultOf builds. Because the answer is copied at send time, changing or clearing the script
 * later does not affect requests already in flight. Releasing a held entry only makes it due at
 * the next poll, while completeAll finishes everything immediately.
 */
#include "testing/FakeTransport.h"

#include <algorithm>

#include "engine/io/HttpHeaderCollector.h"

namespace testkit {

using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpRequestSpec;
using engine::HttpResult;

// A code outside the table gives an empty view, and resultOf then leaves the reason out: 418
// becomes "HTTP/1.1 418".
std::string_view reasonPhrase(int code) {
  static const std::map<int, std::string_view> phrases {
    { 200, "OK" },
    { 201, "Created" },
    { 204, "No Content" },
    { 301, "Moved Permanently" },
    { 302, "Found" },
    { 304, "Not Modified" },
    { 400, "Bad Request" },
    { 401, "Unauthorized" },
    { 403, "Forbidden" },
    { 404, "Not Found" },
    { 500, "Internal Server Error" },
    { 502, "Bad Gateway" },
    { 503, "Service Unavailable" },
    { 504, "Gateway Timeout" },
  };
  auto it = phrases.find(code);
  return it == phrases.end() ? std::string_view() : it->second;
}

namespace {

// Only the header's name is upper-cased here, so upperName must be passed in upper case already.
bool hasHeaderNamed(const FakeAnswer& answer, std::string_view upperName) {
  return std::any_of(answer.headers.begin(), answer.headers.end(), [&](const auto& header) {
    return engine::upperHeaderName(header.first) == upperName;
  });
}

// A key may be the whole URL or just its path, so "/login" matches on any host and with any query.
bool matchesExact(std::string_view key, const HttpRequestSpec& requestSpec) {
  return key == requestSpec.url || key == urlPath(requestSpec.url);
}

bool matchesPrefix(std::string_view prefix, const HttpRequestSpec& requestSpec) {
  return requestSpec.url.starts_with(prefix) || urlPath(requestSpec.url).starts_with(prefix);
}

}  // namespace

FakeAnswer FakeAnswer::ok(std::string body, std::string contentType) {
  FakeAnswer answer;
  answer.body = std::move(body);
  answer.header("Content-Type", std::move(contentType));
  return answer;
}

FakeAnswer FakeAnswer::status(int code, std::string body) {
  FakeAnswer answer;
  answer.statusCode = code;
  answer.body = std::move(body);
  return answer;
}

FakeAnswer FakeAnswer::noHeaders(std::string error) {
  FakeAnswer answer;
  answer.kind = Kind::NoHeaders;
  answer.statusCode = 0;
  answer.error = std::move(error);
  return answer;
}

FakeAnswer FakeAnswer::truncated(std::string body, std::size_t missing) {
  FakeAnswer answer;
  answer.kind = Kind::Truncated;
  answer.body = std::move(body);
  answer.missingBytes = missing;
  answer.error = "transfer closed with " + std::to_string(missing) + " bytes remaining to read";
  return answer;
}

FakeAnswer FakeAnswer::missingStatus(int code) {
  FakeAnswer answer;
  answer.kind = Kind::MissingStatus;
  answer.statusCode = code;
  return answer;
}

FakeAnswer& FakeAnswer::header(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

FakeAnswer& FakeAnswer::afterPolls(int n) {
  // poll() decrements before it tests, so 1 means the very next poll; 0 and negative counts are
  // raised to that.
  polls = std::max(1, n);
  return *this;
}

FakeAnswer& FakeAnswer::held() {
  hold = true;
  return *this;
}

HttpResult resultOf(const FakeAnswer& answer, HttpMethod method) {
  HttpResult result;
  // Returns before headersReceived and the status are set, so the caller sees an error and nothing
  // else.
  if (answer.kind == FakeAnswer::Kind::NoHeaders) {
    result.error = answer.error.empty() ? "no answer" : answer.error;
    return result;
  }

  engine::HttpHeaderCollector collector;
  if (answer.kind != FakeAnswer::Kind::MissingStatus) {
    std::string line = answer.statusLine;
    if (line.empty()) {
      line = "HTTP/1.1 " + std::to_string(answer.statusCode);
      if (auto reason = reasonPhrase(answer.statusCode); !reason.empty())
        line += " " + std::string(reason);
    }
    collector.addLine(line);
  }
  for (const auto& [name, value] : answer.headers) collector.addField(name, value);
  // A scripted length stands as given. Otherwise the missing bytes are counted in: a 10-byte body
  // truncated by 5 announces 15.
  if (!hasHeaderNamed(answer, "CONTENT-LENGTH"))
    collector.addField("Content-Length", std::to_string(answer.body.size() + answer.missingBytes));

  result.headersReceived = true;
  result.statusCode = answer.statusCode;
  result.headers = collector.takeHeaders();
  // A HEAD result drops the body, but the length above still describes it.
  if (method != HttpMethod::Head) result.body = answer.body;
  // Tested before the status, so a truncated answer keeps its transfer error even with a code of
  // 400 or more.
  if (answer.kind == FakeAnswer::Kind::Truncated) {
    result.error = answer.error;
  } else if (answer.statusCode >= 400) {
    // The fallback serves answers that collected no such entry: a MissingStatus 404 without a
    // header of that name reads "HTTP error 404".
    auto status = result.headers.find("STATUS");
    result.error = status != result.headers.end()
                       ? status->second
                       : "HTTP error " + std::to_string(answer.statusCode);
  }
  return result;
}

void FakeTransport::answer(std::string key, FakeAnswer scripted) {
  m_exact.insert_or_assign(std::move(key), std::move(scripted));
}

void FakeTransport::answerPrefix(std::string prefix, FakeAnswer scripted) {
  m_prefix.insert_or_assign(std::move(prefix), std::move(scripted));
}

void FakeTransport::enqueue(std::string key, FakeAnswer scripted) {
  m_queued[std::move(key)].push_back(std::move(scripted));
}

void FakeTransport::clearAnswers() {
  m_exact.clear();
  m_prefix.clear();
  m_queued.clear();
}

std::shared_ptr<HttpRequest> FakeTransport::send(HttpRequestSpec requestSpec) {
  m_requests.push_back(requestSpec);
  // Must come before requestSpec is moved into the request. The log entry above is made first, so
  // an onSend handler already finds this request in requestsTo.
  FakeAnswer scripted = answerFor(requestSpec);
  auto request = std::make_shared<HttpRequest>(std::move(requestSpec));
  const int polls = scripted.polls;
  const bool hold = scripted.hold;
  m_inFlight.push_back({ request, std::move(scripted), polls, hold });
  return request;
}

// Tries onSend, then queued answers, exact keys and prefixes, and falls back to 404. An onSend
// that returns nothing passes the request on.
FakeAnswer FakeTransport::answerFor(const HttpRequestSpec& requestSpec) {
  if (onSend)
    if (auto answered = onSend(requestSpec)) return *answered;
  for (auto& [key, queue] : m_queued) {
    // A used-up queue stays in the map and is skipped, so after its last answer the key falls
    // through to the exact and prefix scripts.
    if (queue.empty() || !matchesExact(key, requestSpec)) continue;
    FakeAnswer next = std::move(queue.front());
    queue.erase(queue.begin());
    return next;
  }
  for (const auto& [key, scripted] : m_exact)
    if (matchesExact(key, requestSpec)) return scripted;
  const FakeAnswer* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, scripted] : m_prefix) {
    // The longest match wins: for "/a/b/c", "/a/b" beats "/a". The !best test lets an empty
    // prefix, of length 0, serve as a catch-all.
    if (matchesPrefix(prefix, requestSpec) && (!best || prefix.size() > bestLength)) {
      best = &scripted;
      bestLength = prefix.size();
    }
  }
  return best ? *best : FakeAnswer::status(404);
}

void FakeTransport::poll() {
  for (InFlight& entry : m_inFlight) {
    // A held entry does not count down at all. With polls at 3 the count goes 2, 1, 0 and the
    // third poll completes it.
    if (entry.held || --entry.pollsLeft > 0) continue;
    entry.request->complete(resultOf(entry.answer, entry.request->requestSpec().method));
  }
  std::erase_if(m_inFlight, [](const InFlight& entry) { return entry.request->isDone(); });
}

void FakeTransport::release(const std::shared_ptr<HttpRequest>& request) {
  for (auto& entry : m_inFlight)
    if (entry.request == request) {
      entry.held = false;
      // Whatever count was left is dropped, so the next poll completes the entry.
      entry.pollsLeft = 1;
    }
}

void FakeTransport::releaseAll() {
  for (auto& entry : m_inFlight) {
    entry.held = false;
    entry.pollsLeft = 1;
  }
}

// Overrides the answer each request was given at send time and ignores holds and remaining polls.
void FakeTransport::completeAll(const FakeAnswer& scripted) {
  for (auto& entry : m_inFlight)
    entry.request->complete(resultOf(scripted, entry.request->requestSpec().method));
  m_inFlight.clear();
}

std::vector<HttpRequestSpec> FakeTransport::requestsTo(std::string_view key) const {
  std::vector<HttpRequestSpec> matching;
  for (const auto& requestSpec : m_requests)
    if (matchesExact(key, requestSpec)) matching.push_back(requestSpec);
  return matching;
}

std::string urlPath(std::string_view url) {
  std::string_view rest = url;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest.remove_prefix(scheme + 3);
    // What follows the scheme starts with the host, so the path begins at the first of these
    // marks. With none, or with a query straight after the host, the result is "/". A URL without
    // a scheme is taken as a path from its first character.
    const auto slash = rest.find_first_of("/?#");
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  return rest.empty() ? std::string("/") : std::string(rest);
}

}  // namespace testkit
