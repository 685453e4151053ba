#pragma once
// Ticker messages: one-line announcements the server can publish at any
// time. TickerMsg is the record, TickerMsgData keeps the current one and
// tells whether a fresh answer changed it, TickerMsgLogic asks the server.
// The ticker band on the root object polls through these and shows the
// text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/Bean.h"
#include "protocol/Response.h"

class TickerMsg : public Bean {
public:
  std::int32_t id { 0 };
  std::string detail_ko;
  std::string detail_jp;
  std::string detail_en;
  // Seconds between showings.
  std::int32_t repeat_time { 0 };
  // Unix seconds; only compared.
  std::int64_t start_at { 0 };
  std::int64_t end_at { 0 };
  // Above 0 when the answer carries a message.
  std::int32_t has_data { 0 };

  static void init();

  // The text of the build's locale: "JP" Japanese, "EN" English, anything
  // else (no locale included) Korean.
  const std::string& getDetail() const;
};

class TickerMsgData {
public:
  // isUpdate has no effect.
  static void setOne(std::shared_ptr<TickerMsg> msg, bool isUpdate);
  static void setNull() { tickerMsg.reset(); }
  static std::shared_ptr<TickerMsg> getTickerMsg() { return tickerMsg; }
  // Whether the current message differs from `before` in what the band
  // shows: presence, id, the text of the build's locale, repeat time or
  // period. The other languages' texts do not count.
  static bool isChanged(const std::shared_ptr<TickerMsg>& before);

  static std::shared_ptr<TickerMsg> tickerMsg;

  static void reset() { tickerMsg.reset(); }
};

class TickerMsgLogic {
public:
  // Keeps callback (replacing an earlier one). Without a player record
  // nothing is sent and callback does not run; otherwise the foreground
  // request "tickerMsg/doGetTickerMsg" goes out.
  static void doGetTickerMsg(std::function<void()> callback);
  // A server error is shown and stops here (callback not run); otherwise
  // the answer's message with has_data above 0 becomes current, else there
  // is none, and the kept callback runs once.
  static void getTickerMsgLoaded(Response& res);

  static std::function<void()> callback_name;

  static void reset() { callback_name = nullptr; }
};
