/*
 * Looks up typed parts of a decoded answer and carries a request's outcome to its callback. The
 * ResponseData getters go through find, so an absent name and a part of another kind both come
 * back as null.
 */
#include "protocol/Response.h"

#include "engine/io/Http.h"
#include "engine/io/Numbers.h"
#include "protocol/Comm.h"
#include "protocol/Setting.h"
#include "shell/L.h"
#include "shell/Log.h"

// True for a part of whichever kind, so a typed getter can still return null for a name that is
// present.
bool ResponseData::contains(std::string_view name) const {
  return find(name) != nullptr;
}

const ResponseData::Value* ResponseData::find(std::string_view name) const {
  return m_entries.get(std::string(name));
}

const BeanList* ResponseData::list(std::string_view name) const {
  const Value* v = find(name);
  return v ? std::get_if<BeanList>(v) : nullptr;
}

std::shared_ptr<engine::Texture> ResponseData::image() const {
  const Value* v = find("image");
  if (!v) return nullptr;
  const auto* p = std::get_if<std::shared_ptr<engine::Texture>>(v);
  return p ? *p : nullptr;
}

bool ResponseData::add(std::string name, Value value) {
  return m_entries.insert(std::move(name), std::move(value)).second;
}

Response::Response(std::int32_t id_, std::string uri_, Callback cb_, int ignoreAfterProc_,
                   bool ignore_increment_seq_, std::optional<std::string> postData_)
    : id(id_),
      uri(std::move(uri_)),
      cb(std::move(cb_)),
      ignoreAfterProc(ignoreAfterProc_),
      postData(std::move(postData_)),
      ignore_increment_seq(ignore_increment_seq_) {}

void Response::call() {
  // Calling an empty std::function would throw, hence the test.
  if (cb) cb(*this);
}

bool Response::procHttpError(std::string_view statusLine) {
  // "HTTP/1.1 503 Service Unavailable": the second blank-separated word.
  std::size_t start = statusLine.find(' ');
  if (start == std::string_view::npos) return true;
  while (start < statusLine.size() && statusLine[start] == ' ') ++start;
  // For "HTTP/1.1 503 Service Unavailable" start is now 9 and end 12, which cuts out "503".
  // Without a further blank the word runs to the end of the line.
  std::size_t end = statusLine.find(' ', start);
  std::string_view word =
      statusLine.substr(start, end == std::string_view::npos ? end : end - start);
  if (auto code = engine::numbers::parseInt(word)) http_error_code = *code;
  return true;
}

std::string Response::GetLocaleMessage() const {
  std::optional<std::string> text = L::get(message);
  // A message that is no key of the text table is taken as ready text.
  if (!text) return message;
  if (Setting::server_mode == "dev") return *text + "(" + message + ")";
  return *text;
}

void Response::LogWrite() const {
  Log::i("[Comm #" + std::to_string(id) + " request] " + Comm::maskUri(uri));
}
