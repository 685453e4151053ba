#pragma once
// The five lord actions and their answers: open, level up, select, reset
// and the open check other subsystems send after every event that can
// fulfil an open condition. The server decides everything; each answer
// patches or replaces the player's lords (and the player record where it
// carries one), then runs the callback stored when the action was sent.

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

  static void loadDoOpenLord(Response& res);
  static void loadDoLevelupLord(Response& res);
  static void loadDoSelectLord(Response& res);
  static void loadDoResetLord(Response& res);
  static void loadDoCheckOpenLord(Response& res);

  // One slot per action; each send replaces its slot.
  static Callback doOpenLordCallback;
  static Callback doLevelupLordCallback;
  static Callback doSelecteLordCallback;
  static Callback doResetLordCallback;
  static Callback doCheckOpenLordCallback;

  static void reset();

private:
  static void send(const char* action, std::string param, Callback& slot, Callback callback,
                   Response::Callback handler);
  // Removes the overlay and tests for a server error; true to go on.
  static bool accepted(Response& res);
  // The player record first, then the lord: an answer without the player
  // record skips that step (logged) and still files the lord.
  static void takePlayerAndLord(Response& res, const char* action);
  static void takeLordList(Response& res);
  static void run(const Callback& slot);
};
