#pragma once
// The stand-in game server: a real HTTP server on 127.0.0.1 at a free port,
// run on its own threads by a test fixture and stopped with it.
//
// Answers come, in this order, from: an injected fault; a rule (a function of
// the request) for the request's key, then the catch-all rule "*"; an answer
// set in code; a fallback rule for the key (a world's default behaviour that
// an answer set by a test overrides); a fixture file; otherwise 404. A key names a request by its
// path ("/game/auth/Login") or by its action, the path after the game prefix
// ("auth/Login").
//
// Fixture files mirror URL paths under the fixture root (and under any
// mounted folder): "/game/auth/Login" is answered by "game/auth/Login" or the
// first of that name + ".xml", ".txt", ".bundle" that exists. Repeated slashes
// count as one ("//images/KO/a.png" finds "images/KO/a.png"); ".." never
// leaves the folder. In .xml and .txt files "${BASE}" becomes the server's
// base URL ("http://127.0.0.1:PORT") and "${GAME}" the game URL (base URL +
// game prefix), so texts such as the login-server list can name the server.
//
// Every request is recorded when it arrives, before any fault or delay.
// Cookie values, tokens and bodies are never logged.
//
// It speaks HTTP/1.1 itself (no library): requests with a Content-Length
// body, kept connections (closed after a second idle or 1,000 requests), an
// answer's head and body in one send, and raw bytes or silence for the
// faults. Anything else (a chunked body, a malformed head) gets a 400 and a
// closed connection.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct StandInRequest {
  std::string method;            // "GET", "POST", "HEAD"
  std::string target;            // as sent: "/game/auth/Login?seq=1&"
  std::string path;              // the decoded path
  std::string action;            // the path after the game prefix; empty outside it
  std::optional<long long> seq;  // the "seq" parameter, when it is a number
  Pairs params;                  // query, then a form body, decoded, in the order sent
  Pairs cookies;                 // the Cookie header, in order
  std::map<std::string, std::string> headers;  // upper-case names
  std::string body;

  std::optional<std::string> param(std::string_view name) const;
  std::optional<std::string> cookie(std::string_view name) const;
  std::optional<std::string> header(std::string_view name) const;
};

struct StandInAnswer {
  static StandInAnswer xml(std::string body, int status = 200);
  static StandInAnswer text(std::string body, int status = 200);

  int status { 200 };
  std::string body;
  std::string contentType { "text/xml; charset=utf-8" };
  Pairs headers;  // extra answer headers; "Set-Cookie" may repeat
};

struct StandInFault {
  enum class Kind {
    // Closes the connection without writing a byte: the client sees no answer.
    Drop,
    // The normal headers with this status and an empty body.
    HttpError,
    // Only the status line, then the body until the connection closes: no
    // Content-Length, no Content-Type, no cookies. The client sees headers
    // with nothing but "STATUS". (An answer with headers but without a status
    // line cannot exist over HTTP: the status line opens every answer.)
    BareAnswer,
    // The normal answer after a delay.
    Slow,
    // Content-Length promises 100 bytes more than the body sent, then the
    // connection closes.
    Truncated,
    // The headers and the first half of the body, then silence for the
    // delay, then the connection closes.
    Stall,
    // Status 200 with a body that is not well-formed XML.
    MalformedXml,
    // The normal answer, its body one byte at a time with the delay between
    // bytes: a slow download that keeps moving.
    Trickle,
  };

  static StandInFault drop() { return { Kind::Drop }; }
  static StandInFault httpError(int status) { return { Kind::HttpError, status }; }
  static StandInFault bareAnswer(int status = 500) { return { Kind::BareAnswer, status }; }
  static StandInFault slow(std::chrono::milliseconds delay) { return { Kind::Slow, 200, delay }; }
  static StandInFault truncated() { return { Kind::Truncated }; }
  static StandInFault stall(std::chrono::milliseconds delay) { return { Kind::Stall, 200, delay }; }
  static StandInFault malformedXml() { return { Kind::MalformedXml }; }
  static StandInFault trickle(std::chrono::milliseconds delay) {
    return { Kind::Trickle, 200, delay };
  }

  Kind kind { Kind::Drop };
  int status { 500 };
  std::chrono::milliseconds delay { 0 };
};

class StandInServer {
public:
  struct Options {
    std::filesystem::path fixtureRoot { defaultFixtureRoot() };
    std::string gamePrefix { "/game/" };
  };
  static std::filesystem::path defaultFixtureRoot();
  static constexpr std::size_t kAlways = std::numeric_limits<std::size_t>::max();

  StandInServer();
  explicit StandInServer(Options options);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Binds 127.0.0.1 at a free port and serves until stop(). False when it
  // cannot bind.
  bool start();
  // Wakes every delayed answer, closes the port and joins the threads.
  void stop();
  bool running() const;

  int port() const;
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  std::string gameUrl() const;  // baseUrl() + game prefix

  using Rule = std::function<std::optional<StandInAnswer>(const StandInRequest&)>;
  // A rule returning nothing leaves the request to what comes after it.
  void setRule(std::string key, Rule rule);
  // Like a rule, but consulted only after the answers set in code.
  void setFallbackRule(std::string key, Rule rule);
  // A rule or a fallback rule is set for the key.
  bool hasRule(std::string_view key) const;
  void setAnswer(std::string key, StandInAnswer answer);
  void clearAnswer(std::string_view key);
  // Serves the files of `folder` under the URL prefix ("/bundles").
  void mount(std::string urlPrefix, std::filesystem::path folder);
  // "Set-Cookie" values sent with every answer to the key that has headers.
  void setCookies(std::string key, std::vector<std::string> setCookieValues);

  // A fault for requests to the key, `times` times or until cleared.
  void injectFault(std::string key, StandInFault fault, std::size_t times = kAlways);
  // A fault for the next `count` requests, whatever they ask; it goes before
  // the faults of keys.
  void injectFaultForNext(std::size_t count, StandInFault fault);
  void clearFaults();

  std::vector<StandInRequest> requests() const;
  std::vector<StandInRequest> requestsTo(std::string_view key) const;
  std::size_t requestCount() const;
  // True once at least `count` requests arrived; false when the time ran out.
  bool waitForRequests(std::size_t count,
                       std::chrono::milliseconds atMost = std::chrono::seconds(5)) const;
  void clearRequests();

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace testkit
