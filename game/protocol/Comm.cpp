/*
 * Sends game requests one at a time and steers each outcome to the caller, a retry popup or the
 * title. A numbered request waits in a queue whose head runs as a call routine: it awaits the
 * network, decodes the answer, runs the callback and then starts the next. Failures branch off
 * through finishFailure and fatalServerCode. Unnumbered requests and pictures skip the queue. The
 * shared static state includes isReturnProc, which holds back a second failure popup, and
 * generation, which exposes answers from before a return to the title. The host and base address
 * must be set before requests are made.
 */
#include "protocol/Comm.h"

#include <array>
#include <chrono>
#include <exception>
#include <map>

#include "engine/io/Http.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/Xml.h"
#include "protocol/GameData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/RetryAlet.h"
#include "shell/Counter.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SlotAudit.h"
#include "shell/StartupHooks.h"
#include "shell/Web.h"
#include "title/ImageLoader.h"

engine::Handle<engine::Component> Comm::mb;
std::string Comm::url;
std::string Comm::imageUrl;
bool Comm::isInit = false;
// Numbering starts at 1 because 0 marks a request outside the sequence.
std::int32_t Comm::req_seq = 1;
// True from the first foreground or fatal failure until returnTitle clears it here; later failures
// meanwhile open no second popup.
bool Comm::isReturnProc = false;
// The head is the numbered request on the wire or the one waiting for a retry; those behind it
// have not been sent.
std::deque<std::shared_ptr<Response>> Comm::httpExcuters;
std::string Comm::temp_call_uri;
CookieJar Comm::cookieJar;
std::uint32_t Comm::generation = 0;

namespace {

using Clock = std::chrono::steady_clock;

// The drop steps of the background requests on their way, by request; a
// request's entry goes when it leaves the queue.
std::map<const Response*, std::function<void()>>& dropActions() {
  static std::map<const Response*, std::function<void()>> actions;
  return actions;
}

// Takes the step out of the map before anyone runs it, so it can run at most once. The map is
// keyed by address, so an entry must not outlive its Response: a later one could be allocated at
// the same place.
std::function<void()> takeDropAction(const Response& res) {
  auto& actions = dropActions();
  const auto it = actions.find(&res);
  if (it == actions.end()) return {};
  std::function<void()> action = std::move(it->second);
  actions.erase(it);
  return action;
}

std::int64_t elapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The bracket stays open on purpose: callers append the rest and close it, as in "[Comm #7 ok
// 120ms]".
std::string idText(const Response& res) {
  return "[Comm #" + std::to_string(res.id);
}

std::string builtIn(std::string_view key) {
  return StartupHooks::get().builtInText(key);
}

void removeLoadingOverlay() {
  if (auto& remove = ProtocolHooks::get().removeLoading) remove();
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since an empty one matches
  // everywhere and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The engine's web request: a POST with a body, else a GET.
std::shared_ptr<engine::HttpRequest> NewWWW(
    const std::string& uri, const std::optional<std::string>& postData,
    std::vector<std::pair<std::string, std::string>> headers) {
  engine::HttpRequestSpec requestSpec;
  requestSpec.method = postData ? engine::HttpMethod::Post : engine::HttpMethod::Get;
  requestSpec.url = uri;
  requestSpec.headers = std::move(headers);
  if (postData) requestSpec.body = *postData;
  if (engine::HttpTransport* transport = Web::transport())
    return transport->send(std::move(requestSpec));
  // Without a transport the caller still gets a request, already completed with an error, so it
  // needs no separate null case.
  auto request = std::make_shared<engine::HttpRequest>(std::move(requestSpec));
  engine::HttpResult result;
  result.error = "no web transport installed";
  request->complete(std::move(result));
  return request;
}

// getHeaderDict: one "COOKIE" header when the address's host has cookies.
std::vector<std::pair<std::string, std::string>> getHeaderDict(const std::string& uri) {
  std::vector<std::pair<std::string, std::string>> headers;
  if (auto cookies = Comm::cookieJar.cookieString(CookieJar::hostOf(uri)))
    headers.emplace_back("COOKIE", std::move(*cookies));
  return headers;
}

void procSetCookie(const Response& res, const engine::HttpRequest& www) {
  // Cookies are filed under the host that answered, the same key getHeaderDict looks up when it
  // builds the next request.
  if (auto setCookie = www.header("SET-COOKIE"))
    Comm::cookieJar.capture(CookieJar::hostOf(res.uri), *setCookie);
}

// Runs the caller's handler; a handler that throws must not stall the queue.
void runCallback(Response& res) {
  try {
    res.call();
  } catch (const std::exception& e) {
    Log::e(idText(res) + " callback failed] " + e.what());
  } catch (...) {
    Log::e(idText(res) + " callback failed]");
  }
}

}  // namespace

void Comm::init(engine::Component& host) {
  mb = &host;
  httpExcuters.clear();
  isInit = true;
}

void Comm::initUrl(std::string baseUrl) {
  url = std::move(baseUrl);
  Log::i("url::" + url);
  // Pictures live beside the game directory: a base address ending in "app/game/" gives an image
  // address ending in "app/".
  imageUrl = replaceAll(url, "game/", "");
}

void Comm::installStartupHooks() {
  SlotAudit::markInstalled("protocol");
  StartupHooks& hooks = StartupHooks::get();
  hooks.commInit = [](Game& host) { Comm::init(host); };
  hooks.requestInFlightUri = [] { return Comm::temp_call_uri; };
  // Server pictures go beside the queue, with the session's cookies.
  ImageLoader::requestWebHook = [](const std::string& path,
                                   std::function<void(const ImageLoader::WebImageAnswer&)> answer) {
    // The path serves as both address and key. The answer step also runs for a failed picture,
    // with ok false and no image, so the loader is not left waiting.
    Comm::requestWeb(
        path,
        [answer = std::move(answer)](Response& res, const std::any&, const std::string&) {
          ImageLoader::WebImageAnswer out;
          out.ok = res.status == Response::kAnswered;
          if (out.ok && res.data) out.image = res.data->image();
          answer(out);
        },
        {}, path);
  };
  RetryAlet::registerType();
}

void Comm::reset() {
  dropActions().clear();
  mb = nullptr;
  url.clear();
  imageUrl.clear();
  isInit = false;
  req_seq = 1;
  isReturnProc = false;
  httpExcuters.clear();
  temp_call_uri.clear();
  cookieJar.clear();
  generation = 0;
}

const CookieJar::Cookies* Comm::cookieDict() {
  return cookieJar.cookies(CookieJar::hostOf(url));
}

std::optional<std::string> Comm::cookieString() {
  return cookieJar.cookieString(CookieJar::hostOf(url));
}

std::string Comm::maskUri(std::string_view uri) {
  // The device id (uid1, uid2) is a guest's only credential.
  static constexpr std::array<std::string_view, 7> secrets {
    "google_id_token=", "apple_id_token=", "auth_code=", "last_key=", "war_key=", "uid1=", "uid2="
  };
  // Only text from the question mark on is masked; an address without a query comes back
  // unchanged.
  std::string out(uri);
  const std::size_t query = out.find('?');
  if (query == std::string::npos) return out;
  for (std::string_view key : secrets) {
    for (std::size_t at = out.find(key, query); at != std::string::npos;
         at = out.find(key, at + 1)) {
      // The name must start right after "?" or "&", so "xuid1=5" is left alone while "&uid1=5"
      // becomes "&uid1=****". A match always lies behind the question mark, so the character
      // before it exists.
      const char before = out[at - 1];
      if (before != '&' && before != '?') continue;
      const std::size_t value = at + key.size();
      std::size_t end = out.find('&', value);
      if (end == std::string::npos) end = out.size();
      // An empty value stays empty, which lets the log show that the parameter was sent without
      // content.
      if (end > value) out.replace(value, end - value, kMask);
    }
  }
  return out;
}

void Comm::request(std::string_view action, std::optional<std::string> param, Response::Callback cb,
                   int ignoreAfterProc, bool ignore_increment_seq,
                   std::optional<std::string> postData, std::function<void()> onDrop) {
  // An unnumbered request does not use up a number. Numbers are taken when the request is made, so
  // they follow queue order.
  const std::int32_t seq = ignore_increment_seq ? 0 : req_seq++;
  std::string uri = url;
  uri += action;
  // With number 5 and parameter text "id=7" the address ends in "?seq=5&id=7"; without parameters
  // it ends in the "&".
  uri += "?seq=" + std::to_string(seq) + "&";
  if (param) uri += *param;
  auto res = std::make_shared<Response>(Counter::next("comm"), std::move(uri), std::move(cb),
                                        ignoreAfterProc, ignore_increment_seq, std::move(postData));
  // Stamps the request with the current chain, so that call and requestRetry can recognise it as
  // stale after dropPending.
  res->generation = generation;
  if (onDrop) dropActions()[res.get()] = std::move(onDrop);
  if (ignore_increment_seq) {
    startCall(std::move(res), false);
    return;
  }
  httpExcuters.push_back(res);
  // Size 1 means nothing was ahead, so it starts now. Otherwise tryNextHttpRequest starts it when
  // its turn comes; starting it here would put two numbered requests on the wire.
  if (httpExcuters.size() == 1) startCall(std::move(res), false);
}

void Comm::requestRetry(std::shared_ptr<Response> res, bool removeLoading) {
  if (!res) return;
  if (res->generation != generation) {
    Log::i(idText(*res) + " dropped] made before the return to the title");
    return;
  }
  // Started directly and not queued again: a numbered request waiting for a retry still stands at
  // the head, and a second entry would send it twice.
  startCall(std::move(res), removeLoading);
}

void Comm::startCall(std::shared_ptr<Response> res, bool removeLoading) {
  engine::Component* host = mb.get();
  if (!host) {
    Log::e(idText(*res) + " error] the request queue has no host; not sent: " + maskUri(res->uri));
    // Left at the head it would hold every later request back.
    if (!httpExcuters.empty() && httpExcuters.front() == res) httpExcuters.pop_front();
    return;
  }
  host->startRoutine("Comm.call", call(std::move(res), removeLoading));
}

// The response is taken by value so that the routine itself keeps it alive while suspended, even
// if the queue is emptied meanwhile.
engine::Routine Comm::call(std::shared_ptr<Response> res, bool removeLoading) {
  const Clock::time_point started = Clock::now();
  // A retried response starts over.
  res->message.clear();
  res->error_code = 0;
  res->http_error_code = 0;
  res->data.reset();
  res->LogWrite();
  temp_call_uri = maskUri(res->uri);
  res->www = NewWWW(res->uri, res->postData, getHeaderDict(res->uri));
  res->status = Response::kSent;
  std::shared_ptr<engine::HttpRequest> www = res->www;
  co_await www;

  // Checked before anything else, so a stale answer changes neither cookies nor game data. A
  // request stamped 0 that is answered after dropPending has raised the counter to 1 ends here.
  if (res->generation != generation) {
    // Its chain was left for the title; the new chain owns the queue now.
    Log::i(idText(*res) + " dropped] answered after the return to the title");
    res->www.reset();
    co_return;
  }
  // Runs before the error check, so cookies sent along with an HTTP error are stored too.
  if (!res->ignore_increment_seq) procSetCookie(*res, *www);
  const std::int64_t ms = elapsedMs(started);
  if (!www->error().empty()) {
    finishFailure(res, ms);
    co_return;
  }

  res->status = Response::kAnswered;
  Log::i(idText(*res) + " ok " + std::to_string(ms) + "ms]");
  GameData::Answer answer = GameData::read(www->text());
  if (!answer.ok) {
    Log::e(idText(*res) + " error] the answer is not well-formed XML: " + answer.error +
           " at byte " + std::to_string(answer.errorOffset));
    // Unlike a fatal server code, an unreadable answer still reaches the callback, which finds the
    // error code and message in the response.
    res->status = Response::kServerError;
    res->error_code = Response::kUnreadableAnswer;
    res->message = builtIn(Response::kUnreadableAnswerText);
  } else {
    const int code = GameData::GetServerErrorCode(*res, answer);
    // A code of 1 or more ends the chain: the answer is not decoded into game data and the
    // callback does not run.
    if (code >= 1) {
      fatalServerCode(res, code, ms);
      co_return;
    }
    GameData::procXml(*res, answer);
  }
  if (removeLoading) removeLoadingOverlay();
  temp_call_uri.clear();
  res->www.reset();
  // The callback runs while its request is still the head. A request it makes therefore only joins
  // the queue, and the next line starts it if it is first in turn.
  runCallback(*res);
  tryNextHttpRequest(res);
}

void Comm::finishFailure(const std::shared_ptr<Response>& self, std::int64_t ms) {
  Response& res = *self;
  // Moved out so the response no longer holds the finished request, while its headers and error
  // text stay readable here.
  const std::shared_ptr<engine::HttpRequest> www = std::move(res.www);
  res.status = Response::kFailed;
  res.message = www->error();
  Log::i(idText(res) + " error " + std::to_string(ms) + "ms] " + res.message);
  temp_call_uri.clear();

  const bool foreground = res.ignoreAfterProc >= 1;
  // No headers means no HTTP answer arrived, so sending again makes sense. With headers the server
  // did answer, and the request leaves the queue below.
  if (!www->hasHeaders()) {
    if (!foreground) {
      // Taken before tryNextHttpRequest, which discards the step of a finished request. It runs
      // last, once the queue has moved on, and stands in for the callback.
      std::function<void()> dropped = takeDropAction(res);
      tryNextHttpRequest(self);
      if (dropped) dropped();
      return;
    }
    // The request stays at the head of the queue until it is retried or
    // the player leaves for the title.
    if (isReturnProc) return;
    isReturnProc = true;
    removeLoadingOverlay();
    auto& show = ProtocolHooks::get().showRetryPopup;
    if (!show) {
      Log::e(idText(res) + " error] no retry popup to show; back to the title");
      returnTitle();
      return;
    }
    show(self);
    return;
  }

  tryNextHttpRequest(self);
  // A background request opens no popup for an HTTP error; its callback sees the failed status
  // instead.
  if (!foreground) {
    runCallback(res);
    return;
  }
  // A missing status line still is an HTTP error: the player must not be
  // left waiting under the overlay, so it takes the title road with code 0.
  if (auto status = www->header("STATUS"); status && !status->empty()) res.procHttpError(*status);
  if (isReturnProc) return;
  isReturnProc = true;
  removeLoadingOverlay();
  // 503 gets its own title and text; another code is appended to the header, as in "(404)".
  if (res.http_error_code == 503) {
    openTitleReturnPopup(builtIn("infoPopupTitle"), builtIn("WarningCheckout"));
  } else {
    openTitleReturnPopup(L::get("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER").value_or(std::string()) +
                             "(" + std::to_string(res.http_error_code) + ")",
                         builtIn("serverRequestError"));
  }
}

void Comm::fatalServerCode(const std::shared_ptr<Response>& self, int code, std::int64_t ms) {
  Response& res = *self;
  res.status = Response::kFailed;
  res.message.clear();
  Log::i(idText(res) + " error " + std::to_string(ms) + "ms] ");
  temp_call_uri.clear();
  res.www.reset();
  // The queue moves on even when a popup is already open and the method returns just below.
  // Background requests come this way as well, since ignoreAfterProc is not looked at.
  tryNextHttpRequest(self);
  if (isReturnProc) return;
  isReturnProc = true;
  removeLoadingOverlay();
  openTitleReturnPopup("SERROR " + std::to_string(code), builtIn("serverRequestError"));
}

void Comm::openTitleReturnPopup(const std::string& title, const std::string& text) {
  auto& show = StartupHooks::get().showBasePopup;
  if (!show) {
    Log::e("[Comm] no \"Base\" popup to show: " + title + " / " + text);
    return;
  }
  show(title, text, [] { Comm::returnTitle(); });
}

void Comm::tryNextHttpRequest(const std::shared_ptr<Response>& res) {
  // Done before the early returns so that unnumbered requests lose their entry too. The returned
  // step is dropped without being run.
  if (res) takeDropAction(*res);
  if (!res || res->ignore_increment_seq) return;
  // The callback may have left for the title, which empties the queue; a
  // request queued after that was started when it was queued.
  if (httpExcuters.empty() || httpExcuters.front() != res) return;
  httpExcuters.pop_front();
  if (!httpExcuters.empty()) startCall(httpExcuters.front(), false);
}

void Comm::dropPending() {
  httpExcuters.clear();
  // The steps are discarded, not run: a background request dropped this way gets neither its
  // callback nor its drop step.
  dropActions().clear();
  ++generation;
  if (engine::Component* host = mb.get()) host->stopRoutine("Comm.call");
  temp_call_uri.clear();
}

void Comm::returnTitle() {
  dropPending();
  // Cleared so that the new chain can open a failure popup of its own.
  isReturnProc = false;
  ProtocolHooks& hooks = ProtocolHooks::get();
  if (hooks.resetLoading) hooks.resetLoading();
  if (hooks.closeCurLoadTitle) hooks.closeCurLoadTitle();
}

void Comm::requestWeb(std::string_view imgUrl, WebCallback cb, std::any imgObj, std::string key) {
  // Background, unnumbered and without a callback of its own; the web callback travels with the
  // routine instead.
  auto res = std::make_shared<Response>(Counter::next("comm"), imageUrl + std::string(imgUrl),
                                        nullptr, 0, true, std::nullopt);
  res->LogWrite();
  engine::Component* host = mb.get();
  if (!host) {
    Log::e(idText(*res) + " error] the request queue has no host; not sent");
    return;
  }
  // Pictures run under their own routine name, while dropPending names only "Comm.call", and
  // callImage does not compare generations.
  host->startRoutine("Comm.callImage",
                     callImage(std::move(res), std::move(imgObj), std::move(cb), std::move(key)));
}

engine::Routine Comm::callImage(std::shared_ptr<Response> res, std::any imgObj, WebCallback cb,
                                std::string key) {
  const Clock::time_point started = Clock::now();
  res->www = NewWWW(res->uri, std::nullopt, getHeaderDict(res->uri));
  res->status = Response::kSent;
  std::shared_ptr<engine::HttpRequest> www = res->www;
  co_await www;
  const std::int64_t ms = elapsedMs(started);
  std::shared_ptr<engine::Texture> picture;
  std::string error = www->error();
  if (error.empty()) {
    engine::ImageDecodeResult decoded = engine::ImageDecoder::decode(key, www->bytes());
    picture = std::move(decoded.texture);
    // Bytes that do not decode are treated like a network error, so the callback sees an answered
    // status only together with a picture.
    if (!picture) error = "not a picture: " + decoded.error;
  }
  if (!picture) {
    res->status = Response::kFailed;
    res->message = error;
    Log::i(idText(*res) + " error " + std::to_string(ms) + "ms] " + error);
  } else {
    res->status = Response::kAnswered;
    Log::i(idText(*res) + " ok " + std::to_string(ms) + "ms]");
    res->data.emplace();
    res->data->add("image", std::move(picture));
  }
  res->www.reset();
  if (cb) {
    try {
      cb(*res, imgObj, key);
    } catch (const std::exception& e) {
      Log::e(idText(*res) + " callback failed] " + e.what());
    }
  }
}
