/*
 * Runs HTTP requests on libcurl's multi interface without blocking. send() checks a request,
 * builds a Transfer around an easy handle and adds it to the multi handle; libcurl then hands
 * header lines, body bytes and byte counts to that Transfer while poll() drives it. poll() turns
 * ended transfers into results through finish(), cuts off silent ones in endStalled(), and only
 * then destroys the done ones, keeping some handles for later requests. The transfer list and the
 * multi handle are used without a lock, so calls on one transport must not overlap.
 */
#include "engine/io/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/io/HttpHeaderCollector.h"

namespace engine {

namespace {

// curl_global_init must come before other libcurl use. The flag is shared by all transports, so a
// second one does not run it again.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasHttpScheme(std::string_view url) {
  return startsWithIgnoreCase(url, "http://") || startsWithIgnoreCase(url, "https://");
}

// A CR or LF in a value would end the line early: "a\r\nB: c" would go out as two headers. A colon
// in a name would shift where the name ends. An empty value passes, as prepare() has a form for
// it.
bool isValidHeader(std::string_view name, std::string_view value) {
  if (name.empty() || name.find_first_of(":\r\n \t") != std::string_view::npos) return false;
  return value.find_first_of("\r\n") == std::string_view::npos;
}

bool hasRequestHeader(const std::vector<std::pair<std::string, std::string>>& headers,
                      std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [name](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

HttpResult failure(std::string error) {
  HttpResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

// libcurl holds raw pointers to this object (callback data, error buffer, private data), so it
// must stay at one address while its handle is in use. Holding it by unique_ptr keeps that true
// when m_transfers grows.
struct CurlTransport::Transfer {
  // The handle goes before the header list, because libcurl keeps only a pointer to that list.
  // poll() nulls `easy` when it keeps the handle, so a kept handle is not freed here.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  std::shared_ptr<HttpRequest> request;
  CURL* easy { nullptr };
  curl_slist* headers { nullptr };
  HttpHeaderCollector collector;
  std::string body;
  char errorText[CURL_ERROR_SIZE] {};
  std::size_t maxAnswerBytes { 0 };
  // Set by onBodyBytes when it refuses a chunk, so that finish() can tell this from other write
  // errors.
  bool tooLarge { false };
  // The last time a byte moved either way, and the byte counts seen then.
  std::chrono::steady_clock::time_point lastActivity { std::chrono::steady_clock::now() };
  std::int64_t movedBytes { 0 };
  // Ended by libcurl itself (not cut off as stalled), so its handle may
  // serve the next request.
  bool reusable { false };
};

namespace {
// Read when a CurlTransportOptions is built; a later change leaves options already made as they
// were.
std::atomic<std::chrono::milliseconds::rep> defaultStallMs { 60'000 };
}  // namespace

std::chrono::milliseconds CurlTransportOptions::defaultStallTimeout() {
  return std::chrono::milliseconds(defaultStallMs.load());
}

void CurlTransportOptions::setDefaultStallTimeout(std::chrono::milliseconds limit) {
  defaultStallMs = limit.count();
}

CurlTransport::CurlTransport(CurlTransportOptions options) : m_options(options) {
  initialiseCurlOnce();
  // If this gives null, send() fails each request and m_transfers stays empty, which keeps poll()
  // from using the null handle.
  m_multi = curl_multi_init();
}

// Each handle leaves the multi handle before clear() cleans it up, and the multi handle goes last.
// Idle handles need no removal, since finish() already took them out.
CurlTransport::~CurlTransport() {
  for (auto& transfer : m_transfers) {
    curl_multi_remove_handle(m_multi, transfer->easy);
    transfer->request->complete(failure("the transport was closed"));
  }
  m_transfers.clear();
  for (CURL* easy : m_idleHandles) curl_easy_cleanup(easy);
  if (m_multi) curl_multi_cleanup(m_multi);
}

// A finished request still counts until the poll() that collects it; one that send() refused was
// not added.
std::size_t CurlTransport::pending() const {
  return m_transfers.size();
}

// Hands back a request in every case. One that cannot start is already completed with its failure,
// so the caller checks outcomes in one place.
std::shared_ptr<HttpRequest> CurlTransport::send(HttpRequestSpec requestSpec) {
  auto request = std::make_shared<HttpRequest>(std::move(requestSpec));
  const HttpRequestSpec& wanted = request->requestSpec();
  if (!hasHttpScheme(wanted.url)) {
    request->complete(failure("only http and https addresses can be requested"));
    return request;
  }
  for (const auto& [name, value] : wanted.headers) {
    if (!isValidHeader(name, value)) {
      request->complete(failure("invalid request header"));
      return request;
    }
  }
  std::string error;
  auto transfer = prepare(request, error);
  if (!transfer) {
    request->complete(failure(error));
    return request;
  }
  if (!m_multi || curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
    request->complete(failure("the request could not be started"));
    return request;
  }
  m_transfers.push_back(std::move(transfer));
  // The connection is opened (or a kept one taken) and the request written
  // now rather than at the next poll.
  int running = 0;
  // Even if the transfer ends inside this call, its result waits in libcurl's queue until poll()
  // reads it.
  curl_multi_perform(m_multi, &running);
  return request;
}

std::unique_ptr<CurlTransport::Transfer> CurlTransport::prepare(
    std::shared_ptr<HttpRequest> request, std::string& error) {
  // Still valid after the move below: the pointer moves into the Transfer, the HttpRequest stays
  // where it is.
  const HttpRequestSpec& requestSpec = request->requestSpec();
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  if (!m_idleHandles.empty()) {
    transfer->easy = m_idleHandles.back();
    m_idleHandles.pop_back();
    // Drops the last request's options, among them pointers into a Transfer that no longer exists.
    curl_easy_reset(transfer->easy);
  } else {
    transfer->easy = curl_easy_init();
  }
  if (!transfer->easy) {
    error = "the request could not be created";
    return nullptr;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, requestSpec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A request goes out in pieces (headers, then a body); none may wait for
  // the peer's delayed acknowledgement of the one before.
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, m_options.followRedirects ? 1L : 0L);
  // Followed, a redirect changes a POST to a GET for 301, 302 and 303, as
  // browsers do; the request's Cookie and Authorization headers do not
  // follow it to another host or port.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeout.count()));
  transfer->maxAnswerBytes = m_options.maxAnswerBytes;
  if (m_options.maxAnswerBytes > 0)
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_options.maxAnswerBytes));
  // Progress calls are off by default, and onProgress is the only callback here that sees uploaded
  // bytes.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransport::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(m_options.totalTimeout.count()));
  if (m_options.lowSpeedBytesPerSecond > 0 && m_options.lowSpeedTime.count() > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, m_options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(m_options.lowSpeedTime.count()));
  }
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // poll() reads this pointer back to get from a finished handle to its Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransport::onHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::onBodyBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());

  switch (requestSpec.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Head:
      // Sends HEAD and keeps libcurl from waiting for the body that a Content-Length may announce.
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The size first, so a body holding NUL bytes is copied whole.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(requestSpec.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, requestSpec.body.data());
      break;
  }

  auto addHeader = [&](const std::string& name, const std::string& value) {
    // libcurl sends a header with an empty value only in its "Name;" form.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  };
  // The caller's headers go in first; the defaults below are added only where the caller gave
  // none, so they neither override nor double them.
  for (const auto& [name, value] : requestSpec.headers) addHeader(name, value);
  if (requestSpec.method == HttpMethod::Post) {
    if (!hasRequestHeader(requestSpec.headers, "Content-Type"))
      addHeader("Content-Type", requestSpec.contentType);
    // A large body would otherwise wait for a "100 Continue" first; an
    // empty "Expect:" line removes that header.
    if (!hasRequestHeader(requestSpec.headers, "Expect"))
      transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  }
  if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return transfer;
}

void CurlTransport::poll() {
  if (m_transfers.empty()) return;
  int running = 0;
  curl_multi_perform(m_multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied out before finish() runs, because removing the handle from the multi handle ends the
    // life of `message`.
    const CURLcode code = message->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    if (owner) finish(*reinterpret_cast<Transfer*>(owner), code);
  }
  // Comes after the transfers have moved on, so bytes that waited in a socket during a long pause
  // between polls count as activity before the limit is tested.
  endStalled();
  // Transfers are destroyed only here, once nothing above still walks the list or holds a pointer
  // to one. A handle that is not kept, being stalled or beyond the idle limit, is cleaned up with
  // its Transfer.
  std::erase_if(m_transfers, [this](auto& transfer) {
    if (!transfer->request->isDone()) return false;
    if (transfer->reusable && m_idleHandles.size() < kIdleHandles) {
      m_idleHandles.push_back(transfer->easy);
      transfer->easy = nullptr;
    }
    return true;
  });
}

void CurlTransport::endStalled() {
  if (m_options.stallTimeout.count() <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  for (auto& transfer : m_transfers) {
    // Requests that finish() completed in this same poll are still in the list and must not be
    // completed twice.
    if (transfer->request->isDone() || now - transfer->lastActivity < m_options.stallTimeout)
      continue;
    curl_multi_remove_handle(m_multi, transfer->easy);
    // A stalled answer is a lost connection, whatever had arrived before it.
    transfer->request->complete(
        failure("no byte moved for " + std::to_string(m_options.stallTimeout.count()) + " ms"));
  }
}

void CurlTransport::waitForActivity(std::chrono::milliseconds atMost) {
  // With nothing running this returns at once instead of sleeping, so pollUntil() then uses up its
  // polls quickly.
  if (m_transfers.empty() || !m_multi) return;
  curl_multi_poll(m_multi, nullptr, 0, int(atMost.count()), nullptr);
}

// `done` is tested after each poll and once more after the last wait. With `maxPolls` 0 it is
// tested once and nothing is polled.
bool CurlTransport::pollUntil(const std::function<bool()>& done, int maxPolls,
                              std::chrono::milliseconds perPoll) {
  for (int i = 0; i < maxPolls; ++i) {
    poll();
    if (done()) return true;
    waitForActivity(perPoll);
  }
  return done();
}

void CurlTransport::finish(Transfer& transfer, int curlCode) {
  curl_multi_remove_handle(m_multi, transfer.easy);
  transfer.reusable = true;
  const auto code = static_cast<CURLcode>(curlCode);
  const bool headersArrived = transfer.collector.complete();

  HttpResult result;
  // Tested before the general error branch: a chunk refused by onBodyBytes ends as a write error,
  // which would otherwise be reported as an answer cut short.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // Refused on its Content-Length the answer may stop inside its headers.
    result.headersReceived = headersArrived || transfer.collector.statusCode() > 0;
    result.statusCode = transfer.collector.statusCode();
    result.headers = transfer.collector.takeHeaders();
    result.error =
        "the answer is larger than " + std::to_string(transfer.maxAnswerBytes) + " bytes";
    transfer.request->complete(std::move(result));
    return;
  }
  if (code != CURLE_OK) {
    result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    // A time-out is a lost connection whatever had arrived before it.
    if (code == CURLE_OPERATION_TIMEDOUT || !headersArrived) {
      transfer.request->complete(std::move(result));
      return;
    }
  } else if (!headersArrived) {
    transfer.request->complete(failure("the answer carried no headers"));
    return;
  }

  result.headersReceived = true;
  result.statusCode = transfer.collector.statusCode();
  result.headers = transfer.collector.takeHeaders();
  result.body = std::move(transfer.body);
  // A redirect that was not followed carries no answer of the request.
  if (result.error.empty() && result.statusCode >= 300) {
    const std::string& statusLine = result.headers["STATUS"];
    result.error =
        statusLine.empty() ? "HTTP error " + std::to_string(result.statusCode) : statusLine;
  }
  transfer.request->complete(std::move(result));
}

// `data` is not NUL-terminated, so its length goes along. Returning any other count than the one
// given would make libcurl abort the transfer.
std::size_t CurlTransport::onHeaderLine(char* data, std::size_t size, std::size_t count,
                                        void* owner) {
  auto& transfer = *static_cast<Transfer*>(owner);
  transfer.lastActivity = std::chrono::steady_clock::now();
  transfer.collector.addLine(std::string_view(data, size * count));
  return size * count;
}

std::size_t CurlTransport::onBodyBytes(char* data, std::size_t size, std::size_t count,
                                       void* owner) {
  auto& transfer = *static_cast<Transfer*>(owner);
  transfer.lastActivity = std::chrono::steady_clock::now();
  // Without a Content-Length the size is known only while it arrives.
  if (transfer.maxAnswerBytes > 0 &&
      transfer.body.size() + size * count > transfer.maxAnswerBytes) {
    // Returning 0 for a chunk that holds bytes makes libcurl end the transfer. With a limit of 100
    // and 90 bytes held, a chunk of 10 is taken and one of 20 is refused; the bytes held are then
    // dropped.
    transfer.tooLarge = true;
    transfer.body.clear();
    transfer.body.shrink_to_fit();
    return 0;
  }
  transfer.body.append(data, size * count);
  // Stays at or below zero when the length is unknown or nothing is due, and then no progress is
  // set. At 250 of 1000 bytes the progress is 0.25.
  curl_off_t expected = -1;
  curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  if (expected > 0)
    transfer.request->setProgress(float(double(transfer.body.size()) / double(expected)));
  return size * count;
}

// libcurl also calls this while nothing moves, so only a change in the summed counts renews
// lastActivity. Returning non-zero would abort the transfer.
int CurlTransport::onProgress(void* owner, std::int64_t, std::int64_t dlNow, std::int64_t,
                              std::int64_t ulNow) {
  auto& transfer = *static_cast<Transfer*>(owner);
  if (dlNow + ulNow != transfer.movedBytes) {
    transfer.movedBytes = dlNow + ulNow;
    transfer.lastActivity = std::chrono::steady_clock::now();
  }
  return 0;
}

}  // namespace engine
