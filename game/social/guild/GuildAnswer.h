#pragma once
// What the guild and banquet answer handlers share: the request modes, the
// error test every handler passes first, and reading records out of an
// answer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Response.h"

namespace guildanswer {

// Foreground (with or without the overlay): a network failure opens the
// retry popup. Background: a dropped request ends quietly.
void sendForeground(std::string_view action, std::string param, Response::Callback handler,
                    bool overlay);
void sendBackground(std::string_view action, std::string param, Response::Callback handler);

// Lowers the overlay when `overlay`; true only for an answer without error
// holding records (status 3). A server error shows its popup when `popup`.
bool accepted(Response& res, bool overlay, bool popup = true);

template <class T>
std::shared_ptr<T> one(const Response& res, std::string_view name) {
  return res.data ? res.data->get<T>(name) : nullptr;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> list(const Response& res, std::string_view name) {
  if (!res.data) return std::nullopt;
  return res.data->getList<T>(name);
}

bool has(const Response& res, std::string_view name);

// The answer's "player" to the player store (logged when missing).
void takePlayer(const Response& res, std::string_view action);
// "quest2_list" when present, without clearing.
void takeQuests(const Response& res);
void takeFunevent(const Response& res);

}  // namespace guildanswer
