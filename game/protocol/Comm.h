#pragma once
// The only road from the client to the game server. A caller names an
// action ("card/doLevelup"), gives a parameter text (built with makeParam)
// and a callback; Comm numbers the request, queues it so that one numbered
// request is on the wire at a time, sends it with the host's cookies, hands
// the answer to the decoder and calls the callback with the Response. It
// owns every failure road: the retry popup for a lost connection, the
// popups that return to the title, and the quiet roads of background
// requests. It also fetches web images for the image loader.
//
//   Comm::request("card/doLevelup", makeParam({ "id", cardId }),
//                 [](Response& res) {
//                   ProtocolHooks::get().removeLoading();
//                   if (GameData::chkErrorMsg(res)) return;
//                   auto player = res.data->get<Player>("player");
//                   ...
//                 });
//
// Everything runs on the main thread; the send routines run on the host
// component given to init (the root object).

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "protocol/CookieJar.h"
#include "protocol/Param.h"
#include "protocol/Response.h"

class Comm {
public:
  using WebCallback =
      std::function<void(Response& res, const std::any& imgObj, const std::string& key)>;

  // Keeps the host of the send routines; sets isInit.
  static void init(engine::Component& host);
  // Sets the game base URL (ending in "game/") and imageUrl.
  static void initUrl(std::string baseUrl);
  static bool isAlive() { return isInit; }

  // Queues one request (see the file comment). ignoreAfterProc 1: a
  // foreground request (failures open popups and never reach cb); 0: a
  // background one. ignore_increment_seq: outside the sequence (seq 0, not
  // queued, cookies not stored). postData: the POST body of the two
  // purchase-verification actions; none for every other action. onDrop: a
  // background request's step when the network drops it (it gets no answer).
  static void request(std::string_view action, std::optional<std::string> param,
                      Response::Callback cb, int ignoreAfterProc = 1,
                      bool ignore_increment_seq = false,
                      std::optional<std::string> postData = std::nullopt,
                      std::function<void()> onDrop = {});
  // Sends res again at once with its unchanged address.
  static void requestRetry(std::shared_ptr<Response> res, bool removeLoading);
  // GET of imageUrl + imgUrl outside the queue; cb gets status 3 with
  // "image" in data, or status 2.
  static void requestWeb(std::string_view imgUrl, WebCallback cb, std::any imgObj, std::string key);
  // Leaves for the title: empties the queue (the failed request and those
  // behind it are not sent), stops the send routines on the wire and starts a
  // new generation (an answer of a request made before it is dropped, so at
  // most one numbered request of the new chain is on the wire), clears
  // isReturnProc, resets the request overlay, then asks scene control for
  // the title.
  static void returnTitle();
  // The first half of returnTitle, for a chain that starts over by itself:
  // empties the queue, stops the send routines and starts a new generation.
  static void dropPending();

  // Comm's form of the parameter builder (Param.h).
  static std::string makeParam(std::initializer_list<ParamValue> pairs) {
    return ::makeParam(pairs);
  }
  // The address as logged: the values of google_id_token, apple_id_token,
  // auth_code, the battle keys last_key and war_key and the device id uid1
  // and uid2 replaced by a fixed mask.
  static std::string maskUri(std::string_view uri);
  static constexpr std::string_view kMask = "****";

  // The cookies of the current base URL's host, and its "COOKIE" header.
  static const CookieJar::Cookies* cookieDict();
  static std::optional<std::string> cookieString();

  // Fills the request queue's slots of the root object's start-up (commInit,
  // requestInFlightUri) and registers the scene component "RetryAlet".
  static void installStartupHooks();
  // Back to the state of a new run (tests).
  static void reset();

  // --- State ---
  static engine::Handle<engine::Component> mb;
  static std::string url;
  static std::string imageUrl;
  static bool isInit;
  static std::int32_t req_seq;
  static bool isReturnProc;
  static std::deque<std::shared_ptr<Response>> httpExcuters;
  static std::string temp_call_uri;
  static CookieJar cookieJar;
  static std::uint32_t generation;

  // --- Steps, named for reference ---
  static engine::Routine call(std::shared_ptr<Response> res, bool removeLoading);
  static engine::Routine callImage(std::shared_ptr<Response> res, std::any imgObj, WebCallback cb,
                                   std::string key);
  static void tryNextHttpRequest(const std::shared_ptr<Response>& res);

private:
  static void startCall(std::shared_ptr<Response> res, bool removeLoading);
  static void finishFailure(const std::shared_ptr<Response>& res, std::int64_t ms);
  static void fatalServerCode(const std::shared_ptr<Response>& res, int code, std::int64_t ms);
  static void openTitleReturnPopup(const std::string& title, const std::string& text);
};
