/*
 * Runs a small HTTP server on a loopback port the system picks, for a client under test to talk
 * to. One thread accepts connections and queues them; a fixed pool of workers takes them off the
 * queue, each reading requests from one socket until it closes. A request of a known method is
 * recorded, may use up an injected fault, and is then answered by the first source that has
 * something: rules, a fixed answer, fallback rules, fixture files, or a 404. Two locks divide the
 * shared state, one for the sockets and one for the records and settings, and they are not held
 * together. The URLs are of use only after start(), and stop() joins the threads.
 */
#include "testing/StandInServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Ascii.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/UrlEscape.h"
#include "testing/FakeTransport.h"
#include "testing/TestingFolder.h"

namespace fs = std::filesystem;

namespace testkit {

namespace {

// Added to the Content-Length of a truncated answer: a body of 250 bytes promises 350, so the
// client waits for 100 bytes that do not come before the connection closes.
constexpr std::size_t kTruncatedMissingBytes = 100;
// Breaks off inside a closing tag. It goes out with its true length, so the transport succeeds and
// only the XML parser fails.
constexpr std::string_view kMalformedXml = "<?xml version=\"1.0\"?><root><player><id>1</id></pla";

// The first match wins when a name is repeated, so the order in which pairs were appended matters.
std::optional<std::string> lookup(const Pairs& pairs, std::string_view name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return value;
  return std::nullopt;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits before it decodes, so an escaped "&" or "=" stays part of its name or value. "a=1&&b"
// gives a with "1" and b with an empty value; the empty piece between is passed over.
void appendFormPairs(std::string_view text, Pairs& out) {
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    if (!piece.empty()) {
      const auto eq = piece.find('=');
      out.emplace_back(
          engine::urlUnescape(piece.substr(0, eq)),
          eq == std::string_view::npos ? std::string() : engine::urlUnescape(piece.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
}

// The game server reads the comma lists of these parameters (the quest
// codes, the synthesis code, the mix's card ids) form-decoded: a comma sent
// as it stands is a client fault, named here.
std::optional<std::string> unescapedList(std::string_view text) {
  // Looks at the raw text, since after decoding both forms look alike: "quest=1,2" is named as a
  // fault, "quest=1%2C2" passes.
  static constexpr std::string_view kListed[] { "quest", "code", "cids" };
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    const auto eq = piece.find('=');
    if (eq != std::string_view::npos && piece.find(',', eq) != std::string_view::npos)
      for (std::string_view name : kListed)
        if (piece.substr(0, eq) == name)
          return "parameter \"" + std::string(name) + "\" not form-escaped";
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// Splits "a=1; b=2" at the semicolons and trims the blanks around each piece. Unlike form pairs,
// names and values are kept as sent, with no decoding.
Pairs parseCookieHeader(std::string_view header) {
  Pairs cookies;
  while (!header.empty()) {
    const auto semicolon = header.find(';');
    const std::string_view piece = trimBlanks(header.substr(0, semicolon));
    if (!piece.empty()) {
      const auto eq = piece.find('=');
      cookies.emplace_back(
          std::string(piece.substr(0, eq)),
          eq == std::string_view::npos ? std::string() : std::string(piece.substr(eq + 1)));
    }
    if (semicolon == std::string_view::npos) break;
    header.remove_prefix(semicolon + 1);
  }
  return cookies;
}

// The whole text has to be the number: "12x", " 12", an empty text and a value too large for long
// long all give none, while "-5" is taken.
std::optional<long long> parseNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Keeps a slash only when the last character kept is not one: "//a///b" becomes "/a/b".
std::string collapseSlashes(std::string_view path) {
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

// The extension is compared as it is written, so ".PNG" is not found and falls back to the plain
// byte type.
std::string contentTypeFor(const fs::path& file) {
  static const std::map<std::string, std::string> types {
    { ".xml", "text/xml; charset=utf-8" },
    { ".txt", "text/plain; charset=utf-8" },
    { ".json", "application/json" },
    { ".png", "image/png" },
    { ".jpg", "image/jpeg" },
    { ".jpeg", "image/jpeg" },
    { ".bundle", "application/octet-stream" },
  };
  auto it = types.find(file.extension().string());
  return it != types.end() ? it->second : "application/octet-stream";
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty: an empty text is found at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// What one request brought, as it came off the wire.
struct WireRequest {
  std::string method;
  std::string target;
  std::string path;  // the target's path, %XX decoded ("+" stays)
  int minorVersion { 1 };
  Pairs headers;  // in arrival order, names as sent
  std::string body;

  // Gives the first header of that name, ignoring case. An absent header and an empty one look the
  // same here, and the view lasts only as long as the request.
  std::string_view header(std::string_view name) const {
    for (const auto& [key, value] : headers)
      if (engine::equalsIgnoreCase(key, name)) return value;
    return {};
  }
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass, so "%2541" becomes "%41" and no further. An escape that is cut short or has
// a wrong digit stays as it stands: "%4" and "%zz" come out unchanged.
std::string decodePath(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        out += char(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Every byte of `bytes` onto the socket; false when the peer is gone.
bool sendAll(int fd, std::string_view head, std::string_view body = {}) {
  while (!head.empty() || !body.empty()) {
    iovec pieces[2] { { const_cast<char*>(head.data()), head.size() },
                      { const_cast<char*>(body.data()), body.size() } };
    msghdr message {};
    // Once the head is out only the body piece is handed over, so the call does not start with an
    // empty piece.
    message.msg_iov = head.empty() ? pieces + 1 : pieces;
    message.msg_iovlen = head.empty() ? 1 : 2;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE.
    const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    std::size_t done = std::size_t(sent);
    // A send may take only part of the bytes. With a head of 100 and a body of 50, a send of 120
    // uses up the head, drops 20 bytes of the body and leaves 30 for the next round.
    const std::size_t fromHead = std::min(done, head.size());
    head.remove_prefix(fromHead);
    body.remove_prefix(done - fromHead);
  }
  return true;
}

// Limits of one request: a head larger than this, or a body larger than the
// client transport would ever send, ends the connection with a 400.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = std::size_t(64) << 20;
// Requests served on one kept connection before it is closed.
constexpr int kMaxRequestsPerConnection = 1000;
// An idle kept connection is closed after this; so is one whose request
// stops arriving half-way.
constexpr int kIdleSeconds = 1;
// Worker threads, each serving one connection at a time.
constexpr std::size_t kWorkers = 32;

// Closed ends the connection without a word, Bad gets a 400 first. A body that stops arriving
// counts as Closed, a head that stops half-way as Bad.
enum class ReadOutcome { Request, Closed, Bad };

// Reads one request whole from the connection; `buffer` keeps what came
// after it (a client may send its next request before this answer).
ReadOutcome readRequest(int fd, std::string& buffer, WireRequest& request) {
  std::size_t headEnd = std::string::npos;
  std::size_t searched = 0;
  char chunk[16 * 1024];
  while ((headEnd = buffer.find("\r\n\r\n", searched)) == std::string::npos) {
    // Checked only while the blank line is still missing, so a head whose end arrives with the
    // last chunk may run somewhat past the limit.
    if (buffer.size() > kMaxHeadBytes) return ReadOutcome::Bad;
    // The four-byte end mark may be split between two reads, so the next search starts three bytes
    // back. With 10 bytes held that end in "\r\n\r", it resumes at 7 and finds the mark once "\n"
    // arrives.
    searched = buffer.size() < 3 ? 0 : buffer.size() - 3;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // A close or a timeout between two requests is the normal end of a kept connection; with part
    // of a head already held it is a broken request.
    if (n <= 0) return buffer.empty() ? ReadOutcome::Closed : ReadOutcome::Bad;
    buffer.append(chunk, std::size_t(n));
  }
  // These views point into `buffer`, so whatever the request keeps is copied out before the head
  // is erased further down.
  std::string_view head(buffer.data(), headEnd);
  const auto lineEnd = head.find("\r\n");
  const std::string_view line = head.substr(0, lineEnd);
  const auto firstBlank = line.find(' ');
  const auto lastBlank = line.rfind(' ');
  // Splits at the first and the last blank: "GET /a HTTP/1.1" has them at 3 and 6, which gives a
  // target of 6 - 3 - 1 = 2 characters. With a single blank both are the same place and there is
  // no version.
  if (firstBlank == std::string_view::npos || lastBlank == firstBlank) return ReadOutcome::Bad;
  const std::string_view version = line.substr(lastBlank + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return ReadOutcome::Bad;
  request = {};
  request.method = std::string(line.substr(0, firstBlank));
  request.target = std::string(line.substr(firstBlank + 1, lastBlank - firstBlank - 1));
  request.minorVersion = version.back() - '0';
  // Only a target that begins with a slash is taken; a full URL or "*" is answered with a 400.
  if (request.target.empty() || request.target.front() != '/') return ReadOutcome::Bad;
  // Cut at the "?" before decoding, so an escaped question mark stays in the path.
  request.path = decodePath(std::string_view(request.target).substr(0, request.target.find('?')));

  std::string_view rest =
      lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
  while (!rest.empty()) {
    const auto end = rest.find("\r\n");
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    const auto colon = field.find(':');
    // A line without a colon or without a name makes the whole request bad; it is not skipped.
    if (colon == std::string_view::npos || colon == 0) return ReadOutcome::Bad;
    request.headers.emplace_back(std::string(field.substr(0, colon)),
                                 std::string(trimBlanks(field.substr(colon + 1))));
  }

  // No length and no transfer encoding means no body. A length has to be digits to its end, so
  // "12x" or "-1" is refused.
  std::size_t bodySize = 0;
  if (const std::string_view length = request.header("Content-Length"); !length.empty()) {
    auto [ptr, ec] = std::from_chars(length.data(), length.data() + length.size(), bodySize);
    if (ec != std::errc() || ptr != length.data() + length.size() || bodySize > kMaxBodyBytes)
      return ReadOutcome::Bad;
  } else if (!request.header("Transfer-Encoding").empty()) {
    // The client transport sends every body with its length.
    return ReadOutcome::Bad;
  }
  // The blank line's four bytes go with the head. What is left in `buffer` is the start of the
  // body, perhaps with the next request behind it.
  buffer.erase(0, headEnd + 4);
  // A client that sent this header holds its body back until it is told to go on. When the body
  // has arrived whole already there is nothing to ask for.
  if (bodySize > buffer.size() &&
      engine::equalsIgnoreCase(request.header("Expect"), "100-continue") &&
      !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
    return ReadOutcome::Closed;
  while (buffer.size() < bodySize) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return ReadOutcome::Closed;
    buffer.append(chunk, std::size_t(n));
  }
  request.body = buffer.substr(0, bodySize);
  // Takes off only this request's bytes: with 25 held and a body of 10, the other 15 open the next
  // call's head.
  buffer.erase(0, bodySize);
  return ReadOutcome::Request;
}

// An injected fault and how many requests it still has to hit. At 0 the entry stays in the list
// and is passed over; kAlways is not counted down.
struct KeyedFault {
  StandInFault fault;
  std::size_t timesLeft { 0 };
};

}  // namespace

// A name sent in both the query and the form body gives the query's value, because record()
// appends the query first.
std::optional<std::string> StandInRequest::param(std::string_view name) const {
  return lookup(params, name);
}

std::optional<std::string> StandInRequest::cookie(std::string_view name) const {
  return lookup(cookies, name);
}

std::optional<std::string> StandInRequest::header(std::string_view name) const {
  // The name is folded in the same way as the keys record() stored, which makes the lookup ignore
  // case.
  auto it = headers.find(engine::upperHeaderName(name));
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

StandInAnswer StandInAnswer::xml(std::string body, int status) {
  StandInAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}

StandInAnswer StandInAnswer::text(std::string body, int status) {
  StandInAnswer answer = xml(std::move(body), status);
  answer.contentType = "text/plain; charset=utf-8";
  return answer;
}

// `connectionMutex` guards `waiting` and `open`; `mutex` guards the records, rules, answers,
// mounts, cookies and faults. No path takes one while holding the other, and rules run with
// neither held, so a rule may call the server's own methods that lock.
struct StandInServer::Impl {
  explicit Impl(Options o) : options(std::move(o)) {}

  void acceptLoop();
  void workerLoop();
  void serveConnection(int fd);
  // Answers one request; false when the connection is to close after it.
  bool answer(int fd, const WireRequest& wire, bool mayKeepAlive);
  StandInRequest record(const WireRequest& wire);
  std::optional<StandInFault> takeFault(const StandInRequest& request);
  StandInAnswer answerFor(const StandInRequest& request);
  std::optional<StandInAnswer> fromFixture(const StandInRequest& request);
  bool matches(std::string_view key, const StandInRequest& request) const;
  // Waits for the delay; returns early when the server stops.
  void pause(std::chrono::milliseconds delay);

  Options options;
  int listener { -1 };
  // Stays -1 until the first successful start(), and keeps the last number after stop().
  int port { -1 };
  std::thread acceptor;
  std::vector<std::thread> workers;
  // Atomic because the loops read it without `mutex`; stop() still sets it under that lock for the
  // sake of pause().
  std::atomic<bool> stopping { false };
  std::atomic<bool> accepting { false };

  // The accepted connections waiting for a worker, and every open one, so
  // that stop() can wake the workers blocked on them.
  std::mutex connectionMutex;
  std::condition_variable connectionReady;
  std::deque<int> waiting;
  // Holds a socket from its acceptance until its worker is done with it, so those in `waiting` are
  // in here as well.
  std::set<int> open;

  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::condition_variable stopped;
  std::vector<StandInRequest> records;
  std::vector<std::pair<std::string, Rule>> rules;
  std::map<std::string, StandInAnswer> answers;
  std::vector<std::pair<std::string, Rule>> fallbackRules;
  std::vector<std::pair<std::string, fs::path>> mounts;
  std::map<std::string, std::vector<std::string>> cookies;
  std::vector<std::pair<std::string, KeyedFault>> faults;
  // Requests still to be hit by `nextFault`, whatever their path.
  std::size_t nextFaultCount { 0 };
  StandInFault nextFault;
};

// A key may be the decoded path as sent, the same path with its slashes collapsed, or the action
// behind the game prefix. The key itself is not normalised. The test for an empty action keeps an
// empty key from matching requests outside the prefix.
bool StandInServer::Impl::matches(std::string_view key, const StandInRequest& request) const {
  return key == request.path || key == collapseSlashes(request.path) ||
         (!request.action.empty() && key == request.action);
}

// Turns the wire form into what rules and tests see, and stores a copy before anything is
// answered. A request whose connection is then dropped is therefore still on record.
StandInRequest StandInServer::Impl::record(const WireRequest& wire) {
  StandInRequest request;
  request.method = wire.method;
  request.target = wire.target;
  request.path = wire.path;
  if (request.path.starts_with(options.gamePrefix))
    request.action = request.path.substr(options.gamePrefix.size());
  if (auto query = wire.target.find('?'); query != std::string::npos)
    appendFormPairs(std::string_view(wire.target).substr(query + 1), request.params);
  for (const auto& [name, value] : wire.headers) {
    // Repeated headers are joined in arrival order: "A: 1" followed by "a: 2" is kept as "1,2"
    // under one key.
    auto [it, inserted] = request.headers.try_emplace(engine::upperHeaderName(name), value);
    if (!inserted) it->second += "," + value;
  }
  if (wire.method == "POST" &&
      wire.header("Content-Type").starts_with("application/x-www-form-urlencoded"))
    appendFormPairs(wire.body, request.params);
  request.seq = parseNumber(request.param("seq"));
  request.cookies = parseCookieHeader(wire.header("Cookie"));
  request.body = wire.body;

  {
    std::lock_guard lock(mutex);
    records.push_back(request);
  }
  arrived.notify_all();
  return request;
}

// Uses up at most one fault for each request. The count for the next requests goes first and
// leaves the keyed faults unspent; among those, the earliest injected one that matches and has
// times left is taken.
std::optional<StandInFault> StandInServer::Impl::takeFault(const StandInRequest& request) {
  std::lock_guard lock(mutex);
  if (nextFaultCount > 0) {
    --nextFaultCount;
    return nextFault;
  }
  for (auto& [key, keyed] : faults) {
    if (keyed.timesLeft == 0 || !matches(key, request)) continue;
    if (keyed.timesLeft != kAlways) --keyed.timesLeft;
    return keyed.fault;
  }
  return std::nullopt;
}

// Collects the candidates under the lock and asks them after it. A rule that returns nothing
// passes the request on: named rules first, then those of "*", each group in the order they were
// set.
StandInAnswer StandInServer::Impl::answerFor(const StandInRequest& request) {
  std::vector<Rule> candidates;
  std::vector<Rule> fallbacks;
  std::optional<StandInAnswer> fixed;
  {
    std::lock_guard lock(mutex);
    for (const auto& [key, rule] : rules)
      if (matches(key, request)) candidates.push_back(rule);
    for (const auto& [key, rule] : rules)
      if (key == "*") candidates.push_back(rule);
    // When several keys match, the last in the map's order wins. A path begins with "/", which
    // sorts before letters, so an answer set for an action beats one set for the full path.
    for (const auto& [key, answer] : answers)
      if (matches(key, request)) fixed = answer;
    for (const auto& [key, rule] : fallbackRules)
      if (matches(key, request)) fallbacks.push_back(rule);
  }
  // Rules run unlocked: they may well look at the records themselves.
  for (const auto& rule : candidates)
    if (auto answer = rule(request)) return std::move(*answer);
  // A fixed answer is reached only after the matching rules have declined, and it hides the
  // fallback rules and the fixtures.
  if (fixed) return std::move(*fixed);
  for (const auto& rule : fallbacks)
    if (auto answer = rule(request)) return std::move(*answer);
  if (auto answer = fromFixture(request)) return std::move(*answer);
  return StandInAnswer::text("not found", 404);
}

std::optional<StandInAnswer> StandInServer::Impl::fromFixture(const StandInRequest& request) {
  const std::string path = collapseSlashes(request.path);
  // Two dots in a row anywhere, even in a name like "a..b", mean no fixture, since a ".." step
  // would lead out of the mounted folder.
  if (path.find("..") != std::string::npos) return std::nullopt;
  std::vector<std::pair<std::string, fs::path>> roots;
  {
    // Works on a copy, so the disk is read without the lock that other workers need.
    std::lock_guard lock(mutex);
    roots = mounts;
  }
  // The longest prefix is tried first, so "/a/b/" goes before "/a/". The default root is appended
  // after the sort and comes last; a file missing in a mount is still looked for there.
  std::sort(roots.begin(), roots.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  roots.emplace_back("/", options.fixtureRoot);

  for (const auto& [prefix, folder] : roots) {
    if (!path.starts_with(prefix)) continue;
    const std::string relative = path.substr(prefix.size());
    if (relative.empty()) continue;
    // An absolute right-hand path would replace the folder when joined, hence relative_path().
    const fs::path base = folder / fs::path(relative).relative_path();
    // Tries the name as it stands and then with each extension added behind it: "Login" finds
    // "Login.xml", and "a.b" would find "a.b.xml".
    for (std::string_view extension : { "", ".xml", ".txt", ".bundle" }) {
      fs::path file = base;
      file += extension;
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) continue;
      auto bytes = engine::files::readText(file);
      if (!bytes) continue;
      StandInAnswer answer;
      answer.body = std::move(*bytes);
      answer.contentType = contentTypeFor(file);
      // Only text fixtures have their placeholders filled in; other files go out byte for byte.
      // The port is known only at run time, so fixtures cannot hold it themselves.
      if (file.extension() == ".xml" || file.extension() == ".txt") {
        const std::string root = "http://127.0.0.1:" + std::to_string(port);
        replaceAll(answer.body, "${BASE}", root);
        replaceAll(answer.body, "${GAME}", root + options.gamePrefix);
      }
      return answer;
    }
  }
  return std::nullopt;
}

// The wait gives `mutex` up, so other workers go on meanwhile. It looks at `stopping` under the
// lock, and stop() sets it there, so the wake-up cannot fall between the check and the sleep.
void StandInServer::Impl::pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex);
  stopped.wait_for(lock, delay, [&] { return stopping.load(); });
}

// The order matters: the request is recorded, then its fault is taken, then the answer is made,
// and only then do most faults alter what is sent. Rules therefore run, with their effects, even
// when their answer is replaced by an error; only a drop ends before them.
bool StandInServer::Impl::answer(int fd, const WireRequest& wire, bool mayKeepAlive) {
  const StandInRequest request = record(wire);
  const std::optional<StandInFault> fault = takeFault(request);
  using Kind = StandInFault::Kind;

  if (fault && fault->kind == Kind::Drop) return false;
  if (fault && fault->kind == Kind::Slow) pause(fault->delay);

  const bool head = wire.method == "HEAD";
  const auto query = wire.target.find('?');
  std::optional<std::string> refused =
      unescapedList(query == std::string::npos ? std::string_view()
                                               : std::string_view(wire.target).substr(query + 1));
  // A POST body is checked whatever its content type, though record() splits only form bodies into
  // parameters.
  if (!refused && wire.method == "POST") refused = unescapedList(wire.body);
  StandInAnswer answer = refused ? StandInAnswer::text(*refused, 400) : answerFor(request);
  // Sends a status line and the body with no headers at all. Without a length only the close marks
  // the end of the body, so the connection cannot be kept.
  if (fault && fault->kind == Kind::BareAnswer) {
    std::string raw = "HTTP/1.1 " + std::to_string(fault->status);
    if (auto reason = reasonPhrase(fault->status); !reason.empty())
      raw += " " + std::string(reason);
    raw += "\r\n\r\n";
    sendAll(fd, raw, head ? std::string_view() : std::string_view(answer.body));
    return false;
  }
  if (fault && fault->kind == Kind::HttpError) {
    answer = StandInAnswer::text({}, fault->status);
  } else if (fault && fault->kind == Kind::MalformedXml) {
    answer = StandInAnswer::xml(std::string(kMalformedXml));
  }

  // Both kinds send fewer bytes than they promise. On a kept connection the client would read the
  // next answer as the rest of this one.
  const bool cut = fault && (fault->kind == Kind::Truncated || fault->kind == Kind::Stall);
  bool keepAlive = mayKeepAlive && !cut;
  std::string out = "HTTP/1.1 " + std::to_string(answer.status);
  if (auto reason = reasonPhrase(answer.status); !reason.empty()) out += " " + std::string(reason);
  out += "\r\n";
  auto addHeader = [&](std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
  };
  // The length is worked out below from the body as sent, so a rule's own Content-Length is left
  // out rather than sent twice.
  for (const auto& [name, value] : answer.headers)
    if (!engine::equalsIgnoreCase(name, "Content-Length")) addHeader(name, value);
  {
    std::lock_guard lock(mutex);
    // A fault to come goes out on a fresh connection: on a reused one the
    // client would take a drop for a stale connection and send again.
    if (nextFaultCount > 0 || std::any_of(faults.begin(), faults.end(),
                                          [](const auto& f) { return f.second.timesLeft > 0; }))
      keepAlive = false;
    // The cookies of all matching keys are sent, each value in a header of its own.
    for (const auto& [key, values] : cookies)
      if (matches(key, request))
        for (const auto& value : values) addHeader("Set-Cookie", value);
  }
  const std::size_t promised =
      answer.body.size() + (fault && fault->kind == Kind::Truncated ? kTruncatedMissingBytes : 0);
  addHeader("Content-Type", answer.contentType);
  addHeader("Content-Length", std::to_string(promised));
  // HTTP/1.1 keeps the connection unless told: only a close is said.
  if (!keepAlive) addHeader("Connection", "close");
  out += "\r\n";

  // An answer to HEAD has no body but still carries the length the body would have.
  const std::string_view body = head ? std::string_view() : std::string_view(answer.body);
  if (fault && fault->kind == Kind::Stall) {
    // The length promised is the full one, but only half goes out: 50 of 101 bytes, then the wait,
    // then the close.
    if (sendAll(fd, out, body.substr(0, body.size() / 2))) pause(fault->delay);
    return false;
  }
  if (fault && fault->kind == Kind::Trickle) {
    if (!sendAll(fd, out)) return false;
    for (std::size_t i = 0; i < body.size(); ++i) {
      // Waits between bytes, not before the first: a body of 5 bytes takes 4 delays. The check for
      // `stopping` that follows ends the trickle early.
      if (i > 0) pause(fault->delay);
      if (stopping.load() || !sendAll(fd, body.substr(i, 1))) return false;
    }
    return keepAlive;
  }
  // The head and the body in one send: the client reads the whole answer
  // on one wake-up.
  return sendAll(fd, out, body) && keepAlive;
}

void StandInServer::Impl::serveConnection(int fd) {
  // Lives as long as the connection, because bytes of the next request may arrive together with
  // this one.
  std::string buffer;
  for (int served = 1; !stopping.load(); ++served) {
    WireRequest wire;
    const ReadOutcome outcome = readRequest(fd, buffer, wire);
    if (outcome == ReadOutcome::Closed) break;
    // After a request that cannot be read there is no telling where the next one begins, so the
    // connection ends with the 400.
    if (outcome == ReadOutcome::Bad) {
      const std::string_view refusal = "bad request";
      sendAll(fd,
              "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\n"
              "Content-Length: " +
                  std::to_string(refusal.size()) + "\r\nConnection: close\r\n\r\n",
              refusal);
      break;
    }
    // Other methods are answered here with a 404; they are neither recorded nor do they use up a
    // fault.
    const bool known = wire.method == "GET" || wire.method == "HEAD" || wire.method == "POST";
    const std::string_view connection = wire.header("Connection");
    // HTTP/1.1 keeps the connection unless the client says close; HTTP/1.0 closes it unless the
    // client asks to keep it.
    const bool clientKeeps = wire.minorVersion == 1
                                 ? !engine::equalsIgnoreCase(connection, "close")
                                 : engine::equalsIgnoreCase(connection, "keep-alive");
    // Counting starts at 1, so the 1000th request is still answered, but with a close.
    const bool mayKeepAlive = clientKeeps && served < kMaxRequestsPerConnection;
    if (!known) {
      const std::string_view refusal = "not found";
      if (!sendAll(fd,
                   "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\n"
                   "Content-Length: " +
                       std::to_string(refusal.size()) +
                       (mayKeepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n"),
                   refusal) ||
          !mayKeepAlive)
        break;
      continue;
    }
    if (!answer(fd, wire, mayKeepAlive)) break;
  }
  {
    // Taken off the list before it is closed: the system may give the same number to a new
    // connection at once, and stop() would then shut down the wrong one.
    std::lock_guard lock(connectionMutex);
    open.erase(fd);
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

void StandInServer::Impl::workerLoop() {
  for (;;) {
    int fd = -1;
    {
      std::unique_lock lock(connectionMutex);
      connectionReady.wait(lock, [&] { return stopping.load() || !waiting.empty(); });
      // Leaves even when sockets are still queued; stop() closes those after the join.
      if (stopping.load()) return;
      fd = waiting.front();
      waiting.pop_front();
    }
    serveConnection(fd);
  }
}

void StandInServer::Impl::acceptLoop() {
  while (!stopping.load()) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // These two concern a single attempt. Any other error, such as the one stop() causes by
      // shutting the listener down, ends the loop.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    // The answer's bytes go out as they are written, never held for the
    // client's delayed acknowledgement; an idle kept connection or a
    // request that stops half-way frees its worker after a second.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // A receive that waits longer than this returns an error, which readRequest() treats like a
    // closed peer.
    const timeval idle { kIdleSeconds, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    std::lock_guard lock(connectionMutex);
    // Once stopping, no worker would take this socket, so it is closed here and not queued.
    if (stopping.load()) {
      ::close(fd);
      break;
    }
    open.insert(fd);
    waiting.push_back(fd);
    connectionReady.notify_one();
  }
}

fs::path StandInServer::defaultFixtureRoot() {
  return testingFolder() / "fixtures" / "server";
}

StandInServer::StandInServer() : StandInServer(Options {}) {}

StandInServer::StandInServer(Options options)
    : m_impl(std::make_unique<Impl>(std::move(options))) {}

// A std::thread destroyed while still joinable ends the process, so the threads are joined first.
StandInServer::~StandInServer() {
  stop();
}

// Does nothing when already running, and may be called again after stop(); rules, records and
// faults are kept over a restart, while the port is picked anew.
bool StandInServer::start() {
  if (running()) return true;
  // A client that gives up mid-answer must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  Impl& impl = *m_impl;
  // Cleared before any thread starts, or after a restart the loops would end at once.
  impl.stopping = false;
  impl.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (impl.listener < 0) return false;
  const int on = 1;
  ::setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // The port is left at 0, which lets the system choose a free one; getsockname() below tells
  // which. Servers running side by side thus do not collide.
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // A wide backlog: a burst of connections (the bundle downloads beside the
  // request queue) must not wait a second for a SYN to be sent again.
  if (::bind(impl.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(impl.listener, SOMAXCONN) != 0 ||
      ::getsockname(impl.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(impl.listener);
    impl.listener = -1;
    return false;
  }
  impl.port = ntohs(address.sin_port);
  // Connections stay open for the next request, as a real server keeps
  // them, so the client's reuse of its connections is what tests see; the
  // pool is wide enough that idle kept connections never hold back new ones.
  for (std::size_t i = 0; i < kWorkers; ++i)
    impl.workers.emplace_back([&impl] { impl.workerLoop(); });
  impl.accepting = true;
  impl.acceptor = std::thread([&impl] { impl.acceptLoop(); });
  return true;
}

// Winds down in a fixed order: raise the flag, end the acceptor so no new socket appears, wake the
// workers, join them, then close what was never served. It must not be called from a rule, which
// runs on a worker and would join itself.
void StandInServer::stop() {
  Impl& impl = *m_impl;
  if (!impl.acceptor.joinable()) return;
  {
    std::lock_guard lock(impl.mutex);
    impl.stopping = true;
  }
  impl.stopped.notify_all();
  // Wakes the accept call, then every worker blocked on a connection.
  ::shutdown(impl.listener, SHUT_RDWR);
  // The listener is closed only after the join, so its number cannot be reused while the acceptor
  // may still pass it to accept4().
  impl.acceptor.join();
  ::close(impl.listener);
  impl.listener = -1;
  {
    // Taking this lock after the flag is set also makes sure that a worker between its check and
    // its sleep is asleep before the notify below. The sockets are only shut down here; each
    // worker closes its own.
    std::lock_guard lock(impl.connectionMutex);
    for (int fd : impl.open) ::shutdown(fd, SHUT_RDWR);
  }
  impl.connectionReady.notify_all();
  // Joined without `connectionMutex`, since a worker takes it when it finishes its connection.
  for (auto& worker : impl.workers) worker.join();
  impl.workers.clear();
  std::lock_guard lock(impl.connectionMutex);
  for (int fd : impl.waiting) ::close(fd);
  impl.waiting.clear();
  impl.open.clear();
  impl.accepting = false;
}

bool StandInServer::running() const {
  return m_impl->acceptor.joinable() && m_impl->accepting.load();
}

int StandInServer::port() const {
  return m_impl->port;
}

std::string StandInServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port());
}

std::string StandInServer::gameUrl() const {
  return baseUrl() + m_impl->options.gamePrefix;
}

// Replaces the rule of exactly this key, and an empty rule just removes it. A rule set again goes
// to the end and is asked after the others that match.
void StandInServer::setRule(std::string key, Rule rule) {
  std::lock_guard lock(m_impl->mutex);
  auto& rules = m_impl->rules;
  std::erase_if(rules, [&](const auto& entry) { return entry.first == key; });
  if (rule) rules.emplace_back(std::move(key), std::move(rule));
}

void StandInServer::setFallbackRule(std::string key, Rule rule) {
  std::lock_guard lock(m_impl->mutex);
  auto& rules = m_impl->fallbackRules;
  std::erase_if(rules, [&](const auto& entry) { return entry.first == key; });
  if (rule) rules.emplace_back(std::move(key), std::move(rule));
}

// Compares keys literally: a rule for the full path is not found by its action name, and fixed
// answers do not count.
bool StandInServer::hasRule(std::string_view key) const {
  std::lock_guard lock(m_impl->mutex);
  const auto named = [key](const auto& entry) { return entry.first == key; };
  return std::any_of(m_impl->rules.begin(), m_impl->rules.end(), named) ||
         std::any_of(m_impl->fallbackRules.begin(), m_impl->fallbackRules.end(), named);
}

void StandInServer::setAnswer(std::string key, StandInAnswer answer) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->answers.insert_or_assign(std::move(key), std::move(answer));
}

void StandInServer::clearAnswer(std::string_view key) {
  std::lock_guard lock(m_impl->mutex);
  std::erase_if(m_impl->answers, [&](const auto& entry) { return entry.first == key; });
}

void StandInServer::mount(std::string urlPrefix, fs::path folder) {
  // With the closing slash a mount of "/a" serves "/a/x" but not "/ab/x".
  if (!urlPrefix.ends_with('/')) urlPrefix += '/';
  std::lock_guard lock(m_impl->mutex);
  m_impl->mounts.emplace_back(std::move(urlPrefix), std::move(folder));
}

// Replaces the key's earlier list; an empty list ends its cookies.
void StandInServer::setCookies(std::string key, std::vector<std::string> setCookieValues) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->cookies.insert_or_assign(std::move(key), std::move(setCookieValues));
}

// Adds to the faults already there: a second one for the same key takes effect only once the first
// is spent, so one injected with kAlways hides it.
void StandInServer::injectFault(std::string key, StandInFault fault, std::size_t times) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->faults.emplace_back(std::move(key), KeyedFault { fault, times });
}

// Overwrites what was left of an earlier call; a count of 0 cancels it.
void StandInServer::injectFaultForNext(std::size_t count, StandInFault fault) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->nextFaultCount = count;
  m_impl->nextFault = fault;
}

void StandInServer::clearFaults() {
  std::lock_guard lock(m_impl->mutex);
  m_impl->faults.clear();
  m_impl->nextFaultCount = 0;
}

// Returns a copy, so later requests do not change what the caller holds.
std::vector<StandInRequest> StandInServer::requests() const {
  std::lock_guard lock(m_impl->mutex);
  return m_impl->records;
}

std::vector<StandInRequest> StandInServer::requestsTo(std::string_view key) const {
  std::lock_guard lock(m_impl->mutex);
  std::vector<StandInRequest> matching;
  for (const auto& request : m_impl->records)
    if (m_impl->matches(key, request)) matching.push_back(request);
  return matching;
}

std::size_t StandInServer::requestCount() const {
  std::lock_guard lock(m_impl->mutex);
  return m_impl->records.size();
}

// Counts the requests on record since the last clearRequests(), and returns at once when there are
// enough. They are recorded on arrival, so their answers may still be under way when this returns
// true.
bool StandInServer::waitForRequests(std::size_t count, std::chrono::milliseconds atMost) const {
  std::unique_lock lock(m_impl->mutex);
  return m_impl->arrived.wait_for(lock, atMost, [&] { return m_impl->records.size() >= count; });
}

void StandInServer::clearRequests() {
  std::lock_guard lock(m_impl->mutex);
  m_impl->records.clear();
}

}  // namespace testkit
