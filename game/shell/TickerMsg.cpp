/*
 * Fetches the ticker message, stores the current record and compares it with one a caller kept.
 * doGetTickerMsg parks a callback and sends the request; getTickerMsgLoaded updates the store and
 * then runs that callback, which can read the new record. The store swaps the pointer rather than
 * editing the record, so an older one held elsewhere keeps its values for isChanged.
 */
#include "shell/TickerMsg.h"

#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"

std::shared_ptr<TickerMsg> TickerMsgData::tickerMsg;
std::function<void()> TickerMsgLogic::callback_name;

void TickerMsg::init() {
  Bean::setBeanFieldData<TickerMsg>(
      "ticker_msg",
      { Bean::field("id", &TickerMsg::id), Bean::field("detail_ko", &TickerMsg::detail_ko),
        Bean::field("detail_jp", &TickerMsg::detail_jp),
        Bean::field("detail_en", &TickerMsg::detail_en),
        Bean::field("repeat_time", &TickerMsg::repeat_time),
        Bean::field("start_at", &TickerMsg::start_at), Bean::field("end_at", &TickerMsg::end_at),
        Bean::field("has_data", &TickerMsg::has_data) });
}

const std::string& TickerMsg::getDetail() const {
  if (Setting::locale == "JP") return detail_jp;
  if (Setting::locale == "EN") return detail_en;
  return detail_ko;
}

void TickerMsgData::setOne(std::shared_ptr<TickerMsg> msg, bool /*isUpdate*/) {
  tickerMsg = std::move(msg);
}

bool TickerMsgData::isChanged(const std::shared_ptr<TickerMsg>& before) {
  const TickerMsg* now = tickerMsg.get();
  // Two nulls count as unchanged, one null as changed; past this line both records exist.
  if (!before || !now) return static_cast<bool>(before) != static_cast<bool>(now);
  if (before->id != now->id) return true;
  if (before->getDetail() != now->getDetail()) return true;
  return before->repeat_time != now->repeat_time || before->start_at != now->start_at ||
         before->end_at != now->end_at;
}

void TickerMsgLogic::doGetTickerMsg(std::function<void()> callback) {
  callback_name = std::move(callback);
  if (!PlayerData::get()) return;
  Comm::request("tickerMsg/doGetTickerMsg", std::string(), &TickerMsgLogic::getTickerMsgLoaded, 1);
}

void TickerMsgLogic::getTickerMsgLoaded(Response& res) {
  if (GameData::chkErrorMsg(res, std::nullopt, true)) return;
  auto msg = res.data ? res.data->get<TickerMsg>("ticker_msg") : nullptr;
  if (msg && msg->has_data > 0)
    TickerMsgData::setOne(std::move(msg), false);
  else
    TickerMsgData::setNull();
  // The slot is emptied before the call, so a callback that starts another request keeps the
  // callback it stores. A moved-from std::function has an unspecified state, hence the explicit
  // null.
  auto done = std::move(callback_name);
  callback_name = nullptr;
  if (done) done();
}
