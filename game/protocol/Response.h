#pragma once
// One request to the game server and its outcome: the type every answer
// handler receives. Created by Comm, handed to the callback.
//
// status: 0 new, 1 sent, 2 failed (transport error, HTTP error or fatal
// server code), 3 answered, 4 server error message (or an answer that could
// not be read). `data` is present only for status 3.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/OrderedMap.h"

namespace engine {
class HttpRequest;
}
class Bean;
class Response;

using BeanPtr = std::shared_ptr<Bean>;
using BeanList = std::vector<BeanPtr>;

// The decoded answer: element name -> record, element name + "_list" ->
// list of records, in document order; for a web image "image" -> picture.
class ResponseData {
public:
  using Value = std::variant<BeanPtr, BeanList, std::shared_ptr<engine::Texture>>;

  bool contains(std::string_view name) const;
  // The record under `name` as T; null when absent or of another class.
  template <class T = Bean>
  std::shared_ptr<T> get(std::string_view name) const {
    const Value* v = find(name);
    if (!v) return nullptr;
    const BeanPtr* p = std::get_if<BeanPtr>(v);
    return p ? std::dynamic_pointer_cast<T>(*p) : nullptr;
  }
  // The list under `name` (with its "_list"), its rows as T (rows of
  // another class are left out); none when absent.
  template <class T = Bean>
  std::optional<std::vector<std::shared_ptr<T>>> getList(std::string_view name) const {
    const BeanList* l = list(name);
    if (!l) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    out.reserve(l->size());
    for (const BeanPtr& b : *l)
      if (auto t = std::dynamic_pointer_cast<T>(b)) out.push_back(std::move(t));
    return out;
  }
  // The raw list; null when absent.
  const BeanList* list(std::string_view name) const;
  // The web image; null when absent.
  std::shared_ptr<engine::Texture> image() const;

  // Adds an entry; a name already present keeps its first value (false).
  bool add(std::string name, Value value);
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.size() == 0; }
  const engine::OrderedMap<std::string, Value>& entries() const { return m_entries; }

private:
  const Value* find(std::string_view name) const;
  engine::OrderedMap<std::string, Value> m_entries;
};

class Response {
public:
  using Callback = std::function<void(Response& res)>;

  static constexpr int kNew = 0;
  static constexpr int kSent = 1;
  static constexpr int kFailed = 2;
  static constexpr int kAnswered = 3;
  static constexpr int kServerError = 4;
  // error_code of a status-4 answer that was not well-formed XML or held a
  // field that did not parse: the server sent nothing usable.
  static constexpr int kUnreadableAnswer = -1;
  // The built-in text shown for an unreadable answer, in the player's language.
  static constexpr std::string_view kUnreadableAnswerText = "invalidServerAnswer";

  Response(std::int32_t id, std::string uri, Callback cb, int ignoreAfterProc,
           bool ignore_increment_seq, std::optional<std::string> postData);

  std::int32_t id { 0 };
  std::string uri;
  int error_code { 0 };
  Callback cb;
  int status { kNew };
  std::string message;
  std::optional<ResponseData> data;
  int ignoreAfterProc { 1 };
  int http_error_code { 0 };
  std::optional<std::string> postData;
  bool ignore_increment_seq { false };
  // Comm's title-return generation when the request was made; an answer of
  // an older generation is dropped.
  std::uint32_t generation { 0 };
  // The names of the answer root's child elements, decoded or not (set with data).
  std::vector<std::string> elementNames;

  // Invokes cb with this response (nothing when cb is empty).
  void call();
  // Takes the second blank-separated word of the status line as
  // http_error_code (left at 0 when there is none or it is no number).
  bool procHttpError(std::string_view statusLine);
  // The server message as shown to the player: its text when `message` is
  // a key of the text table (in server mode "dev" followed by "(key)"),
  // else `message` unchanged.
  std::string GetLocaleMessage() const;
  // Logs "[Comm #<id> request] " and the address with tokens masked.
  void LogWrite() const;

  // --- Kept by the request queue while the request is on the wire ---
  std::shared_ptr<engine::HttpRequest> www;
};
