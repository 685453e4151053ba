#pragma once
// The five lord actions and their answers: open, level up, select, reset
// and the open check other subsystems send after every event that can
// fulfil an open condition. The server decides everything; each answer
// patches or replaces the player's lords (and the player record where it
// carries one), then runs the callback given with that request: two
// requests of one action in flight each run their own.

#include <cstdint>
#include <functional>

#include "protocol/Response.h"

class LordLogic {
public:
  using Callback = std::function<void()>;

  static void DoOpenLord(std::int32_t lordId, Callback callback);
  static void DoLevelupLord(std::int32_t lordId, Callback callback);
  static void DoSelectLord(std::int32_t lordId, Callback callback);
  static void DoResetLord(std::int32_t lordId, std::int32_t lordLevel, Callback callback);
  static void DoCheckOpenLord(Callback callback);

  static void loadDoOpenLord(Response& res, const Callback& callback);
  static void loadDoLevelupLord(Response& res, const Callback& callback);
  static void loadDoSelectLord(Response& res, const Callback& callback);
  static void loadDoResetLord(Response& res, const Callback& callback);
  static void loadDoCheckOpenLord(Response& res, const Callback& callback);

  // Nothing outlives a request; kept for the module resets.
  static void reset();

private:
  using Handler = void (*)(Response&, const Callback&);
  static void send(const char* action, std::string param, Callback callback, Handler handler);
  // Removes the overlay and tests for a server error; true to go on.
  static bool accepted(Response& res);
  // The player record first, then the lord: an answer without the player
  // record skips that step (logged) and still files the lord.
  static void takePlayerAndLord(Response& res, const char* action);
  static void takeLordList(Response& res);
  static void run(const Callback& slot);
};
