#pragma once
// One game server of the login-server list, and the list's text form: one
// server per line (CR LF or LF), fields split at every "_":
//
//   1http://host/game/_1_0_서버_サーバー     open server 1 with its base URL
//   0CheckLoginServerMsg_2_1_점검_メンテ     closed server 2, its notice key
//
// The first field is the state digit followed by the URL (state 1) or a
// built-in text key (any other state); then id, newIdx, the Korean and the
// Japanese name. Fields after the fifth are ignored.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Server {
public:
  std::int32_t id { 0 };
  // 1 open; anything else closed.
  std::int32_t state { 0 };
  // 1 shows the new-server mark.
  std::int32_t newIdx { 0 };
  std::string nameKo;
  std::string nameJp;
  // Built-in text key shown when the server cannot be entered.
  std::string message;
  // Game base URL for the request layer.
  std::string url;

  std::int32_t State() const { return state; }
  void State(std::int32_t v) { state = v; }
  const std::string& Url() const { return url; }
  void Url(std::string v) { url = std::move(v); }
  const std::string& Message() const { return message; }
  void Message(std::string v) { message = std::move(v); }
  std::int32_t Id() const { return id; }
  void Id(std::int32_t v) { id = v; }
  std::int32_t NewIdx() const { return newIdx; }
  void NewIdx(std::int32_t v) { newIdx = v; }
  const std::string& NameKo() const { return nameKo; }
  void NameKo(std::string v) { nameKo = std::move(v); }
  const std::string& NameJp() const { return nameJp; }
  void NameJp(std::string v) { nameJp = std::move(v); }

  // One line. None for an open server whose URL is not an http or https
  // address (it could not be talked to, and must not reach the request
  // layer). Missing fields stay 0 or empty; an id that is no number is 0.
  static std::optional<Server> parseLine(std::string_view line);
  // Every non-empty line, by id. A repeated id keeps its first line (the
  // later one is logged and dropped), so the slot shows what the server
  // listed first.
  static std::map<std::int32_t, Server> parseList(std::string_view text);
};
