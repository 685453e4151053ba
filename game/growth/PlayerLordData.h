#pragma once
// The player's lords, by lord id in the order the server sent them:
// replaced whole by every answer that carries "player_lord_list" and
// patched one record at a time by the open, level-up and reset answers.
// Static, main thread only; nothing is written to local storage.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "growth/PlayerLord.h"

class PlayerLordData {
public:
  static engine::OrderedMap<std::int32_t, std::shared_ptr<PlayerLord>> playerLordDict;

  // Clears the store, then files each record; a later record of a lord
  // replaces the earlier one in place.
  static void setData(const std::vector<std::shared_ptr<PlayerLord>>& data);
  static void setPlayerLord(std::shared_ptr<PlayerLord> playerLord);
  static std::shared_ptr<PlayerLord> getPlayerLord(std::int32_t lordId);
  // open_state 2 only, in store order.
  static std::vector<std::shared_ptr<PlayerLord>> getOpenPlayerLords();
  static bool hasCanOpenLord();
  // The first open lord marked selected; null when none.
  static std::shared_ptr<PlayerLord> getSelectPlayerLord();

  static void reset() { playerLordDict.clear(); }
};
