#include "testing/StandInServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/UrlEscape.h"
#include "testing/FakeTransport.h"

namespace fs = std::filesystem;

namespace testkit {

namespace {

constexpr std::size_t kTruncatedMissingBytes = 100;
constexpr std::string_view kMalformedXml = "<?xml version=\"1.0\"?><root><player><id>1</id></pla";

std::optional<std::string> lookup(const Pairs& pairs, std::string_view name) {
  for (const auto& [key, value] : pairs)
    if (key == name) return value;
  return std::nullopt;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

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

std::optional<long long> parseNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string collapseSlashes(std::string_view path) {
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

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

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The server side of the connection a request came on: the one socket of
// this process whose local port is the server's and whose peer is the client.
// cpp-httplib gives handlers no socket, and a fault that answers with raw
// bytes or nothing at all needs one.
int findConnectionSocket(int localPort, int peerPort) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    auto [ptr, parseError] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (parseError != std::errc() || ptr != name.data() + name.size()) continue;
    sockaddr_in local {};
    sockaddr_in peer {};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (local.sin_family != AF_INET || ntohs(local.sin_port) != localPort) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (ntohs(peer.sin_port) == peerPort) return fd;
  }
  return -1;
}

// The library's listen backlog is fixed when it is built, and small: a burst
// of connections beyond it waits a second for the client's SYN to be resent.
class Listener : public httplib::Server {
public:
  void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

// Worker threads of the stand-in's connection pool.
constexpr std::size_t kWorkers = 32;

struct KeyedFault {
  StandInFault fault;
  std::size_t timesLeft { 0 };
};

}  // namespace

std::optional<std::string> StandInRequest::param(std::string_view name) const {
  return lookup(params, name);
}

std::optional<std::string> StandInRequest::cookie(std::string_view name) const {
  return lookup(cookies, name);
}

std::optional<std::string> StandInRequest::header(std::string_view name) const {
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

struct StandInServer::Impl {
  explicit Impl(Options o) : options(std::move(o)) {}

  void handle(const httplib::Request& req, httplib::Response& res);
  StandInRequest record(const httplib::Request& req);
  std::optional<StandInFault> takeFault(const StandInRequest& request);
  StandInAnswer answerFor(const StandInRequest& request);
  std::optional<StandInAnswer> fromFixture(const StandInRequest& request);
  bool matches(std::string_view key, const StandInRequest& request) const;
  void writeRaw(const httplib::Request& req, std::string_view bytes);
  // Waits for the delay; returns early when the server stops.
  void pause(std::chrono::milliseconds delay);

  Options options;
  Listener server;
  std::thread thread;
  int port { -1 };
  std::atomic<bool> stopping { false };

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
  std::size_t nextFaultCount { 0 };
  StandInFault nextFault;
};

bool StandInServer::Impl::matches(std::string_view key, const StandInRequest& request) const {
  return key == request.path || key == collapseSlashes(request.path) ||
         (!request.action.empty() && key == request.action);
}

StandInRequest StandInServer::Impl::record(const httplib::Request& req) {
  StandInRequest request;
  request.method = req.method;
  request.target = req.target;
  request.path = req.path;
  if (request.path.starts_with(options.gamePrefix))
    request.action = request.path.substr(options.gamePrefix.size());
  if (auto query = req.target.find('?'); query != std::string::npos)
    appendFormPairs(std::string_view(req.target).substr(query + 1), request.params);
  for (const auto& [name, value] : req.headers) {
    auto [it, inserted] = request.headers.try_emplace(engine::upperHeaderName(name), value);
    if (!inserted) it->second += "," + value;
  }
  const std::string contentType = req.get_header_value("Content-Type");
  if (req.method == "POST" && contentType.starts_with("application/x-www-form-urlencoded"))
    appendFormPairs(req.body, request.params);
  request.seq = parseNumber(request.param("seq"));
  request.cookies = parseCookieHeader(req.get_header_value("Cookie"));
  request.body = req.body;

  {
    std::lock_guard lock(mutex);
    records.push_back(request);
  }
  arrived.notify_all();
  return request;
}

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
    for (const auto& [key, answer] : answers)
      if (matches(key, request)) fixed = answer;
    for (const auto& [key, rule] : fallbackRules)
      if (matches(key, request)) fallbacks.push_back(rule);
  }
  // Rules run unlocked: they may well look at the records themselves.
  for (const auto& rule : candidates)
    if (auto answer = rule(request)) return *answer;
  if (fixed) return *fixed;
  for (const auto& rule : fallbacks)
    if (auto answer = rule(request)) return *answer;
  if (auto answer = fromFixture(request)) return *answer;
  return StandInAnswer::text("not found", 404);
}

std::optional<StandInAnswer> StandInServer::Impl::fromFixture(const StandInRequest& request) {
  const std::string path = collapseSlashes(request.path);
  if (path.find("..") != std::string::npos) return std::nullopt;
  std::vector<std::pair<std::string, fs::path>> roots;
  {
    std::lock_guard lock(mutex);
    roots = mounts;
  }
  std::sort(roots.begin(), roots.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  roots.emplace_back("/", options.fixtureRoot);

  for (const auto& [prefix, folder] : roots) {
    if (!path.starts_with(prefix)) continue;
    const std::string relative = path.substr(prefix.size());
    if (relative.empty()) continue;
    const fs::path base = folder / fs::path(relative).relative_path();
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

void StandInServer::Impl::writeRaw(const httplib::Request& req, std::string_view bytes) {
  const int fd = findConnectionSocket(req.local_port, req.remote_port);
  if (fd < 0) return;
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) break;
    bytes.remove_prefix(std::size_t(sent));
  }
  // cpp-httplib still owns the socket and closes it; its own write of the
  // answer now fails, so nothing more reaches the client.
  ::shutdown(fd, SHUT_RDWR);
}

void StandInServer::Impl::pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex);
  stopped.wait_for(lock, delay, [&] { return stopping.load(); });
}

void StandInServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
  const StandInRequest request = record(req);
  const std::optional<StandInFault> fault = takeFault(request);
  using Kind = StandInFault::Kind;

  if (fault && fault->kind == Kind::Drop) {
    writeRaw(req, {});
    return;
  }
  if (fault && fault->kind == Kind::Slow) pause(fault->delay);

  const auto query = req.target.find('?');
  std::optional<std::string> refused =
      unescapedList(query == std::string::npos ? std::string_view()
                                               : std::string_view(req.target).substr(query + 1));
  if (!refused && req.method == "POST") refused = unescapedList(req.body);
  StandInAnswer answer = refused ? StandInAnswer::text(*refused, 400) : answerFor(request);
  if (fault && fault->kind == Kind::BareAnswer) {
    std::string raw = "HTTP/1.1 " + std::to_string(fault->status);
    if (auto reason = reasonPhrase(fault->status); !reason.empty())
      raw += " " + std::string(reason);
    raw += "\r\n\r\n";
    if (req.method != "HEAD") raw += answer.body;
    writeRaw(req, raw);
    return;
  }
  if (fault && fault->kind == Kind::HttpError) {
    answer = StandInAnswer::text({}, fault->status);
  } else if (fault && fault->kind == Kind::MalformedXml) {
    answer = StandInAnswer::xml(std::string(kMalformedXml));
  }

  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) res.set_header(name, value);
  {
    std::lock_guard lock(mutex);
    // A fault to come goes out on a fresh connection: on a reused one the
    // client would take a drop for a stale connection and send again.
    const bool faultPending =
        nextFaultCount > 0 || std::any_of(faults.begin(), faults.end(),
                                          [](const auto& f) { return f.second.timesLeft > 0; });
    if (faultPending) res.set_header("Connection", "close");
    for (const auto& [key, values] : cookies)
      if (matches(key, request))
        for (const auto& value : values) res.set_header("Set-Cookie", value);
  }

  if (fault && fault->kind == Kind::Truncated) {
    auto body = std::make_shared<std::string>(std::move(answer.body));
    res.set_content_provider(body->size() + kTruncatedMissingBytes, answer.contentType,
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset >= body->size()) return false;
                               return sink.write(body->data() + offset, body->size() - offset);
                             });
    return;
  }
  if (fault && fault->kind == Kind::Stall) {
    auto body = std::make_shared<std::string>(std::move(answer.body));
    const std::size_t half = body->size() / 2;
    const auto delay = fault->delay;
    res.set_content_provider(
        body->size(), answer.contentType,
        [this, body, half, delay](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset < half) return sink.write(body->data() + offset, half - offset);
          pause(delay);
          return false;
        });
    return;
  }
  if (fault && fault->kind == Kind::Trickle) {
    auto body = std::make_shared<std::string>(std::move(answer.body));
    const auto delay = fault->delay;
    res.set_content_provider(
        body->size(), answer.contentType,
        [this, body, delay](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset > 0) pause(delay);
          if (stopping.load()) return false;
          return sink.write(body->data() + offset, 1);
        });
    return;
  }
  res.set_content(answer.body, answer.contentType);
}

fs::path StandInServer::defaultFixtureRoot() {
  return fs::path(CLIENT_TESTING_DIR) / "fixtures" / "server";
}

StandInServer::StandInServer() : StandInServer(Options {}) {}

StandInServer::StandInServer(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {
  auto handler = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) {
    impl->handle(req, res);
  };
  m_impl->server.Get(".*", handler);
  m_impl->server.Post(".*", handler);
  // Connections stay open for the next request, as a real server keeps
  // them, so the client's reuse of its connections is what tests see. An
  // idle one holds its worker until the client sends again or a second
  // passes; the pool is wide enough that a burst of new connections (the
  // bundle downloads beside the request queue) never waits for those.
  m_impl->server.set_keep_alive_max_count(1000);
  // The library writes an answer's headers and its body in two sends; under
  // Nagle's rule the body waits for the client's acknowledgement of the
  // headers, which the client delays by some 40 ms. Accepted connections
  // take the option from the listening socket.
  m_impl->server.set_tcp_nodelay(true);
  m_impl->server.set_keep_alive_timeout(1);
  m_impl->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
}

StandInServer::~StandInServer() {
  stop();
}

bool StandInServer::start() {
  if (running()) return true;
  // A client that gives up mid-answer must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  m_impl->stopping = false;
  m_impl->port = m_impl->server.bind_to_any_port("127.0.0.1");
  if (m_impl->port <= 0) return false;
  m_impl->server.widenBacklog();
  m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
  // The port already accepts connections; waiting until the accept loop runs
  // makes a stop() right after start() safe.
  for (int i = 0; i < 5000 && !m_impl->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return m_impl->server.is_running();
}

void StandInServer::stop() {
  if (!m_impl->thread.joinable()) return;
  {
    std::lock_guard lock(m_impl->mutex);
    m_impl->stopping = true;
  }
  m_impl->stopped.notify_all();
  m_impl->server.stop();
  m_impl->thread.join();
}

bool StandInServer::running() const {
  return m_impl->thread.joinable() && m_impl->server.is_running();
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

void StandInServer::setAnswer(std::string key, StandInAnswer answer) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->answers.insert_or_assign(std::move(key), std::move(answer));
}

void StandInServer::clearAnswer(std::string_view key) {
  std::lock_guard lock(m_impl->mutex);
  std::erase_if(m_impl->answers, [&](const auto& entry) { return entry.first == key; });
}

void StandInServer::mount(std::string urlPrefix, fs::path folder) {
  if (!urlPrefix.ends_with('/')) urlPrefix += '/';
  std::lock_guard lock(m_impl->mutex);
  m_impl->mounts.emplace_back(std::move(urlPrefix), std::move(folder));
}

void StandInServer::setCookies(std::string key, std::vector<std::string> setCookieValues) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->cookies.insert_or_assign(std::move(key), std::move(setCookieValues));
}

void StandInServer::injectFault(std::string key, StandInFault fault, std::size_t times) {
  std::lock_guard lock(m_impl->mutex);
  m_impl->faults.emplace_back(std::move(key), KeyedFault { fault, times });
}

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

bool StandInServer::waitForRequests(std::size_t count, std::chrono::milliseconds atMost) const {
  std::unique_lock lock(m_impl->mutex);
  return m_impl->arrived.wait_for(lock, atMost, [&] { return m_impl->records.size() >= count; });
}

void StandInServer::clearRequests() {
  std::lock_guard lock(m_impl->mutex);
  m_impl->records.clear();
}

}  // namespace testkit
