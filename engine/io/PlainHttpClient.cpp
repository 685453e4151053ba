/*
 * Runs HTTP/1.1 exchanges over non-blocking sockets, one Job per request, each a small state
 * machine moved on by poll(). start() builds the request text, takes a kept connection or opens a
 * new one, and writes what the socket accepts at once. From then on poll() finishes the connect
 * and the write, reads the answer through takeBytes() into head and body, and either follows a
 * redirect by starting the same Job over or fills its result. Failures and answers both only set
 * the Done stage; the request is completed afterwards, by poll() or the destructor. The jobs share
 * one read buffer and the list of idle sockets, and no lock guards either.
 */
#include "engine/io/PlainHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/io/HttpHeaderCollector.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A longer header line or head is not an answer of a game server.
constexpr std::size_t kMaxHeadBytes = 100 * 1024;
// Room made for a body before its bytes come, at most.
constexpr std::size_t kMaxReserve = std::size_t(16) << 20;
// A chunk's size line beyond this is malformed.
constexpr std::size_t kMaxChunkLine = 1024;
// Kept connections idle longer are not trusted to be open.
constexpr auto kMaxIdle = std::chrono::seconds(118);

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view withoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether a comma-separated header value holds `token`.
bool hasToken(const std::map<std::string, std::string>& headers, const char* name,
              std::string_view token) {
  // The map is searched by exact key, so callers pass the upper-case form, such as "CONNECTION";
  // only the token comparison ignores case. "Upgrade, Keep-Alive" is split at the comma, trimmed,
  // and matches "keep-alive" on the second part.
  auto it = headers.find(name);
  if (it == headers.end()) return false;
  std::string_view rest = it->second;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    if (equalsIgnoreCase(trimBlanks(rest.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

// The Content-Length, repeated values agreeing; none when it does not parse.
std::optional<std::size_t> contentLength(const std::string& value) {
  std::optional<std::size_t> length;
  std::string_view rest = value;
  while (true) {
    const auto comma = rest.find(',');
    // When there is no comma, substr() with npos takes all that is left, so a single value goes
    // through the same path as a list.
    const std::string_view part = trimBlanks(rest.substr(0, comma));
    std::size_t n = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // The whole part has to be digits: "12x", an empty part as in "42,", and a number too large
    // for size_t all give none.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    // "42, 42" yields 42, while "42, 43" yields none, since the end of the body could not be told.
    if (length && *length != n) return std::nullopt;
    length = n;
    if (comma == std::string_view::npos) return length;
    rest.remove_prefix(comma + 1);
  }
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

const char* methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Head:
      return "HEAD";
    case HttpMethod::Post:
      return "POST";
  }
  return "GET";
}

long millisSince(Clock::time_point from, Clock::time_point now) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(now - from).count());
}

bool wouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

std::optional<PlainHttpAddress> PlainHttpAddress::parse(std::string_view url) {
  if (!startsWithIgnoreCase(url, "http://")) return std::nullopt;
  // Where char is signed, bytes above 127 are negative and fall under the first test; where it is
  // unsigned, the second one catches them. Refusing blanks and control characters also keeps line
  // breaks out of the request line built from the target.
  if (std::any_of(url.begin(), url.end(), [](char c) { return c <= ' ' || c >= 127; }))
    return std::nullopt;
  std::string_view rest = url.substr(7);
  const auto authorityEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view remainder =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  PlainHttpAddress address;
  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = std::string(authority.substr(1, close - 1));
    address.ipv6 = true;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) portText = after.substr(1);
    if (!after.empty() && portText.empty()) return std::nullopt;
  } else {
    // An IPv6 address without brackets is cut at its first colon, and what remains does not pass
    // the IPv4 check below.
    const auto colon = authority.find(':');
    address.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return std::nullopt;
    }
  }
  unsigned char bytes[sizeof(in6_addr)];
  // Host names and an empty host end here. connect() relies on this check and converts the same
  // text again without looking at the result.
  if (inet_pton(address.ipv6 ? AF_INET6 : AF_INET, address.host.c_str(), bytes) != 1)
    return std::nullopt;
  if (!portText.empty()) {
    auto [end, ec] =
        std::from_chars(portText.data(), portText.data() + portText.size(), address.port);
    // from_chars() stops at the first character that is not part of a number, so the end has to be
    // compared too: "80:90" would otherwise pass as 80.
    if (ec != std::errc() || end != portText.data() + portText.size() || address.port < 1 ||
        address.port > 65535)
      return std::nullopt;
  }
  address.hostPort = address.ipv6 ? "[" + address.host + "]" : address.host;
  if (address.port != 80) address.hostPort += ":" + std::to_string(address.port);

  remainder = remainder.substr(0, remainder.find('#'));
  // The request line needs a path, so "" becomes "/" and "?a=1" becomes "/?a=1". redirect() also
  // counts on the leading slash when it resolves a relative location.
  address.target = remainder.empty() || remainder.front() != '/' ? "/" : "";
  address.target += remainder;
  return address;
}

// The whole state of one request across all its connections and redirects. resetAnswer() clears
// only what belongs to a single answer; the redirect count, the credentials flag and the time
// stamps outlive it.
struct PlainHttpClient::Job {
  enum class Stage { Connecting, Sending, Head, Body, Answered, Done };
  enum class Framing { None, Length, Chunked, ToClose };
  enum class ChunkStage { Size, Data, DataEnd, Trailer };

  std::shared_ptr<HttpRequest> request;
  PlainHttpAddress address;
  HttpMethod method { HttpMethod::Get };
  bool withBody { false };
  // Off once a redirect left the first host: its cookies are not sent on.
  bool keepsCredentials { true };
  int redirects { 0 };

  int fd { -1 };
  // Host and port of the current connection, under which keepIdle() files the socket and
  // takeIdle() finds it. An IP address holds no blank, so the separator is unambiguous.
  std::string key;
  bool reused { false };
  bool resent { false };
  Stage stage { Stage::Connecting };
  // Stays whole until the next begin(), because lost() may have to send it again from the first
  // byte.
  std::string out;
  std::size_t sent { 0 };

  // This answer: bytes from the connection, the head read so far, the body.
  std::size_t received { 0 };
  std::size_t headBytes { 0 };
  // A line cut off by the end of a read, used for the head and then for chunk size and trailer
  // lines. It has to be empty whenever a line is finished, or the next one would be glued to it.
  std::string partialLine;
  // Set between a status line and the blank line that closes its headers; while it is off, the
  // next line must be a status line.
  bool inBlock { false };
  HttpHeaderCollector collector;
  Framing framing { Framing::None };
  bool keepAlive { false };
  // Bytes came after the end of the answer. The connection is then closed instead of kept, as the
  // next request on it would read them as its own answer.
  bool surplus { false };
  // The body of a redirect being followed is not kept.
  bool discardBody { false };
  std::string body;
  // Counts discarded bytes as well, so the end of a body is found even when body stays empty.
  std::size_t bodyBytes { 0 };
  // Meaningful only with Framing::Length.
  std::size_t expected { 0 };
  ChunkStage chunkStage { ChunkStage::Size };
  std::size_t chunkLeft { 0 };

  // Starts the total time limit and is not set again, so that limit spans redirects and a resend.
  // It must be declared before the two members below, which are initialised from it.
  Clock::time_point started { Clock::now() };
  Clock::time_point connectStarted { started };
  // Renewed by each send or receive that moves bytes, but not by a finished connect, so the stall
  // limit also runs while connecting.
  Clock::time_point lastActivity { started };
  HttpResult result;
  // Handed to libcurl: leaves without completing here.
  bool handedOff { false };

  void resetAnswer() {
    received = 0;
    headBytes = 0;
    partialLine.clear();
    inBlock = false;
    collector.clear();
    framing = Framing::None;
    keepAlive = false;
    surplus = false;
    discardBody = false;
    body.clear();
    bodyBytes = 0;
    expected = 0;
    chunkStage = ChunkStage::Size;
    chunkLeft = 0;
  }
};

PlainHttpClient::PlainHttpClient(const CurlTransportOptions& options)
    : m_options(options), m_readBuffer(64 * 1024) {}

// A job can be Done already when start() failed at once and no poll() followed; it hands over its
// own error. The others get the general one, so each request is completed.
PlainHttpClient::~PlainHttpClient() {
  for (auto& job : m_jobs) {
    closeSocket(*job);
    if (job->stage == Job::Stage::Done) {
      job->request->complete(std::move(job->result));
    } else {
      job->request->complete(HttpResult { .error = "the transport was closed" });
    }
  }
  for (const Idle& idle : m_idle) ::close(idle.fd);
}

void PlainHttpClient::start(std::shared_ptr<HttpRequest> request, PlainHttpAddress address) {
  auto job = std::make_unique<Job>();
  // The method is read before the pointer is moved away two lines down.
  job->method = request->requestSpec().method;
  job->withBody = job->method == HttpMethod::Post;
  job->request = std::move(request);
  job->address = std::move(address);
  // May leave the job in the Done stage, for instance when no socket could be opened. It is queued
  // all the same, and the next poll() completes it.
  begin(*job);
  m_jobs.push_back(std::move(job));
}

// Starts one hop: start() calls it for the first address, redirect() for each following one. It
// rebuilds the request text for the job's present method and address, clears the previous answer,
// and finds a connection.
void PlainHttpClient::begin(Job& job) {
  const HttpRequestSpec& spec = job.request->requestSpec();
  std::string& out = job.out;
  out.clear();
  out.reserve(256 + (job.withBody ? spec.body.size() : 0));
  out.append(methodName(job.method)).append(" ").append(job.address.target).append(" HTTP/1.1\r\n");
  if (!hasRequestHeader(spec.headers, "Host"))
    out.append("Host: ").append(job.address.hostPort).append("\r\n");
  if (!hasRequestHeader(spec.headers, "Accept")) out.append("Accept: */*\r\n");
  for (const auto& [name, value] : spec.headers) {
    // The length is written below from the real body size; a second value from the caller could
    // contradict it, and a GET made from a POST has no body at all.
    if (equalsIgnoreCase(name, "Content-Length")) continue;
    if (!job.keepsCredentials &&
        (equalsIgnoreCase(name, "Cookie") || equalsIgnoreCase(name, "Authorization")))
      continue;
    out.append(name).append(value.empty() ? ":" : ": ").append(value).append("\r\n");
  }
  if (job.withBody) {
    if (!hasRequestHeader(spec.headers, "Content-Type"))
      out.append("Content-Type: ").append(spec.contentType).append("\r\n");
    out.append("Content-Length: ").append(std::to_string(spec.body.size())).append("\r\n\r\n");
    out.append(spec.body);
  } else {
    out.append("\r\n");
  }

  job.key = job.address.host + " " + std::to_string(job.address.port);
  job.sent = 0;
  // Each hop gets its own single resend.
  job.resent = false;
  job.resetAnswer();
  job.fd = takeIdle(job.key);
  if (job.fd < 0) {
    connect(job);
  } else {
    job.reused = true;
    job.stage = Job::Stage::Sending;
  }
  // A kept or instantly connected socket is written to right away, without waiting for the next
  // poll(). Whatever does not fit stays for advance().
  if (job.stage == Job::Stage::Sending) writeRequest(job);
}

void PlainHttpClient::connect(Job& job) {
  // Clearing this bounds the recovery in lost(): a failure on a fresh connection is final.
  job.reused = false;
  job.connectStarted = Clock::now();
  const int family = job.address.ipv6 ? AF_INET6 : AF_INET;
  job.fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (job.fd < 0) {
    fail(job, std::string("Could not open a socket: ") + std::strerror(errno), false);
    return;
  }
  // The request goes out in one write, but a write held back for the
  // peer's delayed acknowledgement would cost tens of milliseconds.
  const int on = 1;
  ::setsockopt(job.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

  sockaddr_storage target {};
  socklen_t size = 0;
  if (job.address.ipv6) {
    auto& v6 = reinterpret_cast<sockaddr_in6&>(target);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(std::uint16_t(job.address.port));
    // Cannot fail here, as parse() accepted this text for the same address family.
    inet_pton(AF_INET6, job.address.host.c_str(), &v6.sin6_addr);
    size = sizeof v6;
  } else {
    auto& v4 = reinterpret_cast<sockaddr_in&>(target);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(std::uint16_t(job.address.port));
    inet_pton(AF_INET, job.address.host.c_str(), &v4.sin_addr);
    size = sizeof v4;
  }
  if (::connect(job.fd, reinterpret_cast<sockaddr*>(&target), size) == 0) {
    job.stage = Job::Stage::Sending;
  } else if (errno == EINPROGRESS) {
    job.stage = Job::Stage::Connecting;
  } else {
    fail(job,
         "Failed to connect to " + job.address.host + " port " + std::to_string(job.address.port) +
             " after " + std::to_string(millisSince(job.connectStarted, Clock::now())) +
             " ms: Couldn't connect to server",
         false);
  }
}

// Takes the job through as many stages as it can without blocking. The stages are tested in order
// with separate ifs, so one call can finish the connect, send the request and read an answer that
// is already there.
void PlainHttpClient::advance(Job& job) {
  if (job.stage == Job::Stage::Connecting) {
    pollfd ready { job.fd, POLLOUT, 0 };
    // With a timeout of 0 this only asks; no event means that the handshake is still running.
    if (::poll(&ready, 1, 0) <= 0) return;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(job.fd, SOL_SOCKET, SO_ERROR, &error, &size);
    // The socket becomes ready on failure as well as on success, and only SO_ERROR tells the two
    // apart.
    if (error != 0) {
      fail(job,
           "Failed to connect to " + job.address.host + " port " +
               std::to_string(job.address.port) + " after " +
               std::to_string(millisSince(job.connectStarted, Clock::now())) +
               " ms: Couldn't connect to server",
           false);
      return;
    }
    job.stage = Job::Stage::Sending;
  }
  if (job.stage == Job::Stage::Sending && !writeRequest(job)) return;
  if (job.stage == Job::Stage::Head || job.stage == Job::Stage::Body) readAnswer(job);
}

// Sends from where the last call stopped. True means the request is out and the job waits for the
// head; false means the socket is full, or lost() has taken over and may already have put the job
// on a new connection.
bool PlainHttpClient::writeRequest(Job& job) {
  while (job.sent < job.out.size()) {
    const ssize_t n = ::send(job.fd, job.out.data() + job.sent, job.out.size() - job.sent,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      job.sent += std::size_t(n);
      job.lastActivity = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && wouldBlock(errno)) return false;
    lost(job, std::string("Send failure: ") + std::strerror(errno));
    return false;
  }
  job.stage = Job::Stage::Head;
  return true;
}

// Reads until the socket is empty or the answer ends. After false the stage has to be looked at
// again: the job may be Done, Answered by the end of the stream, or back at sending after a
// resend.
bool PlainHttpClient::readAnswer(Job& job) {
  while (job.stage == Job::Stage::Head || job.stage == Job::Stage::Body) {
    const ssize_t n = ::recv(job.fd, m_readBuffer.data(), m_readBuffer.size(), MSG_DONTWAIT);
    if (n > 0) {
      job.lastActivity = Clock::now();
      job.received += std::size_t(n);
      // The view points into the shared buffer and is good only until the next recv(), so body
      // bytes and unfinished lines are copied out of it.
      if (!takeBytes(job, std::string_view(m_readBuffer.data(), std::size_t(n)))) return false;
      // A short read emptied the socket: the next bytes are waited for.
      if (std::size_t(n) < m_readBuffer.size()) return true;
      continue;
    }
    if (n == 0) {
      endOfStream(job);
      return false;
    }
    if (errno == EINTR) continue;
    if (wouldBlock(errno)) return true;
    lost(job, std::string("Recv failure: ") + std::strerror(errno));
    return false;
  }
  return true;
}

// One read may hold the end of the head, the whole body and more. takeHead() removes what it used
// from bytes, so the rest falls through to the body, or counts as surplus when there is no body to
// read.
bool PlainHttpClient::takeBytes(Job& job, std::string_view bytes) {
  if (job.stage == Job::Stage::Head && !takeHead(job, bytes)) return false;
  if (job.stage == Job::Stage::Body && !bytes.empty()) return takeBody(job, bytes);
  if (job.stage == Job::Stage::Answered && !bytes.empty()) job.surplus = true;
  return job.stage != Job::Stage::Done;
}

// Feeds the collector line by line; once the head is complete, it settles keep-alive and how the
// body is framed. Returning true with the stage still Head means that more bytes are needed.
bool PlainHttpClient::takeHead(Job& job, std::string_view& bytes) {
  while (!bytes.empty()) {
    const auto newline = bytes.find('\n');
    const std::size_t taken = newline == std::string_view::npos ? bytes.size() : newline + 1;
    // Added up over all header blocks of the answer, line ends included, and checked before
    // anything is stored, so partialLine cannot outgrow the limit either.
    job.headBytes += taken;
    if (job.headBytes > kMaxHeadBytes) {
      fail(job, "Too large response headers", false);
      return false;
    }
    if (newline == std::string_view::npos) {
      job.partialLine.append(bytes);
      bytes = {};
      return true;
    }
    std::string_view line = bytes.substr(0, newline);
    if (!job.partialLine.empty()) {
      job.partialLine.append(line);
      // From here line may point into partialLine, which is why that string is cleared only after
      // addLine() has used it.
      line = job.partialLine;
    }
    line = withoutCr(line);
    if (!job.inBlock && !line.starts_with("HTTP/1.")) {
      fail(job, "Unsupported response: not an HTTP/1.x status line", false);
      return false;
    }
    job.inBlock = !line.empty();
    job.collector.addLine(line);
    job.partialLine.clear();
    bytes.remove_prefix(taken);
    // A blank line ends a block, but the collector decides whether it was the last one. If not,
    // the loop goes on and expects another status line.
    if (!job.inBlock && job.collector.complete()) break;
  }
  if (!job.collector.complete()) return true;

  const auto& headers = job.collector.headers();
  const int status = job.collector.statusCode();
  const bool http10 = headers.at("STATUS").starts_with("HTTP/1.0");
  // HTTP/1.0 closes unless the server offers to stay; HTTP/1.1 stays open unless it announces the
  // close.
  job.keepAlive = http10 ? hasToken(headers, "CONNECTION", "keep-alive")
                         : !hasToken(headers, "CONNECTION", "close");
  // Has to agree with the conditions in redirect(): a body dropped here for a redirect that is
  // then not followed would be missing from the result.
  job.discardBody = m_options.followRedirects && isRedirect(status) &&
                    headers.contains("LOCATION") && job.redirects < m_options.maxRedirects;
  // These answers have no body even when they carry a Content-Length, so waiting for one would
  // stall. Below, chunked is tested before the length because it overrides it.
  if (job.method == HttpMethod::Head || status == 204 || status == 304) {
    job.framing = Job::Framing::None;
  } else if (hasToken(headers, "TRANSFER-ENCODING", "chunked")) {
    job.framing = Job::Framing::Chunked;
  } else if (auto it = headers.find("CONTENT-LENGTH"); it != headers.end()) {
    const auto length = contentLength(it->second);
    if (!length) {
      fail(job, "Invalid Content-Length: " + it->second, false);
      return false;
    }
    job.framing = Job::Framing::Length;
    job.expected = *length;
  } else {
    job.framing = Job::Framing::ToClose;
    // The end of the connection marks the end of the body, so nothing is left to reuse.
    job.keepAlive = false;
  }
  // A declared size over the limit fails before any of the body is stored. A limit of 0 means
  // none, and a discarded redirect body is not measured.
  if (job.framing == Job::Framing::Length && m_options.maxAnswerBytes > 0 &&
      job.expected > m_options.maxAnswerBytes && !job.discardBody) {
    fail(job, "the answer is larger than " + std::to_string(m_options.maxAnswerBytes) + " bytes",
         true);
    job.result.body.clear();
    return false;
  }
  // With an expected length of 0 no body byte would ever arrive to finish the job; it would also
  // be the divisor of the progress in takeBody().
  if (job.framing == Job::Framing::None ||
      (job.framing == Job::Framing::Length && job.expected == 0)) {
    job.stage = Job::Stage::Answered;
    return true;
  }
  // A length is only a promise: room for more than this grows as bytes come.
  if (job.framing == Job::Framing::Length && !job.discardBody)
    job.body.reserve(std::min(job.expected, kMaxReserve));
  job.stage = Job::Stage::Body;
  return true;
}

bool PlainHttpClient::takeBody(Job& job, std::string_view bytes) {
  if (job.framing == Job::Framing::Chunked) return takeChunked(job, bytes);
  if (job.framing == Job::Framing::Length) {
    // At least 1 here, because the stage leaves Body as soon as the length is reached. With 100
    // expected, 90 read and 15 arriving, 10 are taken and the other 5 mark the connection as
    // surplus.
    const std::size_t wanted = job.expected - job.bodyBytes;
    if (bytes.size() > wanted) {
      job.surplus = true;
      bytes = bytes.substr(0, wanted);
    }
  } else if (m_options.maxAnswerBytes > 0 && !job.discardBody &&
             job.bodyBytes + bytes.size() > m_options.maxAnswerBytes) {
    // Without a length the size is known only while it arrives.
    fail(job, "the answer is larger than " + std::to_string(m_options.maxAnswerBytes) + " bytes",
         true);
    // fail() with kept headers also moves the partial body into the result; an answer over the
    // limit reports its headers only.
    job.result.body.clear();
    return false;
  }
  job.bodyBytes += bytes.size();
  if (!job.discardBody) job.body.append(bytes);
  if (job.framing == Job::Framing::Length) {
    job.request->setProgress(float(double(job.bodyBytes) / double(job.expected)));
    if (job.bodyBytes == job.expected) job.stage = Job::Stage::Answered;
  }
  return true;
}

// Decodes chunks with a state that survives between calls, so a read may end anywhere, even inside
// a size line. "5\r\nhello\r\n0\r\n\r\n" goes through Size, Data, DataEnd, Size and Trailer, and
// leaves "hello".
bool PlainHttpClient::takeChunked(Job& job, std::string_view bytes) {
  using ChunkStage = Job::ChunkStage;
  while (!bytes.empty() && job.stage == Job::Stage::Body) {
    if (job.chunkStage == ChunkStage::Data) {
      // Bounded by what has arrived, so a huge announced chunk size reserves nothing.
      const std::size_t part = std::min(job.chunkLeft, bytes.size());
      if (m_options.maxAnswerBytes > 0 && !job.discardBody &&
          job.bodyBytes + part > m_options.maxAnswerBytes) {
        fail(job,
             "the answer is larger than " + std::to_string(m_options.maxAnswerBytes) + " bytes",
             true);
        job.result.body.clear();
        return false;
      }
      if (!job.discardBody) job.body.append(bytes.substr(0, part));
      job.bodyBytes += part;
      job.chunkLeft -= part;
      bytes.remove_prefix(part);
      if (job.chunkLeft == 0) job.chunkStage = ChunkStage::DataEnd;
      continue;
    }
    // The size line, the line end after a chunk's data, the trailer lines.
    const auto newline = bytes.find('\n');
    job.partialLine.append(bytes.substr(0, newline));
    // The limit holds for trailer lines too, and it is tested before the line end is known, so an
    // endless line is stopped early.
    if (job.partialLine.size() > kMaxChunkLine) {
      fail(job, "Illegal or missing hexadecimal sequence in chunked-encoding", true);
      return false;
    }
    if (newline == std::string_view::npos) return true;
    bytes.remove_prefix(newline + 1);
    const std::string_view line = withoutCr(job.partialLine);
    if (job.chunkStage == ChunkStage::Size) {
      // An extension after ";" is ignored: "1a;x=y" is read as hexadecimal 1a, a chunk of 26
      // bytes.
      const std::string_view digits = trimBlanks(line.substr(0, line.find(';')));
      std::size_t size = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        fail(job, "Illegal or missing hexadecimal sequence in chunked-encoding", true);
        return false;
      }
      job.chunkLeft = size;
      // The chunk of size 0 is the last one and has no data. Trailer lines follow and are dropped
      // until a blank line ends the answer.
      job.chunkStage = size == 0 ? ChunkStage::Trailer : ChunkStage::Data;
    } else if (job.chunkStage == ChunkStage::DataEnd) {
      if (!line.empty()) {
        fail(job, "Malformed encoding found in chunked-encoding", true);
        return false;
      }
      job.chunkStage = ChunkStage::Size;
    } else if (line.empty()) {
      job.stage = Job::Stage::Answered;
    }
    job.partialLine.clear();
  }
  if (job.stage == Job::Stage::Answered && !bytes.empty()) job.surplus = true;
  return true;
}

// What a close by the server means depends on how far the answer got: before the head is complete
// it is a lost connection, which may be retried; in the body it is the regular end only when no
// length or chunks framed it.
void PlainHttpClient::endOfStream(Job& job) {
  if (job.stage == Job::Stage::Head) {
    lost(job, job.received == 0 ? "Empty reply from server"
                                : "the connection closed inside the answer's headers");
    return;
  }
  switch (job.framing) {
    case Job::Framing::ToClose:
      job.stage = Job::Stage::Answered;
      return;
    case Job::Framing::Length:
      fail(job,
           "transfer closed with " + std::to_string(job.expected - job.bodyBytes) +
               " bytes remaining to read",
           true);
      return;
    default:
      fail(job, "transfer closed with outstanding read data remaining", true);
      return;
  }
}

void PlainHttpClient::lost(Job& job, const std::string& error) {
  // A kept connection the server closed as the request went out: nothing
  // of the request was answered, so it goes once more on a new one.
  if (job.reused && !job.resent && job.received == 0) {
    // Closed first, because connect() overwrites fd and the old descriptor would leak.
    closeSocket(job);
    job.resent = true;
    job.sent = 0;
    job.resetAnswer();
    connect(job);
    if (job.stage == Job::Stage::Sending) writeRequest(job);
    return;
  }
  // Headers are reported only from the Body stage on, when the collector holds a complete head.
  fail(job, error, job.stage == Job::Stage::Body);
}

// Ends the job with an error. The socket is closed and not kept, since the rest of an answer could
// still be on its way. The request is told later by poll() or the destructor.
void PlainHttpClient::fail(Job& job, std::string error, bool keepHeaders) {
  closeSocket(job);
  job.result = HttpResult {};
  job.result.error = std::move(error);
  if (keepHeaders) {
    job.result.headersReceived = true;
    job.result.statusCode = job.collector.statusCode();
    job.result.headers = job.collector.takeHeaders();
    job.result.body = std::move(job.body);
  }
  job.stage = Job::Stage::Done;
}

void PlainHttpClient::answered(Job& job) {
  // keepIdle() takes the descriptor over, so on either path the job owns no socket afterwards.
  if (job.keepAlive && !job.surplus) {
    keepIdle(job);
  } else {
    closeSocket(job);
  }
  job.result = HttpResult {};
  job.result.headersReceived = true;
  job.result.statusCode = job.collector.statusCode();
  job.result.headers = job.collector.takeHeaders();
  job.result.body = std::move(job.body);
  job.request->setProgress(1);
  // A redirect that was not followed carries no answer of the request.
  if (job.result.statusCode >= 300) {
    const std::string& statusLine = job.result.headers["STATUS"];
    job.result.error =
        statusLine.empty() ? "HTTP error " + std::to_string(job.result.statusCode) : statusLine;
  }
  job.stage = Job::Stage::Done;
}

// Returns false when the answer is not a redirect to follow, leaving answered() to the caller.
// True means the job was dealt with: restarted on the next address, handed off, or ended because
// the redirect limit was reached.
bool PlainHttpClient::redirect(Job& job, std::vector<PlainHttpHandoff>& handoffs) {
  const int status = job.collector.statusCode();
  const auto& headers = job.collector.headers();
  auto location = headers.find("LOCATION");
  if (!m_options.followRedirects || !isRedirect(status) || location == headers.end()) return false;
  if (job.redirects >= m_options.maxRedirects) {
    // answered() comes first, because it builds a new result and sets the status line as the
    // error, which is then replaced.
    answered(job);
    job.result.error =
        "Maximum (" + std::to_string(m_options.maxRedirects) + ") redirects followed";
    return true;
  }
  // A view into the collector's headers, which begin() clears; url is therefore built as a string
  // of its own before that.
  std::string_view to = location->second;
  to = to.substr(0, to.find('#'));
  std::string url;
  if (startsWithIgnoreCase(to, "http://") || startsWithIgnoreCase(to, "https://")) {
    url = to;
  } else if (to.starts_with("//")) {
    url = "http:" + std::string(to);
  } else if (to.starts_with("/")) {
    url = "http://" + job.address.hostPort + std::string(to);
  } else {
    // A relative location replaces everything after the last slash of the path: "/a/b?x=1" with
    // "c" gives "/a/c".
    const std::string_view path =
        std::string_view(job.address.target).substr(0, job.address.target.find('?'));
    url = "http://" + job.address.hostPort + std::string(path.substr(0, path.rfind('/') + 1)) +
          std::string(to);
  }
  // Done before begin(), so a redirect to the same address can pick up the very connection it came
  // in on. It also has to precede the change of address, while key still names this server.
  if (job.keepAlive && !job.surplus) {
    keepIdle(job);
  } else {
    closeSocket(job);
  }
  ++job.redirects;
  // A POST answered by 301, 302 or 303 goes on as a GET, as browsers do.
  if (job.method == HttpMethod::Post && status <= 303) job.method = HttpMethod::Get;
  if (status == 303 && job.method != HttpMethod::Head) job.method = HttpMethod::Get;
  job.withBody = job.method == HttpMethod::Post;

  auto next = PlainHttpAddress::parse(url);
  const std::string from = job.address.host + " " + std::to_string(job.address.port);
  if (!next) {
    job.handedOff = true;
    handoffs.push_back(
        { job.request, url, job.method, job.withBody, m_options.maxRedirects - job.redirects });
    return true;
  }
  // Another port counts as another host. The flag is not set again, so a chain that returns to the
  // first address still goes without credentials.
  if (next->host + " " + std::to_string(next->port) != from) job.keepsCredentials = false;
  job.address = std::move(*next);
  begin(job);
  return true;
}

// Ends the job at the first limit that has passed; a limit of 0 is off. All three drop the headers
// and any partial body.
void PlainHttpClient::checkLimits(Job& job, Clock::time_point now) {
  if (job.stage == Job::Stage::Answered || job.stage == Job::Stage::Done) return;
  const auto& o = m_options;
  if (o.totalTimeout.count() > 0 && now - job.started >= o.totalTimeout) {
    std::string error = "Operation timed out after " +
                        std::to_string(millisSince(job.started, now)) + " milliseconds with " +
                        std::to_string(job.bodyBytes);
    if (job.framing == Job::Framing::Length) error += " out of " + std::to_string(job.expected);
    fail(job, error + " bytes received", false);
  } else if (job.stage == Job::Stage::Connecting && o.connectTimeout.count() > 0 &&
             now - job.connectStarted >= o.connectTimeout) {
    fail(job,
         "Connection timed out after " + std::to_string(millisSince(job.connectStarted, now)) +
             " milliseconds",
         false);
  } else if (o.stallTimeout.count() > 0 && now - job.lastActivity >= o.stallTimeout) {
    // A stalled answer is a lost connection, whatever had arrived before it.
    fail(job, "no byte moved for " + std::to_string(o.stallTimeout.count()) + " ms", false);
  }
}

// Each job is advanced, then its finished answer is handled, then its limits are checked, so an
// answer that arrived in time is not lost to a timeout noticed in the same pass. Removal waits
// until the loop is over, as erasing would shift the vector under it.
void PlainHttpClient::poll(std::vector<PlainHttpHandoff>& handoffs) {
  if (m_jobs.empty()) return;
  const auto now = Clock::now();
  for (auto& owned : m_jobs) {
    Job& job = *owned;
    // Skips jobs that failed inside start(); they are only completed below.
    if (job.stage != Job::Stage::Done) advance(job);
    if (job.stage == Job::Stage::Answered && !redirect(job, handoffs)) answered(job);
    if (job.stage != Job::Stage::Done && !job.handedOff) checkLimits(job, now);
  }
  std::erase_if(m_jobs, [](const std::unique_ptr<Job>& job) {
    if (job->handedOff) return true;
    if (job->stage != Job::Stage::Done) return false;
    job->request->complete(std::move(job->result));
    return true;
  });
}

void PlainHttpClient::waitSet(std::vector<pollfd>& fds, std::chrono::milliseconds& atMost) const {
  const auto now = Clock::now();
  auto until = [&](Clock::time_point from, std::chrono::milliseconds limit) {
    if (limit.count() <= 0) return;
    // Rounded up: with 0.3 ms left, rounding down would give a wait of 0, and the caller would
    // spin until the limit had really passed. A limit already behind is raised to 0 below.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(from + limit - now);
    atMost = std::max(std::chrono::milliseconds(0), std::min(atMost, left));
  };
  for (const auto& job : m_jobs) {
    // No socket event will come for such a job, so the wait must not block; the next poll()
    // completes it.
    if (job->stage == Job::Stage::Done || job->stage == Job::Stage::Answered || job->fd < 0) {
      atMost = std::chrono::milliseconds(0);
      continue;
    }
    // A pending connect reports its end as writable, the same event an unfinished send waits for.
    const bool writing = job->stage == Job::Stage::Connecting || job->stage == Job::Stage::Sending;
    fds.push_back({ job->fd, short(writing ? POLLOUT : POLLIN), 0 });
    until(job->started, m_options.totalTimeout);
    until(job->lastActivity, m_options.stallTimeout);
    if (job->stage == Job::Stage::Connecting) until(job->connectStarted, m_options.connectTimeout);
  }
}

void PlainHttpClient::closeSocket(Job& job) {
  if (job.fd >= 0) ::close(job.fd);
  job.fd = -1;
}

int PlainHttpClient::takeIdle(const std::string& key) {
  const auto now = Clock::now();
  // Searched from the back, so the connection used last, the one least likely to have been closed
  // for idleness, comes first.
  for (auto it = m_idle.rbegin(); it != m_idle.rend(); ++it) {
    if (it->key != key) continue;
    const Idle idle = *it;
    // A reverse iterator's base() is one element further on, hence the next(). The erase
    // invalidates it, so the entry was copied before and the search starts afresh below.
    m_idle.erase(std::next(it).base());
    // A server closes a kept connection when it likes; one it closed shows
    // its end (or a reset) without waiting.
    char probe = 0;
    const ssize_t n = ::recv(idle.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    // Only "nothing to read yet" marks a usable connection. A result of 0 is the server's close,
    // and a peeked byte would be data no request asked for. Each retry has one entry fewer, so the
    // recursion ends.
    if (now - idle.since < kMaxIdle && n < 0 && wouldBlock(errno)) return idle.fd;
    ::close(idle.fd);
    return takeIdle(key);
  }
  return -1;
}

void PlainHttpClient::keepIdle(Job& job) {
  if (job.fd < 0) return;
  if (m_idle.size() >= kIdleConnections) {
    ::close(m_idle.front().fd);
    m_idle.erase(m_idle.begin());
  }
  m_idle.push_back({ job.fd, job.key, Clock::now() });
  // The idle list owns the descriptor now; without this a later closeSocket() would close it while
  // it is listed.
  job.fd = -1;
}

bool hasRequestHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                      std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

}  // namespace engine
